/*
 * Drives a ScoreSystem through adds, a direct set, a save and a reset, and checks the numbers it
 * reports. SetUp clears the fake save data, installs the fake as the save service and subscribes
 * the fixture to the three score events. Make comes after that, so the system starts with both in
 * place, and the handlers' records show what each call sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/events/ScoreEvents.h"
#include "game/economy/ScoreSystem.h"
#include "support/GameTest.h"
#include "tests/game/core/FakeSaveSystem.h"

namespace {

using vorn::ScoreSystem;

class ScoreTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The fake's data is static, so without this a best score saved by one test would still be
    // there in the next.
    coretest::FakeSaveSystem::data.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, coretest::FakeSaveSystem>();
    vorn::EventManager::Register<&ScoreTest::OnAdded>(*this);
    vorn::EventManager::Register<&ScoreTest::OnNewBest>(*this);
    vorn::EventManager::Register<&ScoreTest::OnReset>(*this);
  }
  void OnAdded(const vorn::ScoreAddedEvent& e) { added.push_back(e.GetScores()); }
  void OnNewBest(const vorn::ScoreNewBestEvent& /*e*/) { ++newBest; }
  void OnReset(const vorn::ScoreResetEvent& /*e*/) { ++resets; }

  ScoreSystem& Make() {
    return engine::GameObject::Create("ScoreSystem").AddComponent<ScoreSystem>();
  }

  std::vector<vorn::Scores> added;
  int newBest = 0;
  int resets = 0;
};

TEST_F(ScoreTest, AddsCarryTheFourValuesAndTheBestScoreKeepsItsHighMark) {
  ScoreSystem& scores = Make();
  struct Step {
    int amount;
    double current, previous, final, best;
  };
  // Each row carries on from the one before. In the third, 50 - 80 would be -30, so current and
  // final are held at 0 while previous still reports 50.
  const std::vector<Step> steps{
      {30, 30, 0, 30, 30},
      {20, 50, 30, 50, 50},
      {-80, 0, 50, 0, 50},  // not below 0; the best stays
      {10, 10, 0, 10, 50},
  };
  for (const Step& s : steps) {
    scores.Add(s.amount);
    const vorn::Scores& got = added.back();
    EXPECT_EQ(got.CurrentScore(), s.current) << s.amount;
    EXPECT_EQ(got.PreviousScore(), s.previous) << s.amount;
    EXPECT_EQ(got.FinalScore(), s.final) << s.amount;
    EXPECT_EQ(got.BestScore(), s.best) << s.amount;
  }
  EXPECT_EQ(newBest, 0) << "the best score is raised before the test";
  scores.SetCurrentScore(-5);
  EXPECT_EQ(scores.CurrentScore(), 0);
}

TEST_F(ScoreTest, ResetClearsTheSavedBestAndTheRecordSurvivesARun) {
  ScoreSystem& first = Make();
  first.Add(70);
  first.Save();
  // The first system is destroyed before the second is made, so the 70 read below can come only
  // from the saved data.
  engine::Object::DestroyImmediate(&first.GetGameObject());
  engine::GameObject& second = engine::GameObject::Create("Again");
  ScoreSystem& again = second.AddComponent<ScoreSystem>();
  EXPECT_EQ(again.GetSavedScores().BestScore, 70);
  EXPECT_EQ(again.CurrentScore(), 0) << "the running score is not saved";
  again.Reset();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(again.GetSavedScores().BestScore, 0);
  EXPECT_EQ(again.GetSavedScores().FinalScore, 0);
}

}  // namespace
