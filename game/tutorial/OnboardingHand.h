#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/events/CameraEvents.h"

namespace vorn {

// The one hand on the main static canvas that points at the board: it glides to a point and
// taps there in a loop, or swipes back and forth between two points. Points of the board are
// carried onto the canvas through the screen when the hand is placed; it does not follow them
// as they move, but whenever the main camera is pointed at the board again (a level placed, a
// new screen size) it is placed again.
// Inactive until the first show request.
class OnboardingHand final : public engine::Component {
 public:
  static constexpr float GLIDE_SECONDS = 0.5f;

  // Authored.
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::RectTransform> tapRectTransform;
  engine::Ref<engine::Image> tapImage;
  engine::Ref<engine::RectTransform> handRectTransform;
  engine::Ref<engine::RectTransform> textRectTransform;
  engine::Ref<engine::Text> text;
  float duration = 1;  // the press, and the release
  float delayBetweenLoops = 0.5f;
  engine::Ease ease = engine::Ease::InOutSine;

  // Tapping at a point of the board.
  void ShowHand(engine::Vec3 worldPos);
  // Tapping at an anchored position of the canvas.
  void ShowHandRect(engine::Vec3 anchoredPosition);
  // Swiping from one point of the board to another and back, for ever. A tap loop that runs
  // goes on.
  void ShowSwipeHand(engine::Vec3 worldPosFrom, engine::Vec3 worldPosTo);
  void Hide();
  // The tap loop: a pause, the hand fades in, presses and releases over a spreading ring, fades
  // out, and again (2.9 s a loop with the defaults).
  void PlayTutorialAnimation();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 ToCanvas(const engine::Vec3& worldPos);
  // Shows the hand and stops its glide or swipe (the tweens tagged with the hand itself).
  void Activate();

  engine::Ref<CameraSystem> _CameraSystem;
  // The hand's last request made with points of the board, made again at the points' new
  // places on the screen.
  void OnMainCameraFramed(const MainCameraFramedEvent& event);

  std::function<void()> boardRequest;
  EventConnection onMainCameraFramed;
};

}  // namespace vorn
