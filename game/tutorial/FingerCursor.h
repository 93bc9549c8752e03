#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/BaseCursor.h"

namespace vorn {

// A finger picture that shrinks to 0.7 of its size while the pointer is pressed, so that a
// screen recording shows where the player touches.
class FingerCursor final : public BaseCursor {
 public:
  static constexpr float PRESSED_SCALE = 0.7f;
  static constexpr float PRESS_SECONDS = 0.1f;

  void Initialize() override;
  void DeInitialize() override { SetActivation(false); }
  void SetPosition(engine::Vec3 position) override;
  void SetState(bool isTouchDown) override;
  void SetActivation(bool activate) override;

  [[nodiscard]] engine::Image* GetImage() const { return image.Get(); }

 protected:
  void OnCreate() override;

 private:
  [[nodiscard]] engine::RectTransform* ImageRect() const;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Image> image;
  engine::Vec3 defaultScale{1, 1, 1};
};

}  // namespace vorn
