#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioListener;
class AudioSource;

// The audio facility: the live sources and listeners, the back end and the audio clock.
// The frame loop advances it once per frame with real (unscaled) time. Main thread only.
class Audio {
 public:
  // The silent back end until another is set.
  [[nodiscard]] static AudioBackend& Backend() noexcept;
  // Null puts the silent back end back.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);

  // The back end renders `seconds` from the current voices, then every live source moves on.
  static void Advance(float seconds);
  // Seconds advanced since the last reset.
  [[nodiscard]] static double Time() noexcept;

  // Sources that are active and enabled, in the order they became so.
  [[nodiscard]] static const std::vector<AudioSource*>& Sources() noexcept;
  // Null when no listener is live.
  [[nodiscard]] static AudioListener* Listener() noexcept;

 private:
  friend class AudioSource;
  friend class AudioListener;
  static void Register(AudioSource& source);
  static void Unregister(AudioSource& source);
  static void Register(AudioListener& listener);
  static void Unregister(AudioListener& listener);
};

}  // namespace engine
