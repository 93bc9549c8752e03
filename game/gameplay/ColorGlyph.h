#pragma once
#include <string_view>

#include "engine/scene/Component.h"
#include "game/rules/MatchObjectType.h"

namespace vorn {

// A car's colour glyph: one shape per colour on its roof (and so in the bar), for players who
// tell the colours apart badly. Drawn while the saved setting is on, which it is by default.
class ColorGlyph final : public engine::Component {
 public:
  static constexpr const char* SETTING_KEY = "Vorn.ColorGlyphs";

  // The sprite shape of a colour: circle, square, ring, diamond, heart, star, cross. No
  // triangle: on a car that drives along its length, a pointed shape reads as its direction.
  [[nodiscard]] static std::string_view SpriteOf(MatchObjectType type);

  [[nodiscard]] static bool Shown();
  // Saves the setting and shows or hides every glyph in the loaded scenes at once.
  static void SetShown(bool shown);

 protected:
  void OnEnable() override { Apply(Shown()); }

 private:
  // Enables or disables the renderers of this object and of those below it.
  void Apply(bool shown);
};

}  // namespace vorn
