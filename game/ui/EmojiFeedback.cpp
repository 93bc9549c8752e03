/*
 * Chooses the picture for the current emoji type just before the base animation grows it; missing
 * sprite data gives an empty sprite name.
 */
#include "game/ui/EmojiFeedback.h"

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace vorn {

void EmojiFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  engine::Log::Info(NameOf(emojiType));
  if (engine::Image* picture = image.Get())
    picture->SetSprite(emojiSpriteData != nullptr ? emojiSpriteData->GetSprite(emojiType)
                                                  : std::string());
}

}  // namespace vorn
