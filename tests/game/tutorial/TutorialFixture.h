/*
 * Gives tutorial tests a window system and a 1080 by 1920 main canvas, forwards finger-down input
 * to the event bus, and offers helpers that advance time. Derived fixtures call this SetUp first,
 * because canvasRoot is null until it has run.
 */
#pragma once

#include <cmath>
#include <string>

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/events/InputEvents.h"
#include "game/ui/GameWindows.h"
#include "game/ui/WindowSystem.h"
#include "support/GameTest.h"

namespace tutorialtest {

constexpr float FRAME = 0.05f;

// A window system with the main static canvas, and touches that reach the bus as pointer
// downs the way the input system sends them.
class TutorialFixture : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject::Create("WindowSystem").AddComponent<vorn::WindowSystem>();
    engine::GameObject& canvas = engine::GameObject::Create("MainCanvas");
    canvas.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasGroup>();
    canvas.AddComponent<vorn::StaticMainCanvas>();
    canvasRoot = &canvas.GetTransform();
    engine::Touch::AddListener(engine::FingerEvent::Down, [](engine::Finger& finger) {
      vorn::EventManager::Send(vorn::PointerDownEvent::Create(finger));
    });
    Seconds(FRAME);
  }

  static void Seconds(float seconds) {
    // Rounds instead of truncating, as 0.15 / 0.05 may come out just below 3 and lose a frame.
    engine::FrameLoop::RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME);
  }
  static void Touch() {
    // Presses the centre of the canvas; press and release take a frame each, 0.1 s in all.
    engine::Touch::InjectDown(0, {540, 960});
    Seconds(FRAME);
    engine::Touch::InjectUp(0);
    Seconds(FRAME);
  }

  engine::Transform* canvasRoot = nullptr;
};

}  // namespace tutorialtest
