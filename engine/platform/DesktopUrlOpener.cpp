#include "engine/platform/DesktopUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

DesktopUrlOpener::DesktopUrlOpener(std::string programName) : program_(std::move(programName)) {}

bool DesktopUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogRefused(url);
    return false;
  }
  // Everything the children need is made before fork: they only call async-signal-safe functions.
  std::string address(url);
  char* argv[] = {program_.data(), address.data(), nullptr};

  // The grandchild reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Log::Error("Cannot open \"{}\": {}", address, std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    Log::Error("Cannot open \"{}\": {}", address, std::strerror(error));
    return false;
  }
  if (child == 0) {
    // The intermediate child exits at once, so the opener is adopted by init and no one has to
    // wait for it to end.
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    // Keep the game's open files (save files, the settings database) from the browser.
    close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
    execvp(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  pid_t waited = 0;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  int execError = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);

  if (waited == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    Log::Error("Cannot open \"{}\": cannot start a process", address);
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    Log::Error("Cannot open \"{}\": cannot run {}: {}", address, program_,
               std::strerror(execError));
    return false;
  }
  return true;
}

}  // namespace engine
