/*
 * Builds single-channel sounds in memory. Silence, Tone and Noise create a buffer, the chained
 * calls edit it in place, and ToClip copies it into a clip. Samples may go beyond -1..1 along the
 * way, since only ToClip clamps them. Mix and Append work sample by sample, so both signals must
 * share a sample rate.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

// Smooths a unit jump at phase 0 over one sample on each side (polynomial band-limited step).
float Blep(float phase, float step) {
  // After the jump the correction goes from -1 back to 0 within one step; before it, the branch
  // below rises from 0 to 1.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float Wave(Waveform waveform, float phase, float step) {
  switch (waveform) {
    case Waveform::Sine:
      return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Waveform::Square: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      v += Blep(phase, step);
      // The square also falls at phase 0.5; shifting by half a cycle brings that edge to 0, and
      // the minus sign turns it downwards.
      v -= Blep(std::fmod(phase + 0.5f, 1.0f), step);
      return v;
    }
    case Waveform::Triangle:
      // Runs from -1 at phase 0 to 1 at 0.5 and back; with no jump it needs no correction.
      return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case Waveform::Saw:
      return 2.0f * phase - 1.0f - Blep(phase, step);
  }
  return 0.0f;
}

}  // namespace

Synth::Synth(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate < 1) throw std::invalid_argument("a synth needs a positive sample rate");
}

std::size_t Synth::SamplesFor(float seconds) const {
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * sampleRate_));
}

void Synth::RequireSameRate(const Synth& other) const {
  if (other.sampleRate_ != sampleRate_)
    throw std::invalid_argument("signals with different sample rates do not mix");
}

Synth Synth::Silence(float seconds, int sampleRate) {
  Synth s(sampleRate);
  s.samples_.assign(s.SamplesFor(seconds), 0.0f);
  return s;
}

Synth Synth::Tone(Waveform waveform, float startHz, float endHz, float seconds, float amplitude,
                  int sampleRate) {
  Synth s = Silence(seconds, sampleRate);
  const std::size_t n = s.samples_.size();
  // Both ends are raised to at least 1 Hz, so the ratio is finite and positive.
  const double from = std::max(startHz, 1.0f);
  const double ratio = std::max(endHz, 1.0f) / from;
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last sample exactly at endHz; a single sample would otherwise
    // give 0 / 0.
    const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    // Cycles per sample. The sweep is geometric, so 220 to 880 Hz passes 440 Hz halfway.
    const double step = from * std::pow(ratio, progress) / sampleRate;
    s.samples_[i] = amplitude * Wave(waveform, static_cast<float>(phase), static_cast<float>(step));
    phase += step;
    // Wave expects a phase within one cycle, and wrapping also keeps precision over long tones.
    phase -= std::floor(phase);
  }
  return s;
}

Synth Synth::Noise(float seconds, float amplitude, std::uint32_t seed, int sampleRate) {
  Synth s = Silence(seconds, sampleRate);
  // The shifts and xors below can never leave a state of 0, which would make the noise constant.
  // Equal seeds give equal noise.
  std::uint32_t state = seed == 0 ? 0x9E3779B9u : seed;
  for (float& sample : s.samples_) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    sample = amplitude * (static_cast<float>(state) / 2147483648.0f - 1.0f);
  }
  return s;
}

Synth& Synth::Envelope(const Adsr& adsr) {
  const float length = Seconds();
  float attack = std::max(adsr.attack, 0.0f);
  float decay = std::max(adsr.decay, 0.0f);
  float release = std::max(adsr.release, 0.0f);
  const float sustain = std::clamp(adsr.sustain, 0.0f, 1.0f);
  const float phases = attack + decay + release;
  if (phases > length && phases > 0) {
    // Phases too long for the sound shrink in proportion: 0.1, 0.1 and 0.2 s in a 0.2 s sound
    // become 0.05, 0.05 and 0.1 s.
    const float fit = length / phases;
    attack *= fit;
    decay *= fit;
    release *= fit;
  }
  const float releaseStart = length - release;
  // For t from 0 up, a phase of zero length is never entered, so neither division is by zero.
  auto levelBeforeRelease = [&](float t) {
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0f - (1.0f - sustain) * (t - attack) / decay;
    return sustain;
  };
  // The release fades from the level the curve has at that moment, which need not be 1.
  const float releaseFrom = levelBeforeRelease(releaseStart);
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
    const float level = t >= releaseStart && release > 0
                            ? releaseFrom * (1.0f - (t - releaseStart) / release)
                            : levelBeforeRelease(t);
    samples_[i] *= std::max(level, 0.0f);
  }
  return *this;
}

Synth& Synth::LowPass(float startHz, float endHz) {
  const std::size_t n = samples_.size();
  const double from = std::max(startHz, 1.0f);
  const double ratio = std::max(endHz, 1.0f) / from;
  float state = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    const double cutoff = from * std::pow(ratio, progress);
    // The exponential keeps alpha from exceeding 1 however high the cutoff, so the filter moves
    // towards each sample without overshooting it.
    const auto alpha =
        static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate_));
    state += alpha * (samples_[i] - state);
    samples_[i] = state;
  }
  return *this;
}

Synth& Synth::Gain(float gain) {
  for (float& s : samples_) s *= gain;
  return *this;
}

Synth& Synth::Normalize(float peak) {
  const float current = Peak();
  // A silent signal stays as it is, since no gain could raise it.
  if (current > 0) Gain(peak / current);
  return *this;
}

Synth& Synth::Mix(const Synth& other, float atSeconds, float gain) {
  // Checked before any change, so a mismatch throws with this signal intact.
  RequireSameRate(other);
  const std::size_t offset = SamplesFor(atSeconds);
  // Grows the buffer when the other signal ends later: 0.5 s mixed in at 0.8 s makes a 1 s sound
  // 1.3 s long.
  if (samples_.size() < offset + other.samples_.size())
    samples_.resize(offset + other.samples_.size(), 0.0f);
  for (std::size_t i = 0; i < other.samples_.size(); ++i)
    samples_[offset + i] += gain * other.samples_[i];
  return *this;
}

Synth& Synth::Append(const Synth& other) {
  RequireSameRate(other);
  samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
  return *this;
}

float Synth::Peak() const noexcept {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

AudioClipPtr Synth::ToClip(std::string name, SampleFormat format) const {
  if (format == SampleFormat::Int16) {
    std::vector<std::int16_t> ints(samples_.size());
    std::transform(samples_.begin(), samples_.end(), ints.begin(), [](float s) {
      // Scaling by 32767 lets +1 fit in 16 bits, and clamping first keeps louder samples from
      // wrapping round.
      return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return AudioClip::FromInt16(std::move(name), std::move(ints), 1, sampleRate_);
  }
  std::vector<float> floats(samples_.size());
  std::transform(samples_.begin(), samples_.end(), floats.begin(),
                 [](float s) { return std::clamp(s, -1.0f, 1.0f); });
  return AudioClip::FromFloats(std::move(name), std::move(floats), 1, sampleRate_);
}

}  // namespace engine
