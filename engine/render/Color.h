/*
 * A plain colour value with a few named constants; a default-built one is opaque white.
 */
#pragma once

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  // Replaces the alpha rather than multiplying it.
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color COLOR_WHITE{1, 1, 1, 1};
inline constexpr Color COLOR_BLACK{0, 0, 0, 1};
inline constexpr Color COLOR_CLEAR{0, 0, 0, 0};

}  // namespace engine
