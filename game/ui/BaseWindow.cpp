/*
 * Runs the appear and disappear routines that derived windows fill in through hooks.
 * Initialisation happens once, from creation or from the first Appear or Disappear, whichever
 * comes first. The two flags isAppearing and isDisappearing refuse repeated requests and are what
 * an outer window polls while it waits for its nested ones. An appearance and a disappearance may
 * overlap, and several steps below exist for that case. The delay and duration are only passed on
 * to nested windows here.
 */
#include "game/ui/BaseWindow.h"

#include <algorithm>

#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Vorn.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

void BaseWindow::SetActive(bool isActive) { GetGameObject().SetActive(isActive); }

void BaseWindow::SetInteractible(bool isInteractable) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(isInteractable);
}

void BaseWindow::SetBlocksRaycasts(bool blocksRaycasts) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(blocksRaycasts);
}

void BaseWindow::SetActiveBlocker(bool activate) {
  if (engine::GameObject* blocker = blockerObject.Get()) blocker->SetActive(activate);
}

void BaseWindow::ForceInitialize() {
  if (isInitialized) return;
  // Set before the work, because the Disappear below calls ForceInitialize again and must find it
  // done.
  isInitialized = true;
  canvasGroup = GetComponent<engine::CanvasGroup>();
  canvas = GetComponent<engine::Canvas>();
  rectTransform = GetComponent<engine::RectTransform>();
  windows.clear();
  std::vector<IWindow*> found;
  GetGameObject().GetComponentsInChildren(found, true);
  for (IWindow* window : found)
    if (window != static_cast<IWindow*>(this)) windows.emplace_back(window);
  Initialize();
  if (!isActiveAtStart) Disappear(std::nullopt, std::nullopt, true);
}

void BaseWindow::Appear(std::optional<float> delay, std::optional<float> duration) {
  ForceInitialize();
  if (isAppearing) return;
  // Activated before the routine starts, since deactivation ends a window's routines.
  GetGameObject().SetActive(true);
  static_cast<void>(engine::StartRoutine(*this, AppearRoutine(delay, duration)));
}

void BaseWindow::Disappear(std::optional<float> delay, std::optional<float> duration,
                           bool disActivate) {
  if (isDisappearing) return;
  ForceInitialize();
  static_cast<void>(engine::StartRoutine(*this, DisappearRoutine(delay, duration, disActivate)));
}

engine::Routine BaseWindow::AppearProgress() { co_await engine::NextFrame(); }

engine::Routine BaseWindow::DisappearProgress() { co_await engine::NextFrame(); }

engine::Routine BaseWindow::AppearRoutine(std::optional<float> delay,
                                          std::optional<float> duration) {
  isAppearing = true;
  OnPreAppear();
  SetBlocksRaycasts(true);
  for (const auto& nested : windows)
    if (IWindow* window = nested.Get()) window->Appear(delay, duration);
  // Nested windows get a frame to start before this window's own animation.
  co_await engine::NextFrame();
  const engine::RoutineHandle progress = engine::StartRoutine(*this, AppearProgress());
  co_await engine::WaitForRoutine(progress);
  const auto nestedAppearing = [this] { return AnyNestedAppearing(); };
  co_await engine::WaitWhile(nestedAppearing);
  // Repeated because a disappearance overlapping the waits may have switched raycasts off.
  SetBlocksRaycasts(true);
  isVisible = true;
  // Cleared before the hook, which may hand the object back to a pool; nothing here touches the
  // window after it.
  isAppearing = false;
  OnAppearingComplete();
}

engine::Routine BaseWindow::DisappearRoutine(std::optional<float> delay,
                                             std::optional<float> duration, bool disActivate) {
  isDisappearing = true;
  OnPreDisappear();
  for (const auto& nested : windows)
    if (IWindow* window = nested.Get()) window->Disappear(delay, duration, false);
  SetBlocksRaycasts(false);
  co_await engine::NextFrame();
  const engine::RoutineHandle progress = engine::StartRoutine(*this, DisappearProgress());
  co_await engine::WaitForRoutine(progress);
  const auto nestedDisappearing = [this] { return AnyNestedDisappearing(); };
  co_await engine::WaitWhile(nestedDisappearing);
  isDisappearing = false;
  isVisible = false;
  OnDisappearingComplete();
  SetBlocksRaycasts(false);
  // An appearance asked for meanwhile goes on: deactivating now would end it half-way and
  // leave the window neither shown nor showable.
  if (disActivate && !isAppearing) GetGameObject().SetActive(false);
}

bool BaseWindow::AnyNestedAppearing() const {
  // A nested window that has been destroyed counts as finished, so it cannot hold up the outer
  // one.
  return std::any_of(windows.begin(), windows.end(),
                     [](const engine::Ref<IWindow>& w) { return w && w->IsAppearing(); });
}

bool BaseWindow::AnyNestedDisappearing() const {
  return std::any_of(windows.begin(), windows.end(),
                     [](const engine::Ref<IWindow>& w) { return w && w->IsDisappearing(); });
}

void BaseWindow::OnStart() {
  // Without a window system the window still works, just unregistered.
  if (WindowSystem* system = Vorn::GetSystem<WindowSystem>()) system->Add(*this);
}

// Deactivation ends the window's routines; a flag left set would refuse every later
// appearance (or disappearance) of this window.
void BaseWindow::OnDisable() {
  isAppearing = false;
  isDisappearing = false;
}

void BaseWindow::OnDestroy() {
  if (WindowSystem* system = WindowSystem::Live()) system->Remove(*this);
}

}  // namespace vorn
