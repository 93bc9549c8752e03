/*
 * Maps normalised time to eased progress with one closed formula per curve and no stored state.
 * EaseValue settles the ends first, then switches on the ease; the power and bounce families share
 * helpers, with the in and in-out bounces built by mirroring OutBounce. The back and elastic
 * curves leave the 0..1 range on the way, so callers must not assume a bounded result.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
// Multiplied by 10t in the sine, this gives a wave period of 0.3 in t; the in-out constant with
// 20t gives 0.225.
constexpr float ELASTIC = 2.0f * PI / 3.0f;
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

float OutBounce(float t) {
  // n is d squared, so the first parabola reaches exactly 1 at t = 1/d.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // Each later arc is centred on its own low point and meets its neighbours at 1. Here the edges
    // lie 0.5/d from the centre, adding 0.25 to the 0.75 floor.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In/out pair of a power curve.
float InOutPower(float t, float power) {
  // The halves meet at 0.5. For power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                  : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) noexcept {
  // The ends are exact for every curve, whatever the rounding of its formula.
  if (t <= 0.0f) return 0.0f;
  // With t now strictly between 0 and 1, the square roots of the circular curves get no negative
  // argument.
  if (t >= 1.0f) return 1.0f;
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
      return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - u * u * u * u;
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0f - u * u * u * u * u;
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // Approaches 2^-10, not 0, as t nears 0, so the early return above leaves a step of about
      // 0.001.
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (2.0f * u) * (2.0f * u)) + 1.0f) / 2.0f;
    case Ease::InBack:
      return (BACK + 1.0f) * t * t * t - BACK * t * t;
    case Ease::OutBack:
      return 1.0f - (BACK + 1.0f) * u * u * u + BACK * u * u;
    case Ease::InOutBack:
      return t < 0.5f ? (4.0f * t * t * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
                      : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) *
                             ((BACK_IN_OUT + 1.0f) * (t * 2.0f - 2.0f) + BACK_IN_OUT) +
                         2.0f) /
                            2.0f;
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC) + 1.0f;
    case Ease::InOutElastic:
      // The phase 11.125 puts the sine at -1 when t = 0.5, so both halves give 0.5 there.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                          std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) /
                            2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) *
                         std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) /
                                2.0f +
                            1.0f;
    case Ease::InBounce:
      return 1.0f - OutBounce(u);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs the bounce at double speed and half height: t = 0.25 uses OutBounce(0.5) =
      // 0.765625 and gives about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // A value outside the listed eases behaves as linear.
  return t;
}

}  // namespace engine
