#pragma once
#include "engine/scene/Math.h"

namespace vorn {

// What a touch can pick and drag.
class IDraggable {
 public:
  virtual ~IDraggable() = default;
  [[nodiscard]] virtual bool IsAvailable() const = 0;
  // `direction` is the drag so far on the ground plane; true when it started a move.
  virtual bool Drag(const engine::Vec3& direction) = 0;
  // A tap without a drag.
  virtual void Tap() = 0;
};

}  // namespace vorn
