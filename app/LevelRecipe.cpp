/*
 * Turns a recipe file into a LevelRecipe, stopping at the first problem with a message that starts
 * with the file's name. Unknown fields are refused before any value is read, then the layout is
 * read and then the numbers, each within its own range. A field left out keeps the default from
 * the struct.
 */
#include "LevelRecipe.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace vorn::app {

std::optional<LevelRecipe> LevelRecipe::Read(const std::filesystem::path& file,
                                             std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  // With exceptions off, broken JSON gives a discarded value, which is no object, so it ends in
  // the same message as a file holding a list.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) {
    error = file.string() + ": not a JSON object";
    return std::nullopt;
  }
  LevelRecipe recipe;
  const auto whole = [&](const char* key, int& value, int least, int most) {
    // This test must come first: indexing a const JSON object needs the key to be there.
    if (!root.contains(key)) return true;
    const nlohmann::json& v = root[key];
    // A number written as 7.0 counts as a fraction and is refused.
    if (!v.is_number_integer() || v.get<int>() < least || v.get<int>() > most) {
      error = file.string() + ": '" + key + "' must be a whole number from " +
              std::to_string(least) + " to " + std::to_string(most);
      return false;
    }
    value = v.get<int>();
    return true;
  };
  const auto share = [&](const char* key, double& value, double most) {
    if (!root.contains(key)) return true;
    const nlohmann::json& v = root[key];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > most) {
      error = file.string() + ": '" + key + "' must be a number from 0 to " +
              std::to_string(static_cast<int>(most));
      return false;
    }
    value = v.get<double>();
    return true;
  };
  for (const auto& [key, value] : root.items()) {
    // A misspelt field is reported here instead of silently leaving its default. A new field must
    // be added both to this list and to the reads below.
    static const char* const KNOWN[] = {"width",         "height",        "layout",     "colours",
                                        "cars",          "slots",         "longCars",   "hidden",
                                        "pipes",         "pipeCars",      "closedRoad", "blocks",
                                        "minDifficulty", "maxDifficulty", "minLookTwo", "tries"};
    bool known = false;
    for (const char* k : KNOWN) known = known || key == k;
    if (!known) {
      error = file.string() + ": unknown field '" + key + "'";
      return std::nullopt;
    }
  }
  if (root.contains("layout")) {
    const nlohmann::json& layout = root["layout"];
    // A value that is not a string equals neither name, so it is refused here too.
    if (layout != "lanes" && layout != "open") {
      error = file.string() + ": 'layout' must be \"lanes\" or \"open\"";
      return std::nullopt;
    }
    recipe.lanes = layout == "lanes";
  }
  // The chain stops at the first bad field, so error names that one. LevelGenerator leans on these
  // ranges: a width of 4 leaves a lot 2 cells wide, just enough for a pipe and its mouth, and it
  // divides by colours.
  const bool ok =
      whole("width", recipe.width, 4, 12) && whole("height", recipe.height, 4, 14) &&
      whole("colours", recipe.colours, 1, 7) && whole("cars", recipe.cars, 3, 120) &&
      whole("slots", recipe.slots, 3, 12) && whole("longCars", recipe.longCars, 0, 40) &&
      whole("hidden", recipe.hidden, 0, 60) && whole("pipes", recipe.pipes, 0, 4) &&
      whole("pipeCars", recipe.pipeCars, 1, 12) && whole("closedRoad", recipe.closedRoad, 0, 8) &&
      whole("blocks", recipe.blocks, 0, 20) && share("minDifficulty", recipe.minDifficulty, 100) &&
      share("maxDifficulty", recipe.maxDifficulty, 100) &&
      share("minLookTwo", recipe.minLookTwo, 1) && whole("tries", recipe.tries, 1, 100000);
  if (!ok) return std::nullopt;
  return recipe;
}

}  // namespace vorn::app
