/*
 * A block reports itself as a stopper and passes hits on to a separate model transform, which may
 * be empty.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "game/gameplay/IObstacle.h"

namespace vorn {

// A fixed obstacle: cars bump into it and it wobbles.
class Block final : public engine::Component, public IObstacle {
 public:
  static constexpr float HIT_ANGLE = 10;

  Block(engine::Ref<engine::Transform> shape, engine::AnimationCurve wobbleEase)
      : model(shape), hitRotateEase(std::move(wobbleEase)) {}

  [[nodiscard]] ObstacleType GetObstacleType() const override { return ObstacleType::Stopper; }
  void HitAnimation(const engine::Vec3& hitDirection) override;

 private:
  engine::Ref<engine::Transform> model;
  // Handed to the hit reaction on each hit; BoardBuilder passes HitReaction's default curve.
  engine::AnimationCurve hitRotateEase;
};

}  // namespace vorn
