#pragma once
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Text drawn in the world at its object's pose, centred on the origin, facing -z.
// `Size` is the height of a line in world units.
class TextLabel3D final : public Component {
 public:
  [[nodiscard]] const std::string& Text() const noexcept { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const Color& GetColor() const noexcept { return color_; }
  void SetColor(const Color& color) noexcept { color_ = color; }
  [[nodiscard]] float Size() const noexcept { return size_; }
  // Values <= 0 are ignored.
  void SetSize(float size) noexcept {
    if (size > 0) size_ = size;
  }

 private:
  std::string text_;
  Color color_ = COLOR_WHITE;
  float size_ = 1;
};

}  // namespace engine
