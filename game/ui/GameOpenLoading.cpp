/*
 * Shows loading progress that creeps up by itself to a limit set by events, then jumps to full
 * when the game scene has loaded and removes itself after a delay. ChangeValue is the single place
 * that updates bar, label and currentPercentage, and Creep compares that percentage with the
 * limit.
 */
#include "game/ui/GameOpenLoading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/events/LoadingEvents.h"
#include "game/core/events/SceneEvents.h"

namespace vorn {

void GameOpenLoading::ChangeValue(float value) {
  // Only the bar is clamped: 1.2 fills it while the label reads 120%.
  if (engine::Image* bar = slider.Get()) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
  // nearbyint follows the default rounding mode, to nearest with halves to even.
  currentPercentage = static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0));
  if (engine::Text* label = percentageText.Get())
    label->SetText(std::to_string(currentPercentage) + "%");
}

void GameOpenLoading::OnEnable() {
  ChangeValue(0);
  static_cast<void>(engine::StartRoutine(*this, Creep()));
  EventManager::Register<&GameOpenLoading::OnGameSceneLoaded>(*this);
  EventManager::Register<&GameOpenLoading::OnPercentage>(*this);
}

void GameOpenLoading::OnDisable() {
  EventManager::Unregister<&GameOpenLoading::OnGameSceneLoaded>(*this);
  EventManager::Unregister<&GameOpenLoading::OnPercentage>(*this);
}

engine::Routine GameOpenLoading::Creep() {
  float t = 0;
  while (true) {
    if (currentPercentage < currentPercentageLimit) {
      ChangeValue(t / CREEP_DURATION);
      // Time advances only below the limit, so after a pause the bar goes on from where it stopped
      // instead of jumping.
      t += STEP_SECONDS;
    }
    co_await engine::WaitForSecondsRealtime(STEP_SECONDS);
  }
}

void GameOpenLoading::OnPercentage(const SetGameOpenLoadingPercentageEvent& event) {
  // Only the limit changes; the next creep step picks it up, and a lower limit never moves the bar
  // back.
  currentPercentageLimit = event.Percentage();
}

void GameOpenLoading::OnGameSceneLoaded(const GameSceneLoadedEvent& /*event*/) {
  // Stops the creep, and has to come before the removal routine starts or it would stop that as
  // well. A repeated event restarts the delay.
  engine::StopAllRoutines(*this);
  ChangeValue(1);
  static_cast<void>(engine::StartRoutine(*this, RemoveAfterDelay()));
}

engine::Routine GameOpenLoading::RemoveAfterDelay() {
  co_await engine::WaitForSeconds(REMOVE_DELAY);
  engine::Object::Destroy(&GetGameObject());
}

}  // namespace vorn
