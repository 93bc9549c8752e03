/*
 * Checks where the data folder lies and how an override replaces it. The default is computed from
 * two strings passed in, so those cases touch neither the environment nor the disk. The remaining
 * tests work on the override, which outlives a single call and is set and put back by
 * TempDataFolder scopes.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::DataFolder;

class DataFolderTest : public EngineTest {};
class TempDataFolderTest : public EngineTest {};

TEST_F(DataFolderTest, DefaultFollowsTheDesktopDataHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"/data/home", "/home/ann", "/data/home/vorn"},
      {nullptr, "/home/ann", "/home/ann/.local/share/vorn"},
      {"", "/home/ann", "/home/ann/.local/share/vorn"},
      // A relative data home is not valid and is ignored.
      {"relative/data", "/home/ann", "/home/ann/.local/share/vorn"},
      {nullptr, nullptr, std::filesystem::current_path() / "vorn"},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so null inputs are printed as the word "null".
    EXPECT_EQ(DataFolder::DefaultPathFor(c.xdgDataHome, c.home), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "null") << ", " << (c.home ? c.home : "null");
  }
}

TEST_F(DataFolderTest, OverrideIsCreatedOnDemandAndMadeAbsolute) {
  vorn::test::TempDataFolder temp;
  const std::filesystem::path nested = temp.Path() / "a" / "b";
  DataFolder::SetOverride(nested);
  // This check has to come before Path(), which creates both missing levels, a and b.
  EXPECT_FALSE(std::filesystem::exists(nested));
  EXPECT_EQ(DataFolder::Path(), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));

  DataFolder::SetOverride("relative-data");
  // Override() is read here because Path() would create the folder.
  EXPECT_EQ(*DataFolder::Override(), std::filesystem::current_path() / "relative-data");
  DataFolder::SetOverride(nested);  // so that nothing is created in the working folder
}

TEST_F(TempDataFolderTest, IsFreshPerScopeAndRestoresTheDataFolder) {
  // Kept as an optional, so the final comparison also holds when no override was set.
  const std::optional<std::filesystem::path> before = DataFolder::Override();
  std::filesystem::path first;
  {
    vorn::test::TempDataFolder temp;
    first = temp.Path();
    EXPECT_EQ(DataFolder::Path(), first);
    EXPECT_TRUE(std::filesystem::is_empty(first));
    // The file makes the folder non-empty, so its removal at the end of the scope has to cover
    // contents too.
    std::ofstream(first / "Save.dat") << "bytes";
    {
      // Scopes nest like a stack: the inner one hands back to first, not to the folder in force
      // before the test.
      vorn::test::TempDataFolder inner;
      EXPECT_NE(inner.Path(), first);
      EXPECT_EQ(DataFolder::Path(), inner.Path());
    }
    EXPECT_EQ(DataFolder::Path(), first);
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_EQ(DataFolder::Override(), before);
}

}  // namespace
