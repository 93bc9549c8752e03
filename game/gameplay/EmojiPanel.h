#pragma once

#include "engine/scene/Component.h"

namespace vorn {

class CameraSystem;

// The bubble over a car after a bump: grows for 0.3 s facing the camera, stays 0.6 s, shrinks for
// 0.3 s and goes inactive. A bump while it shows starts it again from nothing.
class EmojiPanel final : public engine::Component {
 public:
  static constexpr float GROW_SECONDS = 0.3f;
  static constexpr float SHOW_SECONDS = 0.6f;
  static constexpr float SHRINK_SECONDS = 0.3f;

  void EnableEmojiPanel();

 protected:
  void OnEnable() override;

 private:
  CameraSystem* _cameraSystem = nullptr;
};

}  // namespace vorn
