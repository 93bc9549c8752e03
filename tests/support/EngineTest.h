#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"

// A fresh engine context for every test: nothing of one test's scenes, objects, routines,
// tweens, registered systems or event handlers reaches the next. The context exists from the
// fixture's construction, so members of derived fixtures (a data folder, a log capture) can use
// the engine; TearDown ends the run.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : runtime(std::in_place) {}

  // After a TearDown, starts the next run with the same data folder.
  void SetUp() override {
    if (runtime) return;
    runtime.emplace();
    if (dataFolder) engine::DataFolder::SetOverride(*dataFolder);
  }
  void TearDown() override {
    if (!runtime) return;
    dataFolder = engine::DataFolder::Override();
    runtime.reset();
  }

  // Ends the run and starts the next in a fresh context, as a new start of the program with the
  // same data folder would. Only the engine's part: a derived fixture's set-up does not run again.
  void Restart() {
    EngineTest::TearDown();
    EngineTest::SetUp();
  }

  std::optional<engine::Runtime> runtime;

 private:
  std::optional<std::filesystem::path> dataFolder;
};
