#pragma once
#include <string_view>

namespace engine {

// The shape numbers the sprite shader understands; kept in step with its switch.
enum class SpriteShape {
  Plain = 0,
  RoundedRect,
  Pill,
  Circle,
  Ring,
  Square,
  Triangle,
  Diamond,
  Star,
  Cross,
  Heart,
  Coin,
  Hand,
  Gear,
  Restart,
  TapRing,
  Check,
  Spark,
  Bubble,
  Chevron,
  Outline,
  Dash,
  Blob,
  Play,
  // A glyph of the font atlas; the quad's texture coordinates pick it.
  Text = 40,
};

// The shape drawn for a sprite name (engine/render/Sprites.h).
[[nodiscard]] SpriteShape SpriteShapeOf(std::string_view sprite);

}  // namespace engine
