#pragma once
// Child processes of the benchmarks that start programs (the game, an X server) and read what
// they print.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// A started program with its standard output readable line by line.
struct Child {
  pid_t pid = 0;
  FILE* out = nullptr;
};

// Starts `args` (the program by its path, or looked up in PATH when `search`) with `extraEnv`
// before the benchmark's own environment; throws std::runtime_error when it cannot.
Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            bool search = false);
// Reads lines until one starts with `prefix` (kept in `line`); false at the end of the output.
bool WaitForLine(FILE* out, const std::string& prefix, std::string* line = nullptr);
// Waits for the child to end and closes its output; its wait status.
int Wait(Child& child);
// Asks the child to end (SIGTERM), then waits for it.
void Stop(Child& child);

}  // namespace bench
