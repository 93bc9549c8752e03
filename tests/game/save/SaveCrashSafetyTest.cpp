#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "SaveFixture.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/core/BaseSystem.h"
#include "game/save/AtomicFile.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveStore.h"
#include "game/save/SaveSystem.h"
#include "support/GameTest.h"
#include "support/TempDataFolder.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

constexpr SaveFormat FORMAT = SaveFormat::JSON;
constexpr int KILLS = 200;

// A system whose saved counter goes up by one before every save; its padding changes length
// with it, so a torn file could not pass for a whole one.
class CounterSystem : public BaseSystem<CounterSystem> {
 public:
  int counter = 0;
  std::string padding;
  void VisitSaved(SaveVisitor& visitor) override {
    visitor.Field("Vorn.Test.Counter", counter);
    visitor.Field("Vorn.Test.Padding", padding);
  }
};

// The child: the game's save cycle, over and over, on the data folder's real files. After each
// cycle (change values, save all, write, flush) it reports the counter it made durable.
[[noreturn]] void RunSaveCycles(int report) {
  const auto settings = engine::SqliteSettingsStore::OpenInDataFolder();
  if (settings == nullptr) ::_exit(3);
  const engine::ScopedService<engine::SettingsStore> use(*settings);
  SaveSystem::SetFormatSource([] { return FORMAT; });
  Vorn::InstallService<ISaveService, SaveSystem>();
  CounterSystem& counters = *Vorn::GetSystem<CounterSystem>();
  SaveSystem& saves = *Vorn::GetSystem<SaveSystem>();
  for (;;) {
    ++counters.counter;
    counters.padding.assign(static_cast<std::size_t>(counters.counter % 97) * 40, 'x');
    saves.SaveAllAndWrite();
    if (::write(report, &counters.counter, sizeof counters.counter) < 0) ::_exit(4);
  }
}

std::optional<int> CounterIn(const std::vector<std::uint8_t>& bytes) {
  const SaveData data = SaveSerializer::Deserialize(bytes, FORMAT);
  const SaveValue* value = data.Find("Vorn.Test.Counter");
  if (value == nullptr) return std::nullopt;
  return std::get<int>(*value);
}

std::optional<int> FileCounter() {
  if (!fs::exists(SaveStore::SaveFullPath())) return std::nullopt;
  return CounterIn(AtomicFile::ReadAll(SaveStore::SaveFullPath(), SaveSerializer::MAX_BYTES));
}

std::optional<int> BackupCounter(const fs::path& folder) {
  const auto settings = engine::SqliteSettingsStore::Open(folder / "settings.sqlite3");
  if (settings == nullptr || !settings->HasKey(SaveStore::SavePrefsBackupKey()))
    return std::nullopt;
  const auto bytes = Base64::Decode(settings->GetString(SaveStore::SavePrefsBackupKey()));
  if (!bytes) return -1;
  return CounterIn(*bytes);
}

class SaveCrashSafetyTest : public GameTest {};

}  // namespace

// Killed at random moments, the save cycle always leaves "Save.dat" holding the last or the
// next data it wrote, and a backup no older than the last durable cycle.
TEST_F(SaveCrashSafetyTest, AKillAtAnyMomentLeavesTheLastOrTheNextSave) {
  test::TempDataFolder folder;
  std::mt19937 random(12);
  std::uniform_int_distribution<int> delayMicros(500, 30000);
  int completed = 0;  // the last cycle a child reported done: file, backup and flush
  int written = 0;    // the file's counter after the last kill; it never goes back
  for (int kill = 0; kill < KILLS; ++kill) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      RunSaveCycles(channel[1]);
    }
    ::close(channel[1]);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
    for (int value = 0; ::read(channel[0], &value, sizeof value) == sizeof value;) {
      completed = value;
    }
    ::close(channel[0]);

    // Each child goes on from the file it finds: the file holds the last data written whole,
    // or the data of the cycle the kill interrupted.
    SCOPED_TRACE("kill " + std::to_string(kill) + ", last done " + std::to_string(completed));
    const int last = std::max(written, completed);
    const std::optional<int> file = FileCounter();
    if (last == 0) {
      EXPECT_TRUE(!file || *file == 1);
    } else {
      ASSERT_TRUE(file.has_value());
      EXPECT_TRUE(*file == last || *file == last + 1) << *file;
    }
    written = file.value_or(0);
    // The backup is written after the file in each cycle: never ahead of it, and never older
    // than the last cycle that was done (kills between file and flush can leave it behind
    // the file by more than one).
    const std::optional<int> backup = BackupCounter(folder.Path());
    if (completed > 0) {
      ASSERT_TRUE(backup.has_value());
      EXPECT_GE(*backup, completed);
      EXPECT_LE(*backup, written);
    }
  }
  // The save moved on through the kills (a cycle takes a few milliseconds of flushing).
  EXPECT_GT(written, KILLS / 10);
}
