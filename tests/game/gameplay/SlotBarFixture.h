#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/BaseSystem.h"
#include "game/core/EventManager.h"
#include "game/core/IGameEndService.h"
#include "game/core/ScopedService.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/core/events/VehicleEvents.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/gameplay/SlotsHandler.h"
#include "game/gameplay/Vehicle.h"
#include "support/GameTest.h"

// Stands in for the game-state machine: records how the level ended, and when.
class RecordingGameState final : public vorn::IGameEndService {
 public:
  struct End {
    vorn::GameEndData data;
    double time;
  };
  void WinGame(const vorn::GameEndData& data) override {
    ends.push_back({data, engine::Time::TimeSinceStart()});
  }
  void FailGame(const vorn::GameEndData& data) override {
    ends.push_back({data, engine::Time::TimeSinceStart()});
  }
  std::vector<End> ends;
};

// Cars made straight from the car template, a slot bar of seven slots one unit apart along x at
// the origin, and take-outs sent by hand, as a car does when it has driven off the board.
class SlotBarFixture : public GameTest {
 protected:
  static constexpr float FRAME = 1.0f / 200.0f;

  struct Merge {
    vorn::MatchObjectType type;
    int combo;
    engine::Vec3 position;
    double time;
  };

  void SetUp() override {
    GameTest::SetUp();
    merges.clear();
    gameState.ends.clear();
    useGameState.emplace(gameState);
    vorn::EventManager::Register<&SlotBarFixture::OnMerge>(*this);
  }
  void TearDown() override {
    useGameState.reset();
    GameTest::TearDown();
  }

  // A parked car `distance` in front of the bar (its drive to a slot is longer the farther).
  vorn::Vehicle& Car(vorn::MatchObjectType type, float distance = 2, float x = 0) {
    vorn::MatchObject& car =
        vorn::Board::CarTemplate(1, type, false, palette)
            .Instantiate<vorn::MatchObject>(engine::Vec3(x, 0, distance), engine::Quat(1, 0, 0, 0));
    return *car.GetVehicle();
  }

  // Cars of these colours side by side, one unit apart from x = 0, `distance` in front of the bar.
  std::vector<vorn::Vehicle*> Row(std::initializer_list<vorn::MatchObjectType> types,
                                  float distance = 2) {
    std::vector<vorn::Vehicle*> cars;
    for (const vorn::MatchObjectType type : types)
      cars.push_back(&Car(type, distance, static_cast<float>(cars.size())));
    return cars;
  }

  vorn::SlotsHandler& Bar(vorn::SlotsHandler::Settings settings = {}) {
    engine::GameObject& object = engine::GameObject::Create("SlotBar");
    bar = &vorn::SlotsHandler::AddTo(object, 7, 1, settings, {});
    return *bar;
  }

  static void TakeOut(vorn::Vehicle& car) { vorn::VehicleTakeOutEvent::Create(car); }

  // Takes the cars one after another, each once the one before rests in its slot.
  void Rest(const std::vector<vorn::Vehicle*>& cars) {
    for (vorn::Vehicle* car : cars) {
      TakeOut(*car);
      ASSERT_TRUE(RunUntil([car] { return car->GetMatchObject()->OnSlot(); }));
    }
  }

  static bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
    return engine::FrameLoop::RunUntil(done, static_cast<int>(seconds / FRAME), FRAME);
  }
  static void Run(float seconds) {
    engine::FrameLoop::RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME);
  }

  [[nodiscard]] std::vector<vorn::MatchObjectType> Order() const {
    std::vector<vorn::MatchObjectType> order;
    for (const vorn::MatchObject* car : bar->MatchObjects())
      order.push_back(car->GetMatchObjectType());
    return order;
  }
  [[nodiscard]] engine::Vec3 SlotPosition(int i) const {
    return bar->Slots()[static_cast<std::size_t>(i)]->Position();
  }
  [[nodiscard]] const std::vector<RecordingGameState::End>& Ends() const { return gameState.ends; }

  void OnMerge(const vorn::MatchCompleteEvent& event) {
    merges.push_back({event.GetMatchObjectType(), event.ComboMultiplier(), event.Position(),
                      engine::Time::TimeSinceStart()});
  }

  std::shared_ptr<const vorn::MatchObjectsData> palette =
      std::make_shared<vorn::MatchObjectsData>(vorn::MatchObjectsData::Default());
  vorn::SlotsHandler* bar = nullptr;
  std::vector<Merge> merges;
  RecordingGameState gameState;
  std::optional<vorn::ScopedService<vorn::IGameEndService>> useGameState;
};
