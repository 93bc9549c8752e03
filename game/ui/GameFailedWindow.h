#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace vorn {

// Shown 1.5 s after a failure: the dimmer fades in and the banner springs up, the picture of
// the reason is chosen, then (retryButtonDelay later) GameFailedEventOnCanvas and the retry
// button springs up. RETRY loads the same level again.
class GameFailedWindow final : public BaseWindow {
 public:
  static constexpr const char* OUT_OF_SPACE_TEXT = "OUT OF SPACE!";
  static constexpr float BACKGROUND_FADE_SECONDS = 0.2f;

  // Authored.
  engine::Ref<engine::Text> infoText;  // on the window, not written by it
  engine::Ref<engine::Transform> youLose;
  engine::Ref<engine::Transform> retryButton;
  engine::Ref<engine::Image> backgroundImage;
  float retryButtonDelay = 0.3f;
  float retryButtonDuration = 0.35f;
  float youLoseDuration = 0.45f;
  float backgroundFadeValue = 0.5f;
  engine::Ref<engine::GameObject> outOfSpaceImage;
  engine::Ref<engine::GameObject> outOfTimeImage;
  // How the last level ended, as the game-state machine keeps it (its module is above this
  // one); none when it has no record or no text.
  std::function<std::optional<std::string>()> gameEndInfoText;
  // The out-of-space picture's bar: one car picture per slot, as many as the largest bar has.
  engine::Ref<engine::RectTransform> outOfSpaceBar;
  // How many slots the failed level's bar has; none without a level.
  std::function<std::optional<int>()> barSlotCount;

  // Switches the blocker on so that no second press gets through, then reloads the level: once
  // per appearance, and only while a level is ready.
  void _RetryButton();

 protected:
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;

 private:
  void ShowReasonPicture();
  // Shows the first `slots` car pictures of the bar, side by side across it.
  void PictureBar(int slots);

  bool canPress = true;
};

}  // namespace vorn
