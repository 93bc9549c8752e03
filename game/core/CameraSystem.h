#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// Finds the main 3D camera and the UI camera by tag (looked up again once the kept one is gone)
// and maps points of the board onto the UI.
class CameraSystem final : public BaseSystem<CameraSystem> {
 public:
  static constexpr const char* UI_CAMERA_TAG = "UICamera";
  static constexpr const char* MAIN_CAMERA_TAG = "MAINCamera";

  // Null when no active camera carries the tag.
  [[nodiscard]] engine::Camera* UICamera();
  [[nodiscard]] engine::Camera* MainCamera();

  // The UI-world point at the same screen position, as far in front of the UI camera as
  // `position` is in front of the main camera. Without both cameras the point comes back as it
  // is, with a warning.
  [[nodiscard]] engine::Vec3 FromMainWorldPointToUIWorldPoint(const engine::Vec3& position);

  // Shakes `camera` (the main camera when null) and puts it back where it was when the shake
  // ends. A shake already running on it is completed first, so its pose is restored before.
  void Shake(engine::Camera* camera = nullptr, float duration = 1, float strength = 0.25f,
             int vibrato = 25, int randomness = 90, bool fadeOut = true);

 private:
  static engine::Camera* Kept(engine::Ref<engine::Camera>& kept, const char* tag);

  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace vorn
