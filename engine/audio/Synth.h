#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is a level (0..1).
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// A mono signal built from code: tones and noise shaped, mixed and joined, then turned into a
// clip. Operations change the signal in place and return it, so a sound reads as one chain.
// Signals that meet (Mix, Append) must share a sample rate (std::invalid_argument otherwise).
class Synth {
 public:
  static constexpr int DEFAULT_SAMPLE_RATE = 44100;

  explicit Synth(int sampleRate = DEFAULT_SAMPLE_RATE);

  static Synth Silence(float seconds, int sampleRate = DEFAULT_SAMPLE_RATE);
  // Frequency glides exponentially from startHz to endHz; square and saw are band-limited at
  // their jumps, so high notes do not alias into harsh overtones.
  static Synth Tone(Waveform waveform, float startHz, float endHz, float seconds,
                    float amplitude = 1.0f, int sampleRate = DEFAULT_SAMPLE_RATE);
  // White noise, the same for the same seed.
  static Synth Noise(float seconds, float amplitude = 1.0f, std::uint32_t seed = 1,
                     int sampleRate = DEFAULT_SAMPLE_RATE);

  // Shapes the whole signal: attack and decay from the start, release up to the end, sustain
  // in between. Phases are scaled down together when they do not fit the signal.
  Synth& Envelope(const Adsr& adsr);
  // One-pole low-pass whose cutoff glides from startHz to endHz over the signal (a whoosh).
  Synth& LowPass(float startHz, float endHz);
  Synth& Gain(float gain);
  // Scales so that the largest sample is `peak` (a silent signal stays silent).
  Synth& Normalize(float peak);
  // Adds `other` starting at `atSeconds`, lengthening this signal when needed.
  Synth& Mix(const Synth& other, float atSeconds = 0.0f, float gain = 1.0f);
  Synth& Append(const Synth& other);

  [[nodiscard]] int SampleRate() const noexcept { return sampleRate_; }
  [[nodiscard]] const std::vector<float>& Samples() const noexcept { return samples_; }
  [[nodiscard]] float Seconds() const noexcept {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
  }
  [[nodiscard]] float Peak() const noexcept;

  // A mono clip; samples beyond -1..1 are clipped.
  [[nodiscard]] AudioClipPtr ToClip(std::string name,
                                    SampleFormat format = SampleFormat::Float32) const;

 private:
  [[nodiscard]] std::size_t SamplesFor(float seconds) const;
  void RequireSameRate(const Synth& other) const;

  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace engine
