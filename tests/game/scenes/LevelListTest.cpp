#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/flow/Levels.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class LevelListTest : public EngineTest {};

// The level folder reads like the catalogue: regular files inside it, and links only while they
// stay inside. A link out of the folder is left out unread with a warning; a FIFO is passed over
// without blocking.
TEST_F(LevelListTest, OnlyRegularFilesInsideTheLevelFolderAreRead) {
  test::TempDataFolder data;
  const fs::path levels = data.Path() / "levels";
  const fs::path outside = data.Path() / "outside";
  fs::create_directories(levels);
  fs::create_directories(outside);
  fs::copy_file(VORN_TEST_SOURCE_DIR "/../data/levels/level-001.json", levels / "a.json");
  fs::copy_file(VORN_TEST_SOURCE_DIR "/../data/levels/level-001.json", outside / "level.json");
  fs::create_symlink("a.json", levels / "b-inner-link.json");
  fs::create_symlink(outside / "level.json", levels / "c-outer-link.json");
  fs::create_symlink("../outside/level.json", levels / "d-relative-outer-link.json");
  fs::create_symlink("/etc/passwd", levels / "e-passwd.json");
  ASSERT_EQ(::mkfifo((levels / "f-fifo.json").c_str(), 0600), 0);

  engine::LogCapture log;
  const auto list = GameScenes::ReadLevelList(levels);
  std::vector<std::string> ids;
  for (const auto& level : list->Levels)
    ids.push_back(level->ID() + (level->refusal.empty() ? "" : " refused"));
  EXPECT_EQ(ids, (std::vector<std::string>{"level-001", "level-001"}));
  for (const char* name : {"c-outer-link", "d-relative-outer-link", "e-passwd"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, name)) << name;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "no target outside was read";
}

}  // namespace
}  // namespace vorn
