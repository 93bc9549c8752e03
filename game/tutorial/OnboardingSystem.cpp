#include "game/tutorial/OnboardingSystem.h"

#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/OnboardingEvents.h"
#include "game/tutorial/OnboardingHand.h"
#include "game/tutorial/TutorialCanvas.h"

namespace vorn {

void OnboardingSystem::OnStart() {
  EventManager::Register<&OnboardingSystem::OnShowClick>(*this);
  EventManager::Register<&OnboardingSystem::OnShowSwipe>(*this);
}

void OnboardingSystem::DeInitialize() {
  EventManager::Unregister<&OnboardingSystem::OnShowClick>(*this);
  EventManager::Unregister<&OnboardingSystem::OnShowSwipe>(*this);
}

void OnboardingSystem::VisitSaved(SaveVisitor& visitor) {
  visitor.Field(IS_COMPLETED_KEY, isCompleted);
}

OnboardingHand* OnboardingSystem::Hand() {
  if (!onboardingHand) onboardingHand = TutorialCanvas::Hand();
  return onboardingHand.Get();
}

void OnboardingSystem::SetOnboaringCompleted() {
  isCompleted = true;
  if (OnboardingHand* hand = onboardingHand.Get()) hand->Hide();
}

void OnboardingSystem::OnShowClick(const OnboardingShowClickEvent& event) {
  OnboardingHand* hand = Hand();
  if (hand == nullptr) return;
  if (event.UseRect())
    hand->ShowHandRect(event.WorldPos());
  else
    hand->ShowHand(event.WorldPos());
}

void OnboardingSystem::OnShowSwipe(const OnboardingShowSwipeEvent& event) {
  if (OnboardingHand* hand = Hand()) hand->ShowSwipeHand(event.WorldPosFrom(), event.WorldPosTo());
}

}  // namespace vorn
