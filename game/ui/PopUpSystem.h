#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/scene/Template.h"
#include "game/core/BaseSystem.h"
#include "game/ui/IPopUp.h"

namespace engine {
class Transform;
}

namespace vorn {

// Makes pop-ups from the authored templates inside the main canvas's safe area and finds the
// live ones among the window system's windows. Unlike the window system's, Show creates the
// pop-up when none is live.
class PopUpSystem final : public BaseSystem<PopUpSystem> {
 public:
  static constexpr const char* MISSING_TEMPLATE_ERROR =
      "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on "
      "PopupService!";

  // Authored: templates whose root is a pop-up.
  std::vector<engine::Template> popupPrefabs;

  // A new T from `source`, or from the first template whose root is a T, under the safe area;
  // null (and an error in the log) when there is no template. It registers with the window
  // system on its first frame, so Get does not see it before then.
  template <class T>
  T* Create(const engine::Template* source = nullptr) {
    if (source == nullptr) {
      const auto found = std::find_if(popupPrefabs.begin(), popupPrefabs.end(),
                                      [](const engine::Template& t) { return t.RootIs<T>(); });
      if (found == popupPrefabs.end()) {
        LogMissingTemplate();
        return nullptr;
      }
      source = &*found;
    }
    T* popUp = dynamic_cast<T*>(&source->Instantiate(SafeAreaTransform()));
    if (popUp != nullptr) PutOnTop(*popUp);
    return popUp;
  }

  // The most recently registered live T, or null.
  template <class T>
  [[nodiscard]] T* Get() const {
    const std::vector<IPopUp*> live = PopUps();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
      if (T* popUp = dynamic_cast<T*>(*it)) return popUp;
    return nullptr;
  }

  template <class T>
  T* ForceGet(const engine::Template* source = nullptr) {
    if (T* popUp = Get<T>()) return popUp;
    return Create<T>(source);
  }

  template <class T>
  void Show(std::optional<float> delay = {}, std::optional<float> duration = {}) {
    if (T* popUp = ForceGet<T>()) popUp->Appear(delay, duration);
  }
  template <class T>
  void Hide(std::optional<float> delay = {}, std::optional<float> duration = {}) {
    if (T* popUp = Get<T>()) popUp->Disappear(delay, duration, false);
  }
  template <class T>
  [[nodiscard]] bool IsVisible() const {
    const T* popUp = Get<T>();
    return popUp != nullptr && popUp->IsVisible();
  }
  void HideAll(std::optional<float> delay = {}, std::optional<float> duration = {});

  // The registered windows that are pop-ups, in window-list order.
  [[nodiscard]] std::vector<IPopUp*> PopUps() const;

 private:
  static void LogMissingTemplate();
  // The main canvas's safe area, or null when there is none.
  [[nodiscard]] static engine::Transform* SafeAreaTransform();
  static void PutOnTop(IPopUp& popUp);
};

}  // namespace vorn
