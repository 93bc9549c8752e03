/*
 * Remembers where the car stood when enabled, then compares positions each frame until it has
 * moved and the component disables itself.
 */
#include "game/gameplay/TutorialShower.h"

#include "engine/scene/Transform.h"
#include "game/core/Vorn.h"
#include "game/core/events/OnboardingEvents.h"
#include "game/tutorial/OnboardingSystem.h"

namespace vorn {

void TutorialShower::OnEnable() {
  const engine::Transform& transform = GetTransform();
  firstPos = transform.Position();
  OnboardingShowSwipeEvent::Create(firstPos,
                                   firstPos + transform.Forward() * (forwards ? 1.0f : -1.0f));
}

void TutorialShower::OnUpdate() {
  const engine::Vec3 moved = GetTransform().Position() - firstPos;
  // A squared length: 1e-10 stands for a move of 0.00001 units.
  if (glm::dot(moved, moved) < 1e-10f) return;
  Vorn::GetSystem<OnboardingSystem>()->SetOnboaringCompleted();
  SetEnabled(false);
}

}  // namespace vorn
