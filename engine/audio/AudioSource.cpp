/*
 * Keeps the playback state of one source: a position in clip seconds for its own clip, and a list
 * of one-shot voices with positions of their own. Play and PlayOneShot set up that state and
 * report the start to the back end; Advance then moves the positions on and drops what has ended.
 * Enabling registers the source before it may start playing, and disabling stops it before it is
 * unregistered.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::AudioSource() = default;

// Destroyed without its disable hook (an engine reset): never leave a dangling registration.
AudioSource::~AudioSource() {
  if (registered_) Audio::Unregister(*this);
}

void AudioSource::OnEnable() {
  Audio::Register(*this);
  registered_ = true;
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Audio::Unregister(*this);
  registered_ = false;
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // The pause flag is left alone, so one-shots held by a pause stay held.
  playing_ = false;
  position_ = 0;
}

void AudioSource::SetVolume(float volume) noexcept { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) noexcept { pitch_ = std::clamp(pitch, 0.0f, 3.0f); }
void AudioSource::SetPriority(int priority) noexcept { priority_ = std::clamp(priority, 0, 256); }
void AudioSource::SetPanStereo(float pan) noexcept { panStereo_ = std::clamp(pan, -1.0f, 1.0f); }
void AudioSource::SetSpatialBlend(float blend) noexcept {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetReverbZoneMix(float mix) noexcept {
  reverbZoneMix_ = std::clamp(mix, 0.0f, 1.1f);
}
void AudioSource::SetDopplerLevel(float level) noexcept {
  dopplerLevel_ = std::clamp(level, 0.0f, 5.0f);
}
void AudioSource::SetSpread(float degrees) noexcept { spread_ = std::clamp(degrees, 0.0f, 360.0f); }
void AudioSource::SetMinDistance(float distance) noexcept {
  minDistance_ = std::max(distance, 0.0f);
}
void AudioSource::SetMaxDistance(float distance) noexcept {
  maxDistance_ = std::max(distance, 0.0f);
}

float AudioSource::RolloffGainAt(float distance) const noexcept {
  return RolloffGain(rolloffMode_, customCurve_, minDistance_, maxDistance_, distance);
}

void AudioSource::Play() {
  // playing_ becomes true only past this check and SetClip clears it, so a playing source has a
  // clip. SoftwareMixer dereferences the clip relying on that.
  if (!clip_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  position_ = 0;
  Audio::Backend().OnPlay({Ref<AudioSource>(this), clip_, 1.0f, false, Audio::Time()});
}

void AudioSource::Pause() noexcept { paused_ = true; }

void AudioSource::UnPause() noexcept { paused_ = false; }

void AudioSource::Stop() noexcept {
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  const double now = Audio::Time();
  const float scale = std::max(volumeScale, 0.0f);
  // The clip is passed on before the next line moves it into the voice and leaves it null.
  Audio::Backend().OnPlay({Ref<AudioSource>(this), clip, scale, true, now});
  oneShots_.push_back({std::move(clip), scale, 0.0, now});
}

void AudioSource::SetTime(double seconds) noexcept {
  const double length = clip_ ? clip_->Length() : 0.0;
  position_ = std::clamp(seconds, 0.0, length);
}

int AudioSource::TimeSamples() const noexcept {
  return clip_ ? static_cast<int>(position_ * clip_->Frequency()) : 0;
}

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  const double step = seconds * pitch_;
  if (playing_ && clip_) {
    const double length = clip_->Length();
    position_ += step;
    if (position_ >= length) {
      if (loop_ && length > 0) {
        // Keeps the overshoot so loops do not drift: 2.3 s into a 2 s clip becomes 0.3 s. The
        // length check above avoids fmod by 0, which gives NaN.
        position_ = std::fmod(position_, length);
      } else {
        playing_ = false;
        position_ = 0;
      }
    }
  }
  // One-shots follow the source's current pitch, not the pitch they started with.
  for (OneShotVoice& voice : oneShots_) voice.position += step;
  std::erase_if(oneShots_, [](const OneShotVoice& v) { return v.position >= v.clip->Length(); });
}

}  // namespace engine
