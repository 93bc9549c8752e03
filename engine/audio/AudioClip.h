#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Float32, Int16 };

class AudioClip;
// Clips are shared assets: sound records, sources and voices all hold the same immutable clip.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// An immutable buffer of interleaved samples with its channel count and sample rate.
class AudioClip {
 public:
  // Throw std::invalid_argument for no channels, a rate of 0 or a sample count that is not a
  // whole number of frames.
  static AudioClipPtr FromFloats(std::string name, std::vector<float> interleaved, int channels,
                                 int sampleRate);
  static AudioClipPtr FromInt16(std::string name, std::vector<std::int16_t> interleaved,
                                int channels, int sampleRate);
  // PCM WAV: 8, 16, 24 or 32-bit integers, or 32-bit floats. Null, with the reason in `error`,
  // when the file cannot be read or is not such a file.
  static AudioClipPtr LoadWav(const std::filesystem::path& path, std::string* error = nullptr);
  // 16-bit PCM for Int16 clips, 32-bit float otherwise. False when the file cannot be written.
  bool SaveWav(const std::filesystem::path& path) const;

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] SampleFormat Format() const noexcept { return format_; }
  [[nodiscard]] int Channels() const noexcept { return channels_; }
  [[nodiscard]] int Frequency() const noexcept { return sampleRate_; }
  // Frames (samples per channel).
  [[nodiscard]] int Samples() const noexcept { return frames_; }
  // Seconds.
  [[nodiscard]] float Length() const noexcept {
    return static_cast<float>(frames_) / static_cast<float>(sampleRate_);
  }
  // -1..1 whatever the storage; frame < Samples(), channel < Channels().
  [[nodiscard]] float Sample(int frame, int channel) const noexcept {
    const std::size_t i = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) +
                          static_cast<std::size_t>(channel);
    return format_ == SampleFormat::Float32 ? floats_[i] : static_cast<float>(ints_[i]) / 32768.0f;
  }
  // Largest absolute sample.
  [[nodiscard]] float Peak() const noexcept;

 private:
  AudioClip(std::string name, SampleFormat format, int channels, int sampleRate,
            std::size_t sampleCount);

  std::string name_;
  SampleFormat format_;
  int channels_;
  int sampleRate_;
  int frames_;
  std::vector<float> floats_;
  std::vector<std::int16_t> ints_;
};

}  // namespace engine
