/*
 * Places the hand on the canvas and runs two independent animations on it. Glides and swipes are
 * tweens tagged with the component itself, while the tap loop is tagged with handRectTransform, so
 * stopping one leaves the other running. Requests made with board points are also kept as a
 * closure, which the camera event replays to project the same points afresh.
 */
#include "game/tutorial/OnboardingHand.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/tutorial/TapLoop.h"

namespace vorn {

engine::Vec3 OnboardingHand::ToCanvas(const engine::Vec3& worldPos) {
  if (!_CameraSystem) _CameraSystem = Vorn::GetSystem<CameraSystem>();
  CameraSystem* cameras = _CameraSystem.Get();
  // Without a camera system the point is used unconverted.
  return cameras != nullptr ? cameras->FromMainWorldPointToUIWorldPoint(worldPos) : worldPos;
}

void OnboardingHand::Activate() {
  GetGameObject().SetActive(true);
  // The old glide or swipe must go first, or two tweens would drive the position at once.
  engine::Tweens::KillById(this);
}

void OnboardingHand::OnEnable() {
  onMainCameraFramed = EventManager::Connect<&OnboardingHand::OnMainCameraFramed>(*this);
}

void OnboardingHand::OnDisable() { onMainCameraFramed.Disconnect(); }

void OnboardingHand::OnMainCameraFramed(const MainCameraFramedEvent& /*event*/) {
  if (boardRequest) boardRequest();
}

void OnboardingHand::ShowHand(engine::Vec3 worldPos) {
  Activate();
  boardRequest = [this, worldPos] { ShowHand(worldPos); };
  static_cast<void>(engine::Tweens::Move(GetTransform(), ToCanvas(worldPos), GLIDE_SECONDS)
                        .SetEase(engine::Ease::InOutSine)
                        .SetId(this));
  PlayTutorialAnimation();
}

void OnboardingHand::ShowHandRect(engine::Vec3 anchoredPosition) {
  Activate();
  // This position is already in canvas terms, so an older board request must not pull the hand
  // away when the camera is framed.
  boardRequest = nullptr;
  if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
    static_cast<void>(engine::UiTweens::AnchorPos3D(*rect, anchoredPosition, GLIDE_SECONDS)
                          .SetEase(engine::Ease::InOutSine)
                          .SetId(this));
  PlayTutorialAnimation();
}

void OnboardingHand::ShowSwipeHand(engine::Vec3 worldPosFrom, engine::Vec3 worldPosTo) {
  Activate();
  boardRequest = [this, worldPosFrom, worldPosTo] { ShowSwipeHand(worldPosFrom, worldPosTo); };
  // Yoyo returns to where the tween began, so the hand has to stand at the first point beforehand.
  GetTransform().SetPosition(ToCanvas(worldPosFrom));
  static_cast<void>(engine::Tweens::Move(GetTransform(), ToCanvas(worldPosTo), GLIDE_SECONDS)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetId(this));
}

void OnboardingHand::Hide() {
  boardRequest = nullptr;
  GetGameObject().SetActive(false);
}

void OnboardingHand::PlayTutorialAnimation() {
  engine::RectTransform* hand = handRectTransform.Get();
  if (hand == nullptr) return;
  const engine::TweenId tag(hand);
  // A repeated show request restarts the loop instead of stacking a second one on it.
  engine::Tweens::KillById(tag);
  // The callback outlives this call, so it holds a Ref and checks it in case the hand is gone.
  const engine::Ref<OnboardingHand> self(*this);
  TapLoop::Play(
      {handImage.Get(), hand, tapImage.Get(), tapRectTransform.Get(), duration, ease, tag},
      delayBetweenLoops, [self] {
        if (OnboardingHand* onboarding = self.Get()) onboarding->PlayTutorialAnimation();
      });
}

}  // namespace vorn
