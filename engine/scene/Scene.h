#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its root game objects. Scenes are created and destroyed only by the
// SceneManager; a `Scene*` is valid while the scene is loaded (check with SceneManager::IsLoaded).
class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] const std::string& Path() const noexcept { return path_; }
  // Position in the build list, -1 for scenes made at run time.
  [[nodiscard]] int BuildIndex() const noexcept { return buildIndex_; }
  // Unique for the process; never reused.
  [[nodiscard]] int Handle() const noexcept { return handle_; }
  [[nodiscard]] bool IsLoaded() const noexcept { return loaded_; }
  [[nodiscard]] std::size_t RootCount() const noexcept { return roots_.size(); }
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  friend class GameObject;
  Scene(std::string name, std::string path, int buildIndex);
  void DestroyAllRoots();

  std::string name_;
  std::string path_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
