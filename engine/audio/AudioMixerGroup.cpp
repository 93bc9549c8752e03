/*
 * Works out how loud a group is by multiplying linear gains up its parent chain on each call, so a
 * change to an ancestor takes effect without being passed down.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroupPtr parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

AudioMixerGroupPtr AudioMixerGroup::Create(std::string name, AudioMixerGroupPtr parent) {
  return AudioMixerGroupPtr(new AudioMixerGroup(std::move(name), std::move(parent)));
}

void AudioMixerGroup::SetVolumeDb(float db) noexcept { volumeDb_ = std::clamp(db, MIN_DB, MAX_DB); }

float AudioMixerGroup::DbToLinear(float db) noexcept {
  // -20 dB gives 0.1; the floor gives exactly 0 where the formula would leave 0.0001.
  return db <= MIN_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const noexcept {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent_.get()) {
    if (g->mute_) return 0.0f;
    gain *= DbToLinear(g->volumeDb_);
  }
  return gain;
}

}  // namespace engine
