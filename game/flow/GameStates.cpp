/*
 * Gives the game states their effects: each sends its own event on entry, and those with a window
 * show it on entry and hide it on exit. StartState and StopState of the base class drive these
 * hooks, with the event sent before the entry action. Windows are looked up through WindowSystem
 * at every call, so the states keep no window pointers. The ready state has no window here; it
 * starts a routine on the shared scheduler that may show a tutorial.
 */
#include "game/flow/GameStates.h"

#include <algorithm>

#include "engine/routine/SharedRoutines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/core/events/GameStateEvents.h"
#include "game/ui/GameWindows.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

// Does nothing when the window system or the window is missing, so the state change still
// completes.
template <class W>
void ShowWindow() {
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  if (windows == nullptr) return;
  if (W* window = windows->ForceGet<W>()) window->Appear();
}

template <class W>
void HideWindow() {
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  if (windows == nullptr) return;
  if (W* window = windows->Get<W>()) window->Disappear(std::nullopt, std::nullopt, true);
}

// A delayed call in real time: leaving the state before it fires does not cancel it.
template <class W>
void ShowWindowLater(float realSeconds) {
  // The lambda captures nothing, so it does not depend on the state object that scheduled it.
  static_cast<void>(engine::Tweens::DelayedCall(
      realSeconds, [] { ShowWindow<W>(); }, true));
}

}  // namespace

void GameInitialState::InvokeStateStartEvent() {
  EventManager::Send(GameInitialEvent::Create(*this));
}
void GameInitialState::OnStateStart() { ShowWindow<MainMenuWindow>(); }
void GameInitialState::OnStateStop() { HideWindow<MainMenuWindow>(); }

const TutorialInfo* GameReadyState::FindTutorialInfo(int levelNumber) const {
  // The result points into tutorialInfos and goes stale when that vector is changed.
  const auto found =
      std::find_if(tutorialInfos.begin(), tutorialInfos.end(),
                   [&](const TutorialInfo& info) { return info.Level == levelNumber; });
  return found != tutorialInfos.end() ? &*found : nullptr;
}

void GameReadyState::InvokeStateStartEvent() { EventManager::Send(GameReadyEvent::Create(*this)); }

void GameReadyState::OnStateStart() {
  static_cast<void>(engine::SharedRoutines::Start(ReadyRoutine(this)));
}

// Stops everything on the shared scheduler, not only the ready routine: delayed state moves
// still waiting included.
void GameReadyState::OnStateStop() { engine::SharedRoutines::StopAll(); }

engine::Routine GameReadyState::ReadyRoutine(GameReadyState* state) {
  // Nothing is looked up before the next frame, so leaving the state within this frame drops the
  // tutorial.
  co_await engine::NextFrame();
  const ILevelService* levels = Vorn::Service<ILevelService>();
  // Without a level service the lookup falls back to level 1.
  const TutorialInfo* info =
      state->FindTutorialInfo(levels != nullptr ? levels->HighestLevelNumber() : 1);
  // Calling an empty std::function throws, hence the second test.
  if (info != nullptr && state->showInfoTutorial) state->showInfoTutorial(*info);
}

void GamePlayingState::InvokeStateStartEvent() {
  EventManager::Send(GamePlayingEvent::Create(*this));
}
void GamePlayingState::OnStateStart() { ShowWindow<GamePlayWindow>(); }
void GamePlayingState::OnStateStop() {
  // Runs on every exit, whichever state follows, so the event alone does not tell that the level
  // is over.
  EventManager::Send(GamePlayingEndEvent::Create());
  HideWindow<GamePlayWindow>();
}

void GamePausedState::InvokeStateStartEvent() {
  EventManager::Send(GamePausedEvent::Create(*this));
}

void GameWonState::InvokeStateStartEvent() { EventManager::Send(GameWonEvent::Create(*this)); }
void GameWonState::OnStateStart() { ShowWindowLater<GameWonWindow>(WINDOW_DELAY); }
void GameWonState::OnStateStop() { HideWindow<GameWonWindow>(); }

void GameFailedState::InvokeStateStartEvent() {
  EventManager::Send(GameFailedEvent::Create(*this));
}
void GameFailedState::OnStateStart() { ShowWindowLater<GameFailedWindow>(WINDOW_DELAY); }
void GameFailedState::OnStateStop() { HideWindow<GameFailedWindow>(); }

}  // namespace vorn
