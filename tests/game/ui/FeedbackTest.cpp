/*
 * Checks the short-lived text and emoji feedbacks from creation to their return to the pool.
 * FeedbackSystem finds a template by type and spawns it for the canvas, the test sets options, and
 * Appear starts an animation that despawns the object when it ends. The checks are timed against
 * the default durations, so changing those defaults shifts the moments chosen here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/EmojiFeedback.h"
#include "game/ui/FeedbackSystem.h"
#include "game/ui/IFeedbackExtentions.h"
#include "game/ui/TextFeedback.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

constexpr float DELTA = 0.005f;

void Seconds(float seconds) {
  // Adding 0.5 before the cast rounds to the nearest frame, so 0.3 s gives 60 frames even if the
  // division lands just below.
  engine::FrameLoop::RunFrames(static_cast<int>(seconds / DELTA + 0.5f), DELTA);
}

template <class F>
F& Root(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::CanvasGroup>();
  F& feedback = root.AddComponent<F>();
  // Splits the animated parts: content takes the scale, while the root carries position and alpha.
  feedback.content = &engine::RectTransform::Create("Content", &root.GetTransform());
  return feedback;
}

class FeedbackTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    canvas =
        &engine::RectTransform::Create("Canvas").GetGameObject().AddComponent<engine::Canvas>();
    system = Vorn::GetSystem<FeedbackSystem>();
    system->feedbackPrefabs = {
        engine::Template::Of<TextFeedback>(
            "Text",
            [](engine::GameObject& root) -> TextFeedback& {
              TextFeedback& text = Root<TextFeedback>(root);
              text.textMesh = &text.content->GetGameObject().AddComponent<engine::Text>();
              return text;
            }),
        engine::Template::Of<
            EmojiFeedback>("Emoji", [](engine::GameObject& root) -> EmojiFeedback& {
          EmojiFeedback& emoji = Root<EmojiFeedback>(root);
          emoji.image = &emoji.content->GetGameObject().AddComponent<engine::Image>();
          auto pictures = std::make_shared<EmojiSpriteData>();
          // Only two types get a picture; Muck stays without one for the emoji test.
          pictures->emojiDetails = {{"heart-eyes", EmojiType::HeartEyes}, {"sad", EmojiType::Sad}};
          emoji.emojiSpriteData = pictures;
          return emoji;
        })};
  }
  // Dereferences the result directly, so it needs a template for TextFeedback; without one Create
  // returns null.
  TextFeedback& Text() { return *system->Create<TextFeedback>(canvas); }

  engine::Canvas* canvas = nullptr;
  FeedbackSystem* system = nullptr;
};

TEST_F(FeedbackTest, ATextBurstsOutDriftsUpFadingAndGoesBackToItsPool) {
  TextFeedback& text = Text();
  text.SetText("GREAT!");
  text.SetColor(engine::COLOR_WHITE);
  // Each helper returns the feedback it was given, so calls can be nested and end in Appear.
  IFeedbackExtentions::SetScale(
      IFeedbackExtentions::SetAppearPosition(&text, engine::Vec3(10, 20, 5)), 1.5f)
      ->Appear();
  EXPECT_EQ(text.textMesh->GetText(), "GREAT!");
  EXPECT_EQ(text.textMesh->GetColor(), engine::COLOR_WHITE);
  // The appear position had a z of 5; the feedback flattens it to 0.
  EXPECT_FLOAT_EQ(text.GetRectTransform()->AnchoredPosition3D().z, 0);
  const engine::Vec2 start = text.GetRectTransform()->AnchoredPosition();

  // Defaults: swings of 0.05 s from 0.125 s; the drift and fade take 0.75 s.
  Seconds(0.3f);
  EXPECT_NEAR(text.content->GetTransform().LocalScale().x, 1.5f, 1e-3);
  const float alphaMidway = text.GetCanvasGroup()->Alpha();
  EXPECT_GT(alphaMidway, 0.05f);
  EXPECT_LT(alphaMidway, 0.95f);
  EXPECT_GT(text.GetRectTransform()->AnchoredPosition().y, start.y);
  Seconds(0.5f);
  EXPECT_TRUE(engine::PoolManager::IsSpawned(text.GetGameObject())) << "0.8 s: still drifting";
  Seconds(0.15f);
  EXPECT_FALSE(engine::PoolManager::IsSpawned(text.GetGameObject()));

  // The pool hands the same object out again, reset.
  TextFeedback& again = Text();
  // The same address proves reuse, so the checks after it are about resetting, not about a new
  // object: text, colour and alpha had all been changed.
  EXPECT_EQ(&again, &text);
  EXPECT_EQ(again.Text(), "");
  EXPECT_EQ(again.Color(), engine::COLOR_BLACK);
  EXPECT_FLOAT_EQ(again.GetCanvasGroup()->Alpha(), 1);
  EXPECT_FLOAT_EQ(again.content->GetTransform().LocalScale().x, 0);
}

TEST_F(FeedbackTest, WithoutFadingItSwingsBackAndShrinksAway) {
  TextFeedback& text = Text();
  IFeedbackExtentions::SetFadeOffOnDisappear(&text, false)->Appear();
  const engine::Vec2 start = text.GetRectTransform()->AnchoredPosition();
  Seconds(0.45f);  // swings end at 0.375 s, the swing back at 0.4 s, then 0.25 s of shrinking
  EXPECT_FLOAT_EQ(text.GetCanvasGroup()->Alpha(), 1);
  EXPECT_EQ(text.GetRectTransform()->AnchoredPosition(), start);
  EXPECT_GT(text.content->GetTransform().LocalScale().x, 0.1f);
  // 0.45 + 0.25 = 0.7 s lies past the end of the shrinking at 0.4 + 0.25 = 0.65 s.
  Seconds(0.25f);
  EXPECT_FALSE(engine::PoolManager::IsSpawned(text.GetGameObject()));
}

TEST_F(FeedbackTest, TheSwingsShareTheDuration) {
  struct Case {
    int repeat;
    float swing;
  };
  // The swings split 0.25 s: 5 give 0.05 s each, 2 give 0.125 s. Zero gives the same result as
  // one, not a division by zero.
  for (const Case& c : std::vector<Case>{{0, 0.25f}, {1, 0.25f}, {2, 0.125f}, {5, 0.05f}}) {
    TextFeedback& text = Text();
    IFeedbackExtentions::SetRotationRepeat(&text, c.repeat);
    EXPECT_FLOAT_EQ(text.SwingSeconds(), c.swing) << c.repeat;
    // Appear is never called here, so no animation would return the object to the pool.
    engine::PoolManager::Despawn(text.GetGameObject());
  }
}

TEST_F(FeedbackTest, AnEmojiShowsThePictureOfItsTypeAndLogsIt) {
  engine::LogCapture log;
  EmojiFeedback& emoji = *system->Create<EmojiFeedback>(canvas);
  emoji.SetEmojiType(EmojiType::HeartEyes).Appear();
  EXPECT_EQ(emoji.image->Sprite(), "heart-eyes");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "HeartEyes"));
  // One second gives the first emoji time to finish. If its object is handed out again, the empty
  // sprite also shows that the old picture is gone.
  Seconds(1);
  EmojiFeedback& other = *system->Create<EmojiFeedback>(canvas);
  other.SetEmojiType(EmojiType::Muck).Appear();
  EXPECT_EQ(other.image->Sprite(), "") << "a type without a picture shows none";
}

TEST_F(FeedbackTest, ATypeWithoutATemplateIsReported) {
  // An empty list leaves Create nothing to match, so callers get null and an error in the log.
  system->feedbackPrefabs.clear();
  engine::LogCapture log;
  EXPECT_EQ(system->Create<TextFeedback>(canvas), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Feedback prefab can not be found on feedbackPrefabs List. Please add "
                           "prefab to list on FeedbackService!"));
}

}  // namespace
}  // namespace vorn
