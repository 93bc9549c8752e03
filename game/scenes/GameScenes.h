#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"

namespace engine {
class Scene;
}

namespace vorn {

struct AllLevels;

// What an editor would author, built in code: the start scene with every system, the UI scene
// with the main canvas, the game scene every level is played in, the window templates and the
// level list.
struct GameScenes {
  static constexpr std::string_view START_SCENE = "scenes/Start.scene";
  static constexpr std::string_view UI_SCENE = "scenes/UI.scene";
  static constexpr std::string_view GAME_SCENE = "scenes/Game.scene";

  // Adds the three scenes to the build list, the start scene first. Loading the start scene
  // starts the game.
  static void Register();

  static void BuildStartScene(engine::Scene& scene);
  static void BuildUiScene(engine::Scene& scene);
  static void BuildGameScene(engine::Scene& scene);

  // One template per window type the game shows.
  [[nodiscard]] static std::vector<engine::Template> WindowTemplates();
  // One template per feedback type.
  [[nodiscard]] static std::vector<engine::Template> FeedbackTemplates();
  // One template per pop-up type.
  [[nodiscard]] static std::vector<engine::Template> PopUpTemplates();
  // The privacy policy named by data/links.json: a web address, or the path of the page of the
  // data folder it names by its file name; empty (and a warning in the log) when it names
  // neither.
  [[nodiscard]] static std::string PrivacyPolicyAddress();

  // The folder of the game's authored data (levels): VORN_GAME_DATA when set, else the
  // source tree's data folder.
  [[nodiscard]] static std::filesystem::path DataFolder();
  // The level list the start scene gives the level system: data/levels, unless UseLevelFiles
  // named the files to play.
  [[nodiscard]] static std::shared_ptr<AllLevels> LevelList();
  // Plays exactly these files, in this order (the sim tool), for the rest of the run; none goes
  // back to data/levels.
  static void UseLevelFiles(std::optional<std::vector<std::filesystem::path>> files);
  [[nodiscard]] static std::shared_ptr<AllLevels> ReadLevelFiles(
      const std::vector<std::filesystem::path>& files, std::string listName);
  // Every level file of `folder` (*.json), in file-name order. A file the level reader refuses
  // is left out with its message in the log.
  [[nodiscard]] static std::shared_ptr<AllLevels> ReadLevelList(
      const std::filesystem::path& folder);
};

}  // namespace vorn
