/*
 * Turns pointer events into calls on one picked draggable. Pointer down casts a ray and stores the
 * pick with its ground point, pans send the offset from that point, and a started move, a tap or a
 * lift drops the pick. The pick is an interface pointer plus a handle to its component; pan and
 * tap test the handle before calling through the pointer.
 */
#include "game/gameplay/InputHandler.h"

#include "engine/input/Finger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"

namespace vorn {

void InputHandler::OnEnable() {
  EventManager::Register<&InputHandler::OnPointerDown>(*this);
  EventManager::Register<&InputHandler::OnPanExecuting>(*this);
  EventManager::Register<&InputHandler::OnPointerUp>(*this);
  EventManager::Register<&InputHandler::OnPointerTap>(*this);
}

void InputHandler::OnDisable() {
  EventManager::Unregister<&InputHandler::OnPointerDown>(*this);
  EventManager::Unregister<&InputHandler::OnPanExecuting>(*this);
  EventManager::Unregister<&InputHandler::OnPointerUp>(*this);
  EventManager::Unregister<&InputHandler::OnPointerTap>(*this);
  activeDraggableOwner.Reset();
  activeDraggable = nullptr;
}

engine::Camera* InputHandler::MainCamera() {
  // Looked up on first use, and again whenever the handle has become empty.
  if (!_mainCamera)
    if (CameraSystem* cameras = Vorn::GetSystem<CameraSystem>())
      _mainCamera = cameras->MainCamera();
  return _mainCamera.Get();
}

engine::Vec3 InputHandler::GetPoint(const engine::Ray& ray) const {
  float enter = 0;
  if (plane.Raycast(ray, enter) && enter > 0) return ray.origin + ray.direction * enter;
  return {0, 0, 0};
}

void InputHandler::OnPointerDown(const PointerDownEvent& event) {
  engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  const engine::Ray ray = event.GetFinger().GetRay(*camera);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, camera->FarClipPlane(),
                                DRAGGABLE_LAYER_MASK, hit) ||
      hit.rigidBody == nullptr)
    return;
  IDraggable* draggable = hit.rigidBody->GetComponent<IDraggable>();
  if (draggable == nullptr || !draggable->IsAvailable()) return;
  activeDraggable = draggable;
  // IDraggable is no Component, so only a dynamic cast across the object's bases reaches the part
  // a handle can watch.
  activeDraggableOwner = dynamic_cast<engine::Component*>(draggable);
  // The origin of the whole drag: from (1, 0, 2), a finger now at (4, 0, 2) gives Drag (3, 0, 0).
  firstPos = GetPoint(ray);
}

void InputHandler::OnPanExecuting(const PanExecutingEvent& event) {
  if (activeDraggable == nullptr) return;
  engine::Camera* camera = MainCamera();
  if (!activeDraggableOwner || camera == nullptr) {
    activeDraggable = nullptr;
    return;
  }
  const engine::Vec3 point = GetPoint(event.GetFinger().GetRay(*camera));
  if (activeDraggable->Drag(point - firstPos)) {
    activeDraggable = nullptr;
    activeDraggableOwner.Reset();
  }
}

void InputHandler::OnPointerTap(const PointerTapEvent& /*event*/) {
  // The pick is copied and cleared first, so the handler holds nothing while Tap runs.
  IDraggable* tapped = activeDraggableOwner ? activeDraggable : nullptr;
  activeDraggable = nullptr;
  activeDraggableOwner.Reset();
  if (tapped != nullptr) tapped->Tap();
}

void InputHandler::OnPointerUp(const PointerUpEvent& /*event*/) {
  activeDraggable = nullptr;
  activeDraggableOwner.Reset();
}

}  // namespace vorn
