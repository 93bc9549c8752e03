/*
 * Plays the running game through its own screens by injected touches, as a small state machine
 * stepped around each frame. BeforeFrame sends the touch that is due; AfterFrame looks at what the
 * frame left behind and moves the phase on. While Waiting, the menus are tapped through until a
 * new board is ready; StartLevel then solves it and hands the moves to a SimRunner, and
 * FinishLevel reports the win and returns to Waiting or ends in Done. A button tap spans two
 * frames: PressButton records it in tapFrame and tapAt, and BeforeFrame carries it out.
 */
#include "Autoplayer.h"

#include <string>

#include "SimMoves.h"
#include "SolvedLine.h"
#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/Levels.h"
#include "game/gameplay/Board.h"
#include "game/ui/GameOpenLoading.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/WindowSystem.h"

namespace vorn::app {
namespace {

constexpr int FINGER = 0;

// Depth first with the root itself included, so when several objects share the name the first in
// tree order wins. Inactive objects are found too; the caller checks for that.
engine::GameObject* FindNamed(engine::GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// Climbs from the object itself, so a hit on the button or on a label inside it both count. A null
// object, when the raycast hit nothing, is within nothing.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& root) {
  for (const engine::Transform* t = object != nullptr ? &object->GetTransform() : nullptr;
       t != nullptr; t = t->Parent())
    if (&t->GetGameObject() == &root) return true;
  return false;
}

// Where a UI element's centre is on the screen, in pixels from the bottom-left.
std::optional<engine::Vec2> ScreenCentre(engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const auto* graphic = object.GetComponent<engine::Graphic>();
  if (rect == nullptr || graphic == nullptr || graphic->GetCanvas() == nullptr) return std::nullopt;
  const auto corners = rect->WorldCorners();
  // The midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230).
  const engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Camera* camera = graphic->GetCanvas()->RootCanvas().EventCamera();
  // Without an event camera the canvas's world coordinates are taken as screen pixels already.
  if (camera == nullptr) return engine::Vec2(centre.x, centre.y);
  return engine::Vec2(camera->WorldToScreenPoint(centre));
}

}  // namespace

Autoplayer::Autoplayer(std::optional<int> levels, std::FILE* stream)
    : levelsLeft(levels), out(stream) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Fail(const std::string& why) {
  std::fprintf(out, "level %d: %s\n", levelNumber, why.c_str());
  std::fflush(out);
  failed = true;
  phase = Phase::Done;
}

bool Autoplayer::PressButton(const char* name) {
  // One tap at a time: tapFrame is -1 when idle, 0 when the press is due and 1 when the release is
  // due.
  if (tapFrame >= 0) return false;
  WindowSystem* windows = WindowSystem::Live();
  if (windows == nullptr) return false;
  for (engine::GameObject* root :
       {windows->Get<MainMenuWindow>() ? &windows->Get<MainMenuWindow>()->GetGameObject() : nullptr,
        windows->Get<GameWonWindow>() ? &windows->Get<GameWonWindow>()->GetGameObject()
                                      : nullptr}) {
    if (root == nullptr) continue;
    engine::GameObject* button = FindNamed(*root, name);
    if (button == nullptr || button->GetComponent<engine::Button>() == nullptr ||
        !button->ActiveInHierarchy())
      continue;
    const auto at = ScreenCentre(*button);
    // Only once nothing covers it and its window takes touches.
    if (!at || !IsWithin(engine::UiHitTest::Raycast(*at).Object(), *button)) return false;
    tapAt = *at;
    tapFrame = 0;
    return true;
  }
  return false;
}

void Autoplayer::BeforeFrame() {
  if (tapFrame == 0) {
    engine::Touch::InjectDown(FINGER, tapAt);
    tapFrame = 1;
  } else if (tapFrame == 1) {
    engine::Touch::InjectUp(FINGER, tapAt);
    tapFrame = -1;
  }
  // The runner's own touches use the same frame slot, which is free by then: StartLevel is not
  // reached while a tap is pending.
  if (phase == Phase::Playing && runner) runner->BeforeFrame();
}

bool Autoplayer::AfterFrame() {
  switch (phase) {
    case Phase::Waiting:
      Wait();
      break;
    case Phase::Playing:
      if (!runner->AfterFrame()) FinishLevel();
      break;
    case Phase::Done:
      break;
  }
  return phase != Phase::Done;
}

void Autoplayer::Wait() {
  waited += engine::Time::UnscaledDeltaTime();
  // The clock covers one wait, from the start or the last win, and runs on unscaled time, so a
  // paused time scale cannot stall it.
  if (waited > MAX_WAIT_SECONDS) return Fail("the level never became ready to play");
  WindowSystem* windows = WindowSystem::Live();
  if (windows == nullptr) return;
  // The flag is set only when the tap was accepted, so a covered button is tried again next frame.
  if (!pressedNext && windows->IsVisible<GameWonWindow>()) pressedNext = PressButton("NextButton");
  if (engine::SceneManager::FindObjectOfType<GameOpenLoading>() != nullptr) return;
  if (!pressedPlay && windows->IsVisible<MainMenuWindow>()) pressedPlay = PressButton("PlayButton");
  GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
  Board* board = engine::SceneManager::FindObjectOfType<Board>();
  // The board just played may still be in the scene after NEXT; comparing with lastBoard keeps it
  // from being started twice.
  if (states == nullptr || !states->IsGameReady() || board == nullptr || board == lastBoard.Get() ||
      windows->IsVisible<MainMenuWindow>() || windows->IsVisible<LoadingWindow>() || tapFrame >= 0)
    return;
  StartLevel(*board);
}

void Autoplayer::StartLevel(Board& board) {
  const LevelSystem* levels = Vorn::GetSystem<LevelSystem>();
  levelNumber = levels->HighestLevelNumber();
  const auto* level = dynamic_cast<const LevelData*>(levels->CurrentLevel());
  if (level == nullptr || !level->layout) return Fail("not a level played on a board");
  // The level number counts from 0 here: with 10 levels, number 9 gives 10 >= 10 and is the last.
  lastPosition =
      levels->AllLevels() != nullptr &&
      levels->CurrentLevelNumber() + 1 >= static_cast<int>(levels->AllLevels()->Levels.size());
  std::string error;
  std::optional<std::vector<SimMove>> moves = SolvedLine(*level->layout, error);
  if (!moves) return Fail("the solver found no winning line");
  lastBoard = board;
  runner =
      std::make_unique<SimRunner>(board, *level->layout, std::move(*moves), std::nullopt, nullptr);
  phase = Phase::Playing;
}

void Autoplayer::FinishLevel() {
  // Everything the report needs is copied out before the reset destroys the runner.
  const SimRunner::Result result = runner->Finish();
  const int stars = runner->Stars();
  const std::optional<rules::WinReward> reward = runner->Reward();
  const double seconds = runner->Now();
  runner.reset();
  if (result != SimRunner::Result::Won)
    return Fail(result == SimRunner::Result::Failed ? "failed" : "not finished");
  std::fprintf(out, "level %d: won, stars %d, %.1f s, rating %d, gold %d\n", levelNumber, stars,
               seconds, reward ? reward->stars : 0, reward ? reward->gold : 0);
  std::fflush(out);
  if (levelsLeft) --*levelsLeft;
  // With a level budget the end of the list is not consulted: a budget of 2 goes to 1 and waits
  // for the next level, then to 0 and stops.
  if (levelsLeft ? *levelsLeft <= 0 : lastPosition) {
    phase = Phase::Done;
    // The player leaves the game: it saves as it does when sent to the background.
    engine::FrameLoop::SendApplicationPause(true);
    return;
  }
  phase = Phase::Waiting;
  waited = 0;
  pressedNext = false;
}

}  // namespace vorn::app
