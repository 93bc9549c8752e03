/*
 * Collects finger events as they arrive and applies them to the cursor once per update. The
 * listeners only set flags and store the pointer; OnUpdate turns the screen position into a place
 * in the parent's rect and passes the press state on. The rect's size is read in Initialize, so
 * until that has run every position comes out as zero.
 */
#include "game/tutorial/FingerCursorController.h"

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraSystem.h"

namespace vorn {

void FingerCursorController::OnCreate() {
  cursor = GetGameObject().GetComponentInChildren<BaseCursor>(true);
}

void FingerCursorController::Initialize() {
  BaseCursor* current = cursor.Get();
  if (current == nullptr) return;
  current->Initialize();
  const engine::GameObject* parent = current->GetGameObject().Parent();
  const engine::RectTransform* parentRect =
      parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
  // Without a parent rect the size stays as it was. It is read once here, so a later resize of the
  // parent is not followed until Initialize runs again.
  if (parentRect != nullptr) {
    const engine::Rect rect = parentRect->GetRect();
    size = {rect.width, rect.height};
  }
}

void FingerCursorController::DeInitialize() {
  if (BaseCursor* current = cursor.Get()) current->DeInitialize();
}

void FingerCursorController::SetActive(bool activate) {
  if (BaseCursor* current = cursor.Get()) current->SetActivation(activate);
}

void FingerCursorController::Editor_OpenOrCloseFingerCursor() {
  if (BaseCursor* current = cursor.Get())
    current->GetGameObject().SetActive(!current->GetGameObject().ActiveSelf());
}

void FingerCursorController::OnEnable() {
  if (hideOnEnable) {
    // Leaves before any listener is added, so a hidden controller gathers no input.
    GetGameObject().SetActive(false);
    return;
  }
  // Listeners, not a poll: a press and release within one frame still presses the cursor.
  downListener = engine::Touch::AddListener(engine::FingerEvent::Down, [this](engine::Finger& f) {
    if (f.Index() != 0) return;
    wentDown = true;
    pointer = f.ScreenPosition();
  });
  upListener = engine::Touch::AddListener(engine::FingerEvent::Up, [this](engine::Finger& f) {
    if (f.Index() != 0) return;
    wentUp = true;
    pointer = f.ScreenPosition();
  });
}

void FingerCursorController::OnDisable() {
  // The listeners capture this object, so they must not outlive its enabled time.
  engine::Touch::RemoveListener(downListener);
  engine::Touch::RemoveListener(upListener);
  downListener = upListener = 0;
}

void FingerCursorController::OnUpdate() {
  BaseCursor* current = cursor.Get();
  if (current == nullptr) return;
  // With no finger 0 to be found, the pointer keeps the last position a listener stored.
  if (const engine::Finger* finger = engine::Touch::FindFinger(0))
    pointer = finger->ScreenPosition();
  CameraSystem* cameras = Vorn::GetSystem<CameraSystem>();
  const engine::Camera* camera = cameras != nullptr ? cameras->UICamera() : nullptr;
  if (camera != nullptr) {
    const engine::Vec3 viewport = camera->ScreenToViewportPoint({pointer.x, pointer.y, 0});
    // The viewport point is used as a share of the parent's size: (0.5, 0.25) in a rect of 1000 by
    // 800 gives (500, 200).
    current->SetPosition({viewport.x * size.x, viewport.y * size.y, 0});
  }
  if (wentDown)
    current->SetState(true);
  else if (wentUp)
    current->SetState(false);
  // Cleared after use, so a pointer held down does not restart the press tween on every update.
  wentDown = wentUp = false;
}

}  // namespace vorn
