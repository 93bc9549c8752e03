/*
 * Sets the canvas's plane distance from the window system's constant and resolves the safe-area
 * rect lazily, keeping it for later calls.
 */
#include "game/ui/StaticMainCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SafeArea.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

void StaticMainCanvas::Initialize() {
  if (engine::Canvas* own = GetCanvas()) own->SetPlaneDistance(WindowSystem::PLANE_DISTANCE);
}

engine::RectTransform* StaticMainCanvas::SafeAreaRectTransform() {
  // An empty reference repeats the search, so without a SafeArea each call searches again.
  if (!safeAreaTransform) {
    if (const SafeArea* area = GetGameObject().GetComponentInChildren<SafeArea>(true))
      safeAreaTransform = area->GetGameObject().GetComponent<engine::RectTransform>();
  }
  return safeAreaTransform.Get();
}

}  // namespace vorn
