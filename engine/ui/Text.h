#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label in its rect. The font size is in canvas units; character spacing is extra room
// between letters in hundredths of the font size (0: the font's own spacing).
class Text final : public Graphic {
 public:
  [[nodiscard]] const std::string& GetText() const noexcept { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] float FontSize() const noexcept { return fontSize_; }
  // Values <= 0 are ignored.
  void SetFontSize(float size) noexcept {
    if (size > 0) fontSize_ = size;
  }
  [[nodiscard]] float CharacterSpacing() const noexcept { return characterSpacing_; }
  void SetCharacterSpacing(float spacing) noexcept { characterSpacing_ = spacing; }

 private:
  std::string text_;
  float fontSize_ = 36;
  float characterSpacing_ = 0;
};

}  // namespace engine
