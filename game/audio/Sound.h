/*
 * A sound record with public fields for the loader to fill and accessors for lookup and playback.
 * Sharing it as SoundPtr makes it const, so the library and sound components can hold the same
 * record.
 */
#pragma once

#include <memory>
#include <string>

#include "game/audio/AudioInterfaces.h"

namespace vorn {

// A sound record (authored in data/audio.json). Records are shared, immutable assets.
class Sound final : public ISoundData {
 public:
  // The key for lookups by type; several records may share it, and the first match in a list wins.
  SoundType type = SoundType::None;
  std::string name;
  // Null by default; AudioLibrary refuses an entry whose clip cannot be found.
  engine::AudioClipPtr clip;
  float volume = 0.75f;
  float pitch = 1;

  [[nodiscard]] SoundType TypeEnum() const override { return type; }
  [[nodiscard]] int Type() const override { return static_cast<int>(type); }
  [[nodiscard]] const std::string& Name() const override { return name; }
  [[nodiscard]] const engine::AudioClipPtr& Clip() const override { return clip; }
  [[nodiscard]] float Volume() const override { return volume; }
  [[nodiscard]] float Pitch() const override { return pitch; }
};

using SoundPtr = std::shared_ptr<const Sound>;

}  // namespace vorn
