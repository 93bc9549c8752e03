#include "game/tutorial/InfoTutorial.h"

namespace vorn {

void InfoTutorial::SetImage(std::string sprite) {
  if (engine::Image* picture = image.Get()) picture->SetSprite(std::move(sprite));
}

void InfoTutorial::SetText(std::string infoText) {
  if (engine::Text* caption = text.Get()) caption->SetText(std::move(infoText));
}

}  // namespace vorn
