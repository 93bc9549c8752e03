#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vorn::app {

// A long headless session of the whole game on the shipped levels, in one process: each play
// takes the level the game offers, plays it with its winning line (from the solver) or with
// random drags that mostly lose or stall, then goes on with "next" or "retry"; now and then the
// application goes to the background and comes back. It watches for what a long session
// reveals: error lines, engine objects, tweens, routines and event handlers that do not come back
// to the same counts when the same level is loaded again, and resident memory that grows.
class SoakRun {
 public:
  struct Options {
    int plays = 300;
    std::uint32_t seed = 1;
    double winningShare = 0.6;  // of the plays that use the winning line
    int pauseEvery = 7;         // plays between two trips to the background
  };

  // Live counts of a ready, settled level.
  struct Counts {
    std::size_t objects = 0;
    int tweens = 0;
    std::size_t routines = 0;
    std::size_t handlers = 0;
    bool operator==(const Counts&) const = default;
  };

  struct Report {
    int plays = 0, won = 0, failed = 0, incomplete = 0, pauses = 0;
    std::vector<std::string> errors;      // error lines of the log
    std::vector<std::string> countDrift;  // loads whose counts differ from that level's first
    long residentAtPlay10 = 0;            // bytes
    long residentAtEnd = 0;
    int neverReady = 0;  // loads that did not become ready to play
    [[nodiscard]] long Growth() const { return residentAtEnd - residentAtPlay10; }
  };

  explicit SoakRun(Options options) : options(options) {}
  // Throws std::runtime_error when no temporary data folder can be made.
  [[nodiscard]] Report Run();

  static constexpr long MAX_GROWTH = 5l << 20;

 private:
  Options options;
};

}  // namespace vorn::app
