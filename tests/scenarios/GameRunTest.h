/*
 * Boots the game into its start scene for a test and gives that test ways to play it. SetUp
 * installs the level files, registers the scenes, loads the first one and steps frames until the
 * game can be played. The helpers then turn world or UI positions into screen points, inject
 * touches there and step the frame loop, so a press travels through the game's own input handling.
 * They are static because the systems they reach are shared through Vorn::GetSystem, which also
 * means they need a finished SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/events/LevelEvents.h"
#include "game/flow/GameStateSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/StarSystem.h"
#include "game/gameplay/Vehicle.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameOpenLoading.h"
#include "game/ui/LevelButtons.h"
#include "game/ui/WindowSystem.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace vorn {

// One simulated frame. Waits in the tests are budgets of such frames, so a limit of 600 allows ten
// seconds of game time, however long the machine takes.
inline constexpr float RUN_DELTA = 1.0f / 60.0f;
inline const std::filesystem::path TEST_LEVELS =
    std::filesystem::path(VORN_TEST_SOURCE_DIR) / "app/levels";

// Counts from its construction on, as the constructor does the registering. Declare it just before
// the action under test, or earlier loads are counted too.
struct LoadJournal {
  int unloaded = 0;
  int loaded = 0;
  void OnUnloaded(const LevelUnloadedEvent&) { ++unloaded; }
  void OnLoaded(const LevelLoadedEvent&) { ++loaded; }
  LoadJournal() {
    EventManager::Register<&LoadJournal::OnUnloaded>(*this);
    EventManager::Register<&LoadJournal::OnLoaded>(*this);
  }
};

// The whole game, headless, on a level list of test boards: level 1 has nine cars that each
// drive straight out, three of each colour; level 2 has seven colours that fill the bar.
class GameRunTest : public EngineTest {
 protected:
  // The level list the game plays.
  [[nodiscard]] virtual std::vector<std::filesystem::path> LevelFiles() const {
    // The order matters, since the first file is played as level 1. SetUp makes this call after
    // construction, so an override in a derived fixture takes effect.
    return {TEST_LEVELS / "three-colours.json", TEST_LEVELS / "seven-colours.json"};
  }
  void SetUp() override {
    EngineTest::SetUp();
    GameScenes::UseLevelFiles(LevelFiles());
    GameScenes::Register();
    engine::SceneManager::LoadScene(GameScenes::START_SCENE);
    // Readiness alone is not enough: the opening screen must be gone as well before a test may
    // touch anything. A timeout here is fatal, so the test body does not run.
    ASSERT_TRUE(RunUntil(
        [] {
          return States().IsGameReady() &&
                 engine::SceneManager::FindObjectOfType<GameOpenLoading>() == nullptr;
        },
        600));
  }
  static void Frame() { engine::FrameLoop::Step(RUN_DELTA); }
  static void Seconds(float seconds) {
    // The cast rounds down, so Seconds(1) runs 60 frames at most and a quotient just below a whole
    // number loses one. Leave some slack around exact times.
    engine::FrameLoop::RunFrames(static_cast<int>(seconds / RUN_DELTA), RUN_DELTA);
  }
  static bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    return engine::FrameLoop::RunUntil(done, maxFrames, RUN_DELTA);
  }
  static GameStateSystem& States() { return *Vorn::GetSystem<GameStateSystem>(); }
  static WindowSystem& Windows() { return *Vorn::GetSystem<WindowSystem>(); }

  static engine::Vec2 ScreenOfWorld(const engine::Vec3& world) {
    return engine::Vec2(Vorn::GetSystem<CameraSystem>()->MainCamera()->WorldToScreenPoint(world));
  }
  // The screen point at the middle of a UI element.
  static engine::Vec2 ScreenOfUi(const engine::GameObject& element) {
    // The centre is in the element's own space, so it goes to world space first and then through
    // the UI camera. The result holds for the current layout; an element still animating may have
    // moved by the time it is tapped.
    const engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
    const engine::Vec3 world = rect->WorldPoint(rect->GetRect().Center());
    return engine::Vec2(FindUiCamera()->WorldToScreenPoint(world));
  }
  static void Tap(engine::Vec2 at) {
    // Press and release each get a frame of their own, so the game sees them as two separate
    // steps. A tap therefore costs two frames.
    engine::Touch::InjectDown(0, at);
    Frame();
    engine::Touch::InjectUp(0);
    Frame();
  }
  static engine::GameObject& Find(const engine::GameObject& root, const std::string& name) {
    std::vector<engine::Transform*> all;
    // The flag takes in inactive objects too, so a hidden element can be found.
    root.GetComponentsInChildren(all, true);
    for (engine::Transform* transform : all)
      if (transform->GetGameObject().Name() == name) return transform->GetGameObject();
    // The failure is recorded without stopping the test, and the root is returned to keep the
    // reference valid.
    ADD_FAILURE() << "no " << name;
    return const_cast<engine::GameObject&>(root);
  }

  // Drags the car of `id` forwards, past its activation distance, with one finger.
  static void DriveOut(const std::string& id) {
    Board* board = engine::SceneManager::FindObjectOfType<Board>();
    ASSERT_NE(board, nullptr);
    Vehicle* car = nullptr;
    for (Vehicle* vehicle : board->Cars())
      if (vehicle->GetGameObject().Name() == id) car = vehicle;
    // A fatal assertion leaves just this helper. The calling test is marked as failed but runs on.
    ASSERT_NE(car, nullptr) << id;
    const engine::Vec3 from = car->GetTransform().Position();
    // Half a unit beyond the threshold: with an activation distance of 1 the finger travels 1.5
    // units along the car's forward axis.
    const engine::Vec3 to =
        from + car->GetTransform().Forward() * (car->DragActivateDistance() + 0.5f);
    engine::Touch::InjectDown(0, ScreenOfWorld(from));
    Frame();
    // The finger passes 25, 50, 75 and 100 % of the way, one frame each. All points come from the
    // car's starting position, not from where it has moved meanwhile.
    for (int i = 1; i <= 4; ++i) {
      engine::Touch::InjectMove(0, ScreenOfWorld(from + (to - from) * (static_cast<float>(i) / 4)));
      Frame();
    }
    engine::Touch::InjectUp(0);
    Frame();
  }

  // What the HUD's level label shows, as "current next".
  static std::string LevelLabel() {
    const LevelPanel* panel = engine::SceneManager::FindObjectOfType<LevelPanel>();
    // A text no level produces, so a comparison fails readably instead of reading through a null
    // panel.
    if (panel == nullptr) return "no label";
    return panel->levelText->GetText() + " " + panel->levelNextText->GetText();
  }
  static int SavedStars() {
    SaveSystem& save = *Vorn::GetSystem<SaveSystem>();
    save.SaveAll();
    // The fallback of -1 tells a missing key from a saved count of 0.
    return save.Get<int>(StarSystem::STAR_COUNT_KEY, -1);
  }

  // A member, so it is in place before SetUp boots the game and goes away after TearDown.
  test::TempDataFolder data;
};

}  // namespace vorn
