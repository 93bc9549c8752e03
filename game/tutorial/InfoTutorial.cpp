#include "game/tutorial/InfoTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace vorn {

void InfoTutorial::SetImage(std::string sprite) {
  engine::Image* picture = image.Get();
  if (!picture) return;
  // A drawing under the image named like the sprite is the picture itself; the image is its card.
  for (const auto& child : picture->GetGameObject().Children())
    child->SetActive(child->Name() == sprite);
  picture->SetSprite(std::move(sprite));
}

void InfoTutorial::SetText(std::string infoText) {
  if (engine::Text* caption = text.Get()) caption->SetText(std::move(infoText));
}

}  // namespace vorn
