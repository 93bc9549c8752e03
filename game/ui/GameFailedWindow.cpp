/*
 * Plays the failure screen in timed steps and lets the player retry once per showing. OnPreAppear
 * hides the parts and re-arms the button, then AppearProgress starts each tween without waiting
 * for it, so only the delays and frames set the pace. By default the event goes out after 0.3 s,
 * while the 0.45 s banner is still growing.
 */
#include "game/ui/GameFailedWindow.h"

#include "engine/routine/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameStateEvents.h"
#include "game/ui/LevelRequests.h"

namespace vorn {

void GameFailedWindow::OnPreAppear() {
  canPress = true;
  // The tweens start from these values, so a second showing has to be reset or nothing would seem
  // to move.
  if (engine::Image* background = backgroundImage.Get()) background->SetAlpha(0);
  if (engine::Transform* banner = youLose.Get()) banner->SetLocalScale(engine::Vec3(0));
  if (engine::Transform* button = retryButton.Get()) button->SetLocalScale(engine::Vec3(0));
}

engine::Routine GameFailedWindow::AppearProgress() {
  co_await engine::NextFrame();
  if (engine::Image* background = backgroundImage.Get())
    static_cast<void>(
        engine::UiTweens::Fade(*background, backgroundFadeValue, BACKGROUND_FADE_SECONDS));
  if (engine::Transform* banner = youLose.Get())
    static_cast<void>(
        engine::Tweens::Scale(*banner, 1, youLoseDuration).SetEase(engine::Ease::OutBack));
  ShowReasonPicture();
  co_await engine::WaitForSeconds(retryButtonDelay);
  EventManager::Send(GameFailedEventOnCanvas::Create());
  co_await engine::NextFrame();
  if (engine::Transform* button = retryButton.Get())
    static_cast<void>(
        engine::Tweens::Scale(*button, 1, retryButtonDuration).SetEase(engine::Ease::OutBack));
  // The window counts as visible one frame after the button starts growing, not when it reaches
  // full size.
  co_await engine::NextFrame();
}

// With no record or no text both pictures stay as they are.
void GameFailedWindow::ShowReasonPicture() {
  const std::optional<std::string> text =
      gameEndInfoText ? gameEndInfoText() : std::optional<std::string>();
  if (!text || text->empty()) return;
  // The match is exact; other non-empty text selects the out-of-time picture.
  const bool outOfSpace = *text == OUT_OF_SPACE_TEXT;
  if (engine::GameObject* picture = outOfSpaceImage.Get()) picture->SetActive(outOfSpace);
  if (engine::GameObject* picture = outOfTimeImage.Get()) picture->SetActive(!outOfSpace);
}

void GameFailedWindow::_RetryButton() {
  // A press while no level is ready leaves canPress set, so a later press still works.
  if (!canPress || !IsLevelReady()) return;
  canPress = false;
  SetActiveBlocker(true);
  ConfigureAndLoadLevel();
}

}  // namespace vorn
