/*
 * Keeps at most one show request, stored as a call to make on the hand, and carries it out in
 * OnLateUpdate. The event handlers only overwrite that request, so the hand is not looked up until
 * one is due. Completion sets the saved flag and hides a hand that has already been found.
 */
#include "game/tutorial/OnboardingSystem.h"

#include <utility>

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
  // The search is repeated on each call until a hand is found, then the reference is reused.
  if (!onboardingHand) onboardingHand = TutorialCanvas::Hand();
  return onboardingHand.Get();
}

void OnboardingSystem::SetOnboaringCompleted() {
  isCompleted = true;
  // Uses the stored reference without searching: before the first request has been carried out
  // there is no hand here to hide.
  if (OnboardingHand* hand = onboardingHand.Get()) hand->Hide();
}

void OnboardingSystem::OnShowClick(const OnboardingShowClickEvent& event) {
  const engine::Vec3 at = event.WorldPos();
  // With UseRect set, the point is taken as an anchored position on the canvas and does not pass
  // through the camera.
  if (event.UseRect())
    pendingRequest = [at](OnboardingHand& hand) { hand.ShowHandRect(at); };
  else
    pendingRequest = [at](OnboardingHand& hand) { hand.ShowHand(at); };
}

void OnboardingSystem::OnShowSwipe(const OnboardingShowSwipeEvent& event) {
  const engine::Vec3 from = event.WorldPosFrom();
  const engine::Vec3 to = event.WorldPosTo();
  // The points are copied, because the request runs after this handler has returned.
  pendingRequest = [from, to](OnboardingHand& hand) { hand.ShowSwipeHand(from, to); };
}

// The latest request of the frame wins, as it would have replaced the earlier ones at once.
void OnboardingSystem::OnLateUpdate() {
  if (!pendingRequest) return;
  // Emptied before the call, so each request runs once. When no hand is found the request is
  // dropped, not kept for the next frame.
  const std::function<void(OnboardingHand&)> request = std::exchange(pendingRequest, nullptr);
  if (OnboardingHand* hand = Hand()) request(*hand);
}

}  // namespace vorn
