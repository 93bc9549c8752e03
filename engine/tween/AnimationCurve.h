#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of an animation curve: the value at a time and the slopes on either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// A curve through keyframes, cubic Hermite between neighbouring keys. Before the first key it
// holds the first value, after the last key the last value. Shapes a tween in place of an ease:
// the tween reads the curve at its normalised time (0..1) as the fraction of the way covered, so
// a curve that rises and falls back gives a tween that returns to its start.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(const Keyframe& key);
  [[nodiscard]] const std::vector<Keyframe>& Keys() const noexcept { return keys_; }
  // 0 for a curve without keys.
  [[nodiscard]] float Evaluate(float time) const noexcept;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
