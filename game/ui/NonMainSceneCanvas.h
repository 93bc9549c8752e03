#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace vorn {

// On a canvas that lives outside the main UI scene (the start-up splash): when created, it has
// the canvas drawn by the UI camera like every window, at the windows' plane distance.
class NonMainSceneCanvas final : public engine::Component {
 protected:
  void OnCreate() override;

 private:
  engine::Canvas* Canvas();

  engine::Ref<engine::Canvas> _canvas;
};

}  // namespace vorn
