#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// How an effect's burst looks: `count` particles leave the effect's position at Play, in
// directions spread `spreadDegrees` around its up axis (180: every direction), at `speed`
// (each varied by up to `speedVariation` of it), fall under `gravity` and live `lifetime`
// seconds while their size goes from `size` to `endSize` and their alpha fades out over the
// last third. Each particle takes one colour of `colors` (white when empty) and is drawn as
// `sprite`, a sprite shape name.
struct ParticleSettings {
  int count = 24;
  float lifetime = 0.7f;
  float speed = 3;
  float speedVariation = 0.4f;
  float spreadDegrees = 60;
  Vec3 gravity{0, -6, 0};
  float size = 0.25f;
  float endSize = 0.05f;
  std::vector<Color> colors;
  std::string sprite = "circle";
  std::uint32_t seed = 1;
};

// One particle as it is to be drawn: world position, size in world units, colour and spin.
struct Particle {
  Vec3 position{0, 0, 0};
  float size = 0;
  Color color;
  float rotationDegrees = 0;
};

// A burst of particles: it keeps its play state and how long it has played; the particles are
// a function of that time (no per-frame simulation), so any frame can be drawn exactly. A
// looping effect bursts again every `Duration` seconds. A non-looping effect stops by itself after
// `Duration` seconds of scaled time. With play-on-enable (the default) it plays whenever it is
// enabled.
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

  [[nodiscard]] const ParticleSettings& Settings() const noexcept { return settings_; }
  void SetSettings(ParticleSettings settings) { settings_ = std::move(settings); }
  // Appends the particles alive now, in world space; none unless HasParticles.
  void Sample(std::vector<Particle>& out) const;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  ParticleSettings settings_;
  float duration_ = 1;
  float playTime_ = 0;
  bool loop_ = false;
  bool playOnEnable_ = true;
  bool playing_ = false;
  bool hasParticles_ = false;
};

}  // namespace engine
