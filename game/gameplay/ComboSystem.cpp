/*
 * Counts merges that follow each other within a time window. Each increase starts one linear tween
 * from 1 to 0, whose steps go to the listeners and whose end resets the count. The tween carries
 * `this` as its id, so at most one window runs.
 */
#include "game/gameplay/ComboSystem.h"

#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/VornConstants.h"
#include "game/core/events/ComboEvents.h"
#include "game/core/events/LevelEvents.h"

namespace vorn {

void ComboSystem::IncreseCombo() {
  SetCurrentCombo(currentCombo + 1);
  StartComboDuration();
}

void ComboSystem::OnEnable() {
  ResetCombo();
  EventManager::Register<&ComboSystem::OnLevelLoaded>(*this);
}

void ComboSystem::OnDisable() { EventManager::Unregister<&ComboSystem::OnLevelLoaded>(*this); }

// Announces the value even when it is unchanged, so a reset at 1 still sends an event.
void ComboSystem::SetCurrentCombo(int combo) {
  currentCombo = combo;
  EventManager::Send(ComboMultiplierChangeEvent::Create(combo));
}

void ComboSystem::StartComboDuration() {
  // Without this the older window would run on and its end would reset the combo too early.
  engine::Tweens::KillById(this);
  engine::Tweens::Value(1, 0, VornConstants::COMBO_WINDOW,
                        [this](float remaining) { ComboChangeAction(remaining); })
      .SetEase(engine::Ease::Linear)
      .SetId(this)
      .SetTarget(this)
      .OnComplete([this] { ResetCombo(); });
}

void ComboSystem::ResetCombo() {
  // A level may load in the middle of a window, so its tween has to stop before 1 and 0 are
  // announced.
  engine::Tweens::KillById(this);
  SetCurrentCombo(1);
  ComboChangeAction(0);
}

void ComboSystem::ComboChangeAction(float remainingDuration) {
  OnComboDurationChange.Invoke(remainingDuration);
}

void ComboSystem::OnLevelLoaded(const LevelLoadedEvent& /*event*/) { ResetCombo(); }

}  // namespace vorn
