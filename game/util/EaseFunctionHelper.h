#pragma once

#include "engine/scene/Math.h"

// Easing curves over a duration of 1, in single precision. Each curve has a form (start, end,
// value) = start + (end - start) * curve(value) and a form (value) with start 0 and end 1.
// `value` runs from 0 to 1. The polynomial, sine, exponential, circular, bounce, back and
// elastic curves are the classic equations with these particulars: the exponential curves
// have no special case at 0 and 1; back overshoots by 1.70158 (in-out 1.70158 * 1.525); the
// elastic curves use amplitude end - start, period 0.3 and phase 0.075 and hit start and end
// exactly at 0 and 1.
namespace vorn::EaseFunctionHelper {
// value is clamped to 0..1.
[[nodiscard]] float Linear(float start, float end, float value);
[[nodiscard]] float Linear(float value);
// Angles in degrees, the shorter way around the circle; the one-argument form returns value.
[[nodiscard]] float Slerp(float start, float end, float value);
[[nodiscard]] float Slerp(float value);
// value is clamped to 0..1; overshoots and settles on end.
[[nodiscard]] float Spring(float start, float end, float value);
[[nodiscard]] float Spring(float value);
[[nodiscard]] float EaseInQuad(float start, float end, float value);
[[nodiscard]] float EaseInQuad(float value);
[[nodiscard]] float EaseOutQuad(float start, float end, float value);
[[nodiscard]] float EaseOutQuad(float value);
[[nodiscard]] float EaseInOutQuad(float start, float end, float value);
[[nodiscard]] float EaseInOutQuad(float value);
[[nodiscard]] float EaseInCubic(float start, float end, float value);
[[nodiscard]] float EaseInCubic(float value);
[[nodiscard]] float EaseOutCubic(float start, float end, float value);
[[nodiscard]] float EaseOutCubic(float value);
[[nodiscard]] float EaseInOutCubic(float start, float end, float value);
[[nodiscard]] float EaseInOutCubic(float value);
[[nodiscard]] float EaseInQuart(float start, float end, float value);
[[nodiscard]] float EaseInQuart(float value);
[[nodiscard]] float EaseOutQuart(float start, float end, float value);
[[nodiscard]] float EaseOutQuart(float value);
[[nodiscard]] float EaseInOutQuart(float start, float end, float value);
[[nodiscard]] float EaseInOutQuart(float value);
[[nodiscard]] float EaseInQuint(float start, float end, float value);
[[nodiscard]] float EaseInQuint(float value);
[[nodiscard]] float EaseOutQuint(float start, float end, float value);
[[nodiscard]] float EaseOutQuint(float value);
[[nodiscard]] float EaseInOutQuint(float start, float end, float value);
[[nodiscard]] float EaseInOutQuint(float value);
[[nodiscard]] float EaseInSine(float start, float end, float value);
[[nodiscard]] float EaseInSine(float value);
[[nodiscard]] float EaseOutSine(float start, float end, float value);
[[nodiscard]] float EaseOutSine(float value);
[[nodiscard]] float EaseInOutSine(float start, float end, float value);
[[nodiscard]] float EaseInOutSine(float value);
[[nodiscard]] float EaseInExpo(float start, float end, float value);
[[nodiscard]] float EaseInExpo(float value);
[[nodiscard]] float EaseOutExpo(float start, float end, float value);
[[nodiscard]] float EaseOutExpo(float value);
[[nodiscard]] float EaseInOutExpo(float start, float end, float value);
[[nodiscard]] float EaseInOutExpo(float value);
[[nodiscard]] float EaseInCirc(float start, float end, float value);
[[nodiscard]] float EaseInCirc(float value);
[[nodiscard]] float EaseOutCirc(float start, float end, float value);
[[nodiscard]] float EaseOutCirc(float value);
[[nodiscard]] float EaseInOutCirc(float start, float end, float value);
[[nodiscard]] float EaseInOutCirc(float value);
[[nodiscard]] float EaseInBounce(float start, float end, float value);
[[nodiscard]] float EaseInBounce(float value);
[[nodiscard]] float EaseOutBounce(float start, float end, float value);
[[nodiscard]] float EaseOutBounce(float value);
[[nodiscard]] float EaseInOutBounce(float start, float end, float value);
[[nodiscard]] float EaseInOutBounce(float value);
[[nodiscard]] float EaseInBack(float start, float end, float value);
[[nodiscard]] float EaseInBack(float value);
[[nodiscard]] float EaseOutBack(float start, float end, float value);
[[nodiscard]] float EaseOutBack(float value);
[[nodiscard]] float EaseInOutBack(float start, float end, float value);
[[nodiscard]] float EaseInOutBack(float value);

// 0 at exactly 0 and 1, else amplitude * 2^(-10 value) * sin(value * 2 pi / 0.3).
[[nodiscard]] float Punch(float amplitude, float value);
[[nodiscard]] float EaseInElastic(float start, float end, float value);
[[nodiscard]] float EaseInElastic(float value);
[[nodiscard]] float EaseOutElastic(float start, float end, float value);
[[nodiscard]] float EaseOutElastic(float value);
[[nodiscard]] float EaseInOutElastic(float start, float end, float value);
[[nodiscard]] float EaseInOutElastic(float value);

// Per component.
[[nodiscard]] engine::Vec3 EaseInSine(const engine::Vec3& start, const engine::Vec3& end,
                                      float value);
[[nodiscard]] engine::Vec3 EaseOutSine(const engine::Vec3& start, const engine::Vec3& end,
                                       float value);
[[nodiscard]] engine::Vec3 EaseOutCirc(const engine::Vec3& start, const engine::Vec3& end,
                                       float value);

}  // namespace vorn::EaseFunctionHelper
