// What the desktop game costs the processor in a real X server (Xvfb, Mesa's software GL): while
// a level waits for the player's first touch with nothing moving, and while levels are played
// at real speed.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/TemporaryDataFolder.h"
#include "engine/runtime/Runtime.h"
#include "support/Compare.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* READY = "vorn: level 1 is loaded and ready to play";
// How long the idle game is watched, after it has settled.
constexpr double IDLE_SETTLE_SECONDS = 1;
constexpr double IDLE_SECONDS = 3;

// A child process with its stdout read line by line.
struct Child {
  pid_t pid = 0;
  FILE* out = nullptr;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            bool search = false) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (std::string& arg : argStore) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  Child child;
  const int spawned =
      search ? posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data())
             : posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  child.out = fdopen(pipeFds[0], "r");
  return child;
}

// Reads lines until one starts with `prefix`; false at the end of the output.
bool WaitForLine(FILE* out, const std::string& prefix, std::string* line = nullptr) {
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    if (std::string(buffer).starts_with(prefix)) {
      if (line != nullptr) *line = buffer;
      return true;
    }
  }
  return false;
}

void Stop(Child& child) {
  kill(child.pid, SIGTERM);
  waitpid(child.pid, nullptr, 0);
  if (child.out != nullptr) std::fclose(child.out);
  child.out = nullptr;
}

// Processor seconds a running process has used (user and system), from /proc.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// An X server of its own, on a free display.
class Xvfb {
 public:
  Xvfb() {
    server_ = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                    {}, true);
    std::string line;
    if (!WaitForLine(server_.out, "", &line)) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + line.substr(0, line.find_first_of("\r\n"));
  }
  ~Xvfb() { Stop(server_); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  [[nodiscard]] const std::string& Display() const noexcept { return display_; }

 private:
  Child server_;
  std::string display_;
};

// The shipped game data with one still level as its level list: no hint, nothing moving.
fs::path StillGameData(const fs::path& folder) {
  const fs::path data(VORN_BENCH_DATA_DIR);
  fs::create_directories(folder / "levels");
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
  fs::copy_file(data / "levels" / "level-02.json", folder / "levels" / "level-02.json");
  return folder;
}

std::vector<std::string> WindowEnv(const Xvfb& x, const fs::path& gameData) {
  return {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
          "VORN_GAME_DATA=" + gameData.string()};
}

void BM_IdleWindow(benchmark::State& state) {
  try {
    const engine::Runtime run;  // the temporary folders log through it
    const Xvfb x;
    const engine::TemporaryDataFolder save, game;
    const fs::path gameData = StillGameData(game.Path() / "data");
    for (auto _ : state) {
      Child vorn =
          Spawn({VORN_EXECUTABLE, "--window", "540x960", "--data-dir", save.Path().string()},
                WindowEnv(x, gameData));
      if (!WaitForLine(vorn.out, READY)) throw std::runtime_error("the level never got ready");
      std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SETTLE_SECONDS));
      const double before = CpuSeconds(vorn.pid);
      const Clock::time_point start = Clock::now();
      std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SECONDS));
      const double used = CpuSeconds(vorn.pid) - before;
      const double wall = std::chrono::duration<double>(Clock::now() - start).count();
      Stop(vorn);
      state.SetIterationTime(wall);
      state.counters["cpu_percent"] = 100 * used / wall;
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_IdleWindow)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The autoplayer drags the cars of the first levels in the window at real speed.
void BM_PlayingWindow(benchmark::State& state) {
  try {
    const engine::Runtime run;
    const Xvfb x;
    const engine::TemporaryDataFolder save;
    for (auto _ : state) {
      rusage before{};
      getrusage(RUSAGE_CHILDREN, &before);
      const Clock::time_point start = Clock::now();
      Child vorn = Spawn({VORN_EXECUTABLE, "autoplay", "--levels", "2", "--window", "--data-dir",
                          save.Path().string()},
                         WindowEnv(x, fs::path(VORN_BENCH_DATA_DIR)));
      while (WaitForLine(vorn.out, "")) {
      }
      int status = 0;
      waitpid(vorn.pid, &status, 0);
      std::fclose(vorn.out);
      const double wall = std::chrono::duration<double>(Clock::now() - start).count();
      rusage after{};
      getrusage(RUSAGE_CHILDREN, &after);
      const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
      const double used = seconds(after.ru_utime) - seconds(before.ru_utime) +
                          seconds(after.ru_stime) - seconds(before.ru_stime);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the autoplayer did not win its levels");
      state.SetIterationTime(wall);
      state.counters["cpu_percent"] = 100 * used / wall;
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_PlayingWindow)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

VORN_MEASURE_COUNTER("idle-cpu-percent", "BM_IdleWindow/iterations:1/manual_time", "cpu_percent",
                     "%");
VORN_MEASURE_COUNTER("playing-cpu-percent", "BM_PlayingWindow/iterations:1/manual_time",
                     "cpu_percent", "%");
