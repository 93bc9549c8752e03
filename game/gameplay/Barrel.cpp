/*
 * Breaks a barrel once: the whole model goes off, the fractured one comes on, and each surviving
 * piece shrinks to nothing while it is pushed away from the barrel's position.
 */
#include "game/gameplay/Barrel.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace vorn {

Barrel::Barrel(Parts parts, Settings settings)
    : LevelElementBase(LevelElementType::Barrel),
      fullModel(parts.fullModel),
      fracture(parts.fracture),
      fractures(std::move(parts.fractures)),
      scaleDuration(settings.scaleDuration),
      scaleEase(settings.scaleEase),
      explosionForce(settings.explosionForce),
      explosionUpwardModifier(settings.explosionUpwardModifier) {}

void Barrel::BreakBarrel() {
  if (broken) return;
  broken = true;
  if (fullModel) fullModel->SetActive(false);
  // The pieces sit below this object, so it comes on before they are shrunk and pushed.
  if (fracture) fracture->SetActive(true);
  const engine::Vec3 center = GetTransform().Position();
  for (const engine::Ref<engine::RigidBody>& piece : fractures) {
    engine::RigidBody* body = piece.Get();
    // A piece destroyed meanwhile is passed over; the others still fly.
    if (body == nullptr) continue;
    engine::Tweens::Scale(body->GetTransform(), 0, scaleDuration).SetEase(scaleEase);
    body->AddExplosionForce(explosionForce, center, EXPLOSION_RADIUS, explosionUpwardModifier);
  }
}

}  // namespace vorn
