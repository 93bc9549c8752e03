#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
// How a filled image is cut: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or plain colour when the sprite name is empty) stretched over its rect. A filled
// image shows only FillAmount of it.
class Image final : public Graphic {
 public:
  [[nodiscard]] const std::string& Sprite() const noexcept { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  [[nodiscard]] ImageType Type() const noexcept { return type_; }
  void SetType(ImageType type) noexcept { type_ = type; }
  [[nodiscard]] FillMethod GetFillMethod() const noexcept { return fillMethod_; }
  void SetFillMethod(FillMethod method) noexcept { fillMethod_ = method; }
  [[nodiscard]] float FillAmount() const noexcept { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount) noexcept;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
};

}  // namespace engine
