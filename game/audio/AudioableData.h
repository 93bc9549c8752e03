/*
 * Holds a set of source settings as public fields with defaults and exposes them through the
 * read-only interface. SoundComponent reads the accessors once, when it sets up its source, so
 * later changes here do not reach a source already set up.
 */
#pragma once

#include "game/audio/AudioInterfaces.h"
#include "game/audio/ThreeDSoundSettings.h"

namespace vorn {

// Source settings a sound component copies onto its own audio source.
class AudioableData final : public IAudioableData {
 public:
  int priority = 128;
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;
  // The default is fully positional; set 0 for a sound that should ignore distance.
  float spatialBlend = 1;  // 0 = 2D, 1 = 3D
  float reverbZoneMix = 1;
  // Qualified because the accessor below has the same name as the type.
  vorn::ThreeDSoundSettings threeDSoundSettings;

  [[nodiscard]] int Priority() const override { return priority; }
  [[nodiscard]] float Volume() const override { return volume; }
  [[nodiscard]] float Pitch() const override { return pitch; }
  [[nodiscard]] float StereoPan() const override { return stereoPan; }
  [[nodiscard]] float SpatialBlend() const override { return spatialBlend; }
  [[nodiscard]] float ReverbZoneMix() const override { return reverbZoneMix; }
  [[nodiscard]] const vorn::ThreeDSoundSettings& ThreeDSoundSettings() const override {
    return threeDSoundSettings;
  }
};

}  // namespace vorn
