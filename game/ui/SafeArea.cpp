/*
 * Turns the screen's safe area into normalized anchors for the panel. Each refresh compares the
 * area, screen size and orientation with the last ones recorded and returns early when none has
 * changed.
 */
#include "game/ui/SafeArea.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vorn {

void SafeArea::OnCreate() {
  Panel = GetGameObject().GetComponent<engine::RectTransform>();
  if (!Panel) {
    engine::Log::Error(std::string(NO_RECT_ERROR) + GetGameObject().Name());
    // The whole object goes, not just this component, and the return keeps Refresh from running
    // without a panel.
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  Refresh();
}

void SafeArea::Refresh() {
  const engine::Rect area = engine::Screen::SafeArea();
  if (area == lastSafeArea && engine::Screen::Width() == lastScreenWidth &&
      engine::Screen::Height() == lastScreenHeight &&
      engine::Screen::Orientation() == lastOrientation)
    return;
  lastScreenWidth = engine::Screen::Width();
  lastScreenHeight = engine::Screen::Height();
  lastOrientation = engine::Screen::Orientation();
  ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(engine::Rect area) {
  // Recorded before the conform flags alter the rectangle, because Refresh compares against the
  // unaltered area; storing the altered one could make every frame look like a change.
  lastSafeArea = area;
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  if (!ConformX) {
    area.x = 0;
    area.width = width;
  }
  if (!ConformY) {
    area.y = 0;
    area.height = height;
  }
  if (width >= 1 && height >= 1) {
    // On a 1000 x 2000 screen, an area with y 100 and height 1800 gives vertical anchors 0.05 and
    // 0.95.
    const engine::Vec2 min{area.x / width, area.y / height};
    const engine::Vec2 max{(area.x + area.width) / width, (area.y + area.height) / height};
    engine::RectTransform* panel = Panel.Get();
    if (panel != nullptr && min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0)
      panel->SetAnchors(min, max);
  }
  if (Logging)
    engine::Log::Info(
        "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
        GetGameObject().Name(), area.x, area.y, area.width, area.height, width, height);
}

}  // namespace vorn
