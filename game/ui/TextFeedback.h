/*
 * Adds text, colour and letter spacing to the base feedback. The setters only store values;
 * OnPreAppear copies text and colour to the label, and OnAppearingComplete tweens the label
 * towards the stored spacing.
 */
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "game/ui/BaseFeedback.h"

namespace engine {
class Text;
}

namespace vorn {

// A word or phrase that bursts out and wobbles ("GREAT!").
class TextFeedback final : public BaseFeedback {
 public:
  // Authored.
  engine::Ref<engine::Text> textMesh;

  [[nodiscard]] const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  [[nodiscard]] float CharacterSpacing() const { return characterSpacing; }
  void SetCharacterSpacing(float spacing) { characterSpacing = spacing; }
  [[nodiscard]] const engine::Color& Color() const { return color; }
  void SetColor(const engine::Color& value) { color = value; }

 protected:
  // Also discards text, spacing and colour set before it runs.
  void SetDefaults() override;
  void OnPreAppear() override;
  void OnAppearingComplete() override;

 private:
  std::string text;
  // Target of the spacing tween, not the label's current spacing.
  float characterSpacing = 0;
  engine::Color color = engine::COLOR_BLACK;
};

}  // namespace vorn
