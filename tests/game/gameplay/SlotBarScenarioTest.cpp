#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "game/core/ScopedService.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/gameplay/SlotsHandler.h"
#include "tests/game/gameplay/BoardFixture.h"
#include "tests/game/gameplay/SlotBarFixture.h"

namespace {

// A 9 x 5 board whose 7 x 3 lot is full of cars facing the exit row; rows are listed front
// (y = 1) to back, seven colours each, and the cars are named by their cell ("c<x><y>").
std::string Level(const std::vector<std::vector<std::string>>& rows) {
  std::string cars;
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      if (!cars.empty()) cars += ", ";
      cars += R"({"id": "c)" + std::to_string(x + 1) + std::to_string(y + 1) + R"(", "cell": [)" +
              std::to_string(x + 1) + ", " + std::to_string(y + 1) +
              R"(], "facing": "down", "color": ")" + rows[y][x] + "\"}";
    }
  return R"({"id": "bar", "grid": {"size": [9, 5]}, "lot": [1, 1, 7, 3], "cars": [)" + cars + "]}";
}

// The slot bar on a real board, fed by cars that drive off it.
class SlotBarScenarioTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    useGameState.emplace(gameState);
    vorn::EventManager::Register<&SlotBarScenarioTest::OnMerge>(*this);
    takeCars = false;
  }
  void TearDown() override {
    useGameState.reset();
    BoardFixture::TearDown();
  }

  void LoadWithBar(const std::string& json) {
    Load(json);
    bar = &vorn::SlotsHandler::AddTo(*board->SlotBar(), board->SlotCount(), 1,
                                     vorn::SlotsHandler::Settings{}, {});
  }

  // Drags the car out and waits until it rests in the bar.
  void Play(std::string_view id) {
    vorn::Vehicle& car = Car(id);
    Start(car, +1);
    ASSERT_TRUE(RunUntil([&] { return car.GetMatchObject()->OnSlot(); })) << id;
  }

  void OnMerge(const vorn::MatchCompleteEvent& event) { combos.push_back(event.ComboMultiplier()); }

  const std::vector<RecordingGameState::End>& Ends() const { return gameState.ends; }

  vorn::SlotsHandler* bar = nullptr;
  std::vector<int> combos;
  RecordingGameState gameState;
  std::optional<vorn::ScopedService<vorn::IGameEndService>> useGameState;
};

}  // namespace

TEST_F(SlotBarScenarioTest, MergesRaiseTheComboAndTheLastTripleWins) {
  LoadWithBar(Level({{"Red", "Red", "Red", "Blue", "Blue", "Blue", "Green"}, {"Green", "Green"}}));
  for (const char* id : {"c11", "c21", "c31", "c41", "c51", "c61", "c71", "c12"}) Play(id);
  EXPECT_EQ(combos, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Ends().empty());
  Play("c22");
  RunUntil([&] { return !Ends().empty(); }, 1);
  EXPECT_EQ(combos, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(Ends().size(), 1u);
  EXPECT_EQ(Ends()[0].data.Type, vorn::GameEndType::Won);
  EXPECT_EQ(Ends()[0].data.InfoText, "Win");
}

TEST_F(SlotBarScenarioTest, SevenCarsWithoutATripleFailAndNoCarStartsAfterwards) {
  const std::vector<std::string> colours = {"Red",    "Blue",   "Green",   "Yellow",
                                            "Purple", "Orange", "DarkBlue"};
  LoadWithBar(Level({colours, colours, colours}));
  for (const char* id : {"c11", "c21", "c31", "c41", "c51", "c61"}) Play(id);
  EXPECT_TRUE(Ends().empty());
  Play("c71");
  ASSERT_EQ(Ends().size(), 1u);
  EXPECT_EQ(Ends()[0].data.Type, vorn::GameEndType::Failed);
  EXPECT_EQ(Ends()[0].data.InfoText, "OUT OF SPACE!");

  // The level is lost: the car behind does not start any more.
  vorn::Vehicle& late = Car("c12");
  EXPECT_FALSE(late.Drag(late.GetTransform().Forward() * (late.DragActivateDistance() + 0.1f)));
  engine::FrameLoop::RunFrames(30, FRAME);
  EXPECT_TRUE(late.GetMatchObject()->IsFree());
  EXPECT_EQ(late.GetMovementState(), vorn::MovementState::Idle);
  EXPECT_EQ(bar->MatchObjects().size(), 7u);
  EXPECT_EQ(Ends().size(), 1u);
  EXPECT_TRUE(combos.empty());
}
