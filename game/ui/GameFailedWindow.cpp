/*
 * Plays the failure screen on top of the BaseWindow protocol: the pre-appear hook resets the
 * parts, then the progress routine starts their tweens and picks the reason picture. The reason
 * and the slot count are pulled through callbacks at that moment, not stored. The retry handler is
 * armed afresh by each appearance.
 */
#include "game/ui/GameFailedWindow.h"

#include <algorithm>

#include "engine/routine/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameStateEvents.h"
#include "game/ui/LevelRequests.h"

namespace vorn {

void GameFailedWindow::OnPreAppear() {
  canPress = true;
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
  co_await engine::NextFrame();
}

// With no record or no text both pictures stay as they are.
void GameFailedWindow::ShowReasonPicture() {
  const std::optional<std::string> text =
      gameEndInfoText ? gameEndInfoText() : std::optional<std::string>();
  if (!text || text->empty()) return;
  // The match is exact; every other non-empty text selects the out-of-time picture.
  const bool outOfSpace = *text == OUT_OF_SPACE_TEXT;
  if (engine::GameObject* picture = outOfSpaceImage.Get()) picture->SetActive(outOfSpace);
  if (engine::GameObject* picture = outOfTimeImage.Get()) picture->SetActive(!outOfSpace);
  if (!outOfSpace || !barSlotCount) return;
  if (const std::optional<int> slots = barSlotCount()) PictureBar(*slots);
}

void GameFailedWindow::PictureBar(int slots) {
  engine::RectTransform* bar = outOfSpaceBar.Get();
  if (bar == nullptr) return;
  const auto& cars = bar->GetGameObject().Children();
  // With seven pictures, 9 slots show seven and 0 slots show one.
  const int shown = std::clamp(slots, 1, static_cast<int>(cars.size()));
  // A slot is at most MAX_PITCH wide; a long bar narrows its slots to stay within MAX_WIDTH.
  constexpr float MAX_WIDTH = 760;
  constexpr float MARGIN = 32;
  constexpr float MAX_PITCH = 104;
  constexpr float CAR_SHARE = 88.0f / 104.0f;  // of a slot's width; the rest is the gap
  // Five slots keep the full 104 and make a bar of 552; eight get 728 / 8 = 91 and fill 760.
  const float pitch = std::min(MAX_PITCH, (MAX_WIDTH - MARGIN) / static_cast<float>(shown));
  bar->SetSizeDelta({pitch * static_cast<float>(shown) + MARGIN, bar->SizeDelta().y});
  for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
    engine::GameObject& car = *cars[static_cast<std::size_t>(i)];
    car.SetActive(i < shown);
    auto* rect = car.GetComponent<engine::RectTransform>();
    if (i >= shown || rect == nullptr) continue;
    // Counted in slots from the middle of the row: three cars get -1, 0 and 1, four get -1.5 to
    // 1.5.
    const float offset = static_cast<float>(i) - static_cast<float>(shown - 1) / 2;
    rect->SetAnchoredPosition({offset * pitch, 0});
    rect->SetSizeDelta(engine::Vec2(pitch * CAR_SHARE));
  }
}

void GameFailedWindow::_RetryButton() {
  // A press that comes before the level is ready leaves canPress set, so a later one still works.
  if (!canPress || !IsLevelReady()) return;
  canPress = false;
  SetActiveBlocker(true);
  ConfigureAndLoadLevel();
}

}  // namespace vorn
