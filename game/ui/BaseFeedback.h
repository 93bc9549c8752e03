#pragma once

#include "engine/pool/IPoolable.h"
#include "engine/scene/Ref.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/IFeedback.h"

namespace vorn {

// The feedback animation: the content springs up to `scale`, swings `rotationRepeat` times by
// `rotationAngle` (a random side each showing), then either drifts by `disappearAncOffset`
// while fading out or swings back and shrinks away. A feedback is taken from its pool, set up,
// shown with Appear, and returns itself to the pool when its animation completes; it never runs
// the window disappearance.
class BaseFeedback : public BaseWindow, public IFeedback, public engine::IPoolable {
 public:
  static constexpr float GROW_SECONDS = 0.25f;
  static constexpr float SWING_DELAY = 0.1f;
  static constexpr float DRIFT_EXTRA_SECONDS = 0.5f;
  static constexpr float SHRINK_SECONDS = 0.25f;

  // Authored: the part that scales and rotates.
  engine::Ref<engine::RectTransform> content;

  [[nodiscard]] float Duration() const override { return duration; }
  void SetDuration(float value) override { duration = value; }
  [[nodiscard]] float Scale() const override { return scale; }
  void SetScale(float value) override { scale = value; }
  [[nodiscard]] float RotationAngle() const override { return rotationAngle; }
  void SetRotationAngle(float degrees) override { rotationAngle = degrees; }
  [[nodiscard]] int RotationRepeat() const override { return rotationRepeat; }
  void SetRotationRepeat(int repeat) override { rotationRepeat = repeat; }
  [[nodiscard]] engine::Vec3 AppearPosition() const override { return appearPosition; }
  void SetAppearPosition(const engine::Vec3& position) override { appearPosition = position; }
  [[nodiscard]] engine::Vec2 DisappearAncOffset() const override { return disappearAncOffset; }
  void SetDisappearAncOffset(engine::Vec2 offset) override { disappearAncOffset = offset; }
  [[nodiscard]] bool HasFadeOffDisappear() const override { return hasFadeOffDisappear; }
  void SetHasFadeOffDisappear(bool fadeOff) override { hasFadeOffDisappear = fadeOff; }

  void OnSpawn() override;
  void OnDespawn() override;

  // Seconds of one swing: the duration shared by the swings (at least one).
  [[nodiscard]] float SwingSeconds() const;

 protected:
  virtual void SetDefaults();
  void Initialize() override { SetDefaults(); }
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;
  void OnAppearingComplete() override;

 private:
  void StopContentTweens();

  float duration = 0.25f;
  float scale = 1;
  float rotationAngle = 30;
  int rotationRepeat = 5;
  engine::Vec3 appearPosition{0};
  engine::Vec2 appearAncPosition{0};
  engine::Vec2 disappearAncOffset{0, 50};
  bool hasFadeOffDisappear = true;
};

}  // namespace vorn
