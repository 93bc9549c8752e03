#pragma once

#include "engine/scene/Math.h"
#include "game/ui/IWindow.h"

namespace vorn {

// A short-lived decoration that bursts out at a point of the screen, wobbles, and then drifts
// off fading or shrinks away; it goes back to its pool when its animation completes.
class IFeedback : public virtual IWindow {
 public:
  [[nodiscard]] virtual float Duration() const = 0;
  virtual void SetDuration(float duration) = 0;
  [[nodiscard]] virtual float Scale() const = 0;
  virtual void SetScale(float scale) = 0;
  [[nodiscard]] virtual float RotationAngle() const = 0;
  virtual void SetRotationAngle(float degrees) = 0;
  [[nodiscard]] virtual int RotationRepeat() const = 0;
  virtual void SetRotationRepeat(int repeat) = 0;
  // A world position of the UI.
  [[nodiscard]] virtual engine::Vec3 AppearPosition() const = 0;
  virtual void SetAppearPosition(const engine::Vec3& position) = 0;
  [[nodiscard]] virtual engine::Vec2 DisappearAncOffset() const = 0;
  virtual void SetDisappearAncOffset(engine::Vec2 offset) = 0;
  [[nodiscard]] virtual bool HasFadeOffDisappear() const = 0;
  virtual void SetHasFadeOffDisappear(bool fadeOff) = 0;

 protected:
  ~IFeedback() = default;
};

}  // namespace vorn
