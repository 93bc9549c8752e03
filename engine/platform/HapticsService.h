#pragma once

#include <string_view>

namespace engine {

// The haptics library's preset patterns.
enum class HapticPreset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact
};

[[nodiscard]] std::string_view HapticPresetName(HapticPreset preset) noexcept;

class HapticsService {
 public:
  virtual ~HapticsService() = default;

  // Whether the device can play haptics at all.
  [[nodiscard]] virtual bool IsSupported() const = 0;
  // Plays the preset; nothing on a device without support.
  virtual void Play(HapticPreset preset) = 0;

  // The installed service, else a built-in headless one. `Install` does not take ownership; it
  // returns the previously installed service (nullptr: none).
  [[nodiscard]] static HapticsService& Current();
  static HapticsService* Install(HapticsService* service);
};

}  // namespace engine
