/*
 * Fits a root screen-space canvas to the screen or to its camera's view. Setters that affect the
 * layout store their value and call Refresh, which works out the pixel area, pose and world units
 * per pixel, then writes the rect and transform. RefreshAll does the same for the active canvases
 * in the context's list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/context/ContextList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

Canvas::Canvas() { ContextList<Canvas>::Join(*this); }

Canvas::~Canvas() { ContextList<Canvas>::Leave(*this); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
  camera_ = camera;
  Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  if (distance <= 0) return;
  planeDistance_ = distance;
  Refresh();
}

float Canvas::ScaleFactor() const {
  if (!referenceResolution_) return scaleFactor_;
  // Blend in log space so that matching halfway treats growth and shrink alike.
  const float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution_->x);
  const float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution_->y);
  // On a screen twice the reference width and of equal height, w is 1 and h is 0: match 0 gives 2,
  // match 1 gives 1, and 0.5 gives about 1.41.
  return std::exp2(w + (h - w) * match_);
}

void Canvas::SetScaleFactor(float factor) {
  if (factor <= 0) return;
  scaleFactor_ = factor;
  // Must go before Refresh, because ScaleFactor prefers a reference resolution over the plain
  // factor.
  referenceResolution_.reset();
  Refresh();
}

void Canvas::SetReferenceResolution(Vec2 resolution, float matchWidthOrHeight) {
  if (resolution.x <= 0 || resolution.y <= 0) return;
  referenceResolution_ = resolution;
  match_ = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  Refresh();
}

bool Canvas::IsRootCanvas() const {
  // The search starts at the parent, as this object's own canvas would otherwise count.
  const GameObject* parent = GetGameObject().Parent();
  return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  // Goes on to the top instead of stopping at the first match, so the highest canvas wins.
  for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  return *root;
}

Camera* Canvas::EventCamera() const {
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  return camera_.Get();
}

void Canvas::Refresh() {
  if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  Transform& t = GetTransform();
  const float scale = ScaleFactor();
  const Camera* camera = EventCamera();

  // Overlay values, kept when there is no camera: a 1920x1080 screen puts the centre at (960, 540,
  // 0), with one world unit per pixel.
  Rect pixels{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  Vec3 position{pixels.Center(), 0};
  Quat rotation = QUAT_IDENTITY;
  float unitsPerPixel = 1;
  if (camera != nullptr) {
    pixels = camera->PixelRect();
    position = camera->ViewportToWorldPoint({0.5f, 0.5f, planeDistance_});
    rotation = camera->GetTransform().Rotation();
    // Height of the camera's view in world units at the plane distance. An orthographic size of 5
    // gives 10; a 60 degree field of view at distance 100 gives about 115.5.
    const float height =
        camera->Orthographic()
            ? 2 * camera->OrthographicSize()
            : 2 * planeDistance_ * std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
    unitsPerPixel = height / pixels.height;
  }

  const Vec2 size = pixels.Size() / scale;
  // Refresh runs every frame, so the rect is written only when its size or pivot differs.
  if (rect->SizeDelta() != size || rect->Pivot() != Vec2{0.5f, 0.5f}) {
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
  }
  t.SetPositionAndRotation(position, rotation);
  Vec3 worldScale{unitsPerPixel * scale};
  // A root canvas may still sit under an ordinary object. Dividing by that parent's scale cancels
  // it: under a parent scaled by 2, a world scale of 1 needs a local scale of 0.5.
  if (const Transform* parent = t.Parent()) worldScale /= parent->LossyScale();
  t.SetLocalScale(worldScale);
}

void Canvas::RefreshAll() {
  for (Canvas* canvas : ContextList<Canvas>::All())
    if (canvas->GetGameObject().ActiveInHierarchy() && !canvas->IsBeingDestroyed())
      canvas->Refresh();
}

}  // namespace engine
