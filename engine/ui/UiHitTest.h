#pragma once
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  explicit operator bool() const noexcept { return graphic != nullptr; }
  [[nodiscard]] GameObject* Object() const;
};

// Which UI element is under a screen point. Candidates are the active and enabled graphics
// that are raycast targets, on active and enabled root canvases, whose canvas groups all block
// raycasts, and whose rect contains the point where the pointer's ray meets the graphic's
// plane. The one drawn last is on top:
//   - overlay canvases (and camera canvases without a camera) above camera and world canvases;
//   - then the higher sorting order; then the later canvas in scene order;
//   - within a canvas the later in depth-first sibling order (children above their parent).
// Camera canvases take only points inside their camera's pixel rect; world canvases without a
// camera take none.
class UiHitTest {
 public:
  [[nodiscard]] static UiHit Raycast(Vec2 screenPoint);
  // Every hit, topmost first.
  [[nodiscard]] static std::vector<UiHit> RaycastAll(Vec2 screenPoint);
  [[nodiscard]] static bool IsOverUi(Vec2 screenPoint) {
    return static_cast<bool>(Raycast(screenPoint));
  }
};

}  // namespace engine
