#pragma once

#include <vector>

#include "engine/platform/HapticsService.h"

namespace engine {

// Haptics without a device: remembers what played. Supported unless told otherwise; when not
// supported, Play does nothing, as on a real device without haptics.
class HeadlessHaptics final : public HapticsService {
 public:
  [[nodiscard]] bool IsSupported() const override { return supported; }
  void Play(HapticPreset preset) override;

  void SetSupported(bool isSupported) noexcept { supported = isSupported; }
  // Every preset played, oldest first.
  [[nodiscard]] const std::vector<HapticPreset>& Played() const noexcept { return played; }
  void Clear() noexcept { played.clear(); }

 private:
  bool supported = true;
  std::vector<HapticPreset> played;
};

}  // namespace engine
