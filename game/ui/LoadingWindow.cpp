#include "game/ui/LoadingWindow.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ILoadingApperable.h"

namespace vorn {

engine::Routine FadeAlpha(engine::Ref<engine::CanvasGroup> group, float to, float seconds) {
  if (!group) co_return;
  const float from = group->Alpha();
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    if (!group) co_return;
    elapsed += engine::Time::DeltaTime();
    group->SetAlpha(from + (to - from) * std::min(1.0f, elapsed / seconds));
  }
}

void LoadingWindow::Initialize() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
}

void LoadingWindow::OnPreAppear() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
}

engine::Routine LoadingWindow::AppearProgress() {
  const engine::Ref<engine::CanvasGroup> group = GetCanvasGroup();
  co_await FadeAlpha(group, 1, FADE_SECONDS);
}

void LoadingWindow::OnPreDisappear() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
}

// Blocks touches while it fades, so the screen below stays untouchable until it is gone.
engine::Routine LoadingWindow::DisappearProgress() {
  SetBlocksRaycasts(true);
  const engine::Ref<engine::CanvasGroup> group = GetCanvasGroup();
  co_await FadeAlpha(group, 0, FADE_SECONDS);
}

engine::Routine LoadingCover::Appear(engine::Ref<LoadingWindow> loadingWindow,
                                     LoadingType loadingType) {
  if (!loadingWindow ||
      (loadingType != LoadingType::InAndOut && loadingType != LoadingType::InOnly))
    co_return;
  loadingWindow->Appear();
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
