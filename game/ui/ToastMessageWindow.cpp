/*
 * Shows a message with two independent animations: a fade in, hold and fade out on the canvas
 * group, and a slide of the panel to its origin. Each is tagged with the object it changes, and
 * that tag is how ShowPanel restarts it and OnDisable stops it.
 */
#include "game/ui/ToastMessageWindow.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vorn {
namespace {

// The lambdas test the reference at each call, so once it is empty they read 0 and write nothing.
engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float seconds) {
  const engine::Ref<engine::CanvasGroup> target(group);
  return engine::Tweens::To([target] { return target ? target->Alpha() : 0.0f; },
                            [target](float alpha) {
                              if (target) target->SetAlpha(alpha);
                            },
                            to, seconds)
      .SetTarget(&group);
}

}  // namespace

void ToastMessageWindow::ShowPanel(const std::string& message) {
  if (engine::CanvasGroup* group = textCanvasGroup.Get()) {
    // Kill first, or a fade left from the previous message would go on writing alpha over the new
    // one.
    engine::Tweens::Kill(group);
    group->SetAlpha(0);
    // 0.1 s in, 1.2 s hold and 0.1 s out make 1.4 s, so the text is gone before the 2 s slide
    // ends.
    static_cast<void>(engine::Tweens::CreateSequence()
                          .Append(FadeGroup(*group, 1, FADE_SECONDS))
                          .AppendInterval(HOLD_SECONDS)
                          .Append(FadeGroup(*group, 0, FADE_SECONDS))
                          .SetTarget(group));
  }
  if (engine::Text* text = toastText.Get()) text->SetText(message);
  if (engine::RectTransform* panel = textPanelRectTransform.Get()) {
    engine::Tweens::Kill(panel);
    panel->SetAnchoredPosition({0, SLIDE_FROM_Y});
    const engine::Ref<engine::RectTransform> target(panel);
    static_cast<void>(
        engine::Tweens::To(
            [target] { return target ? target->AnchoredPosition() : engine::Vec2(0); },
            [target](engine::Vec2 position) {
              if (target) target->SetAnchoredPosition(position);
            },
            engine::Vec2(0, 0), SLIDE_SECONDS)
            .SetTarget(panel));
  }
}

void ToastMessageWindow::OnDisable() {
  BaseWindow::OnDisable();
  engine::Tweens::Kill(textCanvasGroup.Get());
  engine::Tweens::Kill(textPanelRectTransform.Get());
}

}  // namespace vorn
