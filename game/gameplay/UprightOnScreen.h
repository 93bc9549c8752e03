#pragma once
#include "engine/scene/Component.h"

namespace vorn {

// Turns its object about its parent's up axis, every frame, so that what it carries (a roof
// glyph, a question mark) reads upright to the player whichever way the car faces; tilts of the
// parent still show.
class UprightOnScreen final : public engine::Component {
 protected:
  void OnEnable() override { Turn(); }
  void OnLateUpdate() override { Turn(); }

 private:
  void Turn();
};

}  // namespace vorn
