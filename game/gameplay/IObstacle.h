#pragma once
#include "engine/scene/Math.h"
#include "game/gameplay/ObstacleType.h"

namespace vorn {

// Anything a car can run into: parked or driving cars, blocks, pipes. Found through the rigid
// body of the collider a car's query met.
class IObstacle {
 public:
  virtual ~IObstacle() = default;
  [[nodiscard]] virtual ObstacleType GetObstacleType() const = 0;
  // The push as seen by this obstacle: the direction the car that hit it was moving in.
  virtual void HitAnimation(const engine::Vec3& hitDirection) = 0;
};

}  // namespace vorn
