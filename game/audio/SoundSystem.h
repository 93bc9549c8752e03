#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/audio/AudioInterfaces.h"
#include "game/audio/Sound.h"
#include "game/audio/StaticAudioSource.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// Plays short sounds: interface sounds on one shared source, scene sounds on their owners'
// sources. The player's sound switch is saved.
class SoundSystem final : public BaseSystem<SoundSystem>, public IListenable, public IAudioSystem {
 public:
  static constexpr const char* IS_SOUND_ENABLED_KEY = "Vorn.Sound.IsSoundEnabled";

  // Authored.
  engine::AudioMixerGroupPtr soundMixerGroup;
  std::vector<SoundPtr> uiSounds;

  [[nodiscard]] bool IsSoundEnabled() const noexcept { return isSoundEnabled; }
  [[nodiscard]] const engine::AudioMixerGroupPtr& AudioMixerGroup() const override {
    return soundMixerGroup;
  }
  // The shared interface source; null before start-up.
  [[nodiscard]] engine::AudioSource* AudioSource() const override;

  // The interface record of that name (of that type when the name is blank), or null.
  [[nodiscard]] SoundPtr FindUISound(std::string_view name, SoundType type) const;
  // Plays `soundData` once on the shared source, or the record looked up by `name` (or, when
  // the name is blank, by `musicType`). Nothing while sound is off.
  void PlayUI(const ISoundData* soundData = nullptr, std::string_view name = {},
              SoundType musicType = SoundType::None);
  // Plays `sound` on the caller's own source: through the source (with its own settings) when
  // the source is idle and holds that clip, else as a one-shot over whatever plays.
  void Play(ISoundable* soundable, const Sound* sound);
  // Flips the switch; sounds already playing go on. Returns the new state.
  bool ChangeSoundStatus();

  void Initialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override { isSoundEnabled = true; }

 private:
  std::optional<StaticAudioSource<Sound>> uiStaticAudioSource;
  bool isSoundEnabled = true;
};

// The transform shared sources hang under: the main camera's, else `fallback`.
[[nodiscard]] engine::Transform* SharedSourceParent(engine::Transform& fallback);

}  // namespace vorn
