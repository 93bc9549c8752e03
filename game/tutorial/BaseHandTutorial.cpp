/*
 * Runs the life of a hand tutorial around the animation that PlayTutorialAnimation supplies. Once
 * the window has appeared, the canvas fades in and the first loop starts; a pointer press stops
 * the loop and makes the window disappear, which fades the canvas out and retires the object.
 * Tweens share the id from Tag(), so a change of phase can stop them together.
 */
#include "game/tutorial/BaseHandTutorial.h"

#include "engine/pool/PoolManager.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventManager.h"
#include "game/core/events/InputEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/TutorialEvents.h"

namespace vorn {

void BaseHandTutorial::Initialize() {
  SetDefaults();
  EventManager::Register<&BaseHandTutorial::OnLevelLoaded>(*this);
  EventManager::Register<&BaseHandTutorial::OnLevelUnloaded>(*this);
}

void BaseHandTutorial::OnDestroy() {
  BaseWindow::OnDestroy();
  EventManager::Unregister<&BaseHandTutorial::OnPointerDownEvent>(*this);
  EventManager::Unregister<&BaseHandTutorial::OnLevelLoaded>(*this);
  EventManager::Unregister<&BaseHandTutorial::OnLevelUnloaded>(*this);
}

void BaseHandTutorial::OnPreAppear() {
  EventManager::Register<&BaseHandTutorial::OnPointerDownEvent>(*this);
}

void BaseHandTutorial::OnAppearingComplete() {
  EventManager::Send(TutorialAppearingCompletedEvent::Create());
  FadeCanvas(1, [this] { PlayAnimation(true, false); });
}

void BaseHandTutorial::OnDisappearingComplete() {
  // Must come before the fade, which carries the same id and would be killed with the rest.
  KillTweens();
  FadeCanvas(0, [this] {
    SetDefaults();
    // A pooled instance goes back to its pool; one that was placed directly is only switched off.
    if (engine::PoolManager::IsSpawned(GetGameObject()))
      engine::PoolManager::Despawn(GetGameObject());
    else
      GetGameObject().SetActive(false);
  });
}

void BaseHandTutorial::OnPointerDownEvent(const PointerDownEvent& /*event*/) {
  if (!IsVisible()) return;
  // The waiting loop goes first, so it can't start new tweens after the old ones are killed.
  engine::StopRoutine(pendingLoop);
  KillTweens();
  Disappear(std::nullopt, std::nullopt, false);
  EventManager::Unregister<&BaseHandTutorial::OnPointerDownEvent>(*this);
}

void BaseHandTutorial::OnLevelLoaded(const LevelLoadedEvent& /*event*/) {
  EventManager::Register<&BaseHandTutorial::OnPointerDownEvent>(*this);
}

void BaseHandTutorial::OnLevelUnloaded(const LevelUnloadedEvent& /*event*/) {
  EventManager::Unregister<&BaseHandTutorial::OnPointerDownEvent>(*this);
}

void BaseHandTutorial::OnSpawn() {
  // A reused instance may still carry the alpha and tweens of its last run.
  KillTweens();
  SetDefaults();
}

void BaseHandTutorial::OnDespawn() {
  KillTweens();
  SetDefaults();
}

void BaseHandTutorial::SetDefaults() {
  if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
}

void BaseHandTutorial::KillTweens() {
  if (engine::RectTransform* hand = handRectTransform.Get()) {
    engine::Tweens::KillById(Tag());
    engine::Tweens::Kill(hand);
    engine::Tweens::Kill(&hand->GetTransform());
  }
  // Outside the hand check, so a running fade also stops when there is no hand.
  if (engine::CanvasGroup* group = GetCanvasGroup()) engine::Tweens::Kill(group);
}

void BaseHandTutorial::PlayAnimation(bool isFirst, bool delay) {
  // Keeps at most one loop waiting, however often this is called.
  engine::StopRoutine(pendingLoop);
  pendingLoop = engine::StartRoutine(*this, LoopAfter(delay ? delayBetweenLoops : 0, isFirst));
}

engine::Routine BaseHandTutorial::LoopAfter(float seconds, bool isFirst) {
  if (seconds > 0) co_await engine::WaitForSeconds(seconds);
  PlayTutorialAnimation(isFirst);
}

void BaseHandTutorial::FadeCanvas(float alpha, std::function<void()> then) {
  engine::CanvasGroup* group = GetCanvasGroup();
  // Without a group there is nothing to fade, but `then` must still run, or closing would never
  // finish.
  if (group == nullptr) {
    then();
    return;
  }
  const engine::Ref<BaseHandTutorial> self(*this);
  static_cast<void>(engine::UiTweens::Fade(*group, alpha, FADE_SECONDS)
                        .SetId(Tag())
                        .OnComplete([self, then = std::move(then)] {
                          // The tutorial may be destroyed during the fade, and `then` uses it.
                          if (self) then();
                        }));
}

}  // namespace vorn
