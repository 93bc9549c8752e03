#include "CommandLine.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::app {
namespace {

constexpr const char* USAGE =
    "usage: vorn [options] [command]\n"
    "\n"
    "commands:\n"
    "  play                 start the game (the default); without a display it runs headless\n"
    "  help                 show this text\n"
    "\n"
    "options:\n"
    "  --data-dir DIR       keep the save file and settings in DIR\n"
    "  --headless           run without a window, sound or input devices\n"
    "  --frames N           stop after N frames\n"
    "  -h, --help           show this text\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "vorn: %s\n(try 'vorn --help')\n", message.c_str());
  return 2;
}

}  // namespace

int Run(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help" || arg == "help") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (arg == "--data-dir" || arg == "--frames") {
      if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a value");
      ++i;
      continue;
    }
    if (arg == "--headless" || arg == "play") continue;
    return UsageError("unknown option or command '" + std::string(arg) + "'");
  }
  std::puts("vorn: no display back end yet; running headless");
  return 0;
}

}  // namespace vorn::app
