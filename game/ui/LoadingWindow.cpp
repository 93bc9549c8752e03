/*
 * Fades the loading cover in and out and lets a load wait for either fade. LoadingCover starts the
 * window's Appear or Disappear and then polls IsVisible, while the window's progress routines run
 * the alpha tween. The steps before each fade pin the alpha to the opposite end, so a fade covers
 * the full range even if the previous one was cut short.
 */
#include "game/ui/LoadingWindow.h"

#include <algorithm>

#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ILoadingApperable.h"

namespace vorn {

namespace {

// The group's alpha, linearly from where it is to `to`; ends with the group.
engine::Routine FadeAlpha(engine::CanvasGroup* group, float to) {
  if (group == nullptr) co_return;
  // The tween's callbacks hold a Ref because the group may be destroyed during the fade: the
  // getter then reads 0 and the setter does nothing.
  const engine::Ref<engine::CanvasGroup> target(group);
  const engine::Tween tween =
      engine::Tweens::To([target] { return target ? target->Alpha() : 0.0f; },
                         [target](float alpha) {
                           if (target) target->SetAlpha(alpha);
                         },
                         to, LoadingWindow::FADE_SECONDS)
          .SetEase(engine::Ease::Linear)
          .SetTarget(group);
  co_await engine::WaitForTween(tween);
}

}  // namespace

void LoadingWindow::Initialize() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
}

void LoadingWindow::OnPreAppear() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
}

engine::Routine LoadingWindow::AppearProgress() { co_await FadeAlpha(GetCanvasGroup(), 1); }

void LoadingWindow::OnPreDisappear() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
}

// Blocks touches while it fades, so the screen below stays untouchable until it is gone.
engine::Routine LoadingWindow::DisappearProgress() {
  SetBlocksRaycasts(true);
  co_await FadeAlpha(GetCanvasGroup(), 0);
}

engine::Routine LoadingCover::Appear(engine::Ref<LoadingWindow> loadingWindow,
                                     LoadingType loadingType) {
  // InAndOut and InOnly go on; None and OutOnly return here and leave the window untouched.
  if (!loadingWindow ||
      (loadingType != LoadingType::InAndOut && loadingType != LoadingType::InOnly))
    co_return;
  loadingWindow->Appear();
  // The reference is tested first on every poll, so a window destroyed meanwhile ends the wait and
  // is not dereferenced.
  const auto shown = [loadingWindow] { return !loadingWindow || loadingWindow->IsVisible(); };
  co_await engine::WaitUntil(shown);
}

engine::Routine LoadingCover::Disappear(engine::Ref<LoadingWindow> loadingWindow,
                                        LoadingType loadingType) {
  if (!loadingWindow ||
      (loadingType != LoadingType::InAndOut && loadingType != LoadingType::OutOnly))
    co_return;
  loadingWindow->Disappear(std::nullopt, std::nullopt, false);
  const auto hidden = [loadingWindow] { return !loadingWindow || !loadingWindow->IsVisible(); };
  co_await engine::WaitUntil(hidden);
}

}  // namespace vorn
