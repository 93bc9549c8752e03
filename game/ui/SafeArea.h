#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Screen.h"

namespace engine {
class RectTransform;
}

namespace vorn {

// Keeps its panel's anchors fitted to the device's safe area (away from notches, rounded
// corners and gesture bars), re-fitting whenever the safe area, the screen size or the
// orientation changes.
class SafeArea final : public engine::Component {
 public:
  static constexpr const char* NO_RECT_ERROR =
      "Cannot apply safe area - no RectTransform found on ";

  // Authored.
  bool ConformX = true;  // false keeps the full screen width
  bool ConformY = true;  // false keeps the full screen height
  bool Logging = false;

  [[nodiscard]] const engine::Rect& LastSafeArea() const noexcept { return lastSafeArea; }

 protected:
  void OnCreate() override;
  void OnUpdate() override { Refresh(); }

 private:
  void Refresh();
  void ApplySafeArea(engine::Rect area);

  engine::Ref<engine::RectTransform> Panel;
  engine::Rect lastSafeArea;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::AutoRotation;
};

}  // namespace vorn
