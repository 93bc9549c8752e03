/*
 * Runs fades and moves on one panel frame by frame, checking them halfway, at their end and after
 * the panel is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "support/EngineTest.h"

using namespace engine;

class UiTweensTest : public EngineTest {};

TEST_F(UiTweensTest, FadesAndMovesReachTheirEndsAndStopWithTheirTarget) {
  RectTransform& rect = RectTransform::Create("panel", nullptr);
  CanvasGroup& group = rect.GetGameObject().AddComponent<CanvasGroup>();
  Image& image = rect.GetGameObject().AddComponent<Image>();
  UiTweens::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(image, 0.25f, 0.5f).SetEase(Ease::Linear);
  UiTweens::AnchorPos(rect, {100, 50}, 0.5f).SetEase(Ease::Linear);
  // 15 frames of 1/60 s make 0.25 s, half the duration. Linear easing then gives alpha 0.5 on the
  // way from 1 to 0, and 0.625 from 1 to 0.25.
  FrameLoop::RunFrames(15, 1.0f / 60);
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(image.GetColor().a, 0.625f, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 50, 1e-2f);
  // One frame more than needed, so rounding in the summed steps cannot leave the tweens just
  // short.
  FrameLoop::RunFrames(16, 1.0f / 60);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.25f);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 50);

  UiTweens::AnchorPos3D(rect, {0, 0, 7}, 1);
  UiTweens::Fade(group, 1, 1);
  FrameLoop::RunFrames(5, 1.0f / 60);
  // Only 5 of 60 frames have run, so both tweens are still under way.
  Object::DestroyImmediate(&rect.GetGameObject());
  FrameLoop::RunFrames(60, 1.0f / 60);  // the tweens end with their targets, touching nothing
}
