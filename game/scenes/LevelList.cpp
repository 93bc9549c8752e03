/*
 * Finds the level files, reads them through LevelLayoutReader and turns them into the AllLevels
 * list that gets played. LevelList takes the files handed to UseLevelFiles when there is such an
 * override, and otherwise the sorted JSON files of the data folder's levels directory; both ways
 * end in ReadLevelFiles. The override is kept in the current engine::Context, so UseLevelFiles has
 * to run before LevelList, in the same context.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets/DataPathGuard.h"
#include "engine/context/Context.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrintableText.h"
#include "game/flow/LevelControllers.h"
#include "game/flow/Levels.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/scenes/GameScenes.h"

namespace vorn {

std::filesystem::path GameScenes::DataFolder() {
  if (const char* folder = std::getenv("VORN_GAME_DATA"); folder != nullptr && *folder != '\0')
    return folder;
  return VORN_SOURCE_DATA_DIR;
}

namespace {

struct LevelFiles {
  // An engaged but empty vector still counts as an override and gives a list without levels;
  // nullopt is what falls back to the data folder.
  std::optional<std::vector<std::filesystem::path>> files;
};

std::optional<std::vector<std::filesystem::path>>& LevelFilesOverride() {
  return engine::Context::Current().Get<LevelFiles>().files;
}

}  // namespace

void GameScenes::UseLevelFiles(std::optional<std::vector<std::filesystem::path>> files) {
  LevelFilesOverride() = std::move(files);
}

std::shared_ptr<AllLevels> GameScenes::LevelList() {
  if (const auto& files = LevelFilesOverride()) {
    auto list = ReadLevelFiles(*files, "the given level files");
    list->firstPosition = 0;
    return list;
  }
  return ReadLevelList(DataFolder() / "levels");
}

std::shared_ptr<AllLevels> GameScenes::ReadLevelList(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code overload a missing folder yields no entries instead of an exception; the
  // error is logged after the loop and the list comes out empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".json") continue;
    // The catalogue's guard: a link is followed only while it stays inside the level folder.
    const engine::DataPathGuard::Outcome inside =
        engine::DataPathGuard::Resolve(folder, entry.path().filename().string());
    if (!inside.path) {
      engine::Log::Warning("Level file {} is left out: {}",
                           engine::PrintableText(entry.path().string()), inside.reason);
      continue;
    }
    std::error_code notRegular;
    if (std::filesystem::is_regular_file(*inside.path, notRegular)) files.push_back(entry.path());
  }
  if (error)
    engine::Log::Error("Cannot read the level folder {}: {}", folder.string(), error.message());
  // Directory order is unspecified, and this order fixes the level positions. Names compare as
  // text, so level10.json sorts before level2.json unless the numbers are zero-padded.
  std::sort(files.begin(), files.end());
  return ReadLevelFiles(files, folder.string());
}

std::shared_ptr<AllLevels> GameScenes::ReadLevelFiles(
    const std::vector<std::filesystem::path>& files, std::string listName) {
  auto list = std::make_shared<AllLevels>();
  list->name = std::move(listName);
  for (const auto& file : files) {
    auto result = LevelLayoutReader::ReadFile(file);
    if (!result) {
      engine::Log::Error(result.error);
      // A refused file keeps its slot as an entry without a layout, so later levels stay where
      // they were: if the second of three files fails, the third is still at index 2.
      auto refused = std::make_unique<LevelData>();
      refused->id = file.stem().string();
      refused->refusal = result.error;
      list->Levels.push_back(std::move(refused));
      continue;
    }
    const LevelLayout& layout = *result.value;
    if (layout.controller == "BonusLevelController") {
      auto bonus = std::make_unique<BonusLevelData>();
      bonus->id = layout.id;
      bonus->levelControllerType = typeid(BonusLevelController);
      list->Levels.push_back(std::move(bonus));
      continue;
    }
    auto level = std::make_unique<LevelData>();
    level->id = layout.id;
    if (layout.controller == "CustomLevelController")
      level->levelControllerType = typeid(CustomLevelController);
    level->levelprefab = Board::TemplateOf(layout);
    level->layout = layout;
    list->Levels.push_back(std::move(level));
  }
  return list;
}

}  // namespace vorn
