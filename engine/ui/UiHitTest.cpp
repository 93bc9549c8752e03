/*
 * Finds the graphics under a screen point by walking the canvases in the order they are drawn and
 * reversing the hits. Each canvas turns the point into one ray, which is tested against the plane
 * and rect of each candidate graphic. Sharing the draw list's canvas order keeps the topmost hit
 * in step with what is seen on top.
 */
#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Plane.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

struct Probe {
  Ray ray;
  // Overlay canvases are hit along the whole line: their elements may sit at any z.
  bool wholeLine = false;
};

bool Contains(const RectTransform& rect, const Probe& probe) {
  const Transform& t = rect.GetTransform();
  const Vec3 normal = t.Forward();
  const float along = glm::dot(probe.ray.direction, normal);
  // The ray runs almost parallel to the plane, so the division below would give a huge or infinite
  // distance.
  if (std::abs(along) < 1e-7f) return false;
  const float distance = glm::dot(t.Position() - probe.ray.origin, normal) / along;
  // A negative distance lies behind the ray's start. An overlay element at z = -5 is met at
  // distance -5 and still counts.
  if (!probe.wholeLine && distance < 0) return false;
  // Going to local space undoes the element's rotation and scale, so the plain rect can be tested.
  const Vec3 local = t.InverseTransformPoint(probe.ray.GetPoint(distance));
  return rect.GetRect().Contains({local.x, local.y});
}

void Collect(const GameObject& object, Canvas& canvas, const Probe& probe,
             std::vector<UiHit>& hits) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic == nullptr || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
    const RectTransform* rect = graphic->GetRectTransform();
    if (rect == nullptr || !Contains(*rect, probe)) continue;
    // Skips the graphic but not its children: one below may carry a group that ignores parent
    // groups and still be hit. The walk up the groups is left until the rect has matched.
    if (!CanvasGroup::CombinedFor(object).blocksRaycasts) continue;
    hits.push_back({graphic, &canvas});
  }
  for (const auto& child : object.Children()) Collect(*child, canvas, probe, hits);
}

}  // namespace

GameObject* UiHit::Object() const { return graphic ? &graphic->GetGameObject() : nullptr; }

std::vector<UiHit> UiHitTest::RaycastAll(Vec2 screenPoint) {
  const std::vector<Canvas*> canvases = UiDrawList::RootCanvasesInDrawOrder();

  std::vector<UiHit> hits;
  for (Canvas* canvas : canvases) {
    Probe probe;
    if (Camera* camera = canvas->EventCamera()) {
      if (!camera->PixelRect().Contains(screenPoint)) continue;
      probe.ray = camera->ScreenPointToRay({screenPoint, 0});
    } else if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
      continue;
    } else {
      // Screen pixels serve directly as world x and y here, with the ray running straight along z.
      probe.ray = Ray({screenPoint, 0}, VEC3_FORWARD);
      probe.wholeLine = true;
    }
    Collect(canvas->GetGameObject(), *canvas, probe, hits);
  }
  // Hits were gathered back to front, so this puts the topmost first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

UiHit UiHitTest::Raycast(Vec2 screenPoint) {
  const std::vector<UiHit> hits = RaycastAll(screenPoint);
  return hits.empty() ? UiHit{} : hits.front();
}

}  // namespace engine
