/*
 * Maps each car colour to a sprite shape and keeps the glyphs' visibility in line with one saved
 * setting. A glyph reads the setting when it is enabled, and SetShown also pushes a change to the
 * glyphs already in the scenes.
 */
#include "game/gameplay/ColorGlyph.h"

#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace vorn {
namespace {

// Goes down the whole subtree, because the glyph's picture is on a child of the badge that carries
// the component.
void SetRenderers(engine::GameObject& object, bool enabled) {
  for (const auto& component : object.Components())
    if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get()))
      renderer->SetEnabled(enabled);
  for (const auto& child : object.Children()) SetRenderers(*child, enabled);
}

}  // namespace

std::string_view ColorGlyph::SpriteOf(MatchObjectType type) {
  switch (type) {
    case MatchObjectType::Blue:
      return engine::sprites::CIRCLE;
    case MatchObjectType::Green:
      return engine::sprites::SQUARE;
    case MatchObjectType::Orange:
      return engine::sprites::RING;
    case MatchObjectType::Purple:
      return engine::sprites::DIAMOND;
    case MatchObjectType::Red:
      return engine::sprites::HEART;
    case MatchObjectType::Yellow:
      return engine::sprites::STAR;
    case MatchObjectType::DarkBlue:
      return engine::sprites::CROSS;
  }
  // Reached only by a value that is none of the named colours.
  return engine::sprites::CIRCLE;
}

bool ColorGlyph::Shown() { return engine::SettingsStore::Current().GetInt(SETTING_KEY, 1) != 0; }

void ColorGlyph::SetShown(bool shown) {
  engine::SettingsStore& settings = engine::SettingsStore::Current();
  // Stored before the glyphs are switched, so one enabled later reads the same value. The result
  // of the flush is dropped: the glyphs change even if saving fails.
  settings.SetInt(SETTING_KEY, shown ? 1 : 0);
  static_cast<void>(settings.Flush());
  for (ColorGlyph* glyph : engine::SceneManager::FindObjectsOfType<ColorGlyph>())
    glyph->Apply(shown);
}

void ColorGlyph::Apply(bool shown) { SetRenderers(GetGameObject(), shown); }

}  // namespace vorn
