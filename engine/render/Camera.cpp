#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/context/Context.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Every camera of the context, in the order they were made.
struct Cameras {
  std::vector<Camera*> all;
};

Cameras& Registry() { return Context::Current().Get<Cameras>(); }

// The cameras the lookups see: enabled, on an active object, and not being destroyed.
bool Counts(const Camera& camera) noexcept {
  return camera.IsActiveAndEnabled() && !camera.IsBeingDestroyed();
}

// Where the camera comes in a walk of the loaded scenes (in load order, the persistent scene
// last), depth first: the scene's place, then the sibling index of each object down to its own.
std::vector<int> ScenePosition(const Camera& camera) {
  std::vector<int> position;
  for (const Transform* t = &camera.GetTransform(); t != nullptr; t = t->Parent())
    position.push_back(t->SiblingIndex());
  const Scene* scene = camera.GetGameObject().GetScene();
  int sceneIndex = SceneManager::SceneCount();  // not among the loaded ones: the persistent one
  for (int i = 0; i < SceneManager::SceneCount(); ++i)
    if (SceneManager::GetSceneAt(i) == scene) sceneIndex = i;
  position.push_back(sceneIndex);
  std::reverse(position.begin(), position.end());
  return position;
}

// Ties are rare, so scene positions are worked out only for them.
void SortInSceneOrder(std::vector<Camera*>::iterator first, std::vector<Camera*>::iterator last) {
  std::vector<std::pair<std::vector<int>, Camera*>> placed;
  for (auto it = first; it != last; ++it) placed.emplace_back(ScenePosition(**it), *it);
  std::sort(placed.begin(), placed.end());
  for (const auto& [position, camera] : placed) *first++ = camera;
}

}  // namespace

Camera::Camera() { Registry().all.push_back(this); }

Camera::~Camera() {
  // The registry may be gone already when the context itself is being torn down.
  const Context* context = Context::CurrentOrNull();
  Cameras* registry = context != nullptr ? context->Find<Cameras>() : nullptr;
  if (registry == nullptr) return;
  auto& all = registry->all;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Camera::SetFieldOfView(float degrees) noexcept {
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetOrthographicSize(float size) noexcept {
  if (size > 0) orthographicSize_ = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) noexcept {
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
    const float w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = GetTransform();
  const Vec3 view = glm::inverse(t.Rotation()) * (world - t.Position());
  Vec2 half;  // half extent of the view at the point's distance
  if (orthographic_) {
    half = {orthographicSize_ * Aspect(), orthographicSize_};
  } else {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    half = Vec2{tanHalf * Aspect(), tanHalf} * view.z;
  }
  // A point on the camera plane has no projection; it lands on the centre rather than NaN.
  const Vec2 ndc =
      (half.x != 0 && half.y != 0) ? Vec2{view.x / half.x, view.y / half.y} : Vec2{0, 0};
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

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
  const Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  if (orthographic_) return Ray(origin, GetTransform().Forward());
  return Ray(origin, origin - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::FindWithTag(std::string_view tag) {
  std::vector<Camera*> tagged;
  for (Camera* camera : Registry().all)
    if (Counts(*camera) && camera->GetGameObject().CompareTag(tag)) tagged.push_back(camera);
  if (tagged.size() > 1) SortInSceneOrder(tagged.begin(), tagged.end());
  return tagged.empty() ? nullptr : tagged.front();
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  for (Camera* camera : Registry().all)
    if (Counts(*camera)) cameras.push_back(camera);
  std::sort(cameras.begin(), cameras.end(),
            [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  for (auto first = cameras.begin(); first != cameras.end();) {
    const float depth = (*first)->Depth();
    const auto last = std::find_if(first, cameras.end(),
                                   [depth](const Camera* c) { return c->Depth() != depth; });
    if (last - first > 1) SortInSceneOrder(first, last);
    first = last;
  }
  return cameras;
}

}  // namespace engine
