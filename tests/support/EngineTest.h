#pragma once
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

// A fresh engine for every test: nothing of one test's scenes, objects, routines or tweens
// reaches the next.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::Install();
  }
  void TearDown() override { engine::Runtime::Reset(); }
};
