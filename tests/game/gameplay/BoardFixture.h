#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/events/VehicleEvents.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/Vehicle.h"
#include "support/GameTest.h"

// A board built from level JSON text, with the take-outs and state changes it produced.
class BoardFixture : public GameTest {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  vorn::Board& Load(const std::string& json, const vorn::BoardSettings& settings = {}) {
    auto layout = vorn::LevelLayoutReader::ReadText(json, "test.json");
    if (!layout) throw std::runtime_error(layout.error);
    return Load(*layout.value, settings);
  }
  // A board the reader may refuse.
  vorn::Board& Load(const vorn::LevelLayout& layout, const vorn::BoardSettings& settings = {}) {
    vorn::EventManager::Register<&BoardFixture::OnTakeOut>(*this);
    board = &vorn::Board::TemplateOf(layout, settings).Instantiate<vorn::Board>();
    engine::FrameLoop::Step(FRAME);
    return *board;
  }

  vorn::Vehicle& Car(std::string_view id) {
    vorn::Vehicle* car = board->FindCar(id);
    if (car == nullptr) throw std::runtime_error("no car " + std::string(id));
    return *car;
  }

  // Drags the car along its axis, towards its front (+1) or its back (-1).
  void Start(vorn::Vehicle& car, float sign) {
    ASSERT_TRUE(
        car.Drag(car.GetTransform().Forward() * sign * (car.DragActivateDistance() + 0.1f)));
  }

  bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
    return engine::FrameLoop::RunUntil(done, static_cast<int>(seconds / FRAME), FRAME);
  }

  [[nodiscard]] bool TakenOut(const vorn::Vehicle& car) const {
    for (const std::string& name : takeOuts)
      if (name == car.GetGameObject().Name()) return true;
    return false;
  }

  // Plays the slot bar's first step: the car is taken (colliders off) and leaves the road free.
  void OnTakeOut(const vorn::VehicleTakeOutEvent& event) {
    takeOuts.push_back(event.GetVehicle()->GetGameObject().Name());
    if (takeCars) event.GetMatchObject()->StartMovingToSlot(0);
  }

  vorn::Board* board = nullptr;
  std::vector<std::string> takeOuts;
  bool takeCars = true;
};
