/*
 * Builds UI parts as child objects: a rect is created under a parent, then an image, text or
 * button component is added to its object. Element and Stretched are the two ways to place a rect,
 * and the other builders start from one of them. Each builder returns what it made, so callers can
 * go on adjusting it or hang children under it. In a button, the picture on the button's own
 * object takes the touches, and all that is layered over it lets them through.
 */
#include "game/scenes/UiParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/UiSoundComponent.h"
#include "game/ui/AnimatedButton.h"

namespace vorn::ui {

// Both anchors are the same point, so the size delta is the element's whole size and does not
// follow the parent's.
engine::RectTransform& Element(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size) {
  engine::RectTransform& rect =
      engine::RectTransform::Create(std::move(name), &parent.GetTransform());
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform& Stretched(std::string name, engine::GameObject& parent) {
  engine::RectTransform& rect =
      engine::RectTransform::Create(std::move(name), &parent.GetTransform());
  // With the anchors on opposite corners, the size delta is added to the parent's size: zero
  // covers it exactly, and a negative value, as TextButton gives its face, leaves a margin.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

engine::Image& Picture(engine::RectTransform& rect, std::string_view sprite,
                       const engine::Color& color) {
  engine::Image& image = rect.GetGameObject().AddComponent<engine::Image>();
  image.SetSprite(std::string(sprite));
  image.SetColor(color);
  return image;
}

engine::Image& Decoration(engine::RectTransform& rect, std::string_view sprite,
                          const engine::Color& color) {
  engine::Image& image = Picture(rect, sprite, color);
  image.SetRaycastTarget(false);
  return image;
}

engine::Text& Caption(engine::GameObject& parent, std::string text, float size,
                      const engine::Color& color) {
  engine::Text& label = Stretched("Caption", parent).GetGameObject().AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  // Lets a press on the letters reach the picture behind them.
  label.SetRaycastTarget(false);
  return label;
}

engine::Text& Label(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, std::string text, float fontSize,
                    const engine::Color& color) {
  engine::Text& label = Element(std::move(name), parent, anchor, position, size)
                            .GetGameObject()
                            .AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

namespace {

// The part of the rim left showing below the face. It comes off the face's height, so a text
// button has to be taller than this.
constexpr float RIM_HEIGHT = 14;

engine::Button& Pressable(engine::RectTransform& rect) {
  engine::GameObject& object = rect.GetGameObject();
  engine::Button& button = object.AddComponent<engine::Button>();
  object.AddComponent<AnimatedButton>();
  AddUiSound(object, SoundType::ButtonClick);
  return button;
}

}  // namespace

engine::Button& TextButton(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, std::string caption,
                           const engine::Color& color) {
  engine::RectTransform& rect = Element(std::move(name), parent, anchor, position, size);
  // The button's own picture is a darker rim that peeks out under the face, for some depth;
  // it is also what takes the touches.
  Picture(rect, engine::sprites::PILL, {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1});
  // The face is shorter than the rim by RIM_HEIGHT and raised by half of that, so the top edges
  // meet and the whole difference shows at the bottom. A button 190 high gets a face 176 high, 7
  // above the middle.
  engine::RectTransform& face = Stretched("Face", rect.GetGameObject());
  face.SetSizeDelta({0, -RIM_HEIGHT});
  face.SetAnchoredPosition({0, RIM_HEIGHT / 2});
  Decoration(face, engine::sprites::PILL, color);
  // The text keeps clear of the pill's round ends and of its top and bottom: a long caption
  // shrinks rather than touching the edge.
  const float faceHeight = size.y - RIM_HEIGHT;
  // Margins are doubled because the size delta covers both sides. On a 560 × 190 button the face
  // is 176 high, so the caption loses 140.8 in width and 42.24 in height, which leaves about 419 ×
  // 134.
  Caption(face.GetGameObject(), std::move(caption), BUTTON_TEXT_SIZE)
      .GetRectTransform()
      ->SetSizeDelta(
          {-faceHeight * BUTTON_TEXT_SIDE_MARGIN * 2, -faceHeight * BUTTON_TEXT_TOP_MARGIN * 2});
  return Pressable(rect);
}

engine::Button& IconButton(std::string name, engine::GameObject& parent, engine::Vec2 anchor,
                           engine::Vec2 position, float diameter, std::string_view icon,
                           const engine::Color& color) {
  engine::RectTransform& rect =
      Element(std::move(name), parent, anchor, position, {diameter, diameter});
  Picture(rect, engine::sprites::CIRCLE, color);
  // The icon takes 0.6 of the circle, 84 in a button of 140, and is white whatever the button's
  // colour.
  engine::RectTransform& glyph =
      Element("Icon", rect.GetGameObject(), {0.5f, 0.5f}, {0, 0}, engine::Vec2(diameter * 0.6f));
  Decoration(glyph, icon, palette::WHITE);
  return Pressable(rect);
}

}  // namespace vorn::ui
