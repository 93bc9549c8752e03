/*
 * Builds one pass, right and then left, as a sequence whose completion starts the next pass with
 * isFirst false. The first pass also centres the hand and fades it in; later ones begin where the
 * last ended, at leftTo, and leave the alpha alone.
 */
#include "game/tutorial/SwipeHandTutorial.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace vorn {

void SwipeHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (engine::RectTransform* hand = handRectTransform.Get()) hand->SetAnchoredPosition({0, 0});
}

void SwipeHandTutorial::PlayTutorialAnimation(bool isFirst) {
  engine::RectTransform* hand = handRectTransform.Get();
  if (hand == nullptr) return;
  KillTweens();
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  float firstLeg = duration;
  if (isFirst) {
    hand->SetAnchoredPosition({0, 0});
    if (engine::Image* image = handImage.Get())
      sequence.Append(engine::UiTweens::Fade(*image, 1, FADE_SECONDS).SetId(Tag()));
    // The centre is about halfway, so half the time keeps the speed similar. With a duration of 1
    // the first pass lasts 0.5 + 1 = 1.5 s, later ones 2 s.
    firstLeg = 0.5f * duration;
  }
  // Joined, not appended, so the hand already moves while it fades in.
  sequence.Join(engine::UiTweens::AnchorPos(*hand, rightTo, firstLeg).SetEase(ease).SetId(Tag()));
  sequence.Append(engine::UiTweens::AnchorPos(*hand, leftTo, duration).SetEase(ease).SetId(Tag()));
  const engine::Ref<SwipeHandTutorial> self(*this);
  static_cast<void>(sequence
                        .OnComplete([self] {
                          if (SwipeHandTutorial* tutorial = self.Get())
                            tutorial->PlayTutorialAnimation(false);
                        })
                        .SetId(Tag()));
}

}  // namespace vorn
