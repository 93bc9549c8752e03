#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/CatalogueTypes.h"
#include "engine/platform/JsonReader.h"

namespace engine {

// The contents of a catalogue file:
//   {"assets": [{"guid": "...", "key": "...", "type": "level", "path": "levels/1.json",
//                "labels": ["levels"]}, ...],
//    "scenes": [{"guid": "...", "key": "...", "scene": "scenes/Game"}, ...]}
// Both lists are optional; "labels" is optional. A bad entry (a missing or mistyped field, a
// repeated guid or scene key, a path the data-path guard refuses) is logged as an error naming
// the file and the entry and left out; the rest of the file is kept.
struct CatalogueFile {
  struct SceneEntry {
    std::string guid;
    std::string key;
    std::string path;  // the scene's path in the scene build list
  };

  std::vector<AssetLocation> assets;
  std::vector<SceneEntry> scenes;

 public:
  // Fails (with an error naming the file) only when the file cannot be read, is not JSON or is
  // not shaped as above.
  [[nodiscard]] static JsonResult<CatalogueFile> Read(const std::filesystem::path& dataRoot,
                                                      const std::filesystem::path& file);
  // The same for the file's text, named `sourceName` in messages.
  [[nodiscard]] static JsonResult<CatalogueFile> ReadText(const std::filesystem::path& dataRoot,
                                                          std::string_view text,
                                                          const std::string& sourceName);

 private:
  [[nodiscard]] static JsonResult<CatalogueFile> FromJson(const std::filesystem::path& dataRoot,
                                                          const JsonResult<nlohmann::json>& json,
                                                          const std::string& fileName);
};

}  // namespace engine
