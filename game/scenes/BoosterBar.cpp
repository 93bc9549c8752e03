/*
 * Builds the booster part of the game: the system with its two callbacks, the row of buttons on
 * the HUD and the drawings for the tutorials. The LOOKS table drives both the row and the tutorial
 * texts. The string from BoosterSystem::NameOf ties the rest together: it names the button
 * objects, is passed to each drawing, and is what a first-use tutorial sets as its image. The
 * callbacks look up the tutorial and window systems when they run, so the booster system can be
 * created before either exists.
 */
#include "game/scenes/BoosterBar.h"

#include <string>

#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/BoosterSystem.h"
#include "game/core/Vorn.h"
#include "game/scenes/TutorialPictures.h"
#include "game/scenes/UiParts.h"
#include "game/tutorial/InfoTutorial.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/ToastMessageWindow.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

using engine::Vec2;
namespace palette = ui::palette;
namespace sprites = engine::sprites;

// Under the slot bar, in the band the board's framing leaves clear at the bottom.
constexpr float BUTTON_Y = 120;
constexpr float BUTTON_SPACING = 260;
constexpr float BUTTON_SIZE = 130;
constexpr Vec2 PRICE_SIZE{160, 58};
constexpr float PRICE_TEXT_SIZE = 40;

struct BoosterLook {
  Booster booster;
  std::string_view icon;
  engine::Color color;
  const char* tutorialText;
};
// The order here is the order on screen, left to right, and the first entry doubles as the
// fallback of LookOf.
constexpr BoosterLook LOOKS[] = {
    {Booster::Undo, sprites::RESTART, palette::BLUE, "THE LAST CAR COMES BACK"},
    {Booster::ExtraSlot, sprites::SQUARE, palette::GREEN, "ONE MORE SLOT IN THE BAR"},
    {Booster::Hint, sprites::SPARK, palette::ORANGE, "THE HAND SHOWS A GOOD MOVE"},
};

// A booster without an entry gets the first look, so the returned reference is always valid, but
// its tutorial would then show Undo's text.
const BoosterLook& LookOf(Booster booster) {
  for (const BoosterLook& look : LOOKS)
    if (look.booster == booster) return look;
  return LOOKS[0];
}

// Image and text are set before Appear, so the tutorial opens with its content in place. With no
// tutorial system, or no InfoTutorial from it, the call does nothing.
void ShowFirstUseTutorial(Booster booster) {
  TutorialSystem* tutorials = Vorn::GetSystem<TutorialSystem>();
  InfoTutorial* tutorial = tutorials != nullptr ? tutorials->ForceGet<InfoTutorial>() : nullptr;
  if (tutorial == nullptr) return;
  tutorial->SetImage(std::string(BoosterSystem::NameOf(booster)));
  tutorial->SetText(LookOf(booster).tutorialText);
  tutorial->Appear();
}

void ShowMessage(std::string_view message) {
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  ToastMessageWindow* toast =
      windows != nullptr ? windows->ForceGet<ToastMessageWindow>() : nullptr;
  if (toast == nullptr) return;
  toast->Appear();
  toast->ShowPanel(std::string(message));
}

// The button with its price pill over its lower edge (beside it in the tree: the pill is no
// caption of the button).
void AddButton(engine::GameObject& bar, const BoosterLook& look, float x) {
  const std::string name(BoosterSystem::NameOf(look.booster));
  engine::GameObject& slot =
      ui::Element(name, bar, ui::CENTRE, {x, 0}, engine::Vec2(BUTTON_SIZE)).GetGameObject();
  engine::Button& button = ui::IconButton(name + "Booster", slot, ui::CENTRE, {0, 0}, BUTTON_SIZE,
                                          look.icon, look.color);
  // The fields are filled in after AddComponent returns, so nothing the component does while being
  // added can rely on face, the colours or priceText.
  BoosterButton& booster = button.GetGameObject().AddComponent<BoosterButton>(look.booster);
  booster.face = button.GetGameObject().GetComponent<engine::Image>();
  booster.color = look.color;
  booster.greyColor = palette::GREY;
  engine::RectTransform& price = ui::Element("Price", slot, ui::BOTTOM, {0, -6}, PRICE_SIZE);
  ui::Decoration(price, sprites::PILL, palette::INK);
  ui::Decoration(ui::Element("Coin", price.GetGameObject(), ui::LEFT, {28, 0}, Vec2(42)),
                 sprites::COIN, palette::GOLD);
  booster.priceText = &ui::Label("Amount", price.GetGameObject(), ui::CENTRE, {20, 0},
                                 {110, PRICE_SIZE.y}, "", PRICE_TEXT_SIZE, palette::WHITE);
  // The listener holds a Ref rather than a pointer or a C++ reference: once the BoosterButton is
  // destroyed, Get yields null and a late click does nothing.
  button.OnClick().AddListener([ref = engine::Ref<BoosterButton>(booster)] {
    if (BoosterButton* pressed = ref.Get()) pressed->Press();
  });
}

constexpr Vec2 CAR_SIZE{112, 190};
constexpr Vec2 CELL_SIZE{140, 220};

// A car in the bar drives back to its free place in the lot.
void UndoPicture(engine::GameObject& picture) {
  engine::GameObject& drawing = TutorialDrawing(picture, BoosterSystem::NameOf(Booster::Undo));
  ui::Decoration(ui::Element("Place", drawing, ui::CENTRE, {-140, 0}, CELL_SIZE), sprites::OUTLINE,
                 palette::SOFT_WHITE);
  ui::Decoration(ui::Element("Back", drawing, ui::CENTRE, {0, 0}, Vec2(90)), sprites::RESTART,
                 palette::INK);
  engine::RectTransform& slot = ui::Element("Slot", drawing, ui::CENTRE, {140, 0}, CELL_SIZE);
  ui::Decoration(slot, sprites::ROUNDED_RECT, palette::INK);
  ui::Decoration(ui::Element("Car", slot.GetGameObject(), ui::CENTRE, {0, 0}, CAR_SIZE),
                 sprites::ROUNDED_RECT, palette::RED);
}

// The hand over a car, swiping it the way that wins.
void HintPicture(engine::GameObject& picture) {
  engine::GameObject& drawing = TutorialDrawing(picture, BoosterSystem::NameOf(Booster::Hint));
  // Width and height are swapped, giving 190 x 112: this car lies on its side, in line with the
  // mark to its right.
  ui::Decoration(ui::Element("Car", drawing, ui::CENTRE, {-80, 20}, {CAR_SIZE.y, CAR_SIZE.x}),
                 sprites::ROUNDED_RECT, palette::GREEN);
  ui::Decoration(ui::Element("Way", drawing, ui::CENTRE, {90, 20}, {54, 60}), sprites::PLAY,
                 palette::INK);
  ui::Decoration(ui::Element("Hand", drawing, ui::CENTRE, {-20, -70}, Vec2(150)), sprites::HAND,
                 palette::WHITE);
}

// A bar of slots with a new one at its end.
void ExtraSlotPicture(engine::GameObject& picture) {
  engine::GameObject& drawing = TutorialDrawing(picture, BoosterSystem::NameOf(Booster::ExtraSlot));
  // The bar spans x from -220 to 120, and the new slot, 100 wide around 175, starts at 125, which
  // leaves a gap of 5.
  engine::RectTransform& bar = ui::Element("Bar", drawing, ui::CENTRE, {-50, 0}, {340, 150});
  ui::Decoration(bar, sprites::ROUNDED_RECT, palette::INK);
  // i - 1 gives offsets of -105, 0 and 105, so slots 90 wide stand 15 apart, centred in the bar.
  for (int i = 0; i < 3; ++i)
    ui::Decoration(ui::Element("Slot", bar.GetGameObject(), ui::CENTRE,
                               {static_cast<float>(i - 1) * 105, 0}, {90, 120}),
                   sprites::ROUNDED_RECT, palette::GREY);
  engine::RectTransform& added = ui::Element("New", drawing, ui::CENTRE, {175, 0}, {100, 150});
  ui::Decoration(added, sprites::ROUNDED_RECT, palette::GREEN);
  ui::Label("Plus", added.GetGameObject(), ui::CENTRE, {0, 0}, {100, 150}, "+", 90, palette::WHITE);
}

}  // namespace

void AddBoosterSystem(engine::Transform& parent) {
  BoosterSystem& boosters =
      engine::GameObject::Create("BoosterSystem", &parent).AddComponent<BoosterSystem>();
  boosters.showFirstUseTutorial = ShowFirstUseTutorial;
  boosters.showMessage = ShowMessage;
}

void AddBoosterBar(engine::GameObject& safe) {
  engine::GameObject& bar =
      ui::Element("BoosterBar", safe, ui::BOTTOM, {0, BUTTON_Y}, {1000, BUTTON_SIZE})
          .GetGameObject();
  // Centres the row for however many looks there are: with three, first is -260 * 2 / 2 = -260 and
  // the buttons land at -260, 0 and 260.
  const float first = -BUTTON_SPACING * static_cast<float>(std::size(LOOKS) - 1) / 2;
  for (std::size_t i = 0; i < std::size(LOOKS); ++i)
    AddButton(bar, LOOKS[i], first + BUTTON_SPACING * static_cast<float>(i));
}

// A booster added to LOOKS also needs a drawing here under its NameOf string, since its first-use
// tutorial asks for the image by that string.
void AddBoosterPictures(engine::GameObject& picture) {
  UndoPicture(picture);
  ExtraSlotPicture(picture);
  HintPicture(picture);
}

}  // namespace vorn
