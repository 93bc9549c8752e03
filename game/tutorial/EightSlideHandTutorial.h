#pragma once

#include "game/tutorial/BaseHandTutorial.h"

namespace vorn {

// A hand that traces a figure eight around the rect's centre, one figure per duration, looping
// by itself until the tutorial goes.
class EightSlideHandTutorial final : public BaseHandTutorial {
 public:
  // Authored: half the figure's width and height.
  engine::Vec2 eightSize{180, 110};

 protected:
  void SetDefaults() override;
  void PlayTutorialAnimation(bool isFirst) override;
};

}  // namespace vorn
