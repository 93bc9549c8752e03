/*
 * Checks that LevelLayoutReader turns level JSON into a layout, or into a single-line error that
 * says where the problem is. GOOD is the base of the cases, save a few written out in full: With
 * swaps one fragment of it, and ReadText gets the result along with a file name for its messages.
 * The accepting tests look at parsed values, defaults and the road grid built from the level,
 * while the refusing ones search the error for an expected piece of text. Since fragments are
 * matched literally, a change to GOOD's spacing, field order or values can break cases far below
 * it.
 */
#include <gtest/gtest.h>

#include "game/gameplay/LevelLayoutReader.h"

using vorn::Facing;
using vorn::GridPos;
using vorn::LevelLayoutReader;
using vorn::MatchObjectType;

namespace {

// A small valid level; cases below break one thing each.
constexpr const char* GOOD = R"({
  "id": "level-003",
  "grid": { "size": [9, 12], "spacing": [1.5, 1] },
  "lot": [1, 1, 7, 10],
  "blockedRoad": [[0, 6]],
  "slots": 7,
  "onboarding": "c1",
  "cars": [
    { "id": "c1", "cell": [3, 2], "facing": "down", "length": 2, "color": "Red" },
    { "id": "c2", "cell": [4, 2], "facing": "up", "color": "Red", "hidden": true },
    { "id": "c3", "cell": [5, 2], "facing": "right", "length": 3, "color": "Blue" }
  ],
  "blocks": [ { "cell": [5, 5] } ],
  "pipes": [ { "id": "p1", "cell": [1, 8], "facing": "right", "queue": ["Blue", "Red", "Blue"] } ],
  "barrels": [ { "cell": [6, 9] } ],
  "tutorialInfos": [ { "sprite": "HiddenColours", "text": "Free a car's neighbour" } ]
})";

// Replaces the first occurrence only, so a fragment has to be long enough to hit the intended
// place: "facing": "right" alone would land on car c3, and adding "queue" moves the match to the
// pipe. A fragment that is not found records a failure here and returns GOOD unchanged, which
// keeps an outdated case from going unnoticed.
std::string With(std::string_view from, std::string_view to) {
  std::string text = GOOD;
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(LevelLayoutReader, ReadsEveryFieldWithItsDefaults) {
  const auto result = LevelLayoutReader::ReadText(GOOD, "good.json");
  ASSERT_TRUE(result) << result.error;
  const auto& level = *result.value;
  EXPECT_EQ(level.id, "level-003");
  // GOOD names no controller, so this is the value used when the field is absent.
  EXPECT_EQ(level.controller, "DefaultLevelController");
  EXPECT_EQ(level.gridSize, GridPos(9, 12));
  EXPECT_FLOAT_EQ(level.spacing.x, 1.5f);
  ASSERT_EQ(level.cars.size(), 3u);
  // Cells run from the given cell in the facing direction: c1 starts at [3, 2], faces down and is
  // 2 long, so it also covers [3, 1]. The overlap cases below rely on this.
  EXPECT_EQ(level.cars[0].Cells(), (std::vector<GridPos>{{3, 2}, {3, 1}}));
  // c2 gives no length and gets 1.
  EXPECT_EQ(level.cars[1].length, 1);
  EXPECT_TRUE(level.cars[1].hidden);
  EXPECT_FALSE(level.cars[0].hidden);
  EXPECT_EQ(level.cars[2].facing, Facing::Right);
  EXPECT_EQ(level.pipes[0].queue,
            (std::vector<MatchObjectType>{MatchObjectType::Blue, MatchObjectType::Red,
                                          MatchObjectType::Blue}));
  EXPECT_EQ(level.onboarding, "c1");
  ASSERT_EQ(level.tutorialInfos.size(), 1u);
  EXPECT_EQ(level.tutorialInfos[0].sprite, "HiddenColours");
  EXPECT_EQ(level.tutorialInfos[0].text, "Free a car's neighbour");

  // The lot spans columns 1 to 7 and rows 1 to 10. No car stands on [3, 3], yet it is closed, so
  // lying in the lot is enough to keep a cell out of the road grid; [0, 6] is closed by
  // blockedRoad.
  const vorn::RoadGrid road = level.Road();
  EXPECT_TRUE(road.IsWalkable({0, 0}));
  EXPECT_FALSE(road.IsWalkable({0, 6}));
  EXPECT_FALSE(road.IsWalkable({3, 3}));
  EXPECT_TRUE(road.IsWalkable({8, 11}));

  // Only id, grid size and lot are given, so the other fields must be optional. A 1 x 1 lot in the
  // middle of a 3 x 3 grid still has one road cell on each side.
  const auto minimal = LevelLayoutReader::ReadText(
      R"({"id": "m", "grid": {"size": [3, 3]}, "lot": [1, 1, 1, 1]})", "m.json");
  ASSERT_TRUE(minimal) << minimal.error;
  EXPECT_EQ(minimal.value->slots, 7);
  EXPECT_FLOAT_EQ(minimal.value->spacing.y, 1.0f);
  EXPECT_TRUE(minimal.value->cars.empty());
}

TEST(LevelLayoutReader, RefusesABadFileWithOneLineNamingFileFieldAndProblem) {
  struct Case {
    std::string text;
    // Searched for inside the error, so it may be just a part of the message; entries that start
    // with the file name also pin that down.
    std::string expected;
  };
  // The lot is [x, y, width, height] on a 9 x 12 grid. Width 9 from column 1 would need column 9,
  // past the last one, 8; width 8 fits but ends on column 8 and leaves no road there. Car c3
  // covers [5, 2] to [7, 2], hence the block at [7, 2] hits its far end. Colours are counted over
  // cars and pipe queues together: GOOD has three reds and three blues, and dropping the queue's
  // last blue leaves two.
  const std::vector<Case> cases = {
      {With(R"("color": "Blue" })", R"("color": "Pink" })"),
       "bad.json: field 'cars[2].color': unknown colour 'Pink'"},
      {With(R"("facing": "up")", R"("facing": "north")"),
       "field 'cars[1].facing': unknown facing 'north'"},
      {With(R"("cell": [3, 2])", R"("cell": [0, 2])"),
       "field 'cars[0].cell': [0, 2] lies outside the lot"},
      {With(R"("cell": [4, 2])", R"("cell": [3, 1])"),
       "field 'cars[1].cell': [3, 1] overlaps car 'c1'"},
      {With(R"("cell": [5, 5])", R"("cell": [7, 2])"),
       "field 'blocks[0].cell': [7, 2] overlaps car 'c3'"},
      {With(R"("id": "c2")", R"("id": "c1")"), "field 'cars[1].id': duplicate id 'c1'"},
      {With(R"("id": "p1")", R"("id": "c3")"), "field 'pipes[0].id': duplicate id 'c3'"},
      {With(R"("id": "c2", )", ""), "field 'cars[1].id': missing"},
      {With(R"("size": [9, 12])", R"("size": [65, 12])"),
       "field 'grid.size[0]': must be from 1 to 64"},
      {With(R"("length": 3)", R"("length": 4)"), "field 'cars[2].length': must be from 1 to 3"},
      {With(R"("lot": [1, 1, 7, 10])", R"("lot": [1, 0, 7, 10])"),
       "field 'lot': row 0 is the exit row"},
      {With(R"("lot": [1, 1, 7, 10])", R"("lot": [1, 1, 9, 10])"),
       "field 'lot': must lie inside the grid"},
      {With(R"([[0, 6]])", R"([[2, 6]])"), "field 'blockedRoad[0]': [2, 6] is a lot cell"},
      {With(R"("onboarding": "c1")", R"("onboarding": "zz")"),
       "field 'onboarding': no car has the id 'zz'"},
      {With(R"("slots": 7)", R"("slots": 2)"), "field 'slots': must be from 3 to 12"},
      {With(R"("hidden": true)", R"("hidden": 1)"),
       "field 'cars[1].hidden': must be true or false"},
      {With(R"("facing": "right", "queue")", R"("facing": "left", "queue")"),
       "field 'pipes[0].facing': the pipe's mouth [0, 8] lies outside the lot"},
      {With(R"("color": "Blue" })", R"("color": "Blue", "colour": "Red" })"),
       "field 'cars[2].colour': unknown field"},
      {With(R"(["Blue", "Red", "Blue"])", R"(["Blue", "Red"])"),
       "2 Blue cars (with the pipes' queues): every colour must come in threes"},
      {With(R"("id": "level-003",)", R"("id": "level-003", "controller": "Nope",)"),
       "field 'controller': unknown level controller 'Nope'"},
      {With(R"("sprite": "HiddenColours", )", ""), "field 'tutorialInfos[0].sprite': missing"},
      {With(R"("text": "Free a car's neighbour")", R"("text": "")"),
       "field 'tutorialInfos[0].text': must not be empty"},
      {With(R"("lot": [1, 1, 7, 10])", R"("lot": [1, 1, 8, 10])"),
       "field 'lot': must leave at least one road cell on every side of it"},
      {With(R"("lot": [1, 1, 7, 10])", R"("lot": [0, 1, 7, 10])"),
       "field 'lot': must leave at least one road cell on every side of it"},
      {With(R"("lot": [1, 1, 7, 10])", R"("lot": [1, 1, 7, 11])"),
       "field 'lot': must leave at least one road cell on every side of it"},
      // 1e-46 is above 0 as a double and 0 as a float.
      {With("[1.5, 1]", "[1e-46, 1]"), "field 'grid.spacing': must be [x, z], each from 0.5 to 8"},
      {With("[1.5, 1]", "[1.5, 1e-30]"), "field 'grid.spacing'"},
      {With("[1.5, 1]", "[1e30, 1]"), "field 'grid.spacing'"},
      // Cells times spacing beyond what frames on a screen and can be dragged.
      {With(R"("spacing": [1.5, 1])", R"("spacing": [8, 8])"),
       "field 'grid': size times spacing is 72 x 96 units, more than the 64"},
      {With(R"("size": [9, 12])", R"("size": [43, 12])"),
       "field 'grid': size times spacing is 64.5 x 12 units"},
      // Text from the file is echoed with its control characters escaped.
      {With(R"("color": "Blue" })", "\"color\": \"P\\u001b[2Jink\" }"),
       "unknown colour 'P\\x1b[2Jink'"},
      {"{\"id\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "bad.json: nested deeper than 64 levels"},
      // A key twice in one object is refused by name instead of the last one winning.
      {With(R"("slots": 7,)", R"("slots": 7, "slots": 3,)"), "bad.json: duplicate key \"slots\""},
      {With(R"("color": "Red")", R"("color": "Red", "color": "Blue")"),
       "bad.json: duplicate key \"color\""},
      {"[1, 2]", "field '(top)': must be an object"},
      {"{ \"id\": ", "bad.json: parse error"},
  };
  // These checks do not stop the test, so one run reports every case that went wrong.
  for (const Case& c : cases) {
    const auto result = LevelLayoutReader::ReadText(c.text, "bad.json");
    EXPECT_FALSE(result) << c.expected;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << "got: " << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    // A raw escape character in the message could drive the terminal that prints it; only its
    // written-out form may appear.
    EXPECT_EQ(result.error.find('\x1b'), std::string::npos) << result.error;
  }
}

TEST(LevelLayoutReader, ABoardUpToTheLargestThatFitsAScreenIsRead) {
  // Each pair stays just within the limit of 64 units a side: 42 x 1.5 is 63, 9 x 7.1 is 63.9 with
  // 12 x 5.3 at 63.6, and 64 x 1 meets it exactly.
  for (const auto& [size, spacing] : std::vector<std::pair<std::string, std::string>>{
           {"[42, 12]", "[1.5, 1]"}, {"[9, 12]", "[7.1, 5.3]"}, {"[64, 64]", "[1, 1]"}}) {
    const auto result =
        LevelLayoutReader::ReadText(With(R"("size": [9, 12], "spacing": [1.5, 1])",
                                         R"("size": )" + size + R"(, "spacing": )" + spacing),
                                    "big.json");
    EXPECT_TRUE(result) << result.error;
  }
}

TEST(LevelLayoutReader, RefusesFilesOverOneMebibyte) {
  // The padding is whitespace after the opening brace, which JSON permits, so the text remains a
  // valid level and its size is the only ground for refusing it.
  const std::string huge =
      std::string(GOOD).insert(1, std::string(LevelLayoutReader::MAX_FILE_BYTES, ' '));
  const auto result = LevelLayoutReader::ReadText(huge, "huge.json");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("huge.json"), std::string::npos) << result.error;
}
