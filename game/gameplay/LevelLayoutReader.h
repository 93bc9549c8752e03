#pragma once
#include <filesystem>
#include <string_view>

#include "engine/platform/JsonReader.h"
#include "game/rules/LevelLayout.h"

namespace vorn {

// Reads and checks a level file. Anything wrong is refused with one line naming the file, the
// field and the problem ("levels/3.json: field 'cars[2].color': unknown colour 'Pink'").
class LevelLayoutReader {
 public:
  static constexpr int MAX_GRID_SIDE = 64;
  static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;
  static constexpr int MIN_SLOTS = 3;
  static constexpr int MAX_SLOTS = 12;
  static constexpr int MAX_CAR_LENGTH = 3;
  // Cell spacing in world units: cars are about one unit long, and floats stay exact enough for
  // the physics queries well inside this range.
  static constexpr double MIN_SPACING = 0.5;
  static constexpr double MAX_SPACING = 8.0;
  // The board's size in world units (cells times spacing) on either side: up to this the
  // framing fits the whole board on a portrait screen and every car can be dragged; a larger
  // one would load where nobody can play it.
  static constexpr double MAX_BOARD_UNITS = 64.0;

  [[nodiscard]] static engine::JsonResult<LevelLayout> ReadFile(const std::filesystem::path& path);
  [[nodiscard]] static engine::JsonResult<LevelLayout> ReadText(std::string_view text,
                                                                std::string_view sourceName);
};

}  // namespace vorn
