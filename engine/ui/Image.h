#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
// The outline an image is drawn in, as a signed-distance shape filling its rect (kept square
// for the icons). Rect fills the whole rect; RoundedRect rounds its corners by CornerRadius.
enum class ImageShape {
  Rect,
  RoundedRect,
  Circle,
  Ring,  // a circle outline, as drawn for a tap
  Star,
  Coin,
  Hand,
  Gear,
  Restart,  // a circular arrow
  Check,
  Cross,
  Play,  // a right-pointing triangle
};
// How a filled image is cut: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or plain colour when the sprite name is empty) stretched over its rect, cut to its
// shape. A filled image shows only FillAmount of it.
class Image final : public Graphic {
 public:
  [[nodiscard]] const std::string& Sprite() const noexcept { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] ImageType Type() const noexcept { return type_; }
  void SetType(ImageType type) noexcept { type_ = type; }
  [[nodiscard]] FillMethod GetFillMethod() const noexcept { return fillMethod_; }
  void SetFillMethod(FillMethod method) noexcept { fillMethod_ = method; }
  [[nodiscard]] ImageShape Shape() const noexcept { return shape_; }
  void SetShape(ImageShape shape) noexcept { shape_ = shape; }
  // Canvas units; used by RoundedRect only. Negative values count as 0.
  [[nodiscard]] float CornerRadius() const noexcept { return cornerRadius_; }
  void SetCornerRadius(float radius) noexcept { cornerRadius_ = radius > 0 ? radius : 0; }
  [[nodiscard]] float FillAmount() const noexcept { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount) noexcept;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  ImageShape shape_ = ImageShape::Rect;
  float cornerRadius_ = 0;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
};

}  // namespace engine
