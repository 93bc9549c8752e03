#pragma once

#include <string>

#include "game/tutorial/BaseHandTutorial.h"

namespace vorn {

// A still picture with a caption; it stays until the player touches the screen.
class InfoTutorial final : public BaseHandTutorial {
 public:
  // Authored.
  engine::Ref<engine::Image> image;

  // Shows the sprite, and of the image's children only the drawing named like it.
  void SetImage(std::string sprite);
  void SetText(std::string infoText);

 protected:
  void PlayTutorialAnimation(bool /*isFirst*/) override {}
};

}  // namespace vorn
