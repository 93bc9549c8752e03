#include "game/ui/TextFeedback.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vorn {

void TextFeedback::SetDefaults() {
  BaseFeedback::SetDefaults();
  text.clear();
  characterSpacing = 0;
  color = engine::COLOR_BLACK;
}

void TextFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  if (engine::Text* label = textMesh.Get()) {
    label->SetText(text);
    label->SetColor(color);
  }
}

// The spacing tween runs on after the feedback went back to its pool, tagged with the content
// so that the next showing stops it.
void TextFeedback::OnAppearingComplete() {
  BaseFeedback::OnAppearingComplete();
  engine::Text* label = textMesh.Get();
  engine::RectTransform* tag = content.Get();
  if (label == nullptr || tag == nullptr) return;
  const engine::Ref<engine::Text> target(label);
  static_cast<void>(
      engine::Tweens::To([target] { return target ? target->CharacterSpacing() : 0.0f; },
                         [target](float spacing) {
                           if (target) target->SetCharacterSpacing(spacing);
                         },
                         characterSpacing, Duration())
          .SetTarget(tag)
          .OnComplete([target] {
            if (target) target->SetCharacterSpacing(0);
          }));
}

}  // namespace vorn
