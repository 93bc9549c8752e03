/*
 * Builds a single tap pass as one sequence and leaves repeating to the caller, through onComplete.
 * A null part just drops its own steps. The ring's two fades are started by callbacks and carry no
 * tag, so killing the tag does not stop one that is already running.
 */
#include "game/tutorial/TapLoop.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace vorn {
namespace {

constexpr float HAND_FADE_IN = 0.15f;
constexpr float PRESSED_SCALE = 0.8f;
// The ring's spread must outlast its 0.15 s fade-in, or the fade-out starts on top of it: 0.8 ×
// duration > 0.15 needs a duration above about 0.19.
constexpr float RING_SHARE = 0.8f;
constexpr float RING_FADE_IN = 0.15f;
constexpr float FADE_OUT = 0.25f;

// A fade of its own, outside the loop's sequence.
std::function<void()> FadeLater(engine::Image* image, float alpha, float seconds) {
  // Held by reference because the callback runs later, when the image may be gone.
  const engine::Ref<engine::Image> target(image);
  return [target, alpha, seconds] {
    if (engine::Image* ring = target.Get())
      static_cast<void>(engine::UiTweens::Fade(*ring, alpha, seconds));
  };
}

}  // namespace

void TapLoop::Play(const Parts& parts, float pause, std::function<void()> onComplete) {
  if (parts.tapRect != nullptr) parts.tapRect->GetTransform().SetLocalScale({0, 0, 0});
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  if (pause > 0) sequence.AppendInterval(pause);
  if (parts.handImage != nullptr)
    sequence.Append(engine::UiTweens::Fade(*parts.handImage, 1, HAND_FADE_IN).SetId(parts.tag));
  if (parts.handRect != nullptr) {
    engine::Transform& hand = parts.handRect->GetTransform();
    sequence.Append(engine::Tweens::Scale(hand, PRESSED_SCALE, parts.duration)
                        .SetEase(parts.ease)
                        .SetId(parts.tag)
                        .OnComplete(FadeLater(parts.tapImage, 1, RING_FADE_IN)));
    sequence.Append(
        engine::Tweens::Scale(hand, 1, parts.duration).SetEase(parts.ease).SetId(parts.tag));
  }
  // Must directly follow the release, since Join starts it together with the step appended last.
  // With a pause of 0.5 and a duration of 1, the press runs from 0.65 to 1.65 s, the ring spreads
  // until 2.45, the release ends at 2.65 and the hand is gone at 2.9.
  if (parts.tapRect != nullptr)
    sequence.Join(
        engine::Tweens::Scale(parts.tapRect->GetTransform(), 1, RING_SHARE * parts.duration)
            .SetEase(parts.ease)
            .SetId(parts.tag)
            .OnComplete(FadeLater(parts.tapImage, 0, FADE_OUT)));
  if (parts.handImage != nullptr)
    sequence.Append(engine::UiTweens::Fade(*parts.handImage, 0, FADE_OUT).SetId(parts.tag));
  static_cast<void>(sequence.OnComplete(std::move(onComplete)).SetId(parts.tag));
}

}  // namespace vorn
