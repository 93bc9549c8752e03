/*
 * Plays scripted drags through the simulation command and checks the events it prints. Sim runs
 * the command in process, parses each stdout line as JSON and returns the lines with the exit code
 * and stderr; the tests then pick events by kind and read the totals from the last line. The exit
 * codes expected here are 0 for a level played to its end, won or failed, 1 for one left
 * unfinished and 2 for refused input. The signal test forks instead, because its run has to die.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimCommand.h"
#include "support/GameTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

const std::string LEVELS = std::string(VORN_TEST_SOURCE_DIR) + "/app/levels/";

struct SimOutcome {
  int code;
  std::vector<nlohmann::json> lines;
  std::string err;

  // The events of one kind, in order.
  [[nodiscard]] std::vector<nlohmann::json> Events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : lines)
      if (line.value("event", "") == kind) out.push_back(line);
    return out;
  }
  // The summary is the last line printed. It needs at least one line, so it must not be called for
  // refused input, which prints none.
  [[nodiscard]] const nlohmann::json& Result() const { return lines.back(); }
};

SimOutcome Sim(std::vector<std::string> args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = vorn::app::RunSimCommand(views);
  // Both captures end before any parsing, so a line that is not JSON can throw without leaving a
  // capture open for the next test.
  SimOutcome outcome{code, {}, testing::internal::GetCapturedStderr()};
  std::istringstream out(testing::internal::GetCapturedStdout());
  for (std::string line; std::getline(out, line);)
    outcome.lines.push_back(nlohmann::json::parse(line));
  return outcome;
}

// Keeps the order of the events and any repeats, so a comparison with a list also checks the
// sequence and that no car appears twice.
std::vector<std::string> Cars(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> cars;
  for (const auto& e : events) cars.push_back(e["car"]);
  return cars;
}

}  // namespace

// The whole game runs for each simulation; the fixture only makes sure no test leaves any of it
// behind for the next.
class SimCommandTest : public GameTest {};

TEST_F(SimCommandTest, MergesInQuickSuccessionRaiseTheComboAndFlyThatManyStars) {
  // The short gap brings the three merges close enough together for the combo to climb; without it
  // the same moves lose the combo, as a later test shows.
  const SimOutcome sim = Sim({LEVELS + "three-colours.json", "--moves",
                              "r1+,r2+,r3+,b1+,b2+,b3+,g1+,g2+,g3+", "--gap", "0.4"});
  ASSERT_EQ(sim.code, 0) << sim.err;
  const auto merges = sim.Events("merge");
  ASSERT_EQ(merges.size(), 3u);
  EXPECT_EQ(merges[0]["color"], "Red");
  EXPECT_EQ(merges[0]["combo"], 1);
  EXPECT_EQ(merges[1]["combo"], 2);
  EXPECT_EQ(merges[2]["combo"], 3);
  EXPECT_EQ(sim.Events("won").size(), 1u);
  EXPECT_EQ(sim.Result()["result"], "won");
  // One star per combo step: 1 + 2 + 3 = 6.
  EXPECT_EQ(sim.Result()["stars"], 6);
  EXPECT_EQ(sim.Result()["merges"], 3);
  EXPECT_EQ(sim.Result()["rating"], 3) << "nine drags is par";
  EXPECT_EQ(sim.Result()["gold"], 40);
  EXPECT_EQ(sim.err.find("CurrentLevel number is out of index"), std::string::npos)
      << "a single file is played from its own position, not repaired to it";
  // Every car starts, leaves the board and parks before the merge that takes it.
  EXPECT_EQ(sim.Events("start").size(), 9u);
  EXPECT_EQ(sim.Events("takeout").size(), 9u);
  EXPECT_EQ(sim.Events("arrive").size(), 9u);
}

// The rating counts the drags of the line that won (an undo takes its drag back) and takes a
// star per booster; a level not won earns nothing.
TEST_F(SimCommandTest, TheResultGivesTheRatingAndTheGoldOfTheWin) {
  struct Case {
    const char* level;
    const char* moves;
    int rating, gold;
  };
  // In the first row the undone drag is not counted, so nine drags remain, which is par and worth
  // 3; the undo itself then costs one star, leaving 2. The second row fills the bar and loses, yet
  // the command still exits with 0.
  const Case cases[] = {
      {"three-colours.json", "r1+,undo,r1+,r2+,r3+,b1+,b2+,b3+,g1+,g2+,g3+", 2, 30},
      {"seven-colours.json", "a+,b+,c+,d+,e+,f+,g+", 0, 0},
  };
  for (const Case& c : cases) {
    const SimOutcome sim = Sim({LEVELS + c.level, "--moves", c.moves});
    ASSERT_EQ(sim.code, 0) << sim.err;
    EXPECT_EQ(sim.Result()["rating"], c.rating) << c.moves;
    EXPECT_EQ(sim.Result()["gold"], c.gold) << c.moves;
  }
}

// A hint names the solver's next drag from where the player stands, or says that none wins;
// either way it is a booster the rating counts.
TEST_F(SimCommandTest, AHintPrintsTheNextDragOfAWinningLineOrThatThereIsNone) {
  const SimOutcome helped =
      Sim({LEVELS + "three-colours.json", "--moves", "r1+,r2+,hint,r3+,b1+,b2+,b3+,g1+,g2+,g3+"});
  ASSERT_EQ(helped.code, 0) << helped.err;
  ASSERT_EQ(helped.Events("hint").size(), 1u);
  // Two red cars are already parked, so the third one completes the triple.
  EXPECT_EQ(helped.Events("hint")[0]["move"], "r3+");
  EXPECT_EQ(helped.Result()["result"], "won");
  EXPECT_EQ(helped.Result()["rating"], 2);

  // Six cars of different colours leave one free slot out of seven. Whichever car comes next fills
  // the bar with at most two of a colour, so no triple can form.
  const SimOutcome lost = Sim({LEVELS + "seven-colours.json", "--moves", "a+,b+,c+,d+,e+,f+,hint"});
  ASSERT_EQ(lost.Events("hint").size(), 1u);
  EXPECT_EQ(lost.Events("hint")[0]["text"], "NO WINNING MOVE");
  EXPECT_FALSE(lost.Events("hint")[0].contains("move"));
}

// The extra slot: the car that would have filled a seven-slot bar finds an eighth slot, and the
// hint sees it; the bar grows no further.
TEST_F(SimCommandTest, AnExtraSlotTakesTheCarThatWouldHaveFilledTheBar) {
  // With six unmatched cars parked, an eighth slot leaves two free, just enough for two more cars
  // of a parked colour to complete a triple: 6 + 2 = 8. The first hint comes before the slot and
  // the second after it, so only the second can name a move. Then g+ parks as the seventh car
  // without ending the level.
  const SimOutcome sim =
      Sim({LEVELS + "seven-colours.json", "--moves", "a+,b+,c+,d+,e+,f+,hint,slot,hint,g+,slot"});
  // Neither won nor failed: one slot is still free when the moves run out.
  ASSERT_EQ(sim.code, 1) << sim.err;
  EXPECT_TRUE(sim.Events("failed").empty());
  EXPECT_EQ(sim.Events("arrive").size(), 7u);
  const auto slots = sim.Events("slot");
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]["slots"], 8);
  // Only one extra slot is given; the second request is reported as refused and does not stop the
  // run.
  EXPECT_EQ(slots[1]["refused"], true);
  const auto hints = sim.Events("hint");
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0]["text"], "NO WINNING MOVE");
  EXPECT_TRUE(hints[1].contains("move")) << "eight slots leave room for a triple";
}

TEST_F(SimCommandTest, AComboFallsBackAfterFiveSecondsWithoutAMerge) {
  const SimOutcome sim =
      Sim({LEVELS + "three-colours.json", "--moves", "r1+,r2+,r3+,b1+,b2+,b3+,g1+,g2+,g3+"});
  ASSERT_EQ(sim.code, 0) << sim.err;
  const auto merges = sim.Events("merge");
  ASSERT_EQ(merges.size(), 3u);
  // One move at a time: the last triple comes more than five seconds after the one before.
  EXPECT_GT(merges[2]["t"].get<double>() - merges[1]["t"].get<double>(), 5.0);
  // Merges in quick succession reach 3 here; after the pause the count starts again at 1.
  EXPECT_EQ(merges[2]["combo"], 1);
}

TEST_F(SimCommandTest, SevenRestingCarsWithoutATripleRunOutOfSpace) {
  // The seventh car fills the bar, so a2+ is a move asked for after the level has ended. It must
  // be ignored, not refused or played, which the list of starts below confirms.
  const SimOutcome sim =
      Sim({LEVELS + "seven-colours.json", "--moves", "a+,b+,c+,d+,e+,f+,g+,a2+"});
  ASSERT_EQ(sim.code, 0) << sim.err;
  const auto failed = sim.Events("failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["text"], "OUT OF SPACE!");
  EXPECT_EQ(sim.Events("arrive").size(), 7u);
  EXPECT_EQ(Cars(sim.Events("start")),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}))
      << "no move after the end";
  EXPECT_EQ(sim.Result()["result"], "failed");
}

TEST_F(SimCommandTest, AHiddenCarShowsItsColourWhenTheCarInFrontLeaves) {
  const SimOutcome sim = Sim({LEVELS + "hidden-middle.json", "--moves", "f+,h+,k+"});
  ASSERT_EQ(sim.code, 0) << sim.err;
  EXPECT_EQ(Cars(sim.Events("reveal")), (std::vector<std::string>{"h"}));
  // The colour shows while the car in front is still on its way out, before the first car has left
  // the board.
  EXPECT_LT(sim.Events("reveal")[0]["t"].get<double>(),
            sim.Events("takeout")[0]["t"].get<double>());
  EXPECT_EQ(sim.Result()["result"], "won");
}

TEST_F(SimCommandTest, BumpsLeaveTheCarReadyAndPipesPushOutTheirQueueOneByOne) {
  // Here a+ runs into something and bumps, c+ leaves, and a- then takes the same car out the other
  // way. The names p.1 to p.3 address the cars queued in pipe p, in the order they come out.
  const SimOutcome sim = Sim({LEVELS + "bump-and-pipe.json", "--moves", "a+,c+,a-,p.1+,p.2+,p.3+"});
  EXPECT_EQ(sim.code, 1) << "the level is not finished: the hidden car is never moved";
  EXPECT_EQ(Cars(sim.Events("bump")), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Cars(sim.Events("emit")), (std::vector<std::string>{"p.1", "p.2", "p.3"}));
  EXPECT_EQ(Cars(sim.Events("takeout")), (std::vector<std::string>{"c", "a", "p.1", "p.2", "p.3"}))
      << "the bumped car drives out backwards on its next move";
  EXPECT_EQ(sim.Result()["result"], "incomplete");
  EXPECT_EQ(sim.Result()["merges"], 1);
}

TEST_F(SimCommandTest, BadInputIsRefusedWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string errorPart;
  };
  // A comma at the start, at the end or doubled makes an empty move, which is refused and not
  // skipped. Names are checked against the level too: bump-and-pipe has p.1 to p.3, so p.4 is
  // unknown.
  const std::vector<Case> cases = {
      {{LEVELS + "hidden-middle.json", "--moves", "zz+"}, "no car or pipe car 'zz'"},
      {{LEVELS + "bump-and-pipe.json", "--moves", "p.4+"}, "no car or pipe car 'p.4'"},
      {{LEVELS + "hidden-middle.json", "--moves", "f"}, "followed by + or -"},
      {{LEVELS + "hidden-middle.json", "--moves", "f+", "--gap", "-1"}, "--gap"},
      {{LEVELS + "hidden-middle.json"}, "usage"},
      {{LEVELS + "missing.json", "--moves", "f+"}, "missing.json"},
      {{LEVELS + "hidden-middle.json", "--moves", "f+,"}, "move '' must be"},
      {{LEVELS + "hidden-middle.json", "--moves", ",f+"}, "move '' must be"},
      {{LEVELS + "hidden-middle.json", "--moves", "f+,,f+"}, "move '' must be"},
      {{LEVELS + "hidden-middle.json", "--moves", ""}, "at least one move"},
      // Echoed text reaches the terminal with its control characters escaped.
      {{LEVELS + "hidden-middle.json", "--moves", "\x1b[2Jz+"}, "'\\x1b[2Jz+'"},
  };
  for (const Case& c : cases) {
    const SimOutcome sim = Sim(c.args);
    EXPECT_EQ(sim.code, 2) << c.errorPart;
    EXPECT_NE(sim.err.find(c.errorPart), std::string::npos) << sim.err;
    EXPECT_EQ(sim.err.find('\x1b'), std::string::npos) << sim.err;
    EXPECT_EQ(std::count(sim.err.begin(), sim.err.end(), '\n'), 1) << sim.err;
    // No event was printed, so the input was turned down before the game started to play.
    EXPECT_TRUE(sim.lines.empty());
  }
}

TEST_F(SimCommandTest, ABonusLevelHasNoBoardAndIsRefused) {
  vorn::test::TempDataFolder folder;
  nlohmann::json level = nlohmann::json::parse(std::ifstream(LEVELS + "hidden-middle.json"));
  // Only this field differs from a level that other tests play, so the refusal must come from the
  // controller.
  level["controller"] = "BonusLevelController";
  const std::string file = (folder.Path() / "bonus.json").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command reads it.
  std::ofstream(file) << level.dump();
  const SimOutcome sim = Sim({file, "--moves", "f+"});
  EXPECT_EQ(sim.code, 2);
  EXPECT_NE(sim.err.find("BonusLevelController level has no board to play"), std::string::npos)
      << sim.err;
}

// TMPDIR must name a folder: otherwise one line and exit 2, not an abort.
TEST_F(SimCommandTest, AnUnusableTemporaryFolderIsReported) {
  vorn::test::TempDataFolder folder;
  const std::string file = (folder.Path() / "file").string();
  std::ofstream(file) << "x";
  // The first path exists but is a regular file, the second does not exist; both must give the
  // same message.
  for (const std::string& tmpdir : {file, (folder.Path() / "missing").string()}) {
    const vorn::test::ScopedEnv useTmpdir("TMPDIR", tmpdir);
    const SimOutcome sim = Sim({LEVELS + "hidden-middle.json", "--moves", "f+"});
    EXPECT_EQ(sim.code, 2) << tmpdir;
    EXPECT_NE(sim.err.find("is not a folder"), std::string::npos) << sim.err;
  }
}

// A run stopped by a signal removes its scratch data folder, then ends by that signal.
TEST_F(SimCommandTest, ASignalledRunLeavesNoTemporaryFolderBehind) {
  vorn::test::TempDataFolder folder;
  // A subfolder of its own starts out empty, so anything that appears in it comes from the child's
  // run.
  const fs::path tmpdir = folder.Path() / "tmp";
  fs::create_directories(tmpdir);
  for (const int signal : {SIGTERM, SIGINT}) {
    // The signal ends the process that runs the command, so the run needs a child. The child
    // leaves through _exit, which skips the parent's exit handlers, buffered output and the
    // destructor of folder, all of which it inherited as copies.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("TMPDIR", tmpdir.c_str(), 1);
      // Long gaps: the run lasts seconds, long enough to be interrupted.
      const std::string level = LEVELS + "three-colours.json";
      const std::vector<std::string_view> args = {level, "--moves", "r1+,r2+,r3+,b1+,b2+,b3+",
                                                  "--gap", "90"};
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::_exit(vorn::app::RunSimCommand(args));
    }
    // Wait until the run has made its folder, then interrupt it.
    for (int i = 0; i < 500 && fs::is_empty(tmpdir); ++i) ::usleep(10000);
    ::usleep(100000);
    // The wait above gives up after 500 x 10 ms = 5 s and the signal is sent either way. A child
    // that had already ended would still be there to signal, but would fail the status check
    // below.
    ASSERT_EQ(::kill(child, signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Ending with an exit code is not enough, even after a clean-up: the parent must see death by
    // the very signal it sent.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The second pass depends on this too, since its wait loop takes a non-empty folder as the
    // sign that the new run has begun.
    EXPECT_TRUE(fs::is_empty(tmpdir)) << fs::directory_iterator(tmpdir)->path();
  }
}
