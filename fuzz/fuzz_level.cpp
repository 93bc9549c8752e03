// The level reader: any text is a level or one printable line naming the problem.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "game/gameplay/LevelLayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto level = vorn::LevelLayoutReader::ReadText(text, "fuzz.json");
  if (!level) {
    // The message must be present and printable; a refused text ends here because there is no
    // layout to examine.
    vorn::fuzz::Require(!level.error.empty() && vorn::fuzz::IsPrintable(level.error),
                        "a refusal is one printable line");
    return 0;
  }
  // A reference into the result, so `level` has to outlive it.
  const vorn::LevelLayout& layout = *level.value;
  const vorn::RoadGrid road = layout.Road();
  // Each cell a car covers must be inside the lot and closed to walking on the road grid built
  // from the same layout. A level without cars passes.
  for (const vorn::CarLayout& car : layout.cars)
    for (const vorn::GridPos cell : car.Cells())
      vorn::fuzz::Require(layout.InLot(cell) && !road.IsWalkable(cell), "cars stand in the lot");
  return 0;
}
