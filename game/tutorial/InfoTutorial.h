#pragma once

#include <string>

#include "game/tutorial/BaseHandTutorial.h"

namespace vorn {

// A still picture with a caption; it stays until the player touches the screen.
class InfoTutorial final : public BaseHandTutorial {
 public:
  // Authored.
  engine::Ref<engine::Image> image;

  void SetImage(std::string sprite);
  void SetText(std::string infoText);

 protected:
  void PlayTutorialAnimation(bool /*isFirst*/) override {}
};

}  // namespace vorn
