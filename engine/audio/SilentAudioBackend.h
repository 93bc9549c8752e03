#pragma once
#include <cstddef>
#include <deque>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound: remembers the most recent starts so tests and tools can see what played.
class SilentAudioBackend final : public AudioBackend {
 public:
  // Older starts are forgotten beyond this, so a long headless run stays small.
  static constexpr std::size_t MAX_REMEMBERED = 4096;

  void OnPlay(const AudioPlayEvent& event) override;
  void Update(float seconds) override { seconds_ += seconds; }

  // Oldest first.
  [[nodiscard]] const std::deque<AudioPlayEvent>& Plays() const noexcept { return plays_; }
  void ClearPlays() noexcept { plays_.clear(); }
  // Seconds of playback the engine has advanced through this back end.
  [[nodiscard]] double Seconds() const noexcept { return seconds_; }

 private:
  std::deque<AudioPlayEvent> plays_;
  double seconds_ = 0;
};

}  // namespace engine
