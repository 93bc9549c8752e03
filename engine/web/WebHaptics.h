#pragma once

#include "engine/platform/HapticsService.h"

namespace engine {

// Haptics through navigator.vibrate, where the browser has it (not on every phone browser).
// The presets become short vibration patterns in milliseconds.
class WebHaptics final : public HapticsService {
 public:
  [[nodiscard]] bool IsSupported() const override;
  void Play(HapticPreset preset) override;
};

}  // namespace engine
