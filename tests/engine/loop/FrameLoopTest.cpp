#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class FrameLoopTest : public EngineTest {
 protected:
  // The calls of one frame.
  std::vector<std::string> Frame() {
    log.clear();
    FrameLoop::Step(1.0f / 60);
    return log;
  }
  std::vector<std::string> log;
};

// A phase runs the handlers it had when it began, in the order they were added; what handlers
// add or remove while it runs counts from the next frame on.
TEST_F(FrameLoopTest, HandlersChangedWhileAPhaseRunsCountFromTheNextFrame) {
  int removedLater = 0;
  int removesItself = 0;
  bool changed = false;
  FrameLoop::AddPhaseHandler(LoopPhase::Input, [&] {
    log.push_back("changer");
    if (std::exchange(changed, true)) return;
    FrameLoop::RemovePhaseHandler(removedLater);
    FrameLoop::AddPhaseHandler(LoopPhase::Input, [&] { log.push_back("added"); });
  });
  removesItself = FrameLoop::AddPhaseHandler(LoopPhase::Input, [&] {
    FrameLoop::RemovePhaseHandler(removesItself);
    log.push_back("removes itself");  // still running after its own removal
  });
  removedLater = FrameLoop::AddPhaseHandler(LoopPhase::Input, [&] { log.push_back("removed"); });
  FrameLoop::AddPhaseHandler(LoopPhase::Render, [&] { log.push_back("render"); });

  EXPECT_EQ(Frame(), (std::vector<std::string>{"changer", "removes itself", "removed", "render"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"changer", "added", "render"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"changer", "added", "render"}));
}

}  // namespace
