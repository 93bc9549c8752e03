#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/pool/PoolManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseSystem.h"
#include "game/tutorial/BaseHandTutorial.h"

namespace vorn {

// Holds the hand tutorial templates, spawns instances from their pools inside the main canvas's
// safe area, keeps track of every instance it has seen and hides them by type.
class TutorialSystem final : public BaseSystem<TutorialSystem> {
 public:
  static constexpr const char* MISSING_PREFAB =
      "Tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to list "
      "on TutorialService!";

  // Authored: templates whose root is a BaseHandTutorial.
  std::vector<engine::Template> handTutorialPrefabs;

  [[nodiscard]] const std::vector<engine::Template>& HandTutorialPrefabs() const noexcept {
    return handTutorialPrefabs;
  }

  void Initialize() override;

  // The visible instance of T, else a fresh one spawned from `prefab` or from the first T of
  // the template list; without a template, an error in the log and the hidden instance (or
  // null).
  template <class T>
  T* ForceGet(const engine::Template* prefab = nullptr) {
    T* last = LastOf<T>();
    if (last != nullptr && last->IsVisible()) return last;
    if (prefab == nullptr) {
      const auto found = std::find_if(handTutorialPrefabs.begin(), handTutorialPrefabs.end(),
                                      [](const engine::Template& t) { return t.RootIs<T>(); });
      if (found == handTutorialPrefabs.end()) {
        LogMissingPrefab();
        return last;
      }
      prefab = &*found;
    }
    T& spawned = engine::PoolManager::Spawn<T>(*prefab, SpawnParent(), false);
    spawned.ForceInitialize();
    if (engine::RectTransform* rect = spawned.GetRectTransform())
      rect->GetTransform().SetAsLastSibling();
    Remember(spawned);
    return &spawned;
  }

  // Makes the instance of T disappear, leaving it active.
  template <class T>
  void Hide(std::optional<float> delay = {}, std::optional<float> duration = {}) {
    if (T* tutorial = ForceGet<T>()) tutorial->Disappear(delay, duration, false);
  }

  // The tutorials known so far, in the order they became known; destroyed ones read empty.
  [[nodiscard]] const std::vector<engine::Ref<BaseHandTutorial>>& HandTutorials() const noexcept {
    return _handTutorials;
  }

 private:
  template <class T>
  T* LastOf() const {
    for (auto it = _handTutorials.rbegin(); it != _handTutorials.rend(); ++it)
      if (T* tutorial = dynamic_cast<T*>(it->Get())) return tutorial;
    return nullptr;
  }
  // The safe area, looked up again while the UI scene is not there yet.
  [[nodiscard]] engine::Transform* SpawnParent();
  void Remember(BaseHandTutorial& tutorial);
  static void LogMissingPrefab();

  engine::Ref<engine::RectTransform> _safeAreaRectTransform;
  std::vector<engine::Ref<BaseHandTutorial>> _handTutorials;
};

}  // namespace vorn
