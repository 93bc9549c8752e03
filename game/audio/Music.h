/*
 * A music record with public fields for the loader to fill and read-only accessors for playback.
 * Once shared as MusicPtr it is const, so several holders can use the same track without changing
 * it.
 */
#pragma once

#include <memory>
#include <string>

#include "game/audio/AudioInterfaces.h"

namespace vorn {

// A music track record (authored in data/audio.json).
class Music final : public IMusicData {
 public:
  // None until the loader sets it; lookups with a blank name compare this value.
  MusicType type = MusicType::None;
  std::string name;
  // Also identifies the track: MusicSystem compares this pointer with the clip its source holds.
  engine::AudioClipPtr clip;
  float volume = 0.75f;
  float pitch = 1;
  bool loop = false;

  [[nodiscard]] bool Loop() const override { return loop; }
  [[nodiscard]] MusicType TypeEnum() const override { return type; }
  [[nodiscard]] int Type() const override { return static_cast<int>(type); }
  [[nodiscard]] const std::string& Name() const override { return name; }
  [[nodiscard]] const engine::AudioClipPtr& Clip() const override { return clip; }
  [[nodiscard]] float Volume() const override { return volume; }
  [[nodiscard]] float Pitch() const override { return pitch; }
};

using MusicPtr = std::shared_ptr<const Music>;

}  // namespace vorn
