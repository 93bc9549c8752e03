#pragma once

namespace engine {

// Penner's easing curves: the fraction of the way covered at normalised time t in [0, 1].
// Back and Elastic overshoot below 0 or above 1; every curve is 0 at t = 0 and 1 at t = 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of a tween that sets none.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The curve's value at t; t outside [0, 1] is clamped.
[[nodiscard]] float EaseValue(Ease ease, float t) noexcept;

}  // namespace engine
