#include "game/tutorial/TutorialCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/tutorial/OnboardingHand.h"
#include "game/ui/GameWindows.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

// The canvas is built with the UI scene, never from a template: one that has not registered
// with the window system yet (its first frame has not come) is found in the scene.
StaticMainCanvas* Canvas() {
  const WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  if (StaticMainCanvas* canvas = windows != nullptr ? windows->Get<StaticMainCanvas>() : nullptr)
    return canvas;
  return engine::SceneManager::FindObjectOfType<StaticMainCanvas>();
}

}  // namespace

engine::RectTransform* TutorialCanvas::SafeArea() {
  StaticMainCanvas* canvas = Canvas();
  if (canvas == nullptr) return nullptr;
  if (engine::RectTransform* safeArea = canvas->SafeAreaRectTransform()) return safeArea;
  return canvas->GetRectTransform();
}

OnboardingHand* TutorialCanvas::Hand() {
  StaticMainCanvas* canvas = Canvas();
  if (canvas == nullptr) return nullptr;
  if (OnboardingHand* authored = canvas->GetOnboardingHand()) return authored;
  return canvas->GetGameObject().GetComponentInChildren<OnboardingHand>(true);
}

}  // namespace vorn
