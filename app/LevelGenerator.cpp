/*
 * Builds a level's text from a recipe and a seed, then judges it. Make places pipes, blocks, long
 * cars and single cars in that order on cells not yet taken, then draws hidden cars, colours and
 * closed road, and writes JSON. Every choice comes from one Dice, so the order of draws is part of
 * the result: adding, dropping or moving one changes the levels that seeds give. Try passes the
 * text through the level reader and LevelCheck::Examine, and compares the figures with the
 * recipe's target.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "game/gameplay/LevelLayoutReader.h"

namespace vorn::app {
namespace {

using Cell = std::pair<int, int>;

const char* FacingName(Facing facing) {
  switch (facing) {
    case Facing::Up:
      return "up";
    case Facing::Down:
      return "down";
    case Facing::Left:
      return "left";
    case Facing::Right:
      return "right";
  }
  return "up";
}

std::string Pair(int x, int y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

// Draws from the seed only through this, so a level depends on nothing but recipe and seed.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : random(seed) {}
  // Gives 0 to n - 1, so n must be at least 1; callers check for an empty list first.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    // Swaps each place, from the last down, with one drawn from those up to and including it. With
    // 4 items the draws are below 4, 3 and 2; a list of one or none draws nothing.
    for (std::size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  std::mt19937 random;
};

struct Piece {
  // For a car of length 2 this is the rear cell; the other lies one step the way it faces.
  int x = 0, y = 0;
  Facing facing = Facing::Up;
  int length = 1;
  bool hidden = false;
  MatchObjectType colour = MatchObjectType::Blue;
};

}  // namespace

std::string LevelGenerator::Make(const LevelRecipe& recipe, std::uint32_t seed,
                                 const std::string& id) {
  Dice dice(seed);
  // The lot leaves a ring one cell wide for the road: a 7 by 8 grid gives x from 1 to 5 and y from
  // 1 to 6.
  const int x0 = 1, y0 = 1, x1 = recipe.width - 2, y1 = recipe.height - 2;
  std::set<Cell> taken;
  const auto freeCells = [&] {
    std::vector<Cell> cells;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (!taken.contains({x, y})) cells.emplace_back(x, y);
    return cells;
  };
  // Does not mark the cell as taken; the caller does so once it keeps the piece. A full lot gives
  // none.
  const auto pick = [&]() -> std::optional<Cell> {
    const std::vector<Cell> cells = freeCells();
    if (cells.empty()) return std::nullopt;
    return cells[static_cast<std::size_t>(dice.Below(static_cast<int>(cells.size())))];
  };

  // Pipes on the lot's left or right edge, pushing cars across the lot; their mouths stay free.
  std::vector<Piece> pipes;
  for (int p = 0; p < recipe.pipes; ++p) {
    const bool left = dice.Below(2) == 0;
    const int y = y0 + dice.Below(y1 - y0 + 1);
    const int x = left ? x0 : x1;
    const int mouth = left ? x + 1 : x - 1;
    // A pipe that lands on a taken cell is dropped, not drawn again, so a level may have fewer
    // pipes than the recipe asks for. Taking the mouth too keeps later blocks and cars off it.
    if (taken.contains({x, y}) || taken.contains({mouth, y})) continue;
    taken.insert({x, y});
    taken.insert({mouth, y});
    pipes.push_back({x, y, left ? Facing::Right : Facing::Left});
  }
  std::vector<Cell> blocks;
  for (int b = 0; b < recipe.blocks; ++b)
    if (const auto cell = pick()) {
      taken.insert(*cell);
      blocks.push_back(*cell);
    }
  std::vector<Piece> cars;
  const auto facingAt = [&] {
    static constexpr Facing ANY[] = {Facing::Up, Facing::Down, Facing::Left, Facing::Right};
    return recipe.lanes ? (dice.Below(2) == 0 ? Facing::Up : Facing::Down) : ANY[dice.Below(4)];
  };
  // Long cars go before the single ones, while pairs of free cells are easier to find. A front
  // cell outside the lot or taken costs one of the 50 tries, so a crowded lot ends with fewer long
  // cars instead of looping on.
  for (int tries = 0; static_cast<int>(cars.size()) < recipe.longCars && tries < 50; ++tries) {
    const auto cell = pick();
    if (!cell) break;
    const Facing facing = facingAt();
    const GridPos step = StepOf(facing);
    const Cell front{cell->first + step.x, cell->second + step.y};
    if (front.first < x0 || front.first > x1 || front.second < y0 || front.second > y1 ||
        taken.contains(front))
      continue;
    taken.insert(*cell);
    taken.insert(front);
    cars.push_back({cell->first, cell->second, facing, 2});
  }
  // Long cars count towards the total: 18 cars with 4 long ones placed leave 14 single. A full lot
  // ends the loop early.
  while (static_cast<int>(cars.size()) < recipe.cars) {
    const auto cell = pick();
    if (!cell) break;
    taken.insert(*cell);
    cars.push_back({cell->first, cell->second, facingAt()});
  }
  // Cars in reading order, bottom row first, so ids follow the board.
  std::sort(cars.begin(), cars.end(), [](const Piece& a, const Piece& b) {
    return std::pair{a.x, a.y} < std::pair{b.x, b.y};
  });
  // Holds indexes into cars, so it must be filled after the sort. Only cars of length 1 can be
  // hidden, and asking for more than there are hides them all.
  std::vector<std::size_t> small;
  for (std::size_t i = 0; i < cars.size(); ++i)
    if (cars[i].length == 1) small.push_back(i);
  dice.Shuffle(small);
  for (std::size_t h = 0; h < small.size() && static_cast<int>(h) < recipe.hidden; ++h)
    cars[small[h]].hidden = true;

  // Colours in threes, spread over the recipe's palette, then shuffled over every car.
  std::vector<MatchObjectType> palette(std::begin(ALL_MATCH_OBJECT_TYPES),
                                       std::end(ALL_MATCH_OBJECT_TYPES));
  dice.Shuffle(palette);
  // Counts the pipes really placed, so there is exactly one colour for each car and each queue
  // entry.
  const int total =
      static_cast<int>(cars.size()) + static_cast<int>(pipes.size()) * recipe.pipeCars;
  std::vector<MatchObjectType> colours;
  // With 4 colours, cars 0 to 2 get the first, 3 to 5 the second, and 12 to 14 the first again.
  // Each colour comes in a multiple of three when the total is one; a total of 20 leaves a last
  // group of two.
  for (int i = 0; i < total; ++i)
    colours.push_back(palette[static_cast<std::size_t>((i / 3) % recipe.colours)]);
  dice.Shuffle(colours);
  // Runs on into the pipe queues below: the parked cars use up the first colours and the queues
  // the rest.
  std::size_t next = 0;
  for (Piece& car : cars) car.colour = colours[next++ % colours.size()];

  // The closed road cells, on the sides and the top: the exit row stays open.
  std::vector<Cell> road;
  for (int y = 1; y < recipe.height; ++y) {
    road.emplace_back(0, y);
    road.emplace_back(recipe.width - 1, y);
  }
  // Leaves out both corners, which the side loop has already added, so no cell is listed twice.
  for (int x = 1; x < recipe.width - 1; ++x) road.emplace_back(x, recipe.height - 1);
  dice.Shuffle(road);
  // The minimum keeps resize from growing the list, which would add cells at (0, 0), in the exit
  // row.
  road.resize(std::min<std::size_t>(road.size(), static_cast<std::size_t>(recipe.closedRoad)));
  std::sort(road.begin(), road.end());

  std::string text = "{\n  \"id\": \"" + id +
                     "\",\n  \"grid\": {\"size\": " + Pair(recipe.width, recipe.height) +
                     "},\n  \"lot\": [" + std::to_string(x0) + ", " + std::to_string(y0) + ", " +
                     std::to_string(x1) + ", " + std::to_string(y1) + "],\n";
  if (!road.empty()) {
    text += "  \"blockedRoad\": [";
    for (std::size_t i = 0; i < road.size(); ++i)
      text += (i ? ", " : "") + Pair(road[i].first, road[i].second);
    text += "],\n";
  }
  text += "  \"slots\": " + std::to_string(recipe.slots) + ",\n  \"cars\": [\n";
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const Piece& car = cars[i];
    text += "    {\"id\": \"c" + std::to_string(i + 1) + "\", \"cell\": " + Pair(car.x, car.y) +
            ", \"facing\": \"" + FacingName(car.facing) + "\"";
    if (car.length > 1) text += ", \"length\": " + std::to_string(car.length);
    text += ", \"color\": \"" + std::string(NameOf(car.colour)) + "\"";
    if (car.hidden) text += ", \"hidden\": true";
    text += i + 1 < cars.size() ? "},\n" : "}\n";
  }
  text += "  ]";
  if (!blocks.empty()) {
    text += ",\n  \"blocks\": [";
    for (std::size_t i = 0; i < blocks.size(); ++i)
      text += std::string(i ? ", " : "") + "{\"cell\": " + Pair(blocks[i].first, blocks[i].second) +
              "}";
    text += "]";
  }
  if (!pipes.empty()) {
    text += ",\n  \"pipes\": [\n";
    for (std::size_t p = 0; p < pipes.size(); ++p) {
      text += "    {\"id\": \"p" + std::to_string(p + 1) +
              "\", \"cell\": " + Pair(pipes[p].x, pipes[p].y) + ", \"facing\": \"" +
              FacingName(pipes[p].facing) + "\", \"queue\": [";
      for (int q = 0; q < recipe.pipeCars; ++q)
        text += std::string(q ? ", " : "") + "\"" +
                std::string(NameOf(colours[next++ % colours.size()])) + "\"";
      text += p + 1 < pipes.size() ? "]},\n" : "]}\n";
    }
    text += "  ]";
  }
  text += "\n}\n";
  return text;
}

Candidate LevelGenerator::Try(const LevelRecipe& recipe, std::uint32_t seed,
                              const std::string& id) {
  Candidate candidate;
  candidate.seed = seed;
  candidate.text = Make(recipe, seed, id);
  const auto read = LevelLayoutReader::ReadText(candidate.text, id);
  // Both early returns leave the report empty, while a level that passes but misses the target
  // keeps its report with hits false.
  if (!read) return candidate;
  LevelReport report = LevelCheck::Examine(*read.value, {SOLVE_BUDGET});
  if (!report.Passed()) return candidate;
  const double d = report.figures.difficulty;
  const rules::PersonaRate* lookTwo = report.figures.Rate("look-2");
  // Both ends of the difficulty range count as hits. Without figures for the look-2 persona its
  // minimum is not applied.
  candidate.hits = d >= recipe.minDifficulty && d <= recipe.maxDifficulty &&
                   (lookTwo == nullptr || lookTwo->Rate() >= recipe.minLookTwo);
  // Moved last, since lookTwo may point into the report.
  candidate.report = std::move(report);
  return candidate;
}

}  // namespace vorn::app
