#pragma once

#include "game/tutorial/BaseHandTutorial.h"

namespace vorn {

// A hand that presses and releases while a ring spreads under it. The first loop lasts 2.4 s
// with the defaults, every later one 2.9 s (it begins with the pause between loops).
class TapHandTutorial final : public BaseHandTutorial {
 public:
  // Authored.
  engine::Ref<engine::RectTransform> tapRectTransform;
  engine::Ref<engine::Image> tapImage;

 protected:
  void SetDefaults() override;
  void PlayTutorialAnimation(bool isFirst) override;
};

}  // namespace vorn
