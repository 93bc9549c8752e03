/*
 * Builds the whole showing as one tween sequence and hands the object back to its pool when that
 * sequence ends. OnPreAppear places the window and records its anchored position, AppearProgress
 * then builds and awaits the sequence from those values, and OnAppearingComplete despawns. Setters
 * therefore have to run before Appear. Spawn and despawn both stop the tweens and reset alpha and
 * scale, so a reused object starts hidden at scale 0.
 */
#include "game/ui/BaseFeedback.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace vorn {
namespace {

engine::Quat AboutScreenAxis(float degrees) { return engine::QuatFromEuler({0, 0, degrees}); }

}  // namespace

float BaseFeedback::SwingSeconds() const {
  // With the defaults 0.25 s / 5 swings = 0.05 s each; a repeat of 1, 0 or less gives the whole
  // duration and avoids dividing by zero.
  return duration / static_cast<float>(rotationRepeat >= 2 ? rotationRepeat : 1);
}

// The animation is one sequence tagged with the content; its transform's own tweens go too.
void BaseFeedback::StopContentTweens() {
  if (engine::RectTransform* rect = content.Get()) {
    engine::Tweens::Kill(rect);
    engine::Tweens::Kill(&rect->GetTransform());
  }
}

void BaseFeedback::SetDefaults() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
  if (engine::RectTransform* rect = content.Get())
    rect->GetTransform().SetLocalScale(engine::Vec3(0));
}

void BaseFeedback::OnSpawn() {
  // Tweens stop before the reset, since a live one would overwrite the default scale and alpha.
  StopContentTweens();
  SetDefaults();
}

void BaseFeedback::OnDespawn() {
  StopContentTweens();
  SetDefaults();
}

void BaseFeedback::OnPreAppear() {
  StopContentTweens();
  // The flip is stored, so RotationAngle() may afterwards return the negated value.
  if (engine::Random::Value() < 0.5f) rotationAngle = -rotationAngle;
  GetTransform().SetPosition(appearPosition);
  if (engine::RectTransform* rect = GetRectTransform()) {
    engine::Vec3 anchored = rect->AnchoredPosition3D();
    anchored.z = 0;
    rect->SetAnchoredPosition3D(anchored);
    // Read after the move, because the fading drift ends at this position plus disappearAncOffset.
    appearAncPosition = rect->AnchoredPosition();
  }
}

engine::Routine BaseFeedback::AppearProgress() {
  engine::RectTransform* rect = content.Get();
  // Without content there is nothing to animate, and the window completes and returns to its pool
  // straight away.
  if (rect == nullptr) co_return;
  engine::Transform& wobbling = rect->GetTransform();
  const float step = SwingSeconds();
  // The first half swing goes from rest to one side; full swings between the sides follow. By
  // default that is 0.1 + 0.025 = 0.125 s.
  const float swingsStart = SWING_DELAY + step / 2;
  const float swingsSeconds = step * static_cast<float>(std::max(rotationRepeat, 1));
  engine::Sequence sequence =
      engine::Tweens::CreateSequence()
          .Append(
              engine::Tweens::Scale(wobbling, scale, GROW_SECONDS).SetEase(engine::Ease::OutBack))
          .Insert(SWING_DELAY,
                  engine::Tweens::RotateLocal(wobbling, AboutScreenAxis(rotationAngle), step / 2)
                      .SetEase(engine::Ease::InOutSine))
          .Insert(swingsStart,
                  engine::Tweens::RotateLocal(wobbling, AboutScreenAxis(-rotationAngle), step)
                      .SetLoops(rotationRepeat, engine::LoopType::Yoyo)
                      .SetEase(engine::Ease::InOutSine));
  if (hasFadeOffDisappear) {
    // The drift outlasts the swings: by default 0.05 * 5 + 0.5 = 0.75 s, so it ends at 0.875 s.
    const float driftSeconds = step * static_cast<float>(rotationRepeat) + DRIFT_EXTRA_SECONDS;
    if (engine::RectTransform* self = GetRectTransform())
      sequence.Insert(swingsStart, engine::UiTweens::AnchorPos(
                                       *self, appearAncPosition + disappearAncOffset, driftSeconds)
                                       .SetEase(engine::Ease::OutSine));
    if (engine::CanvasGroup* group = GetCanvasGroup())
      sequence.Insert(swingsStart, engine::UiTweens::Fade(*group, 0, driftSeconds));
  } else {
    // By default the swings end at 0.375 s, the content is upright at 0.4 s and gone at 0.65 s.
    const float backAt = swingsStart + swingsSeconds;
    sequence
        .Insert(backAt, engine::Tweens::RotateLocal(wobbling, AboutScreenAxis(0), step / 2)
                            .SetEase(engine::Ease::InOutSine))
        .Insert(backAt + step / 2,
                engine::Tweens::Scale(wobbling, 0, SHRINK_SECONDS).SetEase(engine::Ease::InBack));
  }
  // This tag is what lets StopContentTweens find the sequence.
  sequence.SetTarget(rect);
  co_await engine::WaitForTween(sequence);
}

void BaseFeedback::OnAppearingComplete() {
  BaseWindow::OnAppearingComplete();
  engine::PoolManager::Despawn(GetGameObject());
}

}  // namespace vorn
