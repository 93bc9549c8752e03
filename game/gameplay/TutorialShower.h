#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace vorn {

// On the car the first hint points at: asks for the onboarding swipe along the car when enabled
// and marks the onboarding done on the first frame the car has moved.
class TutorialShower final : public engine::Component {
 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Vec3 firstPos{0, 0, 0};
};

}  // namespace vorn
