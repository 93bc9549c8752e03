#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vorn::app {

// A long headless session of the whole game on the shipped levels, in one process: each play
// takes the level the game offers, plays it with its winning line (from the solver) or with
// random drags that mostly lose or stall, some patiently and some briskly (a drag every
// BRISK_GAP seconds), then goes on with "next" or "retry"; now and then the application goes to
// the background and comes back. It watches for what a long session reveals: error lines; two
// cars resting in the bar on top of each other; engine objects, tweens, routines or event handlers
// of a level, settled after its load, above any earlier load of that level (fewer is fine: a
// tutorial shows once); and resident memory that grows. The first WARM_UP_PLAYS make what a session
// makes once (the windows, caches) and are not judged.
class SoakRun {
 public:
  struct Options {
    int plays = 300;
    std::uint32_t seed = 1;
    double winningShare = 0.6;  // of the plays that use the winning line
    double briskShare = 0.5;    // of the plays that drag every BRISK_GAP seconds
    int pauseEvery = 7;         // plays between two trips to the background
  };

  // Live counts of a ready, settled level.
  struct Counts {
    std::size_t objects = 0;
    int tweens = 0;
    std::size_t routines = 0;
    std::size_t handlers = 0;
    bool operator==(const Counts&) const = default;
    [[nodiscard]] bool Exceeds(const Counts& o) const {
      return objects > o.objects || tweens > o.tweens || routines > o.routines ||
             handlers > o.handlers;
    }
    [[nodiscard]] Counts Max(const Counts& o) const {
      return {std::max(objects, o.objects), std::max(tweens, o.tweens),
              std::max(routines, o.routines), std::max(handlers, o.handlers)};
    }
  };

  struct Report {
    int plays = 0, won = 0, failed = 0, incomplete = 0, pauses = 0;
    std::vector<std::string> errors;      // error lines of the log
    std::vector<std::string> countDrift;  // loads with counts above that level's earlier loads
    std::vector<std::string> overlaps;    // cars resting in the bar on top of each other
    long residentAtPlay10 = 0;            // bytes
    long residentAtEnd = 0;
    int neverReady = 0;  // loads that did not become ready to play
    [[nodiscard]] long Growth() const { return residentAtEnd - residentAtPlay10; }
  };

  explicit SoakRun(Options chosen) : options(chosen) {}
  // Throws std::runtime_error when no temporary data folder can be made.
  [[nodiscard]] Report Run();

  static constexpr long MAX_GROWTH = 5l << 20;
  static constexpr int WARM_UP_PLAYS = 10;
  static constexpr float BRISK_GAP = 0.3f;

 private:
  Options options;
};

}  // namespace vorn::app
