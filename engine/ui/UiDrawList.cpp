/*
 * Flattens the live root canvases into back-to-front lists of graphics for a renderer. Collect
 * takes the ordered canvases, then walks each object tree depth first and copies out corners, size
 * and colour. The canvases are refreshed while being gathered, before any corners are read.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/context/ContextList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool DrawnAsOverlay(const Canvas& canvas) {
  // A missing camera alone does not make an overlay, since a world-space canvas can lack one too.
  return canvas.EventCamera() == nullptr && canvas.GetRenderMode() != RenderMode::WorldSpace;
}

void Visit(const GameObject& object, std::vector<UiDrawItem>& items) {
  // Cuts off the whole subtree, so below this only the component's own enabled flag needs testing.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic == nullptr || !graphic->Enabled() || graphic->IsDestroyRequested()) continue;
    const RectTransform* rect = graphic->GetRectTransform();
    if (rect == nullptr) continue;
    const Color color = graphic->DrawnColor();
    // Skips this graphic only. Children are still visited, as their alpha depends on canvas groups
    // and not on a parent graphic's colour.
    if (color.a <= 0) continue;
    items.push_back({graphic, rect->WorldCorners(), rect->GetRect().Size(), color});
  }
  for (const auto& child : object.Children()) Visit(*child, items);
}

}  // namespace

std::vector<Canvas*> UiDrawList::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : ContextList<Canvas>::All()) {
    if (!canvas->IsActiveAndEnabled() || canvas->IsBeingDestroyed() || !canvas->IsRootCanvas())
      continue;
    canvas->Refresh();
    canvases.push_back(canvas);
  }
  SortWithTiesInSceneOrder(canvases, [](const Canvas* a, const Canvas* b) {
    const bool overlayA = DrawnAsOverlay(*a);
    const bool overlayB = DrawnAsOverlay(*b);
    // The kind outranks the sorting order: a camera canvas with order 10 still comes before an
    // overlay with order 0.
    if (overlayA != overlayB) return overlayB;
    return a->SortingOrder() < b->SortingOrder();
  });
  return canvases;
}

std::vector<UiCanvasDraw> UiDrawList::Collect() {
  std::vector<UiCanvasDraw> draws;
  for (Canvas* canvas : RootCanvasesInDrawOrder()) {
    UiCanvasDraw draw;
    draw.canvas = canvas;
    draw.worldSpace = canvas->GetRenderMode() == RenderMode::WorldSpace;
    if (!draw.worldSpace) draw.camera = canvas->EventCamera();
    Visit(canvas->GetGameObject(), draw.items);
    // A canvas with nothing visible is left out of the result.
    if (!draw.items.empty()) draws.push_back(std::move(draw));
  }
  return draws;
}

}  // namespace engine
