#pragma once
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "support/EngineTest.h"

// A fresh engine and a fresh game framework for every test: no registered system, no singleton
// state, no save system plugged in and no event handler reaches the next test. The game state is
// dropped before the engine tears the scenes down, so the systems destroyed then count as a
// shutdown and touch nothing.
class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    ResetGame();
    EngineTest::SetUp();
  }
  void TearDown() override {
    ResetGame();
    EngineTest::TearDown();
  }

 private:
  static void ResetGame() {
    vorn::Vorn::Reset();
    vorn::Vorn::ResetServices();
    vorn::EventManager::Reset();
  }
};
