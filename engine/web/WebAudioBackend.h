#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

// The engine's mixer played through the page's Web Audio context. Browsers let a page start
// sound only from a user gesture, so the context is made on the first touch, click or key; until
// then frames render nothing. Each frame's stretch of mixed samples is scheduled right after the
// previous one, LEAD_SECONDS ahead of the context's clock; after a stall (a hidden page, a long
// frame) the schedule starts again from the clock instead of piling up late sound.
class WebAudioBackend final : public AudioBackend {
 public:
  static constexpr double LEAD_SECONDS = 0.06;
  static constexpr double MAX_AHEAD_SECONDS = 0.25;

  WebAudioBackend();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  void OnPlay(const AudioPlayEvent& event) override;
  void Update(float seconds) override;

  // Whether the context exists and runs (after the first gesture, while the page is shown).
  [[nodiscard]] static bool IsRunning();

 private:
  std::optional<SoftwareMixer> mixer_;
  std::vector<float> samples_;
};

}  // namespace engine
