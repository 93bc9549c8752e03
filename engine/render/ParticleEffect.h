#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A placeholder for a burst or stream of particles: it keeps its play state and how long it
// has played, and nothing is simulated. A non-looping effect stops by itself after `Duration`
// seconds of scaled time. With play-on-enable (the default) it plays whenever it is enabled.
class ParticleEffect final : public Component {
 public:
  void Play();
  // Stops emitting; `clear` also drops the particles alive (Clear).
  void Stop(bool clear = false);
  void Clear() noexcept { hasParticles_ = false; }

  [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
  // Particles are on screen: from Play until Clear, or until a stop by itself.
  [[nodiscard]] bool HasParticles() const noexcept { return hasParticles_; }
  // Seconds since the last Play.
  [[nodiscard]] float PlayTime() const noexcept { return playTime_; }

  [[nodiscard]] float Duration() const noexcept { return duration_; }
  // Values <= 0 are ignored.
  void SetDuration(float seconds) noexcept {
    if (seconds > 0) duration_ = seconds;
  }
  [[nodiscard]] bool Loop() const noexcept { return loop_; }
  void SetLoop(bool loop) noexcept { loop_ = loop; }
  [[nodiscard]] bool PlayOnEnable() const noexcept { return playOnEnable_; }
  void SetPlayOnEnable(bool play) noexcept { playOnEnable_ = play; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  float duration_ = 1;
  float playTime_ = 0;
  bool loop_ = false;
  bool playOnEnable_ = true;
  bool playing_ = false;
  bool hasParticles_ = false;
};

}  // namespace engine
