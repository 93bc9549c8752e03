#pragma once
#include <string>
#include <vector>

namespace engine {

class Scene;

// How the results of several keys are combined.
enum class MergeMode {
  UseFirst,      // the assets of the first key that names any
  Union,         // every asset named by any key, once, in key order
  Intersection,  // the assets named by every key, in the first key's order
};

// None while an operation runs (and for an invalid handle).
enum class LoadStatus { None, Succeeded, Failed };

// Where one catalogued asset lives. `path` is relative to the data folder and has passed the
// catalogue's path check; `key` is its primary key, `labels` the other keys that name it.
struct AssetLocation {
  std::string guid;
  std::string key;
  std::string type;
  std::string path;
  std::vector<std::string> labels;

  friend bool operator==(const AssetLocation&, const AssetLocation&) = default;
};

// The result of a scene load by key: the catalogue key, the build-list path and the handle of
// the loaded scene (0 when nothing was loaded).
struct SceneRecord {
  std::string key;
  std::string path;
  int sceneHandle = 0;

  // The scene while it is loaded, else null.
  [[nodiscard]] Scene* GetScene() const;
  [[nodiscard]] bool IsEmpty() const noexcept { return sceneHandle == 0; }
};

}  // namespace engine
