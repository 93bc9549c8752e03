/*
 * Answers the finger queries that need the UI or a camera, using the current screen position.
 */
#include "engine/input/Finger.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

bool Finger::IsOverGui() const { return UiHitTest::IsOverUi(screenPosition_); }

Ray Finger::GetRay(const Camera& camera) const {
  return camera.ScreenPointToRay({screenPosition_, 0});
}

}  // namespace engine
