#pragma once

#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Math.h"

namespace engine {
class Button;
class Image;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace vorn::ui {

// The look shared by every screen: one palette, readable sizes for a 1080 × 1920 reference
// canvas, and small builders for the parts the templates are made of.
namespace palette {
inline constexpr engine::Color NIGHT{0.10f, 0.13f, 0.24f, 1};
inline constexpr engine::Color DIMMER{0.03f, 0.04f, 0.10f, 1};  // alpha set by the windows
inline constexpr engine::Color BAR{0.06f, 0.08f, 0.17f, 0.6f};
inline constexpr engine::Color CARD{1, 1, 1, 1};
inline constexpr engine::Color INK{0.16f, 0.18f, 0.30f, 1};
inline constexpr engine::Color WHITE{1, 1, 1, 1};
inline constexpr engine::Color SOFT_WHITE{1, 1, 1, 0.7f};
inline constexpr engine::Color GREEN{0.29f, 0.78f, 0.36f, 1};
inline constexpr engine::Color ORANGE{0.98f, 0.56f, 0.18f, 1};
inline constexpr engine::Color RED{0.91f, 0.28f, 0.31f, 1};
inline constexpr engine::Color BLUE{0.22f, 0.55f, 0.96f, 1};
inline constexpr engine::Color GOLD{1.0f, 0.80f, 0.18f, 1};
inline constexpr engine::Color GREY{0.55f, 0.58f, 0.66f, 1};
inline constexpr engine::Color STAR_DIM{0.80f, 0.82f, 0.88f, 1};  // a star not earned
inline constexpr engine::Color CLEAR{0, 0, 0, 0};
}  // namespace palette

inline constexpr engine::Vec2 REFERENCE_SIZE{1080, 1920};
// The sprite of a plain rectangle.
inline constexpr std::string_view PLAIN{};
// Anchors in a parent rect.
inline constexpr engine::Vec2 CENTRE{0.5f, 0.5f};
inline constexpr engine::Vec2 TOP{0.5f, 1};
inline constexpr engine::Vec2 BOTTOM{0.5f, 0};
inline constexpr engine::Vec2 LEFT{0, 0.5f};
inline constexpr engine::Vec2 RIGHT{1, 0.5f};
inline constexpr float TITLE_SIZE = 120;
inline constexpr float HEADING_SIZE = 84;
inline constexpr float BUTTON_TEXT_SIZE = 72;
// A text button's caption keeps these shares of its face's height clear at each side and at
// the top and bottom.
inline constexpr float BUTTON_TEXT_SIDE_MARGIN = 0.4f;
inline constexpr float BUTTON_TEXT_TOP_MARGIN = 0.12f;
inline constexpr float BODY_SIZE = 52;

// Where an element sits in its parent: anchored at `anchor` (both corners), `position` away.
engine::RectTransform& Element(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size);
// Covers its parent.
engine::RectTransform& Stretched(std::string name, engine::GameObject& parent);

// `sprite` is one of the shapes renderers draw by name (engine::sprites); empty for a plain
// rectangle.
engine::Image& Picture(engine::RectTransform& rect, std::string_view sprite,
                       const engine::Color& color);
// A picture that pointers go through.
engine::Image& Decoration(engine::RectTransform& rect, std::string_view sprite,
                          const engine::Color& color);

// A centred caption over the whole of `parent`, or in its own rect.
engine::Text& Caption(engine::GameObject& parent, std::string text, float size,
                      const engine::Color& color = palette::WHITE);
engine::Text& Label(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, std::string text, float fontSize,
                    const engine::Color& color = palette::WHITE);

// A rounded, coloured button with a caption that shrinks while pressed.
engine::Button& TextButton(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, std::string caption,
                           const engine::Color& color);
// A round button with an icon.
engine::Button& IconButton(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                           engine::Vec2 position, float diameter, std::string_view icon,
                           const engine::Color& color);

}  // namespace vorn::ui
