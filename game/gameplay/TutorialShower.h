#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace vorn {

// On the car the first hint points at (and any car a hint booster names): asks for the
// onboarding swipe along the car, towards its front or its back, when enabled and marks the
// onboarding done (which hides the hand) on the first frame the car has moved.
class TutorialShower final : public engine::Component {
 public:
  explicit TutorialShower(bool towardsFront = true) noexcept : forwards(towardsFront) {}

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  engine::Vec3 firstPos{0, 0, 0};
  bool forwards;
};

}  // namespace vorn
