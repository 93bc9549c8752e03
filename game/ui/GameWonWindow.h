#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/ui/BaseWindow.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace vorn {

// Shown 1 s after a win: after a second the celebration starts, after another the dimmer fades
// in and the banner springs up, then (nextButtonDelay later) GameWonEventOnCanvas and the next
// button springs up. NEXT loads the level the win advanced to.
class GameWonWindow final : public BaseWindow {
 public:
  static constexpr float CELEBRATION_DELAY = 1;
  static constexpr float BANNER_DELAY = 1;
  static constexpr float BACKGROUND_ALPHA = 0.47f;
  static constexpr float BACKGROUND_FADE_SECONDS = 0.2f;

  // Authored.
  engine::Ref<engine::Transform> youWin;
  engine::Ref<engine::Transform> nextButton;
  engine::Ref<engine::Image> backgroundImage;
  float nextButtonDelay = 0.3f;
  float nextButtonDuration = 0.35f;
  float youWinDuration = 0.45f;
  std::vector<engine::Ref<engine::GameObject>> particles;

  // Blocks further touches on the window, then asks for the next level: once per appearance,
  // and only while a level is ready.
  void _NextButton();

 protected:
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;

 private:
  bool canPress = true;
};

}  // namespace vorn
