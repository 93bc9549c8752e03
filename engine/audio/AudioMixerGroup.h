#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup;
// Groups are shared assets: sources and child groups hold their group. A child keeps its parent
// alive; a parent does not know its children.
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// A bus that sources send to: a volume in decibels and a mute, applied on top of every group
// above it.
class AudioMixerGroup {
 public:
  static constexpr float MIN_DB = -80.0f;  // counts as silence
  static constexpr float MAX_DB = 20.0f;

  static AudioMixerGroupPtr Create(std::string name, AudioMixerGroupPtr parent = nullptr);

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] const AudioMixerGroupPtr& Parent() const noexcept { return parent_; }
  [[nodiscard]] float VolumeDb() const noexcept { return volumeDb_; }
  // Clamped to MIN_DB..MAX_DB.
  void SetVolumeDb(float db) noexcept;
  [[nodiscard]] bool Mute() const noexcept { return mute_; }
  void SetMute(bool mute) noexcept { mute_ = mute; }

  // Linear gain of this group times every group above it; 0 when any of them is muted.
  [[nodiscard]] float EffectiveGain() const noexcept;
  [[nodiscard]] static float DbToLinear(float db) noexcept;

 private:
  AudioMixerGroup(std::string name, AudioMixerGroupPtr parent);

  std::string name_;
  AudioMixerGroupPtr parent_;
  float volumeDb_ = 0;
  bool mute_ = false;
};

}  // namespace engine
