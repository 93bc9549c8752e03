#pragma once

namespace vorn::ColorExtentions {

// Works with any RGBA colour that has an `a` member (the engine's colours, glm::vec4).
template <typename Color>
[[nodiscard]] constexpr Color SetAlpha(Color color, float alphaValue) {
  color.a = alphaValue;
  return color;
}

}  // namespace vorn::ColorExtentions
