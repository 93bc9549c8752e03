/*
 * Repeats the shared tap loop on its own hand and ring, each finished pass starting the next.
 * Older tweens are killed before each pass, so a restart cannot leave two running.
 */
#include "game/tutorial/TapHandTutorial.h"

#include "engine/scene/Transform.h"
#include "game/tutorial/TapLoop.h"

namespace vorn {

void TapHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  // Hides the ring ahead of the first pass; Play zeroes it again on every pass.
  if (engine::RectTransform* ring = tapRectTransform.Get())
    ring->GetTransform().SetLocalScale({0, 0, 0});
}

void TapHandTutorial::PlayTutorialAnimation(bool isFirst) {
  KillTweens();
  const engine::Ref<TapHandTutorial> self(*this);
  TapLoop::Play({handImage.Get(), handRectTransform.Get(), tapImage.Get(), tapRectTransform.Get(),
                 duration, ease, Tag()},
                isFirst ? 0 : delayBetweenLoops, [self] {
                  if (TapHandTutorial* tutorial = self.Get())
                    tutorial->PlayTutorialAnimation(false);
                });
}

}  // namespace vorn
