/*
 * Filters the touch callbacks with two flags: canGetInput, open from a level's load to its unload,
 * and dragActive, which ties pan events to an accepted press. A press goes through PointerDown,
 * the first-input check and DragStart; later updates send pan events until PointerUp reaches
 * DragEnd. Initialize must be paired with DeInitialize, because the touch listeners capture this.
 */
#include "game/flow/InputSystem.h"

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "game/core/EventManager.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/flow/GameStateSystem.h"

namespace vorn {

void InputSystem::Initialize() {
  EventManager::Register<&InputSystem::OnLevelLoaded>(*this);
  EventManager::Register<&InputSystem::OnLevelUnloaded>(*this);
  using engine::FingerEvent;
  listeners[0] =
      engine::Touch::AddListener(FingerEvent::Down, [this](engine::Finger& f) { PointerDown(f); });
  listeners[1] = engine::Touch::AddListener(FingerEvent::Update,
                                            [this](engine::Finger& f) { DragExecuting(f); });
  listeners[2] =
      engine::Touch::AddListener(FingerEvent::Tap, [this](engine::Finger& f) { PointerClick(f); });
  listeners[3] =
      engine::Touch::AddListener(FingerEvent::Up, [this](engine::Finger& f) { PointerUp(f); });
}

void InputSystem::DeInitialize() {
  EventManager::Unregister<&InputSystem::OnLevelLoaded>(*this);
  EventManager::Unregister<&InputSystem::OnLevelUnloaded>(*this);
  // The ids stored by Initialize are what RemoveListener needs; 0 marks the slot as empty again.
  for (int& id : listeners) {
    engine::Touch::RemoveListener(id);
    id = 0;
  }
}

void InputSystem::PointerDown(const engine::Finger& finger) {
  if (!canGetInput || finger.IsOverGui()) return;
  // Comes first, so FirstInputEvent and the game start precede the PointerDownEvent of the same
  // touch.
  FirstInputCheck();
  EventManager::Send(PointerDownEvent::Create(finger));
  DragStart(finger);
}

void InputSystem::DragStart(const engine::Finger& finger) {
  if (!canGetInput) return;
  dragActive = true;
  EventManager::Send(PanBeganEvent::Create(finger));
}

void InputSystem::DragExecuting(const engine::Finger& finger) {
  // Without the dragActive test, a finger that went down on the UI would send pan events too.
  if (canGetInput && dragActive) EventManager::Send(PanExecutingEvent::Create(finger));
}

void InputSystem::PointerClick(const engine::Finger& finger) {
  if (canGetInput && !finger.IsOverGui()) EventManager::Send(PointerTapEvent::Create(finger));
}

// There is no UI test here: a pan begun on the level must still end when the finger lifts over the
// UI.
void InputSystem::PointerUp(const engine::Finger& finger) {
  if (!canGetInput) return;
  EventManager::Send(PointerUpEvent::Create(finger));
  DragEnd(finger);
}

void InputSystem::DragEnd(const engine::Finger& finger) {
  if (!canGetInput || !dragActive) return;
  EventManager::Send(PanEndedEvent::Create(finger));
  dragActive = false;
}

void InputSystem::FirstInputCheck() {
  if (isFirstInputGiven) return;
  EventManager::Send(FirstInputEvent::Create());
  if (GameStateSystem* states = Vorn::GetSystem<GameStateSystem>()) states->StartGame();
  isFirstInputGiven = true;
}

void InputSystem::OnLevelLoaded(const LevelLoadedEvent& /*event*/) {
  // Cleared on each load; otherwise StartGame would be called for the first level only.
  isFirstInputGiven = false;
  canGetInput = true;
}

void InputSystem::OnLevelUnloaded(const LevelUnloadedEvent& /*event*/) { canGetInput = false; }

}  // namespace vorn
