/*
 * Maintains the list of registered windows and the context's reference to the live system, and
 * prepares new windows for display. Initialize fills the list from the windows it finds in the
 * scene; Add and Remove also drop emptied references, and Windows skips those still in the list.
 */
#include "game/ui/WindowSystem.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraSystem.h"

namespace vorn {

engine::Camera* FindUiCamera() {
  CameraSystem* cameras = Vorn::GetSystem<CameraSystem>();
  return cameras != nullptr ? cameras->UICamera() : nullptr;
}

std::vector<IWindow*> WindowSystem::Windows() const {
  std::vector<IWindow*> out;
  for (const auto& window : windows)
    if (IWindow* w = window.Get()) out.push_back(w);
  return out;
}

void WindowSystem::Initialize() {
  LiveRef() = this;
  // Clearing first keeps a repeated Initialize from listing a window twice.
  windows.clear();
  for (IWindow* window : engine::SceneManager::FindObjectsOfType<IWindow>())
    windows.emplace_back(window);
}

void WindowSystem::DeInitialize() {
  // Resets the slot only while it still refers to this system, so another one that has since taken
  // it stays live.
  if (LiveRef().Get() == this) LiveRef().Reset();
}

void WindowSystem::Add(IWindow& panel) {
  std::erase_if(windows, [](const engine::Ref<IWindow>& w) { return !w; });
  const bool listed = std::any_of(windows.begin(), windows.end(),
                                  [&](const engine::Ref<IWindow>& w) { return w.Get() == &panel; });
  if (!listed) windows.emplace_back(&panel);
}

void WindowSystem::Remove(IWindow& panel) {
  std::erase_if(windows, [&](const engine::Ref<IWindow>& w) { return !w || w.Get() == &panel; });
}

void WindowSystem::LogMissingTemplate() {
  engine::Log::Error(
      "Window prefab can not be found on popupPrefabs List. Please add prefab to list on "
      "WindowService!");
}

void WindowSystem::Place(IWindow& window) {
  // The reordering applies to every window with a rect; the camera setup below is only for those
  // that ask for ScreenSpaceCamera.
  if (engine::RectTransform* rect = window.GetRectTransform())
    rect->GetTransform().SetAsLastSibling();
  engine::Canvas* canvas = window.GetCanvas();
  if (canvas == nullptr || window.CameraRenderMode() != engine::RenderMode::ScreenSpaceCamera)
    return;
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(FindUiCamera());
  canvas->SetPlaneDistance(PLANE_DISTANCE);
}

}  // namespace vorn
