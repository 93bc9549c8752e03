/*
 * Looks up the two tagged cameras on demand and keeps weak hold of them for the mapping and shake
 * methods. Points pass from the main camera's world through screen space into the UI camera's
 * world. A shake remembers the camera's pose at its start and restores it on completion.
 */
#include "game/core/CameraSystem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace vorn {

engine::Camera* CameraSystem::Kept(engine::Ref<engine::Camera>& kept, const char* tag) {
  if (!kept) kept = engine::Camera::FindWithTag(tag);
  return kept.Get();
}

engine::Camera* CameraSystem::UICamera() { return Kept(uiCamera, UI_CAMERA_TAG); }

engine::Camera* CameraSystem::MainCamera() { return Kept(mainCamera, MAIN_CAMERA_TAG); }

engine::Vec3 CameraSystem::FromMainWorldPointToUIWorldPoint(const engine::Vec3& position) {
  engine::Camera* main = MainCamera();
  engine::Camera* ui = UICamera();
  if (main == nullptr || ui == nullptr) {
    engine::Log::Warning("No camera tagged '{}' or '{}': the point stays where it is.",
                         MAIN_CAMERA_TAG, UI_CAMERA_TAG);
    return position;
  }
  return ui->ScreenToWorldPoint(main->WorldToScreenPoint(position));
}

void CameraSystem::Shake(engine::Camera* camera, float duration, float strength, int vibrato,
                         int randomness, bool fadeOut) {
  if (camera == nullptr) camera = MainCamera();
  if (camera == nullptr) return;
  engine::Transform& transform = camera->GetTransform();
  // Completing the old shake runs its restore step, so the pose read below is the resting one.
  // Read earlier, it could be a shaken pose, which the new shake would then restore.
  engine::Tweens::Kill(&transform, true);
  engine::Tweens::Kill(camera, true);
  const engine::Vec3 position = transform.Position();
  const engine::Quat rotation = transform.Rotation();
  engine::Tweens::ShakePosition(transform, duration, strength, vibrato,
                                static_cast<float>(randomness), fadeOut)
      .OnComplete([target = engine::Ref<engine::Transform>(transform), position, rotation] {
        // The camera may be destroyed before the shake ends, so the reference is checked first.
        if (engine::Transform* t = target.Get()) t->SetPositionAndRotation(position, rotation);
      });
}

}  // namespace vorn
