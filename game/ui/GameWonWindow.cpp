/*
 * Stages the win screen: OnPreAppear puts the animated parts into their hidden start state,
 * AppearProgress then reveals them in timed steps, and the button handler requests a level at most
 * once per appearance. The tweens are started without being awaited, so they run alongside the
 * waits that follow them.
 */
#include "game/ui/GameWonWindow.h"

#include "engine/routine/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameStateEvents.h"
#include "game/ui/LevelRequests.h"

namespace vorn {

void GameWonWindow::OnPreAppear() {
  canPress = true;
  for (const auto& particle : particles)
    if (engine::GameObject* object = particle.Get()) object->SetActive(false);
  if (engine::Image* background = backgroundImage.Get()) background->SetAlpha(0);
  if (engine::Transform* banner = youWin.Get()) banner->SetLocalScale(engine::Vec3(0));
  if (engine::Transform* button = nextButton.Get()) button->SetLocalScale(engine::Vec3(0));
}

engine::Routine GameWonWindow::AppearProgress() {
  co_await engine::WaitForSeconds(CELEBRATION_DELAY);
  for (const auto& particle : particles)
    if (engine::GameObject* object = particle.Get()) object->SetActive(true);
  co_await engine::WaitForSeconds(BANNER_DELAY);
  if (engine::Image* background = backgroundImage.Get())
    static_cast<void>(
        engine::UiTweens::Fade(*background, BACKGROUND_ALPHA, BACKGROUND_FADE_SECONDS));
  if (engine::Transform* banner = youWin.Get())
    static_cast<void>(
        engine::Tweens::Scale(*banner, 1, youWinDuration).SetEase(engine::Ease::OutBack));
  // With the authored defaults the banner starts 2 s in and this wait ends at 2.3 s, while the
  // 0.45 s banner tween is still running.
  co_await engine::WaitForSeconds(nextButtonDelay);
  EventManager::Send(GameWonEventOnCanvas::Create());
  co_await engine::NextFrame();
  if (engine::Transform* button = nextButton.Get())
    static_cast<void>(
        engine::Tweens::Scale(*button, 1, nextButtonDuration).SetEase(engine::Ease::OutBack));
  // Only one frame passes here, so the routine ends before the button's own tween does.
  co_await engine::NextFrame();
}

void GameWonWindow::_NextButton() {
  if (!canPress || !IsLevelReady()) return;
  // Cleared before the request, so a second tap is dropped until OnPreAppear sets it again.
  canPress = false;
  SetBlocksRaycasts(true);
  ConfigureAndLoadLevel();
}

}  // namespace vorn
