/*
 * Records tutorials that are already among the windows, and supplies the parent and the list that
 * ForceGet uses when it spawns more.
 */
#include "game/tutorial/TutorialSystem.h"

#include "engine/platform/Log.h"
#include "game/tutorial/TutorialCanvas.h"
#include "game/ui/WindowSystem.h"

namespace vorn {

void TutorialSystem::Initialize() {
  _safeAreaRectTransform = TutorialCanvas::SafeArea();
  if (WindowSystem* windows = Vorn::GetSystem<WindowSystem>())
    for (IWindow* window : windows->Windows())
      if (dynamic_cast<IHandTutorial*>(window) != nullptr)
        if (auto* tutorial = dynamic_cast<BaseHandTutorial*>(window)) Remember(*tutorial);
}

engine::Transform* TutorialSystem::SpawnParent() {
  // Initialize may have run before the canvas existed, so an empty reference is looked up again;
  // the result can still be null.
  if (!_safeAreaRectTransform) _safeAreaRectTransform = TutorialCanvas::SafeArea();
  engine::RectTransform* parent = _safeAreaRectTransform.Get();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void TutorialSystem::Remember(BaseHandTutorial& tutorial) {
  // A pooled instance can be spawned again, so it is listed once and keeps its first place.
  // Entries of destroyed tutorials read null and match nothing.
  const auto known = std::find_if(
      _handTutorials.begin(), _handTutorials.end(),
      [&](const engine::Ref<BaseHandTutorial>& entry) { return entry.Get() == &tutorial; });
  if (known == _handTutorials.end()) _handTutorials.emplace_back(tutorial);
}

void TutorialSystem::LogMissingPrefab() { engine::Log::Error(MISSING_PREFAB); }

}  // namespace vorn
