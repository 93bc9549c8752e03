/*
 * Mixes the voices of the registered sources into a float buffer. For each source that is not
 * paused, Place works out one gain and stereo balance, and MixVoice resamples the source's clip
 * and its one-shots with them, adding to what is already there. RenderFor turns a duration into a
 * number of frames and has Render fill them.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// gain combines mute, volume, group and rolloff; left and right hold only the balance.
struct Placement {
  float gain;
  float left;
  float right;
};

// Balance law: the centre is at full level on both sides, so a 2D sound mixes unchanged.
void Balance(float pan, float& left, float& right) {
  left = pan > 0 ? 1.0f - pan : 1.0f;
  right = pan < 0 ? 1.0f + pan : 1.0f;
}

Placement Place(const AudioSource& source, const AudioListener* listener) {
  float gain = source.Mute() ? 0.0f : source.Volume();
  if (const AudioMixerGroupPtr& group = source.OutputAudioMixerGroup())
    gain *= group->EffectiveGain();
  float pan = source.PanStereo();
  const float blend = source.SpatialBlend();
  // Without a listener a 3D sound is heard as if at the ears.
  if (blend > 0 && listener != nullptr) {
    const Transform& ears = listener->GetTransform();
    const Vec3 offset = source.GetTransform().Position() - ears.Position();
    const float distance = glm::length(offset);
    // A source at the ears has no direction, so it is centred instead of dividing by zero.
    const float spatialPan = distance > 1e-6f ? glm::dot(offset / distance, ears.Right()) : 0.0f;
    // Blend 0.5 with a rolloff of 0.2 gives 1 + 0.5 * (0.2 - 1) = 0.6.
    gain *= 1.0f + blend * (source.RolloffGainAt(distance) - 1.0f);
    pan += blend * (spatialPan - pan);
  }
  Placement p{gain, 1.0f, 1.0f};
  Balance(std::clamp(pan, -1.0f, 1.0f), p.left, p.right);
  return p;
}

// Linear interpolation between neighbouring frames; past the end is silence, or the start
// again for a looping clip.
float Read(const AudioClip& clip, double frame, int channel, bool loop) {
  const int count = clip.Samples();
  const auto base = static_cast<int>(frame);
  const auto t = static_cast<float>(frame - base);
  int next = base + 1;
  // -1 marks a neighbour past the end, read as silence.
  if (next >= count) next = loop ? next - count : -1;
  const float a = clip.Sample(base, channel);
  const float b = next >= 0 ? clip.Sample(next, channel) : 0.0f;
  return a + t * (b - a);
}

void MixVoice(std::span<float> out, int channels, int sampleRate, const AudioClip& clip,
              double position, float pitch, bool loop, float gain, const Placement& place) {
  const int count = clip.Samples();
  if (count == 0 || gain <= 0) return;
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz mix steps by 0.5.
  const double step = static_cast<double>(pitch) * clip.Frequency() / sampleRate;
  double frame = position * clip.Frequency();
  const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
  // A mono clip feeds both sides; channels after the second are not read.
  const int last = clip.Channels() - 1;
  for (std::size_t i = 0; i < frames; ++i, frame += step) {
    if (frame >= count) {
      if (!loop) return;
      frame = std::fmod(frame, count);
    }
    const float l = Read(clip, frame, 0, loop);
    const float r = last > 0 ? Read(clip, frame, 1, loop) : l;
    if (channels == 1) {
      // Mono output averages both sides and ignores the balance.
      out[i] += gain * 0.5f * (l + r);
    } else {
      out[2 * i] += gain * place.left * l;
      out[2 * i + 1] += gain * place.right * r;
    }
  }
}

}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels) {
  if (sampleRate < 1) throw std::invalid_argument("a mixer needs a positive sample rate");
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("a mixer renders 1 or 2 channels");
}

void SoftwareMixer::Render(std::span<float> out) const {
  // Voices are added on top of each other, so the buffer must start at zero.
  std::fill(out.begin(), out.end(), 0.0f);
  const AudioListener* listener = Audio::Listener();
  for (const AudioSource* source : Audio::Sources()) {
    // Skips the one-shots too, which the IsPlaying check below does not cover.
    if (source->IsPaused()) continue;
    const Placement place = Place(*source, listener);
    if (source->IsPlaying())
      MixVoice(out, channels_, sampleRate_, *source->Clip(), source->Time(), source->Pitch(),
               source->Loop(), place.gain, place);
    for (const OneShotVoice& voice : source->OneShots())
      MixVoice(out, channels_, sampleRate_, *voice.clip, voice.position, source->Pitch(), false,
               place.gain * voice.volumeScale, place);
  }
}

void SoftwareMixer::RenderFor(double seconds, std::vector<float>& out) {
  const double exact = seconds * sampleRate_ + carry_;
  const double whole = std::floor(std::max(exact, 0.0));
  // At 44100 Hz, calls of 0.0125 s need 551.25 frames: three calls give 551 and the fourth 552.
  carry_ = std::max(exact, 0.0) - whole;
  const std::size_t begin = out.size();
  out.resize(begin + static_cast<std::size_t>(whole) * static_cast<std::size_t>(channels_));
  // Only the new tail is passed, because Render clears what it is given.
  Render(std::span<float>(out).subspan(begin));
}

}  // namespace engine
