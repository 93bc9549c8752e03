#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Text;
}

namespace vorn {

// A short message that slides up and fades out by itself ("Ad is not ready!").
class ToastMessageWindow final : public BaseWindow {
 public:
  static constexpr float FADE_SECONDS = 0.1f;
  static constexpr float HOLD_SECONDS = 1.2f;
  static constexpr float SLIDE_SECONDS = 2.0f;
  static constexpr float SLIDE_FROM_Y = -250;

  // Authored.
  engine::Ref<engine::CanvasGroup> textCanvasGroup;
  engine::Ref<engine::RectTransform> textPanelRectTransform;
  engine::Ref<engine::Text> toastText;

  // Restarts the fade and the slide with `message`.
  void ShowPanel(const std::string& message);

 protected:
  void OnDisable() override;
};

}  // namespace vorn
