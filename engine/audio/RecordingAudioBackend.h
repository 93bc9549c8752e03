#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

// Mixes every frame's stretch into memory instead of sending it to a device, for tests and
// tools that check what a player would hear. Keeps everything until cleared.
class RecordingAudioBackend final : public AudioBackend {
 public:
  explicit RecordingAudioBackend(int sampleRate = 44100, int channels = 2)
      : mixer_(sampleRate, channels) {}

  void OnPlay(const AudioPlayEvent& /*event*/) override {}
  void Update(float seconds) override { mixer_.RenderFor(seconds, samples_); }

  [[nodiscard]] const SoftwareMixer& Mixer() const noexcept { return mixer_; }
  // Interleaved, Mixer().Channels() per frame.
  [[nodiscard]] const std::vector<float>& Samples() const noexcept { return samples_; }
  void Clear() noexcept { samples_.clear(); }

 private:
  SoftwareMixer mixer_;
  std::vector<float> samples_;
};

}  // namespace engine
