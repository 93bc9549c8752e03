/*
 * Maps sprite names to the shape numbers of the sprite shader by a linear search through a fixed
 * table.
 */
#include "engine/gl/SpriteShape.h"

#include <array>
#include <utility>

#include "engine/render/Sprites.h"

namespace engine {

SpriteShape SpriteShapeOf(std::string_view sprite) {
  using enum SpriteShape;
  // Text has no entry, so it can't be reached through a sprite name.
  static constexpr std::array<std::pair<std::string_view, SpriteShape>, 23> NAMES{{
      {sprites::ROUNDED_RECT, RoundedRect},
      {sprites::PILL, Pill},
      {sprites::CIRCLE, Circle},
      {sprites::RING, Ring},
      {sprites::SQUARE, Square},
      {sprites::TRIANGLE, Triangle},
      {sprites::DIAMOND, Diamond},
      {sprites::STAR, Star},
      {sprites::CROSS, Cross},
      {sprites::HEART, Heart},
      {sprites::COIN, Coin},
      {sprites::HAND, Hand},
      {sprites::GEAR, Gear},
      {sprites::RESTART, Restart},
      {sprites::TAP_RING, TapRing},
      {sprites::CHECK, Check},
      {sprites::SPARK, Spark},
      {sprites::BUBBLE, Bubble},
      {sprites::CHEVRON, Chevron},
      {sprites::OUTLINE, Outline},
      {sprites::DASH, Dash},
      {sprites::BLOB, Blob},
      {sprites::PLAY, Play},
  }};
  // No sprite name means a plain filled quad, which skips the distance computation in the shader.
  if (sprite.empty()) return Plain;
  for (const auto& [name, shape] : NAMES)
    if (name == sprite) return shape;
  // An unknown name still draws something: a rounded rectangle.
  return RoundedRect;
}

}  // namespace engine
