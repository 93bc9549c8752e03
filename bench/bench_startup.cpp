// How long a player waits for the game: from starting the process to the first frame on screen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/TemporaryDataFolder.h"
#include "engine/runtime/Runtime.h"
#include "support/Compare.h"

extern char** environ;

namespace {

constexpr const char* FIRST_FRAME = "vorn: first frame presented";

// Starts vorn in a 540 x 960 window on SDL's offscreen driver (Mesa's software rasteriser) and
// returns the seconds until it says it presented its first frame.
double SecondsToFirstFrame(const std::string& dataDir) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {VORN_EXECUTABLE, "--window", "540x960", "--frames", "1",
                                   "--data-dir",    dataDir};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  FILE* lines = fdopen(out[0], "r");
  double seconds = -1;
  char line[512];
  while (seconds < 0 && std::fgets(line, sizeof line, lines) != nullptr) {
    if (std::string(line).starts_with(FIRST_FRAME))
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::fclose(lines);
  int status = 0;
  waitpid(child, &status, 0);
  if (seconds < 0) throw std::runtime_error("vorn presented no frame");
  return seconds;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const engine::Runtime runtime;  // the temporary folder belongs to a run
  const engine::TemporaryDataFolder data;
  for (auto _ : state) state.SetIterationTime(SecondsToFirstFrame(data.Path().string()));
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

VORN_MEASURE("start-to-first-frame", "BM_StartToFirstFrame/iterations:10/manual_time");
