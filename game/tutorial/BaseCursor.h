#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace vorn {

// A picture that follows the primary pointer.
class BaseCursor : public engine::Component {
 public:
  // Authored: pictures for cursor kinds that swap them (the finger cursor does not).
  std::string normalState;
  std::string clickState;

  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  // An anchored position on its canvas.
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual void SetState(bool isTouchDown) = 0;
  virtual void SetActivation(bool activate) = 0;
};

}  // namespace vorn
