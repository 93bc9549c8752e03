#include "engine/render/ParticleEffect.h"

#include "engine/loop/Time.h"

namespace engine {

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
