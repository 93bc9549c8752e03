/*
 * Finds live pop-ups by filtering the window system's list, and supplies the parts of creation
 * that do not depend on the pop-up's type: the parent transform, the sibling order and the
 * missing-template error. Without a window system the list is empty and the parent is null.
 */
#include "game/ui/PopUpSystem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/StaticMainCanvas.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

std::vector<IPopUp*> PopUpSystem::PopUps() const {
  std::vector<IPopUp*> out;
  if (const WindowSystem* windows = Vorn::GetSystem<WindowSystem>())
    for (IWindow* window : windows->Windows())
      if (auto* popUp = dynamic_cast<IPopUp*>(window)) out.push_back(popUp);
  return out;
}

void PopUpSystem::HideAll(std::optional<float> delay, std::optional<float> duration) {
  // PopUps returns its own vector, so the loop does not depend on the window list staying
  // unchanged while pop-ups are being hidden.
  for (IPopUp* popUp : PopUps()) popUp->Disappear(delay, duration, false);
}

void PopUpSystem::LogMissingTemplate() { engine::Log::Error(MISSING_TEMPLATE_ERROR); }

engine::Transform* PopUpSystem::SafeAreaTransform() {
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  StaticMainCanvas* main = windows != nullptr ? windows->ForceGet<StaticMainCanvas>() : nullptr;
  engine::RectTransform* safeArea = main != nullptr ? main->SafeAreaRectTransform() : nullptr;
  return safeArea != nullptr ? &safeArea->GetTransform() : nullptr;
}

void PopUpSystem::PutOnTop(IPopUp& popUp) {
  if (engine::RectTransform* rect = popUp.GetRectTransform())
    rect->GetTransform().SetAsLastSibling();
}

}  // namespace vorn
