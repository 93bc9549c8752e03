/*
 * Parses the options of the soak command, runs one SoakRun with them and turns its report into
 * printed figures and an exit code. Parsing stops at the first bad argument, before a run starts,
 * and an option not given keeps its default from SoakRun::Options. A run that throws
 * std::runtime_error ends like bad usage: a message on stderr and code 2.
 */
#include "SoakCommand.h"

#include "engine/platform/PrintableText.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "SoakRun.h"

namespace vorn::app {
namespace {

int BadInput(const std::string& message) {
  std::fprintf(stderr, "vorn soak: %s\n", message.c_str());
  return 2;
}

// The whole text must be used up, so "12x", an empty text or a number too large for T gives
// nullopt, not a partial value.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int RunSoakCommand(std::span<const std::string_view> args) {
  SoakRun::Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A flag in last place has no value and gets the usage line too; the args[++i] below relies on
    // this check.
    if ((arg != "--plays" && arg != "--seed") || i + 1 >= args.size())
      return BadInput("usage: vorn soak [--plays N] [--seed S]");
    const std::string_view value = args[++i];
    if (arg == "--plays") {
      const auto plays = ParseNumber<int>(value);
      if (!plays || *plays < 1 || *plays > 100000)
        return BadInput("--plays needs a whole number from 1 to 100000");
      options.plays = *plays;
    } else {
      // Parsed as unsigned, so "-1" is refused instead of wrapping around.
      const auto seed = ParseNumber<std::uint32_t>(value);
      if (!seed) return BadInput("--seed needs a whole number");
      options.seed = *seed;
    }
  }
  SoakRun::Report report;
  try {
    report = SoakRun(options).Run();
  } catch (const std::runtime_error& error) {
    return BadInput(error.what());
  }
  std::printf("plays %d: won %d, failed %d, incomplete %d; %d trips to the background\n",
              report.plays, report.won, report.failed, report.incomplete, report.pauses);
  std::printf("error lines %zu, count drifts %zu, overlaps in the bar %zu, loads never ready %d\n",
              report.errors.size(), report.countDrift.size(), report.overlaps.size(),
              report.neverReady);
  std::printf("resident memory: %.2f MiB at play 10, %.2f MiB at the end, growth %.2f MiB\n",
              static_cast<double>(report.residentAtPlay10) / (1 << 20),
              static_cast<double>(report.residentAtEnd) / (1 << 20),
              static_cast<double>(report.Growth()) / (1 << 20));
  // Error lines may quote files.
  for (const std::string& line : report.errors)
    std::printf("error: %s\n", engine::PrintableText(line).c_str());
  for (const std::string& line : report.countDrift) std::printf("drift: %s\n", line.c_str());
  for (const std::string& line : report.overlaps) std::printf("overlap: %s\n", line.c_str());
  // A run cut short fails through the plays comparison. Growth is judged only above 10 plays: a
  // shorter run never takes the reading at play 10, which stays 0, so growth would equal the whole
  // resident memory.
  const bool clean = report.errors.empty() && report.countDrift.empty() &&
                     report.overlaps.empty() && report.neverReady == 0 &&
                     report.plays == options.plays &&
                     (report.plays <= 10 || report.Growth() < SoakRun::MAX_GROWTH);
  return clean ? 0 : 1;
}

}  // namespace vorn::app
