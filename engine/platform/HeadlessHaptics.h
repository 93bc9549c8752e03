#pragma once

#include <vector>

#include "engine/platform/HapticsService.h"

namespace engine {

// Haptics without a device: remembers what played. Supported unless told otherwise; when not
// supported, Play does nothing, as on a real device without haptics.
class HeadlessHaptics final : public HapticsService {
 public:
  [[nodiscard]] bool IsSupported() const override { return supported_; }
  void Play(HapticPreset preset) override;

  void SetSupported(bool isSupported) noexcept { supported_ = isSupported; }
  // Every preset played, oldest first.
  [[nodiscard]] const std::vector<HapticPreset>& Played() const noexcept { return played_; }
  void Clear() noexcept { played_.clear(); }

 private:
  bool supported_ = true;
  std::vector<HapticPreset> played_;
};

}  // namespace engine
