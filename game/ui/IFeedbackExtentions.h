#pragma once

#include "engine/scene/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraSystem.h"
#include "game/core/Vorn.h"
#include "game/ui/IFeedback.h"

namespace vorn {

// Chained set-up of a feedback before it is shown; each sets one property and returns the same
// feedback (null stays null):
//   IFeedbackExtentions::SetScale(IFeedbackExtentions::SetAppearPosition(text,
//   at), 1.4f)->Appear();
struct IFeedbackExtentions {
  // At the world position of a UI element.
  template <class F>
  static F* SetAppearPosition(F* feedback, const engine::RectTransform& appearRectTransform) {
    if (feedback != nullptr)
      feedback->SetAppearPosition(appearRectTransform.GetTransform().Position());
    return feedback;
  }
  // At a point of the game world, carried onto the UI through the screen.
  template <class F>
  static F* SetAppearPosition(F* feedback, const engine::Vec3& appearWorldPosition) {
    CameraSystem* cameras = Vorn::GetSystem<CameraSystem>();
    if (feedback != nullptr && cameras != nullptr)
      feedback->SetAppearPosition(cameras->FromMainWorldPointToUIWorldPoint(appearWorldPosition));
    return feedback;
  }
  template <class F>
  static F* SetDisappearAncOffset(F* feedback, engine::Vec2 disappearAncOffset) {
    if (feedback != nullptr) feedback->SetDisappearAncOffset(disappearAncOffset);
    return feedback;
  }
  template <class F>
  static F* SetScale(F* feedback, float scale) {
    if (feedback != nullptr) feedback->SetScale(scale);
    return feedback;
  }
  template <class F>
  static F* SetDuration(F* feedback, float duration) {
    if (feedback != nullptr) feedback->SetDuration(duration);
    return feedback;
  }
  template <class F>
  static F* SetRotationAngle(F* feedback, float rotationAngle) {
    if (feedback != nullptr) feedback->SetRotationAngle(rotationAngle);
    return feedback;
  }
  template <class F>
  static F* SetRotationRepeat(F* feedback, int loopTime) {
    if (feedback != nullptr) feedback->SetRotationRepeat(loopTime);
    return feedback;
  }
  template <class F>
  static F* SetFadeOffOnDisappear(F* feedback, bool hasFadeOffDisappear) {
    if (feedback != nullptr) feedback->SetHasFadeOffDisappear(hasFadeOffDisappear);
    return feedback;
  }
};

}  // namespace vorn
