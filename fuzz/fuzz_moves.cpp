// The move list of vorn sim, against a level with cars and a pipe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "SimMoves.h"

namespace {

// Cars get an id and otherwise keep their defaults. The ids cover one letter, a letter with a
// digit, and a name containing a dot; the pipe has an id of its own and three queued objects.
vorn::LevelLayout Level() {
  vorn::LevelLayout level;
  level.id = "moves";
  for (const char* id : {"a", "b", "c1", "long.name"}) {
    vorn::CarLayout car;
    car.id = id;
    level.cars.push_back(car);
  }
  vorn::PipeLayout pipe;
  pipe.id = "p";
  pipe.queue.assign(3, vorn::MatchObjectType::Red);
  level.pipes.push_back(pipe);
  return level;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and then reused unchanged, so one run cannot affect the next.
  static const vorn::LevelLayout level = Level();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto moves = vorn::app::ParseSimMoves(text, level, error);
  // Comparing the two booleans demands exactly one: moves with an error give true != true, neither
  // gives false != false, and both fail.
  vorn::fuzz::Require(moves.has_value() != !error.empty(), "moves or an error, never both");
  if (moves) vorn::fuzz::Require(!moves->empty(), "an accepted list holds a move");
  return 0;
}
