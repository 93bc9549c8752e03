#pragma once

#include "engine/platform/HapticsService.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// Plays haptic presets when the device supports them and the player has vibration on (off for
// a new player). The switch is saved.
class VibrationSystem final : public BaseSystem<VibrationSystem> {
 public:
  static constexpr const char* IS_VIBRATION_ENABLED_KEY = "Vorn.Vibration.IsVibrationEnabled";
  // Throttled haptics closer together than this are dropped.
  static constexpr double HAPTIC_INTERVAL = 0.05;

  [[nodiscard]] bool IsVibrationEnabled() const noexcept { return isVibrationEnabled; }
  [[nodiscard]] bool IsHapticsSupported() const;

  void TriggerHapticIfEnabled(engine::HapticPreset preset);
  void TriggerLight() { TriggerHapticIfEnabled(engine::HapticPreset::LightImpact); }
  void TriggerMedium() { TriggerHapticIfEnabled(engine::HapticPreset::MediumImpact); }
  void TriggerHeavy() { TriggerHapticIfEnabled(engine::HapticPreset::HeavyImpact); }
  void TriggerSelection() { TriggerHapticIfEnabled(engine::HapticPreset::Selection); }
  void TriggerSuccess() { TriggerHapticIfEnabled(engine::HapticPreset::Success); }
  void TriggerFailure() { TriggerHapticIfEnabled(engine::HapticPreset::Failure); }
  void TriggerWarning() { TriggerHapticIfEnabled(engine::HapticPreset::Warning); }
  // Drops the request unless more than HAPTIC_INTERVAL of game time passed since the last one
  // it let through.
  void TriggerHaptic(engine::HapticPreset preset);
  // Flips the switch; switching on confirms with a medium bump. Returns the new state.
  bool ChangeVibrationStatus();

  void Initialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override { isVibrationEnabled = false; }

 private:
  bool isVibrationEnabled = true;
  bool isSupported = false;
  // Game time of the last throttled haptic; the first one always plays.
  double lastHapticTime = -HAPTIC_INTERVAL - 1;
};

}  // namespace vorn
