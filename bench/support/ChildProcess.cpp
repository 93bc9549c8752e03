/*
 * Runs programs through posix_spawn with their standard output on a pipe that the parent reads as
 * a stdio stream. Spawn opens that stream, WaitForLine consumes it, and Wait, called directly or
 * through Stop, reaps the process and closes it.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace bench {

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            bool search) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // The spawn call takes mutable char pointers, so argv points into this copy, which must stay
  // unchanged until the call returns.
  std::vector<std::string> argStore = args;
  std::vector<char*> argv;
  for (std::string& arg : argStore) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Placed first so that a lookup taking the first match finds these values ahead of inherited
  // ones.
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
  // While the parent held this write end, reads would never reach end of file after the child
  // exits.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  child.out = fdopen(pipeFds[0], "r");
  return child;
}

bool WaitForLine(FILE* out, const std::string& prefix, std::string* line) {
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    if (std::string(buffer).starts_with(prefix)) {
      if (line != nullptr) *line = buffer;
      return true;
    }
  }
  return false;
}

int Wait(Child& child) {
  int status = 0;
  waitpid(child.pid, &status, 0);
  if (child.out != nullptr) std::fclose(child.out);
  // Cleared so that the stream cannot be closed twice.
  child.out = nullptr;
  return status;
}

void Stop(Child& child) {
  kill(child.pid, SIGTERM);
  static_cast<void>(Wait(child));
}

}  // namespace bench
