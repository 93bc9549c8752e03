#pragma once
#include <array>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// One graphic as it is to be drawn: the world corners of its rect (bottom-left, top-left,
// top-right, bottom-right), the rect's size in its own units and its colour with the canvas
// groups' alpha.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  std::array<Vec3, 4> corners{};
  Vec2 size{0, 0};
  Color color;
};

// The graphics of one root canvas, in drawing order (depth first, children after their parent
// and in sibling order).
struct UiCanvasDraw {
  Canvas* canvas = nullptr;
  // The camera a screen-space-camera canvas is drawn by; null for an overlay (or a camera
  // canvas without a camera) and for a world-space canvas, which every camera that sees its
  // layer draws.
  Camera* camera = nullptr;
  bool worldSpace = false;
  std::vector<UiDrawItem> items;
};

// The UI as a renderer gets it: what to draw, independent of how.
class UiDrawList {
 public:
  // Active and enabled root canvases, laid out afresh, back to front: camera and world
  // canvases below overlays, then by sorting order, then in scene order.
  [[nodiscard]] static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // Every canvas with its visible graphics (active, enabled, not fully transparent), back to
  // front as above.
  [[nodiscard]] static std::vector<UiCanvasDraw> Collect();
};

}  // namespace engine
