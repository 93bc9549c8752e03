#pragma once

#include "engine/scene/Scene.h"
#include "game/core/CustomEvent.h"

namespace vorn {

// A scene notification of the scene system, carrying the engine's scene (valid while loaded;
// check with SceneManager::IsLoaded before keeping it).
template <class Self>
class SceneEvent : public CustomEvent {
 public:
  [[nodiscard]] static Self Create(engine::Scene& scene) noexcept {
    Self event;
    static_cast<SceneEvent&>(event).scene = &scene;
    return event;
  }

  [[nodiscard]] engine::Scene& GetScene() const noexcept { return *scene; }

 protected:
  SceneEvent() = default;

 private:
  engine::Scene* scene = nullptr;
};

// Any scene finished loading.
class SceneLoadedEvent final : public SceneEvent<SceneLoadedEvent> {
  friend SceneEvent;
  SceneLoadedEvent() = default;
};

// Any scene was unloaded.
class SceneUnloadedEvent final : public SceneEvent<SceneUnloadedEvent> {
  friend SceneEvent;
  SceneUnloadedEvent() = default;
};

// A game scene finished loading; sent just before its SceneLoadedEvent.
class GameSceneLoadedEvent final : public SceneEvent<GameSceneLoadedEvent> {
  friend SceneEvent;
  GameSceneLoadedEvent() = default;
};

// A game scene was unloaded; sent just before its SceneUnloadedEvent.
class GameSceneUnloadedEvent final : public SceneEvent<GameSceneUnloadedEvent> {
  friend SceneEvent;
  GameSceneUnloadedEvent() = default;
};

}  // namespace vorn
