#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ray.h"

namespace engine {

// What a camera wipes before it draws: its pixel rect in the background colour and the depth,
// only the depth (it draws over the cameras before it), or nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the world from its object's pose (left-handed: it looks along its +z, +y up).
// Screen points are pixels with the origin at the bottom-left of the screen; their z is the
// distance from the camera along its forward axis. Viewport points are 0..1 across the pixel
// rect. The scale of the camera's transform is ignored.
class Camera final : public Component {
 public:
  // Each camera is listed in its engine context for its whole life, so that finding the cameras
  // does not walk the scene.
  Camera();
  ~Camera() override;

  [[nodiscard]] bool Orthographic() const noexcept { return orthographic_; }
  void SetOrthographic(bool orthographic) noexcept { orthographic_ = orthographic; }
  // Vertical field of view in degrees (perspective), clamped to 1..179.
  [[nodiscard]] float FieldOfView() const noexcept { return fieldOfView_; }
  void SetFieldOfView(float degrees) noexcept;
  // Half the height of the view in world units (orthographic); values <= 0 are ignored.
  [[nodiscard]] float OrthographicSize() const noexcept { return orthographicSize_; }
  void SetOrthographicSize(float size) noexcept;
  [[nodiscard]] float NearClipPlane() const noexcept { return near_; }
  [[nodiscard]] float FarClipPlane() const noexcept { return far_; }
  // Ignored unless 0 < near < far.
  void SetClipPlanes(float nearPlane, float farPlane) noexcept;

  // Lower depth draws first.
  [[nodiscard]] float Depth() const noexcept { return depth_; }
  void SetDepth(float depth) noexcept { depth_ = depth; }
  // Bit per object layer; the camera draws objects whose layer bit is set. All by default.
  [[nodiscard]] int CullingMask() const noexcept { return cullingMask_; }
  void SetCullingMask(int mask) noexcept { cullingMask_ = mask; }
  [[nodiscard]] const Color& BackgroundColor() const noexcept { return background_; }
  void SetBackgroundColor(const Color& color) noexcept { background_ = color; }
  [[nodiscard]] CameraClearFlags ClearFlags() const noexcept { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) noexcept { clearFlags_ = flags; }

  // The whole screen unless set; follows the screen size while unset.
  [[nodiscard]] Rect PixelRect() const;
  // An empty rect is ignored.
  void SetPixelRect(const Rect& rect);
  void UseFullScreen() noexcept { pixelRect_.reset(); }
  [[nodiscard]] float Aspect() const;

  [[nodiscard]] Mat4 ViewMatrix() const;
  // Clip z in -1..1.
  [[nodiscard]] Mat4 ProjectionMatrix() const;

  [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
  [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  [[nodiscard]] Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  [[nodiscard]] Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the screen point (z ignored).
  [[nodiscard]] Ray ScreenPointToRay(const Vec3& screen) const;
  [[nodiscard]] Ray ViewportPointToRay(const Vec3& viewport) const;

  // The first active and enabled camera whose object carries `tag`, in scene order; or null.
  [[nodiscard]] static Camera* FindWithTag(std::string_view tag);
  // Active and enabled cameras, by depth (equal depths keep scene order).
  [[nodiscard]] static std::vector<Camera*> AllCameras();

 private:
  // A point in the camera's own space (x right, y up, z forward) from a viewport point.
  [[nodiscard]] Vec3 ViewportToView(const Vec3& viewport) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  int cullingMask_ = ~0;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  std::optional<Rect> pixelRect_;
};

}  // namespace engine
