/*
 * Evaluates easing curves without any stored state, mostly as a curve scaled by end - start and
 * added to start. In-out curves split the range at 0.5, the bounce variants are built from
 * EaseOutBounce, and the one-argument and vector forms call the scalar three-argument ones. Only
 * Linear and Spring clamp value; elsewhere the caller keeps it within 0 to 1.
 */
#include "game/util/EaseFunctionHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorn::EaseFunctionHelper {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float ELASTIC_PERIOD = 0.3f;
// A quarter period, 0.075, puts the sine at -1 when value is 0, which lets EaseOutElastic leave
// from start without a jump.
constexpr float ELASTIC_PHASE = ELASTIC_PERIOD / 4.0f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

float Linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

float Slerp(float start, float end, float value) {
  const float difference = end - start;
  if (difference < -180.0f) return start + (360.0f - start + end) * value;
  if (difference > 180.0f) return start - (360.0f - end + start) * value;
  return start + difference * value;
}

float Slerp(float value) { return value; }

float Spring(float start, float end, float value) {
  const float v = Clamp01(value);
  // At v = 1 the power is 0 and the last factor is 1, so the curve ends on 1. The clamp also keeps
  // 1 - v from going negative, where a fractional power would give NaN.
  const float curve =
      (std::sin(v * PI * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
      (1.0f + 1.2f * (1.0f - v));
  return start + (end - start) * curve;
}

float EaseInQuad(float start, float end, float value) {
  return (end - start) * value * value + start;
}

float EaseOutQuad(float start, float end, float value) {
  // The product runs from 0 to -1, hence the leading minus; value 0.5 gives 0.75 of the way.
  return -(end - start) * value * (value - 2.0f) + start;
}

float EaseInOutQuad(float start, float end, float value) {
  const float c = end - start;
  // Doubling makes 0..1 the first half and 1..2 the second, each covering c / 2. Value 0.75
  // becomes 1.5, then 0.5 after the shift, and yields 0.875 of c.
  value *= 2.0f;
  if (value < 1.0f) return c / 2.0f * value * value + start;
  value -= 1.0f;
  return -c / 2.0f * (value * (value - 2.0f) - 1.0f) + start;
}

float EaseInCubic(float start, float end, float value) {
  return (end - start) * value * value * value + start;
}

float EaseOutCubic(float start, float end, float value) {
  // Shifted to -1..0, the cube rises from -1 to 0 and the added 1 brings it to 0..1; value 0.5
  // gives 0.875.
  value -= 1.0f;
  return (end - start) * (value * value * value + 1.0f) + start;
}

float EaseInOutCubic(float start, float end, float value) {
  const float c = end - start;
  value *= 2.0f;
  if (value < 1.0f) return c / 2.0f * value * value * value + start;
  // The second half becomes -1..0, where the cube plus 2 runs from 1 to 2 and so continues from c
  // / 2.
  value -= 2.0f;
  return c / 2.0f * (value * value * value + 2.0f) + start;
}

float EaseInQuart(float start, float end, float value) {
  return (end - start) * value * value * value * value + start;
}

float EaseOutQuart(float start, float end, float value) {
  value -= 1.0f;
  // An even power loses the sign of the shifted value, so the bracket runs from 0 to -1 and needs
  // the minus that the cubic and quintic forms do without.
  return -(end - start) * (value * value * value * value - 1.0f) + start;
}

float EaseInOutQuart(float start, float end, float value) {
  const float c = end - start;
  value *= 2.0f;
  if (value < 1.0f) return c / 2.0f * value * value * value * value + start;
  value -= 2.0f;
  return -c / 2.0f * (value * value * value * value - 2.0f) + start;
}

float EaseInQuint(float start, float end, float value) {
  return (end - start) * value * value * value * value * value + start;
}

float EaseOutQuint(float start, float end, float value) {
  value -= 1.0f;
  return (end - start) * (value * value * value * value * value + 1.0f) + start;
}

float EaseInOutQuint(float start, float end, float value) {
  const float c = end - start;
  value *= 2.0f;
  if (value < 1.0f) return c / 2.0f * value * value * value * value * value + start;
  value -= 2.0f;
  return c / 2.0f * (value * value * value * value * value + 2.0f) + start;
}

float EaseInSine(float start, float end, float value) {
  const float c = end - start;
  return -c * std::cos(value * (PI / 2.0f)) + c + start;
}

float EaseOutSine(float start, float end, float value) {
  return (end - start) * std::sin(value * (PI / 2.0f)) + start;
}

float EaseInOutSine(float start, float end, float value) {
  return -(end - start) / 2.0f * (std::cos(PI * value) - 1.0f) + start;
}

float EaseInExpo(float start, float end, float value) {
  // At value 0 the power is 2^-10, so the result is already about 0.001 of the distance away from
  // start; it meets end at 1.
  return (end - start) * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float EaseOutExpo(float start, float end, float value) {
  // The reverse of the ease-in: exact at 0, but about 0.001 of the distance short of end at 1.
  return (end - start) * (-std::pow(2.0f, -10.0f * value) + 1.0f) + start;
}

float EaseInOutExpo(float start, float end, float value) {
  const float c = end - start;
  value *= 2.0f;
  if (value < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
  value -= 1.0f;
  return c / 2.0f * (-std::pow(2.0f, -10.0f * value) + 2.0f) + start;
}

float EaseInCirc(float start, float end, float value) {
  // Outside -1..1 the root would be of a negative number and give NaN. At 0.6 the root is 0.8 and
  // the curve 0.2.
  return -(end - start) * (std::sqrt(1.0f - value * value) - 1.0f) + start;
}

float EaseOutCirc(float start, float end, float value) {
  value -= 1.0f;
  return (end - start) * std::sqrt(1.0f - value * value) + start;
}

float EaseInOutCirc(float start, float end, float value) {
  const float c = end - start;
  value *= 2.0f;
  if (value < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - value * value) - 1.0f) + start;
  value -= 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - value * value) + 1.0f) + start;
}

float EaseInBounce(float start, float end, float value) {
  const float c = end - start;
  // Plays the out bounce backwards. The inner call uses start 0 so that start is added only once.
  return c - EaseOutBounce(0.0f, c, 1.0f - value) + start;
}

float EaseOutBounce(float start, float end, float value) {
  const float c = end - start;
  // All four arcs share the factor 7.5625, which is 2.75 squared, so this first one reaches 1
  // exactly at 1 / 2.75.
  if (value < 1.0f / 2.75f) return c * (7.5625f * value * value) + start;
  if (value < 2.0f / 2.75f) {
    // Centres the arc on its lowest point, 0.75; at either edge value is 0.5 / 2.75 from it, which
    // adds 0.25 and meets the neighbouring arcs at 1.
    value -= 1.5f / 2.75f;
    return c * (7.5625f * value * value + 0.75f) + start;
  }
  if (value < 2.5f / 2.75f) {
    value -= 2.25f / 2.75f;
    return c * (7.5625f * value * value + 0.9375f) + start;
  }
  // The last arc dips to 0.984375 and regains 0.125 squared, 0.015625, to finish on 1.
  value -= 2.625f / 2.75f;
  return c * (7.5625f * value * value + 0.984375f) + start;
}

float EaseInOutBounce(float start, float end, float value) {
  const float c = end - start;
  if (value < 0.5f) return EaseInBounce(0.0f, c, value * 2.0f) * 0.5f + start;
  return EaseOutBounce(0.0f, c, value * 2.0f - 1.0f) * 0.5f + c * 0.5f + start;
}

float EaseInBack(float start, float end, float value) {
  const float s = BACK_OVERSHOOT;
  // The bracket is negative below s / (s + 1), about 0.63, so the result first moves away from
  // end: about -0.088 of the distance at 0.5.
  return (end - start) * value * value * ((s + 1.0f) * value - s) + start;
}

float EaseOutBack(float start, float end, float value) {
  const float s = BACK_OVERSHOOT;
  value -= 1.0f;
  // Mirrors the ease-in, passing end before returning: about 1.088 of the distance at 0.5.
  return (end - start) * (value * value * ((s + 1.0f) * value + s) + 1.0f) + start;
}

float EaseInOutBack(float start, float end, float value) {
  const float s = BACK_OVERSHOOT * 1.525f;
  const float c = end - start;
  value *= 2.0f;
  if (value < 1.0f) return c / 2.0f * (value * value * ((s + 1.0f) * value - s)) + start;
  value -= 2.0f;
  return c / 2.0f * (value * value * ((s + 1.0f) * value + s) + 2.0f) + start;
}

float Punch(float amplitude, float value) {
  // Without this test, value 1 would leave a remainder of about 0.0008 of the amplitude.
  if (value == 0.0f || value == 1.0f) return 0.0f;
  return amplitude * std::pow(2.0f, -10.0f * value) *
         std::sin(value * (2.0f * PI) / ELASTIC_PERIOD);
}

float EaseInElastic(float start, float end, float value) {
  // The formula gives about -0.0005 of c at 0, so the ends are returned directly.
  if (value == 0.0f) return start;
  if (value == 1.0f) return end;
  const float c = end - start;
  value -= 1.0f;
  return -(c * std::pow(2.0f, 10.0f * value) *
           std::sin((value - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD)) +
         start;
}

float EaseOutElastic(float start, float end, float value) {
  if (value == 0.0f) return start;
  if (value == 1.0f) return end;
  const float c = end - start;
  return c * std::pow(2.0f, -10.0f * value) *
             std::sin((value - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD) +
         c + start;
}

float EaseInOutElastic(float start, float end, float value) {
  if (value == 0.0f) return start;
  if (value == 1.0f) return end;
  const float c = end - start;
  // Maps 0..1 to -1..1 so that the sign picks the half. At the middle wave is -1, and both
  // branches meet at c / 2.
  value = value * 2.0f - 1.0f;
  const float wave = std::sin((value - ELASTIC_PHASE) * (2.0f * PI) / ELASTIC_PERIOD);
  if (value < 0.0f) return -0.5f * (c * std::pow(2.0f, 10.0f * value) * wave) + start;
  return c * std::pow(2.0f, -10.0f * value) * wave * 0.5f + c + start;
}

// The one-argument forms: start 0, end 1.
#define VORN_UNIT_FORM(name) \
  float name(float value) { return name(0.0f, 1.0f, value); }
// Argument count selects the overload, so each line needs a three-argument function of the same
// name.
VORN_UNIT_FORM(Linear)
VORN_UNIT_FORM(Spring)
VORN_UNIT_FORM(EaseInQuad)
VORN_UNIT_FORM(EaseOutQuad)
VORN_UNIT_FORM(EaseInOutQuad)
VORN_UNIT_FORM(EaseInCubic)
VORN_UNIT_FORM(EaseOutCubic)
VORN_UNIT_FORM(EaseInOutCubic)
VORN_UNIT_FORM(EaseInQuart)
VORN_UNIT_FORM(EaseOutQuart)
VORN_UNIT_FORM(EaseInOutQuart)
VORN_UNIT_FORM(EaseInQuint)
VORN_UNIT_FORM(EaseOutQuint)
VORN_UNIT_FORM(EaseInOutQuint)
VORN_UNIT_FORM(EaseInSine)
VORN_UNIT_FORM(EaseOutSine)
VORN_UNIT_FORM(EaseInOutSine)
VORN_UNIT_FORM(EaseInExpo)
VORN_UNIT_FORM(EaseOutExpo)
VORN_UNIT_FORM(EaseInOutExpo)
VORN_UNIT_FORM(EaseInCirc)
VORN_UNIT_FORM(EaseOutCirc)
VORN_UNIT_FORM(EaseInOutCirc)
VORN_UNIT_FORM(EaseInBounce)
VORN_UNIT_FORM(EaseOutBounce)
VORN_UNIT_FORM(EaseInOutBounce)
VORN_UNIT_FORM(EaseInBack)
VORN_UNIT_FORM(EaseOutBack)
VORN_UNIT_FORM(EaseInOutBack)
VORN_UNIT_FORM(EaseInElastic)
VORN_UNIT_FORM(EaseOutElastic)
VORN_UNIT_FORM(EaseInOutElastic)
#undef VORN_UNIT_FORM

engine::Vec3 EaseInSine(const engine::Vec3& start, const engine::Vec3& end, float value) {
  // All components share one value, so the point follows a straight line and only its speed is
  // eased.
  return {EaseInSine(start.x, end.x, value), EaseInSine(start.y, end.y, value),
          EaseInSine(start.z, end.z, value)};
}

engine::Vec3 EaseOutSine(const engine::Vec3& start, const engine::Vec3& end, float value) {
  return {EaseOutSine(start.x, end.x, value), EaseOutSine(start.y, end.y, value),
          EaseOutSine(start.z, end.z, value)};
}

engine::Vec3 EaseOutCirc(const engine::Vec3& start, const engine::Vec3& end, float value) {
  return {EaseOutCirc(start.x, end.x, value), EaseOutCirc(start.y, end.y, value),
          EaseOutCirc(start.z, end.z, value)};
}

}  // namespace vorn::EaseFunctionHelper
