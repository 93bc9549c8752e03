#pragma once

#include <string>
#include <utility>

namespace vorn {

// Names a scene by its path in the build's scene list ("scenes/Game.scene").
struct SceneReference {
  std::string scenePath;

  SceneReference() = default;
  SceneReference(std::string path) : scenePath(std::move(path)) {}  // NOLINT: authored as text

  [[nodiscard]] const std::string& ScenePath() const noexcept { return scenePath; }
  void SetScenePath(std::string path) { scenePath = std::move(path); }
  operator const std::string&() const noexcept { return scenePath; }  // NOLINT: reads as its path
};

}  // namespace vorn
