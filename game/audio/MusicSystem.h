#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/audio/AudioInterfaces.h"
#include "game/audio/Music.h"
#include "game/audio/StaticAudioSource.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// Plays, pauses and resumes music tracks on one shared source. The player's music switch is
// saved.
class MusicSystem final : public BaseSystem<MusicSystem>, public IAudioSystem {
 public:
  static constexpr const char* IS_MUSIC_ENABLED_KEY = "Vorn.Music.IsMusicEnabled";

  // Authored.
  engine::AudioMixerGroupPtr musicMixerGroup;
  std::vector<MusicPtr> musicList;
  // Played as soon as the system has started, when set.
  std::optional<MusicType> trackAtStart;

  [[nodiscard]] bool IsMusicEnabled() const noexcept { return isMusicEnabled; }
  [[nodiscard]] const engine::AudioMixerGroupPtr& AudioMixerGroup() const override {
    return musicMixerGroup;
  }
  // Null before start-up.
  [[nodiscard]] engine::AudioSource* AudioSource() const;

  // Starts the track found by `name` (by `musicType` when the name is blank) unless it already
  // plays. Nothing while music is off.
  void Play(std::string_view name = {}, MusicType musicType = MusicType::None);
  void Pause();
  // Resumes the paused source when the track found holds its clip and music is on.
  void UnPause(std::string_view name = {}, MusicType musicType = MusicType::None);
  void Stop();
  // Flips the switch, then pauses, or resumes the track the source holds. Returns the new state.
  bool ChangeMusicStatus();

  void Initialize() override;
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override { isMusicEnabled = true; }

 private:
  [[nodiscard]] MusicPtr LoadedTrack() const;

  // A track asked for while music was off (the theme at start-up with music saved off): it
  // starts when music is switched on and no track is loaded yet.
  std::optional<std::pair<std::string, MusicType>> askedWhileOff;

  std::optional<StaticAudioSource<Music>> staticAudioSource;
  bool isMusicEnabled = true;
};

}  // namespace vorn
