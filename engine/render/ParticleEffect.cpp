/*
 * Runs a burst as a clock and computes its particles from that clock on request. Play resets the
 * time, OnUpdate advances it, and Sample derives each particle from the elapsed time and a hash of
 * seed, index and property. Nothing is stored per particle, so sampling twice at the same time
 * with the same settings and pose gives the same result.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A well-mixed value in [0, 1) for a particle and one of its properties.
float Hash01(std::uint32_t seed, int particle, std::uint32_t property) {
  std::uint32_t h = seed * 0x9E3779B9u ^ (static_cast<std::uint32_t>(particle) * 0x85EBCA6Bu) ^
                    (property * 0xC2B2AE35u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Only the top 24 bits are kept, which a float holds exactly, so the result cannot round up to
  // 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void ParticleEffect::Sample(std::vector<Particle>& out) const {
  if (!hasParticles_) return;
  const ParticleSettings& s = settings_;
  // Looping folds the time into the current burst: with duration 1 and playTime_ 2.3, t is 0.3 and
  // round is 2. If the duration exceeds the lifetime, nothing is drawn between bursts.
  const float t = loop_ ? std::fmod(playTime_, duration_) : playTime_;
  if (t >= s.lifetime || s.lifetime <= 0) return;
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.Position();
  const Quat rotation = transform.Rotation();
  const float life = t / s.lifetime;
  // Stays at 1 until a third of the life is left, then falls: at life 5/6 it is 0.5.
  const float alpha = std::clamp((1 - life) * 3, 0.0f, 1.0f);
  const float spread = glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f));
  // Each loop is a new burst.
  const auto round = static_cast<std::uint32_t>(loop_ ? playTime_ / duration_ : 0);
  for (int i = 0; i < s.count; ++i) {
    const std::uint32_t seed = s.seed + round * 7919u;
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding them around the axis. A spread of 60 degrees gives cosines from 1 down to 0.5.
    const float polar = std::acos(1 - Hash01(seed, i, 1) * (1 - std::cos(spread)));
    const float azimuth = 2 * std::numbers::pi_v<float> * Hash01(seed, i, 2);
    const Vec3 direction{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                         std::sin(polar) * std::sin(azimuth)};
    // The hash is stretched to -1..1, so speed 3 with variation 0.4 ranges from 1.8 to 4.2.
    const float speed = s.speed * (1 + s.speedVariation * (2 * Hash01(seed, i, 3) - 1));
    Particle particle;
    // The effect's rotation turns only the launch direction; gravity stays in world axes.
    particle.position = origin + rotation * direction * speed * t + 0.5f * s.gravity * t * t;
    particle.size = s.size + (s.endSize - s.size) * life;
    // The hash scales to an index: 0.7 with three colours gives 2.1 and so picks entry 2.
    const Color base =
        s.colors.empty() ? COLOR_WHITE
                         : s.colors[static_cast<std::size_t>(Hash01(seed, i, 4) *
                                                             static_cast<float>(s.colors.size())) %
                                    s.colors.size()];
    particle.color = base.WithAlpha(base.a * alpha);
    particle.rotationDegrees = 360 * Hash01(seed, i, 5) + 240 * t;
    out.push_back(particle);
  }
}

void ParticleEffect::Play() {
  playing_ = true;
  hasParticles_ = true;
  playTime_ = 0;
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEffect::OnEnable() {
  if (playOnEnable_) Play();
}

void ParticleEffect::OnUpdate() {
  if (!playing_) return;
  playTime_ += Time::DeltaTime();
  if (!loop_ && playTime_ >= duration_) {
    playing_ = false;
    hasParticles_ = false;
  }
}

// A disabled effect shows nothing; enabling it again starts over.
void ParticleEffect::OnDisable() { Stop(true); }

}  // namespace engine
