/*
 * Builds the tutorial part of the scenes: the templates of the hand and info tutorials, the
 * systems that run them, and the hands that lie on the canvas. TutorialRoot makes the frame and
 * caption the four tutorials share, and AddHand adds the finger to the three that need one.
 * AddTutorialSystems creates the systems and passes the levels' tutorial texts to the ready state,
 * whose callback later fetches the InfoTutorial from TutorialSystem. AddCanvasHands separately
 * adds the onboarding hand and the finger cursor.
 */
#include "game/scenes/TutorialSetup.h"

#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/GameStates.h"
#include "game/flow/Levels.h"
#include "game/scenes/BoosterBar.h"
#include "game/scenes/TutorialPictures.h"
#include "game/scenes/UiParts.h"
#include "game/tutorial/EightSlideHandTutorial.h"
#include "game/tutorial/FingerCursor.h"
#include "game/tutorial/FingerCursorController.h"
#include "game/tutorial/InfoTutorial.h"
#include "game/tutorial/OnboardingHand.h"
#include "game/tutorial/OnboardingSystem.h"
#include "game/tutorial/SwipeHandTutorial.h"
#include "game/tutorial/TapHandTutorial.h"
#include "game/tutorial/TutorialSystem.h"

namespace vorn {
namespace {

using engine::Vec2;

constexpr Vec2 SCREEN{1080, 1920};
constexpr Vec2 TUTORIAL_SIZE{800, 800};
constexpr Vec2 HAND_SIZE{150, 190};
constexpr Vec2 RING_SIZE{230, 230};
constexpr Vec2 CURSOR_SIZE{96, 96};
// Alpha 0 keeps the hand invisible at first; a user that wants it visible at once has to replace
// the alpha, as AddOnboardingHand does.
constexpr engine::Color HAND_COLOR{1.0f, 0.87f, 0.74f, 0};  // faded in by the loops
constexpr engine::Color RING_COLOR{1, 1, 1, 0};
constexpr engine::Color CAPTION_COLOR{1, 1, 1, 1};

// Centred in its parent, `position` away.
engine::RectTransform& Rect(const char* name, engine::Transform& parent, Vec2 position, Vec2 size) {
  return ui::Element(name, parent.GetGameObject(), ui::CENTRE, position, size);
}

// The parts every hand tutorial has: its rect and canvas group, a caption, and the hand.
template <class T>
T& TutorialRoot(engine::GameObject& root, const char* caption) {
  // T needs the fields textRectTransform and text, which are filled here. The caption is the first
  // child, so parts a builder adds afterwards come later in sibling order.
  root.AddComponent<engine::RectTransform>().SetSizeDelta(TUTORIAL_SIZE);
  // The tutorial lies over the game, so it must let taps through to what it is pointing at.
  root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
  T& tutorial = root.AddComponent<T>();
  engine::RectTransform& textRect = Rect("Caption", root.GetTransform(), {0, -330}, {760, 120});
  engine::Text& text = textRect.GetGameObject().AddComponent<engine::Text>();
  text.SetText(caption);
  text.SetFontSize(52);
  text.SetColor(CAPTION_COLOR);
  text.SetRaycastTarget(false);
  tutorial.textRectTransform = &textRect;
  tutorial.text = &text;
  return tutorial;
}

template <class T>
void AddHand(T& tutorial, engine::Transform& parent) {
  engine::RectTransform& hand = Rect("Hand", parent, {0, 0}, HAND_SIZE);
  // With the pivot on the fingertip, the hand's position is the point it touches. The size passed
  // here must match the rect's size, or the tip would be off the target.
  hand.SetPivot(engine::sprites::HandFingertip(HAND_SIZE));
  tutorial.handRectTransform = &hand;
  tutorial.handImage = &ui::Decoration(hand, engine::sprites::HAND, HAND_COLOR);
}

TapHandTutorial& BuildTap(engine::GameObject& root) {
  TapHandTutorial& tap = TutorialRoot<TapHandTutorial>(root, "Tap");
  // The ring is added before the hand so that the finger is drawn over it.
  engine::RectTransform& ring = Rect("TapRing", root.GetTransform(), {0, 0}, RING_SIZE);
  tap.tapRectTransform = &ring;
  tap.tapImage = &ui::Decoration(ring, engine::sprites::TAP_RING, RING_COLOR);
  AddHand(tap, root.GetTransform());
  return tap;
}

SwipeHandTutorial& BuildSwipe(engine::GameObject& root) {
  SwipeHandTutorial& swipe = TutorialRoot<SwipeHandTutorial>(root, "Swipe");
  AddHand(swipe, root.GetTransform());
  return swipe;
}

EightSlideHandTutorial& BuildEight(engine::GameObject& root) {
  EightSlideHandTutorial& eight = TutorialRoot<EightSlideHandTutorial>(root, "");
  AddHand(eight, root.GetTransform());
  return eight;
}

InfoTutorial& BuildInfo(engine::GameObject& root) {
  InfoTutorial& info = TutorialRoot<InfoTutorial>(root, "");
  engine::RectTransform& panel = Rect("Panel", root.GetTransform(), {0, -40}, {780, 760});
  ui::Decoration(panel, engine::sprites::ROUNDED_RECT, {0.08f, 0.1f, 0.18f, 0.88f});
  // TutorialRoot has already made the caption, so the panel has to move to the front of the
  // sibling order or it would cover the text. The caption spans -390 to -270, inside the panel's
  // -420 to 340.
  panel.GetTransform().SetAsFirstSibling();
  // There is no hand here: the panel takes the field the other tutorials fill with their hand, so
  // whatever the tutorial does to that rect happens to the panel.
  info.handRectTransform = &panel;
  engine::RectTransform& picture = Rect("Picture", panel.GetTransform(), {0, 110}, {460, 340});
  info.image = &ui::Decoration(picture, "", {0.78f, 0.86f, 1, 1});
  // The drawings become children of the picture, where the info tutorial can find them by sprite
  // name.
  AddTutorialPictures(picture.GetGameObject());
  AddBoosterPictures(picture.GetGameObject());
  return info;
}

// A level's picture tutorials show on its first play: the player's level number then counts the
// positions from the first one played.
void ConfigureReadyState(GameStateSystem& states, const AllLevels* levels) {
  // Entries are appended, so running this twice on the same states would list each tutorial twice.
  // Without a level list the callback is still installed.
  for (const auto& state : states.gameStates) {
    auto* ready = dynamic_cast<GameReadyState*>(state.get());
    if (ready == nullptr) continue;
    if (levels != nullptr)
      for (std::size_t i = 0; i < levels->Levels.size(); ++i) {
        // Numbers run from 1 at firstPosition: if that is 2, index 2 gives level 1 and index 1
        // gives 0, which is skipped below. Indices of entries without a layout, such as refused
        // files, are still counted.
        const int levelNumber = static_cast<int>(i) - levels->firstPosition + 1;
        const auto* data = dynamic_cast<const LevelData*>(levels->Levels[i].get());
        if (levelNumber < 1 || data == nullptr || !data->layout) continue;
        for (const LevelTutorialInfo& info : data->layout->tutorialInfos)
          ready->tutorialInfos.push_back({levelNumber, info.sprite, info.text});
      }
    // The system is looked up at the time of the call rather than captured, so the callback holds
    // no pointer to it and does nothing when it can't be found.
    ready->showInfoTutorial = [](const TutorialInfo& info) {
      TutorialSystem* tutorials = Vorn::GetSystem<TutorialSystem>();
      InfoTutorial* tutorial = tutorials != nullptr ? tutorials->ForceGet<InfoTutorial>() : nullptr;
      if (tutorial == nullptr) return;
      // Picture and text are set before Appear, so the tutorial doesn't come up with the content
      // of the previous one.
      tutorial->SetImage(info.Sprite);
      tutorial->SetText(info.Text);
      tutorial->Appear();
    };
  }
}

void AddOnboardingHand(engine::Transform& canvas) {
  engine::RectTransform& root = Rect("OnboardingHand", canvas, {0, 0}, RING_SIZE);
  // Under the pop-ups and hints the safe area holds: it points at the board, not into them.
  root.GetTransform().SetAsFirstSibling();
  root.GetGameObject().SetActive(false);
  OnboardingHand& hand = root.GetGameObject().AddComponent<OnboardingHand>();
  engine::RectTransform& ring = Rect("TapRing", root.GetTransform(), {0, 0}, RING_SIZE);
  hand.tapRectTransform = &ring;
  hand.tapImage = &ui::Decoration(ring, engine::sprites::TAP_RING, RING_COLOR);
  engine::RectTransform& finger = Rect("Hand", root.GetTransform(), {0, 0}, HAND_SIZE);
  finger.SetPivot(engine::sprites::HandFingertip(HAND_SIZE));
  hand.handRectTransform = &finger;
  // Unlike the tutorial hands, this finger starts opaque; the ring beside it still starts at alpha
  // 0.
  hand.handImage =
      &ui::Decoration(finger, engine::sprites::HAND, {HAND_COLOR.r, HAND_COLOR.g, HAND_COLOR.b, 1});
}

void AddFingerCursor(engine::Transform& canvas) {
  engine::RectTransform& root = Rect("FingerCursorController", canvas, {0, 0}, {0, 0});
  // Stretched anchors and the zero size given above make the controller fill the canvas parent,
  // while the cursor area inside it keeps the fixed SCREEN size.
  root.SetAnchors({0, 0}, {1, 1});
  engine::RectTransform& area = Rect("FingerCursor", root.GetTransform(), {0, 0}, SCREEN);
  engine::RectTransform& finger = Rect("Finger", area.GetTransform(), {0, 0}, CURSOR_SIZE);
  // Anchored to the area's lower left corner, the finger takes positions counted from there, from
  // 0 to 1080 across and 0 to 1920 up, with the fingertip on the point.
  finger.SetAnchors({0, 0}, {0, 0});
  finger.SetPivot(engine::sprites::HandFingertip(CURSOR_SIZE));
  ui::Decoration(finger, engine::sprites::HAND, {1, 1, 1, 0.8f});
  area.GetGameObject().AddComponent<FingerCursor>();
  root.GetGameObject().AddComponent<FingerCursorController>();
}

}  // namespace

std::vector<engine::Template> HandTutorialTemplates() {
  return {
      engine::Template::Of<TapHandTutorial>("TapHandTutorial", BuildTap),
      engine::Template::Of<SwipeHandTutorial>("SwipeHandTutorial", BuildSwipe),
      engine::Template::Of<EightSlideHandTutorial>("EightSlideHandTutorial", BuildEight),
      engine::Template::Of<InfoTutorial>("InfoTutorial", BuildInfo),
  };
}

// The states must already hold their GameReadyState, because ConfigureReadyState fills in the ones
// it finds now. The level list is read during the call and not kept.
void AddTutorialSystems(engine::Transform& parent, GameStateSystem& states,
                        const AllLevels* levels) {
  engine::GameObject::Create("TutorialSystem", &parent)
      .AddComponent<TutorialSystem>()
      .handTutorialPrefabs = HandTutorialTemplates();
  engine::GameObject::Create("OnboardingSystem", &parent).AddComponent<OnboardingSystem>();
  ConfigureReadyState(states, levels);
}

void AddCanvasHands(engine::Transform& canvas) {
  AddOnboardingHand(canvas);
  AddFingerCursor(canvas);
}

}  // namespace vorn
