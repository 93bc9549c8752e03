#pragma once

#include "engine/pool/IPoolable.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/IHandTutorial.h"
#include "game/ui/BaseWindow.h"

namespace vorn {

class PointerDownEvent;
class LevelLoadedEvent;
class LevelUnloadedEvent;

// A hint overlay: fades in, loops its animation until the player touches the screen, fades out
// and goes back to its pool. Every tween it starts is tagged with its hand rect, so that one
// kill stops them all. A pointer down while it is still appearing is ignored; it keeps
// listening. Between a level's unload and the next load it does not listen.
class BaseHandTutorial : public BaseWindow, public IHandTutorial, public engine::IPoolable {
 public:
  static constexpr float FADE_SECONDS = 0.15f;

  // Authored.
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::RectTransform> handRectTransform;
  engine::Ref<engine::RectTransform> textRectTransform;
  engine::Ref<engine::Text> text;
  float duration = 1;  // one movement leg
  float delayBetweenLoops = 0.5f;
  engine::Ease ease = engine::Ease::InOutSine;

  [[nodiscard]] float Duration() const noexcept { return duration; }
  [[nodiscard]] float DelayBetweenLoops() const noexcept { return delayBetweenLoops; }
  [[nodiscard]] engine::Ease Ease() const noexcept { return ease; }

  void OnSpawn() override;
  void OnDespawn() override;

  // (Re)starts the loop, after delayBetweenLoops when `delay` is set.
  void PlayAnimation(bool isFirst, bool delay);

  void OnPointerDownEvent(const PointerDownEvent& event);
  void OnLevelLoaded(const LevelLoadedEvent& event);
  void OnLevelUnloaded(const LevelUnloadedEvent& event);

 protected:
  void Initialize() override;
  void OnDestroy() override;
  void OnPreAppear() override;
  void OnAppearingComplete() override;
  void OnDisappearingComplete() override;

  virtual void SetDefaults();
  virtual void PlayTutorialAnimation(bool isFirst) = 0;

  // The tag of every tween of this tutorial.
  [[nodiscard]] engine::TweenId Tag() const noexcept { return handRectTransform.Get(); }
  // Stops, without completing them, the tweens tagged with the hand rect or targeting it.
  void KillTweens();

 private:
  engine::Routine LoopAfter(float seconds, bool isFirst);
  void FadeCanvas(float alpha, std::function<void()> then);

  engine::RoutineHandle pendingLoop;
};

}  // namespace vorn
