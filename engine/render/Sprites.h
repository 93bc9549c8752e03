#pragma once
#include <string_view>

#include "engine/scene/Math.h"

namespace engine::sprites {

// The sprite shapes renderers draw without image files, by name: an image's sprite, a quad
// material's texture or a particle's sprite. An empty name is a plain rectangle; a name not
// listed here draws as a rounded rectangle.
inline constexpr std::string_view ROUNDED_RECT = "rounded-rect";
inline constexpr std::string_view PILL = "pill";
inline constexpr std::string_view CIRCLE = "circle";
inline constexpr std::string_view RING = "ring";
inline constexpr std::string_view SQUARE = "square";
inline constexpr std::string_view TRIANGLE = "triangle";
inline constexpr std::string_view DIAMOND = "diamond";
inline constexpr std::string_view STAR = "star";
inline constexpr std::string_view CROSS = "cross";
inline constexpr std::string_view HEART = "heart";
inline constexpr std::string_view COIN = "coin";
inline constexpr std::string_view HAND = "hand";
// Where the pad of the hand's pointing finger touches, as a pivot of a rect of `size` drawing
// HAND: a hand placed by that pivot touches the point it is placed at. In step with the shader's
// hand, whose shape space spans [-1, 1] on the rect's shorter side.
[[nodiscard]] inline Vec2 HandFingertip(Vec2 size) {
  constexpr Vec2 FINGERTIP{-0.18f, 0.72f};
  const float unit = size.x < size.y ? size.x : size.y;
  if (unit <= 0) return {0.5f, 0.5f};
  return Vec2{0.5f, 0.5f} + FINGERTIP * unit / (2.0f * size);
}
inline constexpr std::string_view GEAR = "gear";
inline constexpr std::string_view RESTART = "restart";
inline constexpr std::string_view TAP_RING = "tap-ring";
inline constexpr std::string_view CHECK = "check";
inline constexpr std::string_view SPARK = "spark";
inline constexpr std::string_view BUBBLE = "bubble";
inline constexpr std::string_view CHEVRON = "chevron";
// A triangle pointing right, as on a play button.
inline constexpr std::string_view PLAY = "play";
inline constexpr std::string_view OUTLINE = "outline";
inline constexpr std::string_view DASH = "dash";
// A soft round shadow, dark in the middle and fading out to the rect's edge.
inline constexpr std::string_view BLOB = "blob";

}  // namespace engine::sprites
