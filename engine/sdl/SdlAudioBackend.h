#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

// Plays the engine's voices on the desktop's sound card: once per frame the software mixer
// renders that frame's stretch and it is queued on an SDL audio device. The mixer runs on the
// main thread with the frame loop; the device's thread only drains the queue. The queue is kept
// a little ahead of the device (LEAD_SECONDS) so frame jitter does not starve it, and never far
// ahead (MAX_QUEUED_SECONDS), so a sound starts within a few frames of its event.
class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int CHANNELS = 2;
  static constexpr int DEVICE_FRAMES = 512;
  static constexpr double LEAD_SECONDS = 2.0 * DEVICE_FRAMES / SAMPLE_RATE;
  static constexpr double MAX_QUEUED_SECONDS = 0.15;

  // The back end, or nullptr with SDL's reason in `error` when no device opens (no sound card,
  // no sound server).
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
  ~SdlAudioBackend() override;

  void OnPlay(const AudioPlayEvent&) override {}
  void Update(float seconds) override;

  // Seconds of sound waiting for the device.
  [[nodiscard]] double QueuedSeconds() const;
  // The name of SDL's audio driver in use ("pulseaudio", "alsa", "dummy", "disk"...).
  [[nodiscard]] std::string DriverName() const;

 private:
  explicit SdlAudioBackend(std::uint32_t device);

  std::uint32_t device_;
  SoftwareMixer mixer_{SAMPLE_RATE, CHANNELS};
  std::vector<float> buffer_;
};

}  // namespace engine
