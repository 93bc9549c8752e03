#pragma once
#include <span>
#include <vector>

namespace engine {

// Turns the voices of the live sources into interleaved float samples: volume, mute, mixer
// group gains, pitch (by resampling), stereo pan and, for 3D sources, distance rolloff and
// panning towards the listener. Rendering reads the voices where they are and moves nothing:
// the frame loop advances them afterwards. Output is not clipped; a device back end clamps.
class SoftwareMixer {
 public:
  // 1 or 2 channels (std::invalid_argument otherwise).
  explicit SoftwareMixer(int sampleRate = 44100, int channels = 2);

  [[nodiscard]] int SampleRate() const noexcept { return sampleRate_; }
  [[nodiscard]] int Channels() const noexcept { return channels_; }

  // Fills `out` (out.size() / Channels() frames) from the current voices.
  void Render(std::span<float> out) const;
  // Appends `seconds` worth of frames to `out`. The fraction of a frame left over is carried
  // to the next call, so a long run of frame-sized calls stays in step with the clock.
  void RenderFor(double seconds, std::vector<float>& out);

 private:
  int sampleRate_;
  int channels_;
  double carry_ = 0;
};

}  // namespace engine
