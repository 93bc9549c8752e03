#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

// A clip started by PlayOneShot: plays once from the start, over whatever else plays.
struct OneShotVoice {
  AudioClipPtr clip;
  float volumeScale = 1;
  // Clip seconds played so far.
  double position = 0;
  // Audio::Time() when it started.
  double startTime = 0;
};

// Plays sound from its object. The source's own clip plays with Play (once or looping); any
// number of one-shots overlap with it. Playback advances with real time once per frame
// (Audio::Advance) while the source is live; disabling it (or deactivating its object) stops
// everything. Settings are clamped to their ranges as they are set.
//
// Spatial settings: spatialBlend 0 is plain 2D (panStereo applies), 1 is fully 3D (volume falls
// with the distance to the listener by the rolloff mode, pan follows the listener's right).
// Priority, reverbZoneMix, dopplerLevel and spread are kept for back ends that model them; the
// software mixer does not.
class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  [[nodiscard]] const AudioClipPtr& Clip() const noexcept { return clip_; }
  // A different clip stops the source's own clip (one-shots go on).
  void SetClip(AudioClipPtr clip);
  [[nodiscard]] float Volume() const noexcept { return volume_; }
  void SetVolume(float volume) noexcept;  // 0..1
  [[nodiscard]] float Pitch() const noexcept { return pitch_; }
  // 0..3: playback speed, which also shifts the frequency. At 0 nothing advances.
  void SetPitch(float pitch) noexcept;
  [[nodiscard]] bool Loop() const noexcept { return loop_; }
  void SetLoop(bool loop) noexcept { loop_ = loop; }
  [[nodiscard]] bool Mute() const noexcept { return mute_; }
  // Silences the source; playback still advances.
  void SetMute(bool mute) noexcept { mute_ = mute; }
  [[nodiscard]] bool PlayOnAwake() const noexcept { return playOnAwake_; }
  // Play each time the source becomes enabled (when it has a clip).
  void SetPlayOnAwake(bool play) noexcept { playOnAwake_ = play; }

  [[nodiscard]] int Priority() const noexcept { return priority_; }
  void SetPriority(int priority) noexcept;  // 0 (most important)..256
  [[nodiscard]] float PanStereo() const noexcept { return panStereo_; }
  void SetPanStereo(float pan) noexcept;  // -1 left..1 right
  [[nodiscard]] float SpatialBlend() const noexcept { return spatialBlend_; }
  void SetSpatialBlend(float blend) noexcept;  // 0 2D..1 3D
  [[nodiscard]] float ReverbZoneMix() const noexcept { return reverbZoneMix_; }
  void SetReverbZoneMix(float mix) noexcept;  // 0..1.1
  [[nodiscard]] float DopplerLevel() const noexcept { return dopplerLevel_; }
  void SetDopplerLevel(float level) noexcept;  // 0..5
  [[nodiscard]] float Spread() const noexcept { return spread_; }
  void SetSpread(float degrees) noexcept;  // 0..360
  [[nodiscard]] float MinDistance() const noexcept { return minDistance_; }
  void SetMinDistance(float distance) noexcept;  // >= 0
  [[nodiscard]] float MaxDistance() const noexcept { return maxDistance_; }
  void SetMaxDistance(float distance) noexcept;  // >= 0
  [[nodiscard]] AudioRolloffMode RolloffMode() const noexcept { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode mode) noexcept { rolloffMode_ = mode; }
  // Used by the Custom rolloff mode; volume over distance / maxDistance.
  [[nodiscard]] const AnimationCurve& CustomRolloffCurve() const noexcept { return customCurve_; }
  void SetCustomRolloffCurve(AnimationCurve curve) { customCurve_ = std::move(curve); }
  // Volume factor of the rolloff alone at `distance`.
  [[nodiscard]] float RolloffGainAt(float distance) const noexcept;
  [[nodiscard]] const AudioMixerGroupPtr& OutputAudioMixerGroup() const noexcept { return output_; }
  // Null sends straight to the output.
  void SetOutputAudioMixerGroup(AudioMixerGroupPtr group) { output_ = std::move(group); }

  // Starts the source's clip from the beginning (a restart when it plays) and lifts a pause.
  // Nothing without a clip or while the source is not active and enabled.
  void Play();
  // Holds the source's clip and its one-shots where they are.
  void Pause() noexcept;
  void UnPause() noexcept;
  // Ends the source's clip (back to time 0) and every one-shot.
  void Stop() noexcept;
  // The source's own clip is playing and not paused (one-shots do not count).
  [[nodiscard]] bool IsPlaying() const noexcept { return playing_ && !paused_; }
  [[nodiscard]] bool IsPaused() const noexcept { return paused_; }
  // Plays `clip` once at volume * volumeScale, overlapping the source's clip and other
  // one-shots. Nothing for a null clip or while the source is not active and enabled.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // Playback position of the source's clip in seconds (0 when stopped).
  [[nodiscard]] double Time() const noexcept { return position_; }
  void SetTime(double seconds) noexcept;  // clamped to the clip
  [[nodiscard]] int TimeSamples() const noexcept;
  [[nodiscard]] const std::vector<OneShotVoice>& OneShots() const noexcept { return oneShots_; }

  // Moves playback on by `seconds` of real time (pitch applied). Called by Audio::Advance.
  void Advance(double seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioClipPtr clip_;
  AudioMixerGroupPtr output_;
  // Full volume at the source easing to silence at the maximum distance.
  AnimationCurve customCurve_ = AnimationCurve::EaseInOut(0, 1, 1, 0);
  std::vector<OneShotVoice> oneShots_;
  double position_ = 0;
  float volume_ = 1;
  float pitch_ = 1;
  float panStereo_ = 0;
  float spatialBlend_ = 0;
  float reverbZoneMix_ = 1;
  float dopplerLevel_ = 1;
  float spread_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  int priority_ = 128;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;
  bool paused_ = false;
  bool registered_ = false;
};

}  // namespace engine
