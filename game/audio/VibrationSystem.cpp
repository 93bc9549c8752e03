/*
 * Gates haptics on the saved switch and on device support, which Initialize reads once; before
 * that call nothing plays. TriggerHaptic adds a throttle, and the direct triggers neither obey it
 * nor reset it.
 */
#include "game/audio/VibrationSystem.h"

#include "engine/loop/Time.h"
#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/AudioEvents.h"

namespace vorn {

void VibrationSystem::Initialize() {
  isSupported = engine::HapticsService::Current().IsSupported();
}

bool VibrationSystem::IsHapticsSupported() const {
  return engine::HapticsService::Current().IsSupported();
}

void VibrationSystem::TriggerHapticIfEnabled(engine::HapticPreset preset) {
  if (isSupported && isVibrationEnabled) engine::HapticsService::Current().Play(preset);
}

void VibrationSystem::TriggerHaptic(engine::HapticPreset preset) {
  const double now = engine::Time::TimeSinceStart();
  // After a haptic at 1.00, a request at 1.04 is dropped and one at 1.06 passes. Dropped requests
  // leave lastHapticTime alone, so a steady stream still gets through.
  if (!isVibrationEnabled || now - lastHapticTime <= HAPTIC_INTERVAL) return;
  TriggerHapticIfEnabled(preset);
  lastHapticTime = now;
}

bool VibrationSystem::ChangeVibrationStatus() {
  isVibrationEnabled = !isVibrationEnabled;
  EventManager::Send(VibrationChangeEvent::Create(isVibrationEnabled));
  TriggerHapticIfEnabled(engine::HapticPreset::MediumImpact);
  return isVibrationEnabled;
}

void VibrationSystem::VisitSaved(SaveVisitor& visitor) {
  visitor.Field(IS_VIBRATION_ENABLED_KEY, isVibrationEnabled);
}

}  // namespace vorn
