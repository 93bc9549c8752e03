#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/context/Context.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/BaseSystem.h"
#include "game/ui/IWindow.h"

namespace engine {
class Camera;
}

namespace vorn {

// Keeps the live windows, finds one by type, creates one from the authored templates when none
// is live, and shows and hides by type.
class WindowSystem final : public BaseSystem<WindowSystem> {
 public:
  static constexpr int PLANE_DISTANCE = 100;

  // Authored: templates whose root is a BaseWindow.
  std::vector<engine::Template> windowPrefabs;

  // Live registered windows, in registration order.
  [[nodiscard]] std::vector<IWindow*> Windows() const;

  void Initialize() override;
  void DeInitialize() override;

  // Ignores a window that is already listed.
  void Add(IWindow& panel);
  void Remove(IWindow& panel);

  // The most recently registered live T, or null.
  template <class T>
  [[nodiscard]] T* Get() const {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if (T* window = dynamic_cast<T*>(it->Get())) return window;
    return nullptr;
  }

  // A new T from `source`, or from the first template whose root is a T. It registers itself
  // on its first frame, so Get does not see it before then. Null (and an error in the log) when
  // there is no template.
  template <class T>
  T* Create(const engine::Template* source = nullptr) {
    if (source == nullptr) {
      const auto found = std::find_if(windowPrefabs.begin(), windowPrefabs.end(),
                                      [](const engine::Template& t) { return t.RootIs<T>(); });
      if (found == windowPrefabs.end()) {
        LogMissingTemplate();
        return nullptr;
      }
      source = &*found;
    }
    T* window = dynamic_cast<T*>(&source->Instantiate());
    if (window != nullptr) Place(*window);
    return window;
  }

  // Get, else Create.
  template <class T>
  T* ForceGet(const engine::Template* source = nullptr) {
    if (T* window = Get<T>()) return window;
    return Create<T>(source);
  }

  template <class T>
  void Show(std::optional<float> delay = {}, std::optional<float> duration = {}) {
    if (T* window = Get<T>()) window->Appear(delay, duration);
  }
  template <class T>
  void Hide(std::optional<float> delay = {}, std::optional<float> duration = {}) {
    if (T* window = Get<T>()) window->Disappear(delay, duration, false);
  }
  template <class T>
  [[nodiscard]] bool IsVisible() const {
    const T* window = Get<T>();
    return window != nullptr && window->IsVisible();
  }

  // The registered window system, without creating one (null while shutting down).
  [[nodiscard]] static WindowSystem* Live() { return LiveRef().Get(); }

 private:
  static void LogMissingTemplate();
  // Last among its siblings; a canvas that wants a camera gets the UI camera.
  static void Place(IWindow& window);

  std::vector<engine::Ref<IWindow>> windows;
  struct LiveSlot {
    engine::Ref<WindowSystem> system;
  };
  static engine::Ref<WindowSystem>& LiveRef() {
    return engine::Context::Current().Get<LiveSlot>().system;
  }
};

// The camera UI canvases render with.
[[nodiscard]] engine::Camera* FindUiCamera();

}  // namespace vorn
