/*
 * Turns a camera's pose and lens settings into matrices, and converts points between world,
 * viewport and screen space. Conversions meet in viewport space: screen points are first scaled by
 * the pixel rect, and world points are first brought into the camera's own space. Rays are built
 * from the same conversions, so they agree with what is projected. The static lookups read the
 * context's list of cameras and filter and sort it on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/context/ContextList.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneOrder.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The cameras the lookups see: enabled, on an active object, and not being destroyed.
bool Counts(const Camera& camera) noexcept {
  return camera.IsActiveAndEnabled() && !camera.IsBeingDestroyed();
}

}  // namespace

Camera::Camera() { ContextList<Camera>::Join(*this); }

Camera::~Camera() { ContextList<Camera>::Leave(*this); }

void Camera::SetFieldOfView(float degrees) noexcept {
  // Keeps the half angle within 0.5..89.5 degrees, where its tangent is finite and above zero; the
  // projections divide by it.
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetOrthographicSize(float size) noexcept {
  if (size > 0) orthographicSize_ = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) noexcept {
  // A bad pair leaves both planes as they were, so near and far always change together.
  if (nearPlane <= 0 || farPlane <= nearPlane) return;
  near_ = nearPlane;
  far_ = farPlane;
}

Rect Camera::PixelRect() const {
  if (pixelRect_) return *pixelRect_;
  return {0, 0, static_cast<float>(Device::ScreenWidth()),
          static_cast<float>(Device::ScreenHeight())};
}

void Camera::SetPixelRect(const Rect& rect) {
  if (rect.width > 0 && rect.height > 0) pixelRect_ = rect;
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.width / r.height;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const Vec3 eye = t.Position();
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    const float h = orthographicSize_;
    // The size fixes the height and the width follows the aspect: size 5 on a 1920x1080 rect gives
    // h = 5 and w of about 8.89.
    const float w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = GetTransform();
  // Undoing the position and then the rotation gives camera space, where z is the distance along
  // the forward axis.
  const Vec3 view = glm::inverse(t.Rotation()) * (world - t.Position());
  Vec2 half;  // half extent of the view at the point's distance
  if (orthographic_) {
    half = {orthographicSize_ * Aspect(), orthographicSize_};
  } else {
    // The visible half height grows with distance: at 60 degrees tanHalf is about 0.577, so 10
    // units away it is 5.77. Behind the camera view.z is negative, which mirrors x and y; the
    // negative z returned tells such points apart.
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    half = Vec2{tanHalf * Aspect(), tanHalf} * view.z;
  }
  // A point on the camera plane has no projection; it lands on the centre rather than NaN.
  const Vec2 ndc =
      (half.x != 0 && half.y != 0) ? Vec2{view.x / half.x, view.y / half.y} : Vec2{0, 0};
  // Maps -1..1 to 0..1, so the view's centre lands on 0.5.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

// The inverse of the projection in WorldToViewportPoint, with viewport.z as the distance. At 60
// degrees and aspect 1, the point (1, 0.5, 10) gives ndc (1, 0) and so about (5.77, 0, 10).
Vec3 Camera::ViewportToView(const Vec3& viewport) const {
  const Vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
  if (orthographic_)
    return {ndc.x * orthographicSize_ * Aspect(), ndc.y * orthographicSize_, viewport.z};
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  return {ndc.x * tanHalf * Aspect() * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * ViewportToView(viewport);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  const Rect r = PixelRect();
  // The rect's offset goes first: with a rect at x = 100 and 200 wide, pixel 150 becomes 0.25.
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  const Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  // The caller's z is replaced by the near distance, so the ray starts on the near plane.
  const Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  // Orthographic rays are all parallel to the forward axis; perspective rays fan out from the
  // camera's position through the near-plane point.
  if (orthographic_) return Ray(origin, GetTransform().Forward());
  return Ray(origin, origin - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::FindWithTag(std::string_view tag) {
  std::vector<Camera*> tagged;
  for (Camera* camera : ContextList<Camera>::All())
    if (Counts(*camera) && camera->GetGameObject().CompareTag(tag)) tagged.push_back(camera);
  // The list's own order is not relied on, so several matches must be sorted before the first is
  // taken.
  if (tagged.size() > 1) SortInSceneOrder(tagged.begin(), tagged.end());
  return tagged.empty() ? nullptr : tagged.front();
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  for (Camera* camera : ContextList<Camera>::All())
    if (Counts(*camera)) cameras.push_back(camera);
  SortWithTiesInSceneOrder(
      cameras, [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

}  // namespace engine
