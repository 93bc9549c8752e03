#pragma once

#include "game/tutorial/BaseHandTutorial.h"

namespace vorn {

// A hand that shuttles left and right: from the centre to rightTo in half a leg, then between
// leftTo and rightTo, a leg each way, with no pause and no fade-out.
class SwipeHandTutorial final : public BaseHandTutorial {
 public:
  // Authored: anchored positions of the two ends.
  engine::Vec2 rightTo{200, 0};
  engine::Vec2 leftTo{-160, 0};

 protected:
  void SetDefaults() override;
  void PlayTutorialAnimation(bool isFirst) override;
};

}  // namespace vorn
