/*
 * Turns the JSON of a level into a LevelLayout or a one-line error. Both entry points parse
 * through JsonReader with the same size limit and meet in Check, which runs a Checker over the
 * parsed tree. The small helpers each test one value and throw a Refusal that names the field, so
 * the reading code goes straight on without testing results. Check turns the Refusal into the
 * error text.
 */
#include "game/gameplay/LevelLayoutReader.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/platform/PrintableText.h"
#include "game/core/VornConstants.h"

namespace vorn {
namespace {

using nlohmann::json;

// Thrown inside the reader only, caught in Read: the first problem found ends the check.
struct Refusal {
  // The place in the document, built up on the way down, such as "cars[2].color"; "(top)" stands
  // for the document itself.
  std::string field;
  std::string problem;
};

// Being noreturn, it lets callers use a value straight after the test, as Colour does when it
// dereferences its optional.
[[noreturn]] void Refuse(std::string field, std::string problem) {
  throw Refusal{std::move(field), std::move(problem)};
}

// Catches misspelt optional keys, which would otherwise be skipped and leave a default in place
// without notice. An empty field means the top level, where the key is reported without a leading
// dot.
void OnlyKnownKeys(const json& object, const std::string& field,
                   std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) Refuse(field.empty() ? key : field + "." + key, "unknown field");
  }
}

// Tests presence only. A key set to null counts as present and is refused by the type check that
// the caller applies next.
const json& Required(const json& object, const std::string& key, const std::string& field) {
  if (!object.contains(key)) Refuse(field, "missing");
  return object[key];
}

// Both bounds are inclusive. A number written as 3.0 is a float to the JSON library and is
// refused.
int Int(const json& value, const std::string& field, int min, int max) {
  if (!value.is_number_integer()) Refuse(field, "must be a whole number");
  // Read wider than int so that a value like 3000000000 meets the range test before it is
  // narrowed.
  const auto n = value.get<long long>();
  if (n < min || n > max)
    Refuse(field, "must be from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(n);
}

std::string Text(const json& value, const std::string& field) {
  if (!value.is_string()) Refuse(field, "must be a text");
  std::string text = value.get<std::string>();
  if (text.empty()) Refuse(field, "must not be empty");
  return text;
}

// The range is only a coarse limit: it keeps later sums such as a cell plus a step far from int
// overflow, while the grid and lot tests of the callers decide whether the cell is usable.
GridPos Pair(const json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 2) Refuse(field, "must be [x, y]");
  return {Int(value[0], field + "[0]", -1000000, 1000000),
          Int(value[1], field + "[1]", -1000000, 1000000)};
}

const json& List(const json& root, const std::string& key) {
  // Static because a reference to it is returned. A missing list thus reads as an empty one and
  // the callers' loops run zero times; a key that is present with another type is still refused.
  static const json EMPTY = json::array();
  if (!root.contains(key)) return EMPTY;
  if (!root[key].is_array()) Refuse(key, "must be a list");
  return root[key];
}

const json& Object(const json& value, const std::string& field) {
  if (!value.is_object()) Refuse(field, "must be an object");
  return value;
}

MatchObjectType Colour(const json& value, const std::string& field) {
  const std::string name = Text(value, field);
  const auto type = MatchObjectTypeFromName(name);
  if (!type) Refuse(field, "unknown colour '" + name + "'");
  return *type;
}

Facing FacingOf(const json& value, const std::string& field) {
  const std::string name = Text(value, field);
  const auto facing = FacingFromName(name);
  if (!facing) Refuse(field, "unknown facing '" + name + "' (up, down, left or right)");
  return *facing;
}

// Builds one layout field by field, checking each part against those already read. The steps in
// Read therefore have a fixed order: the lot needs the grid size, the pieces need the lot,
// onboarding needs the cars, and the colour count needs both cars and pipes.
class Checker {
 public:
  explicit Checker(const json& root) : root_(root) {}

  LevelLayout Read() {
    if (!root_.is_object()) Refuse("(top)", "must be an object");
    OnlyKnownKeys(root_, "",
                  {"id", "controller", "grid", "lot", "blockedRoad", "slots", "onboarding", "cars",
                   "blocks", "pipes", "barrels", "tutorialInfos"});
    // The id and the grid and lot below are the required parts; the rest may be absent and then
    // keep the layout's defaults or stay empty.
    layout_.id = Text(Required(root_, "id", "id"), "id");
    if (root_.contains("controller")) ReadController();
    ReadGrid();
    ReadLot();
    ReadBlockedRoad();
    if (root_.contains("slots"))
      layout_.slots =
          Int(root_["slots"], "slots", LevelLayoutReader::MIN_SLOTS, LevelLayoutReader::MAX_SLOTS);
    ReadCars();
    ReadCells("blocks", layout_.blocks, "block");
    ReadPipes();
    ReadCells("barrels", layout_.barrels, "barrel");
    if (root_.contains("onboarding")) ReadOnboarding();
    ReadTutorialInfos();
    CheckColourCounts();
    // Moves the member out, so Read can be called only once on a Checker.
    return std::move(layout_);
  }

 private:
  void ReadController() {
    const std::string name = Text(root_["controller"], "controller");
    if (name != "DefaultLevelController" && name != "CustomLevelController" &&
        name != "BonusLevelController")
      Refuse("controller", "unknown level controller '" + name + "'");
    layout_.controller = name;
  }

  void ReadGrid() {
    const json& grid = Object(Required(root_, "grid", "grid"), "grid");
    OnlyKnownKeys(grid, "grid", {"size", "spacing"});
    const json& size = Required(grid, "size", "grid.size");
    if (!size.is_array() || size.size() != 2) Refuse("grid.size", "must be [columns, rows]");
    constexpr int MAX = LevelLayoutReader::MAX_GRID_SIDE;
    layout_.gridSize = {Int(size[0], "grid.size[0]", 1, MAX), Int(size[1], "grid.size[1]", 1, MAX)};
    if (grid.contains("spacing")) {
      const json& spacing = grid["spacing"];
      const auto sane = [](const json& value) {
        return value.is_number() && value.get<double>() >= LevelLayoutReader::MIN_SPACING &&
               value.get<double>() <= LevelLayoutReader::MAX_SPACING;
      };
      if (!spacing.is_array() || spacing.size() != 2 || !sane(spacing[0]) || !sane(spacing[1]))
        Refuse("grid.spacing",
               fmt::format("must be [x, z], each from {} to {}", LevelLayoutReader::MIN_SPACING,
                           LevelLayoutReader::MAX_SPACING));
      layout_.spacing = {spacing[0].get<float>(), spacing[1].get<float>()};
    }
    // Uses the default spacing when the file gives none. Exactly 64 units still pass: 64 columns
    // at spacing 1 are accepted, while 33 columns at spacing 2 make 66 and are refused, although
    // both counts are within MAX_GRID_SIDE.
    const double width = layout_.gridSize.x * static_cast<double>(layout_.spacing.x);
    const double depth = layout_.gridSize.y * static_cast<double>(layout_.spacing.y);
    if (width > LevelLayoutReader::MAX_BOARD_UNITS || depth > LevelLayoutReader::MAX_BOARD_UNITS)
      Refuse("grid", fmt::format("size times spacing is {:g} x {:g} units, more than the {:g} "
                                 "that fit a screen on either side",
                                 width, depth, LevelLayoutReader::MAX_BOARD_UNITS));
  }

  bool InGrid(GridPos p) const {
    return p.x >= 0 && p.y >= 0 && p.x < layout_.gridSize.x && p.y < layout_.gridSize.y;
  }

  void ReadLot() {
    const json& lot = Required(root_, "lot", "lot");
    if (!lot.is_array() || lot.size() != 4) Refuse("lot", "must be [x0, y0, x1, y1]");
    // Numbers up to a million get through here so that a corner beyond the grid is reported as
    // lying outside it, not as a number out of range.
    const GridPos a{Int(lot[0], "lot[0]", 0, 1000000), Int(lot[1], "lot[1]", 0, 1000000)};
    const GridPos b{Int(lot[2], "lot[2]", 0, 1000000), Int(lot[3], "lot[3]", 0, 1000000)};
    // Both corners belong to the lot, so equal corners are valid and give a lot of one cell.
    if (a.x > b.x || a.y > b.y) Refuse("lot", "x0 must not exceed x1, nor y0 y1");
    if (!InGrid(a) || !InGrid(b)) Refuse("lot", "must lie inside the grid");
    // Tested ahead of the general border rule below to give the exit row its own message. Together
    // the two rules need a grid of at least 3 by 3, where [1, 1, 1, 1] is the one lot that fits.
    if (a.y == 0) Refuse("lot", "row 0 is the exit row and must stay road");
    // A car leaves the lot onto the road on whichever side it faces; without road there it
    // would drive off the grid.
    if (a.x == 0 || b.x == layout_.gridSize.x - 1 || b.y == layout_.gridSize.y - 1)
      Refuse("lot", "must leave at least one road cell on every side of it");
    layout_.lotMin = a;
    layout_.lotMax = b;
  }

  void ReadBlockedRoad() {
    const json& list = List(root_, "blockedRoad");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = "blockedRoad[" + std::to_string(i) + "]";
      const GridPos p = Pair(list[i], field);
      if (!InGrid(p)) Refuse(field, ShowCell(p) + " lies outside the grid");
      // Blocking applies to road cells alone; what stands on a lot cell is decided by the piece
      // lists.
      if (layout_.InLot(p)) Refuse(field, ShowCell(p) + " is a lot cell, not road");
      layout_.blockedRoad.push_back(p);
    }
  }

  // Every piece stands inside the lot, one piece per cell.
  void Occupy(GridPos p, const std::string& field, const std::string& what) {
    if (!layout_.InLot(p)) Refuse(field, ShowCell(p) + " lies outside the lot");
    // emplace leaves an existing entry alone and returns it, so on a clash the iterator gives the
    // description of the piece that came first, for the message.
    const auto [it, added] = occupied_.emplace(std::pair{p.x, p.y}, what);
    if (!added) Refuse(field, ShowCell(p) + " overlaps " + it->second);
  }

  // Cars and pipes share one set of ids, so a pipe cannot reuse the id of a car. Blocks and
  // barrels have none.
  void Identify(const std::string& id, const std::string& field) {
    if (!ids_.insert(id).second) Refuse(field, "duplicate id '" + id + "'");
  }

  void ReadCars() {
    const json& list = List(root_, "cars");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = "cars[" + std::to_string(i) + "]";
      const json& car = Object(list[i], field);
      OnlyKnownKeys(car, field, {"id", "cell", "facing", "length", "color", "hidden"});
      CarLayout c;
      c.id = Text(Required(car, "id", field + ".id"), field + ".id");
      Identify(c.id, field + ".id");
      c.cell = Pair(Required(car, "cell", field + ".cell"), field + ".cell");
      c.facing = FacingOf(Required(car, "facing", field + ".facing"), field + ".facing");
      if (car.contains("length"))
        c.length = Int(car["length"], field + ".length", 1, LevelLayoutReader::MAX_CAR_LENGTH);
      c.color = Colour(Required(car, "color", field + ".color"), field + ".color");
      if (car.contains("hidden")) {
        if (!car["hidden"].is_boolean()) Refuse(field + ".hidden", "must be true or false");
        c.hidden = car["hidden"].get<bool>();
      }
      // A car claims all its cells, so one of length 2 is refused when either cell is taken or
      // outside the lot. The error names the "cell" field whichever of them failed.
      for (const GridPos p : c.Cells()) Occupy(p, field + ".cell", "car '" + c.id + "'");
      layout_.cars.push_back(std::move(c));
    }
  }

  // Serves both blocks and barrels, whose entries hold nothing but a cell. The key names the list
  // in errors, and the last argument describes the piece when a later one overlaps it.
  void ReadCells(const std::string& key, std::vector<GridPos>& out, const std::string& what) {
    const json& list = List(root_, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = key + "[" + std::to_string(i) + "]";
      const json& piece = Object(list[i], field);
      OnlyKnownKeys(piece, field, {"cell"});
      const GridPos p = Pair(Required(piece, "cell", field + ".cell"), field + ".cell");
      Occupy(p, field + ".cell", "a " + what);
      out.push_back(p);
    }
  }

  void ReadPipes() {
    const json& list = List(root_, "pipes");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = "pipes[" + std::to_string(i) + "]";
      const json& pipe = Object(list[i], field);
      OnlyKnownKeys(pipe, field, {"id", "cell", "facing", "queue"});
      PipeLayout p;
      p.id = Text(Required(pipe, "id", field + ".id"), field + ".id");
      Identify(p.id, field + ".id");
      p.cell = Pair(Required(pipe, "cell", field + ".cell"), field + ".cell");
      p.facing = FacingOf(Required(pipe, "facing", field + ".facing"), field + ".facing");
      Occupy(p.cell, field + ".cell", "pipe '" + p.id + "'");
      // The mouth is the neighbouring cell in the facing direction. It has to be in the lot but is
      // not claimed through Occupy, so a car or another piece may stand there at the start.
      if (!layout_.InLot(p.cell + StepOf(p.facing)))
        Refuse(field + ".facing",
               "the pipe's mouth " + ShowCell(p.cell + StepOf(p.facing)) + " lies outside the lot");
      const json& queue = Required(pipe, "queue", field + ".queue");
      if (!queue.is_array()) Refuse(field + ".queue", "must be a list of colours");
      // Each entry is one more car of that colour, which CheckColourCounts adds to the parked
      // ones. An empty queue is accepted.
      for (std::size_t k = 0; k < queue.size(); ++k)
        p.queue.push_back(Colour(queue[k], field + ".queue[" + std::to_string(k) + "]"));
      layout_.pipes.push_back(std::move(p));
    }
  }

  void ReadOnboarding() {
    const std::string id = Text(root_["onboarding"], "onboarding");
    bool found = false;
    // Looks at the parked cars only: the id of a pipe is not accepted, though it shares the same
    // set of ids.
    for (const CarLayout& car : layout_.cars) found = found || car.id == id;
    if (!found) Refuse("onboarding", "no car has the id '" + id + "'");
    layout_.onboarding = id;
  }

  void ReadTutorialInfos() {
    const json& list = List(root_, "tutorialInfos");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string field = "tutorialInfos[" + std::to_string(i) + "]";
      const json& info = Object(list[i], field);
      OnlyKnownKeys(info, field, {"sprite", "text"});
      layout_.tutorialInfos.push_back(
          {Text(Required(info, "sprite", field + ".sprite"), field + ".sprite"),
           Text(Required(info, "text", field + ".text"), field + ".text")});
    }
  }

  // Cars leave the board only by merging in threes: a colour that does not come in threes can
  // never be cleared, so the level could not be won.
  void CheckColourCounts() {
    // Parked and queued cars count together: four parked and two queued of one colour make six and
    // pass, four and one make five and are refused. A colour that does not occur has no entry, so
    // a level without cars passes. The map's order makes the reported colour the same on every
    // run.
    std::map<MatchObjectType, int> counts;
    for (const CarLayout& car : layout_.cars) ++counts[car.color];
    for (const PipeLayout& pipe : layout_.pipes)
      for (const MatchObjectType c : pipe.queue) ++counts[c];
    for (const auto& [colour, count] : counts)
      if (count % VornConstants::MERGE_COUNT != 0)
        Refuse("cars", std::to_string(count) + " " + std::string(NameOf(colour)) +
                           " cars (with the pipes' queues): every colour must come in threes");
  }

  // Only a reference: the parsed document must outlive the Checker, which Check ensures by holding
  // it during the call.
  const json& root_;
  LevelLayout layout_;
  // Describes the piece on each taken cell, for example "a block", for the overlap message. The
  // coordinates are stored as a pair because a map key needs an ordering.
  std::map<std::pair<int, int>, std::string> occupied_;
  std::set<std::string> ids_;
};

// The message echoes text from the file (names, ids, keys): control characters in it are
// escaped so that they never reach a terminal.
engine::JsonResult<LevelLayout> Check(const engine::JsonResult<json>& parsed,
                                      std::string_view sourceName) {
  // A failure to read or parse passes on the JSON reader's own message; the field form below is
  // for problems in the content.
  if (!parsed) return {std::nullopt, engine::PrintableText(parsed.error)};
  try {
    // Success leaves the error text empty, and a refusal gives no value, so a partly filled layout
    // never gets out.
    return {Checker(*parsed.value).Read(), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, engine::PrintableText(std::string(sourceName) + ": field '" +
                                                refusal.field + "': " + refusal.problem)};
  }
}

}  // namespace

engine::JsonResult<LevelLayout> LevelLayoutReader::ReadText(std::string_view text,
                                                            std::string_view sourceName) {
  return Check(engine::JsonReader::ReadText(text, sourceName, MAX_FILE_BYTES), sourceName);
}

engine::JsonResult<LevelLayout> LevelLayoutReader::ReadFile(const std::filesystem::path& path) {
  // The path doubles as the source name at the start of a refusal.
  return Check(engine::JsonReader::ReadFile(path, MAX_FILE_BYTES), path.string());
}

}  // namespace vorn
