/*
 * Switches the canvas on its own object to camera-space rendering when created; without a canvas
 * nothing happens, and without a camera system only the camera assignment is skipped while mode
 * and distance still apply.
 */
#include "game/ui/NonMainSceneCanvas.h"

#include "game/core/CameraSystem.h"
#include "game/core/Vorn.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

engine::Canvas* NonMainSceneCanvas::Canvas() {
  if (!_canvas) _canvas = GetComponent<engine::Canvas>();
  return _canvas.Get();
}

void NonMainSceneCanvas::OnCreate() {
  engine::Canvas* canvas = Canvas();
  if (canvas == nullptr) return;
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  if (CameraSystem* cameras = Vorn::GetSystem<CameraSystem>())
    canvas->SetWorldCamera(cameras->UICamera());
  canvas->SetPlaneDistance(WindowSystem::PLANE_DISTANCE);
}

}  // namespace vorn
