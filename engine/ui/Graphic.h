#pragma once
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn in a UI rect: the base of images and texts. Its object needs a
// RectTransform. A graphic that is a raycast target takes pointers inside its rect.
class Graphic : public Component {
 public:
  [[nodiscard]] const Color& GetColor() const noexcept { return color_; }
  void SetColor(const Color& color) noexcept { color_ = color; }
  // Keeps the colour, changes its alpha only.
  void SetAlpha(float alpha) noexcept { color_.a = alpha; }
  [[nodiscard]] bool RaycastTarget() const noexcept { return raycastTarget_; }
  void SetRaycastTarget(bool target) noexcept { raycastTarget_ = target; }

  // The colour as drawn: alpha times the alpha of the canvas groups above.
  [[nodiscard]] Color DrawnColor() const;
  [[nodiscard]] RectTransform* GetRectTransform() const;
  // The root canvas this graphic is drawn on, or null.
  [[nodiscard]] Canvas* GetCanvas() const;

 private:
  Color color_ = COLOR_WHITE;
  bool raycastTarget_ = true;
};

}  // namespace engine
