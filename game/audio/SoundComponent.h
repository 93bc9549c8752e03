#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/AudioInterfaces.h"
#include "game/audio/AudioableData.h"
#include "game/audio/Sound.h"

namespace vorn {

// Positional sounds of one scene object, played on its own audio source. Without sounds it
// logs and removes itself when created.
class SoundComponent final : public engine::Component, public ISoundable {
 public:
  explicit SoundComponent(std::vector<SoundPtr> playable,
                          std::optional<AudioableData> sourceSettings = std::nullopt)
      : sounds(std::move(playable)), audioableData(std::move(sourceSettings)) {}

  [[nodiscard]] const std::vector<SoundPtr>& Sounds() const override { return sounds; }
  [[nodiscard]] engine::AudioSource* AudioSource() const override { return audioSource.Get(); }

  // Uses (or adds) the object's audio source, sends it to the sound system's group, loads the
  // first sound's clip and applies the source settings.
  void CreateSource();
  // The first sound of that type, through the sound system; nothing when there is none.
  void Play(SoundType soundType);

 protected:
  void OnCreate() override;

 private:
  std::vector<SoundPtr> sounds;
  std::optional<AudioableData> audioableData;
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace vorn
