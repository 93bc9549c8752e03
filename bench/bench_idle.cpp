// What the desktop game costs the processor in a real X server (Xvfb, Mesa's software GL): while
// a level waits for the player's first touch with nothing moving, and while levels are played
// at real speed.
#include <benchmark/benchmark.h>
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
#include "support/ChildProcess.h"
#include "support/Compare.h"

namespace {

using bench::Child;
using bench::Spawn;
using bench::Stop;
using bench::WaitForLine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* READY = "vorn: level 1 is loaded and ready to play";
// How long the idle game is watched, after it has settled.
constexpr double IDLE_SETTLE_SECONDS = 1;
constexpr double IDLE_SECONDS = 3;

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
  fs::copy_file(data / "levels" / "level-002.json", folder / "levels" / "level-002.json");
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
      const int status = bench::Wait(vorn);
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
