/*
 * Holds a barrel's two models, its loose pieces and the tuning of the break. NeigborDestroyAction
 * breaks the barrel only while it is active; BreakBarrel called directly skips that test.
 */
#pragma once
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "game/gameplay/LevelElementBase.h"

namespace vorn {

// A breakable barrel: the break swaps in a fractured model whose pieces fly apart and shrink.
class Barrel final : public LevelElementBase {
 public:
  static constexpr float EXPLOSION_RADIUS = 3;

  // Any of these may be empty: the break tests each one before using it.
  struct Parts {
    engine::Ref<engine::GameObject> fullModel;
    engine::Ref<engine::GameObject> fracture;
    std::vector<engine::Ref<engine::RigidBody>> fractures;
  };
  struct Settings {
    float scaleDuration = 1;
    engine::Ease scaleEase = engine::Ease::InQuad;
    float explosionForce = 4;
    float explosionUpwardModifier = 1;
  };

  Barrel(Parts parts, Settings settings);

  void NeigborDestroyAction() override {
    if (isActive) BreakBarrel();
  }
  void BreakBarrel();
  [[nodiscard]] bool Broken() const noexcept { return broken; }

 private:
  engine::Ref<engine::GameObject> fullModel;
  engine::Ref<engine::GameObject> fracture;
  std::vector<engine::Ref<engine::RigidBody>> fractures;
  float scaleDuration;
  engine::Ease scaleEase;
  float explosionForce;
  float explosionUpwardModifier;
  // Set by the first break and not reset here, so later calls of BreakBarrel do nothing.
  bool broken = false;
};

}  // namespace vorn
