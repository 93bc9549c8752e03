/*
 * Forwards a hit to the shared hit reaction together with the model; without a model nothing
 * wobbles.
 */
#include "game/gameplay/Block.h"

#include "game/gameplay/HitReaction.h"

namespace vorn {

void Block::HitAnimation(const engine::Vec3& hitDirection) {
  if (engine::Transform* modelTransform = model.Get())
    HitReaction::Play(*modelTransform, GetTransform(), hitDirection, HIT_ANGLE, hitRotateEase,
                      true);
}

}  // namespace vorn
