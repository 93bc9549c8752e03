#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The real executable in a window on SDL's offscreen driver, its output read through a pipe.
class RunningGame {
 public:
  explicit RunningGame(const std::string& dataDir) {
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {VORN_EXECUTABLE, "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output = fdopen(out[0], "r");
  }
  ~RunningGame() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::fclose(output);
  }

  // Reads the game's output until a line starts with `text`; false at its end.
  bool WaitFor(const std::string& text) {
    char line[512];
    while (std::fgets(line, sizeof line, output) != nullptr)
      if (std::string(line).starts_with(text)) return true;
    return false;
  }

  // Sends the signal and waits up to `limit` for the process to end; its exit status, or -1
  // when it did not end in time.
  int Signal(int signal, std::chrono::milliseconds limit) {
    kill(pid, signal);
    const Clock::time_point end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

 private:
  pid_t pid = -1;
  std::FILE* output = nullptr;
};

class SignalQuitTest : public EngineTest {};

// The limit is wide so that a sanitizer build on a busy two-core machine does not fail on timing
// alone; the time a quit takes is measured, not asserted.
TEST_F(SignalQuitTest, SigtermAndSigintSaveAndExitZero) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    vorn::test::TempDataFolder data;
    RunningGame game(data.Path().string());
    ASSERT_TRUE(game.WaitFor("vorn: level 1 is loaded and ready to play"));
    EXPECT_EQ(game.Signal(signal, std::chrono::seconds(10)), 0);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Save.dat"));
  }
}

}  // namespace
