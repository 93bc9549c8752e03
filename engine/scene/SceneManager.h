#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The build list and the loaded scenes. Scene content is built by code: a registered builder
// fills a fresh scene, and the creation hooks of everything it built then run in hook order.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using SceneListener = std::function<void(Scene&)>;

  // Adds a scene to the build list; its name is the file stem of `path`. `loadFrames` is how
  // many frames an asynchronous load of it takes (at least 1).
  static int RegisterScene(std::string path, Builder builder, int loadFrames = 1);
  [[nodiscard]] static int BuildSceneCount() noexcept;
  [[nodiscard]] static std::string BuildScenePath(int buildIndex);
  // -1 when the path is not in the build list.
  [[nodiscard]] static int BuildIndexOf(std::string_view path);

  // Loads now. Single unloads every other scene first (not the persistent one).
  static Scene* LoadScene(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Additive load that completes on a later frame. Null when the path is not in the build list.
  static AsyncOperationPtr LoadSceneAsync(std::string_view path);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex);
  // Unload that completes on the next frame. Null when the scene is not loaded.
  static AsyncOperationPtr UnloadSceneAsync(Scene* scene);
  // A run-time scene with no build-list entry.
  static Scene& CreateScene(std::string name);

  [[nodiscard]] static int SceneCount() noexcept;
  [[nodiscard]] static Scene* GetSceneAt(int index);
  [[nodiscard]] static Scene* GetSceneByName(std::string_view name);
  [[nodiscard]] static Scene* GetSceneByPath(std::string_view path);
  [[nodiscard]] static Scene* GetSceneByHandle(int handle);
  [[nodiscard]] static bool IsLoaded(const Scene* scene);

  // New root objects go to the active scene; one is made on demand when none is loaded.
  [[nodiscard]] static Scene& ActiveScene();
  static bool SetActiveScene(Scene* scene);

  // Moves a root object to the roots of `scene` (its pose values are kept).
  static void MoveGameObjectToScene(GameObject& root, Scene& scene);
  // Moves a root object into the scene that is never unloaded by scene changes.
  static void KeepAcrossSceneChanges(GameObject& root);
  [[nodiscard]] static Scene& PersistentScene();

  static int AddSceneLoadedListener(SceneListener listener);
  static int AddSceneUnloadedListener(SceneListener listener);
  static void RemoveListener(int id);

  // Every component of type T in the loaded scenes, depth first in scene order.
  template <class T>
  [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachRoot([&](GameObject& root) { root.GetComponentsInChildren(out, includeInactive); });
    return out;
  }
  template <class T>
  [[nodiscard]] static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachRoot([&](GameObject& root) {
      if (found == nullptr) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
  }
  static void ForEachRoot(const std::function<void(GameObject&)>& visit);

  // Called by the frame loop once per frame: advances asynchronous loads and unloads.
  static void AdvanceOperations();
  // Destroys every scene and forgets the build list (tests, shutdown).
  static void Reset();

 private:
  friend class GameObject;
  struct Impl;
  static Impl& State();
  // Where a new root object goes: the scene being built, else the active scene.
  static Scene& CreationScene();
  static Scene& Load(int buildIndex);
  static void Unload(Scene& scene);
};

}  // namespace engine
