#pragma once
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ray.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

// Values are those windows ask for by number.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree: its object needs a RectTransform (RectTransform::Create). A root
// canvas in a screen-space mode drives its own rect and pose to cover the screen:
//   ScreenSpaceOverlay  world units are screen pixels: the canvas spans (0,0)..(width,height)
//                       at z = 0, facing +z.
//   ScreenSpaceCamera   the canvas faces the camera PlaneDistance() in front of it and fills
//                       the camera's pixel rect exactly, so a UI element's screen point under
//                       the camera is where it sits on the canvas. Without a camera the
//                       canvas behaves as an overlay.
//   WorldSpace          the canvas is an ordinary object: its rect and pose are left alone,
//                       and pointers reach it through the world camera.
// One canvas unit is ScaleFactor() screen pixels. A canvas below another canvas is part of
// that root's tree; its own mode and order are not used.
class Canvas final : public Component {
 public:
  static constexpr float DEFAULT_PLANE_DISTANCE = 100;

  // Each canvas is listed in its engine context for its whole life, so that drawing the UI and
  // hit-testing it do not walk the scene.
  Canvas();
  ~Canvas() override;

  [[nodiscard]] RenderMode GetRenderMode() const noexcept { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of ScreenSpaceCamera, and the one pointers come through for WorldSpace.
  [[nodiscard]] Camera* WorldCamera() const { return camera_.Get(); }
  void SetWorldCamera(Camera* camera);
  [[nodiscard]] float PlaneDistance() const noexcept { return planeDistance_; }
  // Values <= 0 are ignored.
  void SetPlaneDistance(float distance);
  // Higher orders draw on top, and get pointers first.
  [[nodiscard]] int SortingOrder() const noexcept { return sortingOrder_; }
  void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }

  // Screen pixels per canvas unit; 1 unless set, or computed from a reference resolution.
  [[nodiscard]] float ScaleFactor() const;
  // Values <= 0 are ignored; drops a reference resolution.
  void SetScaleFactor(float factor);
  // Scales the canvas so that a screen of `resolution` pixels is as big as the real one,
  // matching the width (match 0), the height (match 1) or a blend between them.
  void SetReferenceResolution(Vec2 resolution, float matchWidthOrHeight);

  [[nodiscard]] bool IsRootCanvas() const;
  // The topmost canvas above or at this one.
  [[nodiscard]] Canvas& RootCanvas();
  // Covers the screen as the mode asks (root screen-space canvases only). Runs when the canvas
  // is enabled or changed, when the screen changes size, late in every frame and before each
  // UI hit test, so the layout follows the camera and the screen.
  void Refresh();
  static void RefreshAll();

  // The camera that turns screen points into rays at this canvas; null for an overlay.
  [[nodiscard]] Camera* EventCamera() const;

 protected:
  void OnEnable() override { Refresh(); }
  void OnLateUpdate() override { Refresh(); }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> camera_;
  float planeDistance_ = DEFAULT_PLANE_DISTANCE;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  std::optional<Vec2> referenceResolution_;
  float match_ = 0;
};

}  // namespace engine
