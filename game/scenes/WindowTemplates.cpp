/*
 * Builds the object trees of the game's windows and lists them as templates. A builder first calls
 * WindowRoot for the canvas and the window component, then adds a background where the window has
 * one, then a safe-area panel that holds the contents. It hands the window pointers to the parts
 * it has to change later, and connects button clicks to the window or to an action component on
 * the button. Values that depend on the level or on game systems are given as functions, so they
 * are looked up when the window asks and not while the tree is built.
 */
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelRewardSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/ComboPanel.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/gameplay/StarPanel.h"
#include "game/scenes/BoosterBar.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiParts.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LevelButtons.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/ToastMessageWindow.h"
#include "game/ui/WinRewardPanel.h"

namespace vorn {
namespace {

namespace sprites = engine::sprites;
using engine::Vec2;
namespace palette = ui::palette;

using ui::BOTTOM;
using ui::CENTRE;
using ui::LEFT;
using ui::RIGHT;
using ui::TOP;

// A window root: a full-screen canvas with a canvas group, rendered by the UI camera.
template <class W>
W& WindowRoot(engine::GameObject& root, bool isActiveAtStart = true) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(ui::REFERENCE_SIZE);
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(ui::REFERENCE_SIZE, 0.5f);
  root.AddComponent<engine::CanvasGroup>();
  W& window = root.AddComponent<W>();
  window.isActiveAtStart = isActiveAtStart;
  window.cameraRenderMode = engine::RenderMode::ScreenSpaceCamera;
  return window;
}

// The part of a window that stays clear of notches and rounded corners.
engine::GameObject& SafePanel(engine::GameObject& root) {
  engine::RectTransform& rect = ui::Stretched("SafeArea", root);
  rect.GetGameObject().AddComponent<SafeArea>();
  return rect.GetGameObject();
}

// A full-screen dimmer whose alpha the window fades in; it also keeps touches off the board.
engine::Image& Dimmer(engine::GameObject& root) {
  engine::Image& image = ui::Picture(ui::Stretched("Background", root), ui::PLAIN, palette::DIMMER);
  image.SetAlpha(0);
  return image;
}

// Three stars over a banner, the middle one raised and bigger.
std::array<engine::Image*, 3> StarRow(engine::GameObject& parent, Vec2 position) {
  constexpr float SIZES[] = {130, 170, 130};
  constexpr float XS[] = {-190, 0, 190};
  constexpr float YS[] = {0, 40, 0};
  std::array<engine::Image*, 3> stars{};
  for (std::size_t i = 0; i < stars.size(); ++i)
    stars[i] = &ui::Decoration(
        ui::Element("Star", parent, CENTRE, position + Vec2(XS[i], YS[i]), Vec2(SIZES[i])),
        sprites::STAR, palette::GOLD);
  return stars;
}

// The rating lights the stars; the gold the win paid shows in a pill under the banner.
void AddWinReward(engine::GameObject& banner, const std::array<engine::Image*, 3>& stars) {
  WinRewardPanel& panel = banner.AddComponent<WinRewardPanel>();
  for (std::size_t i = 0; i < stars.size(); ++i) panel.stars[i] = stars[i];
  panel.litColor = palette::GOLD;
  panel.dimColor = palette::STAR_DIM;
  // The row is a child of the banner, so it moves with it. The banner reaches 280 below its centre
  // and the row, 120 high and centred at -350, starts at -290, which leaves a gap of 10.
  engine::RectTransform& row = ui::Element("Reward", banner, CENTRE, {0, -350}, {380, 120});
  ui::Decoration(row, sprites::PILL, palette::INK);
  ui::Decoration(ui::Element("Coin", row.GetGameObject(), LEFT, {70, 0}, Vec2(90)), sprites::COIN,
                 palette::GOLD);
  // Empty until the panel writes the amount.
  panel.goldText =
      &ui::Label("Gold", row.GetGameObject(), CENTRE, {40, 0}, {240, 110}, "", 72, palette::WHITE);
  // The pill's object is the parent of both the coin and the number, so switching it off hides the
  // whole row.
  panel.goldRow = &row.GetGameObject();
  // Looks the system up on each call. No reward system and no last reward give the same empty
  // result, so the panel has one case to handle.
  panel.reward = []() -> std::optional<rules::WinReward> {
    const LevelRewardSystem* rewards = Vorn::GetSystem<LevelRewardSystem>();
    return rewards != nullptr ? rewards->LastReward() : std::nullopt;
  };
}

// This background is opaque and is not handed to the window, unlike the dimmers of the
// end-of-level windows.
MainMenuWindow& BuildMainMenu(engine::GameObject& root) {
  MainMenuWindow& window = WindowRoot<MainMenuWindow>(root);
  ui::Picture(ui::Stretched("Background", root), ui::PLAIN, palette::NIGHT);
  engine::GameObject& safe = SafePanel(root);
  // A logo card: the name over a row of coloured cars waiting in the bar.
  engine::RectTransform& logo = ui::Element("Logo", safe, CENTRE, {0, 420}, {820, 460});
  ui::Decoration(logo, sprites::ROUNDED_RECT, palette::CARD);
  ui::Label("Title", logo.GetGameObject(), CENTRE, {0, 80}, {760, 180}, "VORN", 170, palette::INK);
  ui::Label("Subtitle", logo.GetGameObject(), CENTRE, {0, -40}, {760, 80}, "PARKING PUZZLE",
            ui::BODY_SIZE, palette::GREY);
  const engine::Color cars[] = {palette::RED, palette::BLUE, palette::GREEN, palette::GOLD,
                                palette::ORANGE};
  // The index is centred on the middle car: i - 2 runs from -2 to 2, which puts the cars at -260,
  // -130, 0, 130 and 260. At 110 wide they have gaps of 20. A change in the number of cars needs a
  // new middle index as well as a new loop bound.
  for (int i = 0; i < 5; ++i)
    ui::Decoration(ui::Element("Car", logo.GetGameObject(), CENTRE,
                               {static_cast<float>(i - 2) * 130, -150}, {110, 70}),
                   sprites::ROUNDED_RECT, cars[i]);
  engine::Button& play =
      ui::TextButton("PlayButton", safe, CENTRE, {0, -320}, {560, 190}, "PLAY", palette::GREEN);
  PlayButton& action = play.GetGameObject().AddComponent<PlayButton>();
  // The listener keeps a Ref and checks it on each click, so a click does nothing once the
  // component is gone. The other buttons here follow the same pattern.
  play.OnClick().AddListener([ref = engine::Ref<PlayButton>(action)] {
    if (PlayButton* button = ref.Get()) button->StartFirstLevel();
  });
  return window;
}

// "LEVEL", the level in a green badge, an arrow, the next level in a grey one.
void AddLevelPanel(engine::GameObject& bar) {
  engine::RectTransform& rect = ui::Element("LevelPanel", bar, CENTRE, {0, 0}, {340, 180});
  engine::GameObject& panel = rect.GetGameObject();
  ui::Label("Caption", panel, TOP, {0, -22}, {340, 50}, "LEVEL", 40, palette::SOFT_WHITE);
  engine::RectTransform& current = ui::Element("Current", panel, CENTRE, {-110, -22}, Vec2(120));
  ui::Decoration(current, sprites::CIRCLE, palette::GREEN);
  engine::RectTransform& next = ui::Element("Next", panel, CENTRE, {110, -22}, Vec2(96));
  ui::Decoration(next, sprites::CIRCLE, palette::GREY);
  ui::Label("Arrow", panel, CENTRE, {0, -22}, {90, 90}, "\u2192", 64);
  LevelPanel& label = panel.AddComponent<LevelPanel>();
  // "1" and "2" are only starting texts; LevelPanel gets both labels so that it can replace them.
  label.levelText = &ui::Caption(current.GetGameObject(), "1", 64);
  label.levelNextText = &ui::Caption(next.GetGameObject(), "2", 48);
}

// The star counter under the bar on the left: a pill with the star icon the stars land on.
void AddStarPanel(engine::GameObject& safe) {
  // Anchored to the top left corner of the safe area. The centre is 170 in and the pill is 260
  // wide, so it begins 40 from the edge. Its top is 245 down, 25 below the end of the top bar at
  // 220.
  engine::RectTransform& rect = ui::Element("StarPanel", safe, {0, 1}, {170, -300}, {260, 110});
  engine::GameObject& panel = rect.GetGameObject();
  ui::Decoration(rect, sprites::PILL, palette::BAR);
  engine::Image& icon = ui::Decoration(ui::Element("StarIcon", panel, LEFT, {50, 0}, Vec2(110)),
                                       sprites::STAR, palette::GOLD);
  engine::Text& count =
      ui::Label("StarCount", panel, CENTRE, {40, 0}, {160, 100}, "0", 60, palette::WHITE);
  // The component gets its parts through the constructor, so the icon and the count have to exist
  // before it is added.
  panel.AddComponent<StarPanel>(engine::Ref<engine::Image>(icon), engine::Ref<engine::Text>(count),
                                std::string(sprites::STAR));
}

// The combo under the bar on the right: the multiplier over a bar that refills as the combo
// window runs out.
void AddComboPanel(engine::GameObject& safe) {
  // Mirrors the star panel from the top right corner: the centre is 210 in and the width 340,
  // which again leaves 40 to the edge.
  engine::RectTransform& rect = ui::Element("ComboPanel", safe, {1, 1}, {-210, -300}, {340, 84});
  engine::GameObject& panel = rect.GetGameObject();
  ui::Decoration(rect, sprites::PILL, palette::BAR);
  engine::RectTransform& fillRect = ui::Stretched("Fill", panel);
  // Leaves 10 of the dark pill showing on every side, so the fill measures 320 × 64 inside 340 ×
  // 84.
  fillRect.SetSizeDelta({-20, -20});
  engine::Image& fill = ui::Decoration(fillRect, sprites::PILL, palette::ORANGE);
  // The fill type makes the image show only a share of itself, measured horizontally, so the bar's
  // length can change without resizing its rect.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  // Covers the panel and not the fill, so the multiplier stays centred however much of the bar is
  // filled.
  engine::Text& multiplier = ui::Caption(panel, "x1", 56);
  panel.AddComponent<ComboPanel>(engine::Ref<engine::Text>(multiplier),
                                 engine::Ref<engine::Image>(fill));
}

GamePlayWindow& BuildGamePlay(engine::GameObject& root) {
  GamePlayWindow& window = WindowRoot<GamePlayWindow>(root);
  engine::GameObject& safe = SafePanel(root);
  // Element can only anchor to a point, so the lines below anchor the bar again, to the whole top
  // edge. Its width then follows the safe area: -40 leaves 20 at each side, or 1040 of 1080. With
  // the pivot on the top edge, the position of -20 is the gap above the bar, which ends 220 down.
  // The position is set again last, once the anchors and pivot it is measured from are final.
  engine::RectTransform& bar = ui::Element("TopBar", safe, TOP, {0, -20}, {0, 200});
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({-40, 200});
  bar.SetAnchoredPosition({0, -20});
  ui::Decoration(bar, sprites::ROUNDED_RECT, palette::BAR);
  AddLevelPanel(bar.GetGameObject());
  engine::Button& settings = ui::IconButton("SettingsButton", bar.GetGameObject(), LEFT, {110, 0},
                                            140, sprites::GEAR, palette::BLUE);
  // The opener sits on the button's own object, so it lives exactly as long as the button whose
  // clicks it serves.
  SettingsPanel& panel = settings.GetGameObject().AddComponent<SettingsPanel>();
  settings.OnClick().AddListener([ref = engine::Ref<SettingsPanel>(panel)] {
    if (SettingsPanel* opener = ref.Get()) opener->_OpenSettingsPopUp();
  });
  engine::Button& restart = ui::IconButton("RestartButton", bar.GetGameObject(), RIGHT, {-110, 0},
                                           140, sprites::RESTART, palette::ORANGE);
  RestartButton& action = restart.GetGameObject().AddComponent<RestartButton>();
  restart.OnClick().AddListener([ref = engine::Ref<RestartButton>(action)] {
    if (RestartButton* button = ref.Get()) button->RestartLevel();
  });
  AddStarPanel(safe);
  AddComboPanel(safe);
  AddBoosterBar(safe);
  return window;
}

// Confetti bursts left and right of the banner.
void AddCelebration(GameWonWindow& window, engine::GameObject& safe) {
  for (const float x : {-300.0f, 300.0f}) {
    engine::GameObject& burst =
        ui::Element("Confetti", safe, CENTRE, {x, 520}, Vec2(200)).GetGameObject();
    burst.AddComponent<engine::ParticleEffect>().SetDuration(1.5f);
    // Nothing bursts while the window is only being built; the window reaches the bursts through
    // its particle list.
    burst.SetActive(false);
    window.particles.emplace_back(burst);
  }
}

// The banner and the NEXT button are siblings under the safe panel, and the window gets the
// transform of each, so it can animate them separately. The stars, texts and reward are children
// of the banner and go along with it.
GameWonWindow& BuildGameWon(engine::GameObject& root) {
  GameWonWindow& window = WindowRoot<GameWonWindow>(root);
  window.backgroundImage = &Dimmer(root);
  engine::GameObject& safe = SafePanel(root);
  AddCelebration(window, safe);
  engine::RectTransform& banner = ui::Element("YouWin", safe, CENTRE, {0, 250}, {860, 560});
  ui::Decoration(banner, sprites::ROUNDED_RECT, palette::CARD);
  // StarRow runs first, as an argument, so the stars exist before the reward panel takes their
  // pointers.
  AddWinReward(banner.GetGameObject(), StarRow(banner.GetGameObject(), {0, 150}));
  ui::Label("Title", banner.GetGameObject(), CENTRE, {0, -60}, {800, 140}, "LEVEL COMPLETE!",
            ui::HEADING_SIZE, palette::INK);
  ui::Label("Check", banner.GetGameObject(), CENTRE, {0, -180}, {800, 80}, "WELL PARKED",
            ui::BODY_SIZE, palette::GREEN);
  window.youWin = &banner.GetTransform();
  engine::Button& next =
      ui::TextButton("NextButton", safe, CENTRE, {0, -330}, {560, 190}, "NEXT", palette::GREEN);
  next.OnClick().AddListener([ref = engine::Ref<GameWonWindow>(window)] {
    if (GameWonWindow* won = ref.Get()) won->_NextButton();
  });
  window.nextButton = &next.GetTransform();
  return window;
}

// A full slot bar: cars that found no partner, one per slot of the failed level's bar (the
// window shows as many as that bar has).
engine::GameObject& OutOfSpacePicture(engine::GameObject& banner, GameFailedWindow& window) {
  engine::GameObject& picture =
      ui::Element("OutOfSpace", banner, CENTRE, {0, -20}, {800, 260}).GetGameObject();
  // Colours repeat once the list runs out, so MAX_SLOTS can grow without a change here: an eighth
  // car would take the first colour again.
  const engine::Color cars[] = {palette::RED,  palette::BLUE,   palette::GREEN, palette::GOLD,
                                palette::BLUE, palette::ORANGE, palette::RED};
  engine::RectTransform& bar = ui::Element("Bar", picture, CENTRE, {0, 50}, {760, 120});
  ui::Decoration(bar, sprites::ROUNDED_RECT, palette::INK);
  // One car is made for each slot a level can have, all at the bar's centre. Spacing them depends
  // on how many are shown, so the window gets the bar's rect and the slot count below.
  for (int i = 0; i < LevelLayoutReader::MAX_SLOTS; ++i)
    ui::Decoration(ui::Element("Car", bar.GetGameObject(), CENTRE, {0, 0}, {88, 88}),
                   sprites::ROUNDED_RECT, cars[static_cast<std::size_t>(i) % std::size(cars)]);
  window.outOfSpaceBar = &bar;
  // The board is searched for when the window asks, since the count belongs to the level that
  // failed. Without a board the result is empty, not zero.
  window.barSlotCount = []() -> std::optional<int> {
    const Board* board = engine::SceneManager::FindObjectOfType<Board>();
    if (board == nullptr) return std::nullopt;
    return board->SlotCount();
  };
  ui::Label("Text", picture, CENTRE, {0, -80}, {800, 110}, GameFailedWindow::OUT_OF_SPACE_TEXT,
            ui::HEADING_SIZE, palette::RED);
  return picture;
}

// Any other reason: a spent clock.
engine::GameObject& OutOfTimePicture(engine::GameObject& banner) {
  engine::GameObject& picture =
      ui::Element("OutOfTime", banner, CENTRE, {0, -20}, {800, 260}).GetGameObject();
  ui::Decoration(ui::Element("Clock", picture, CENTRE, {0, 50}, Vec2(130)), sprites::RING,
                 palette::INK);
  ui::Label("Text", picture, CENTRE, {0, -80}, {800, 110}, "OUT OF TIME!", ui::HEADING_SIZE,
            palette::RED);
  // The out-of-space picture stays active, so exactly one of the two shows before the window has
  // chosen.
  picture.SetActive(false);
  return picture;
}

// Both failure pictures are built at once and the window is given each of them, so a failure only
// has to switch between them and set the info text. As in the won window, the banner and the
// button are separate siblings that can be animated apart.
GameFailedWindow& BuildGameFailed(engine::GameObject& root) {
  GameFailedWindow& window = WindowRoot<GameFailedWindow>(root);
  window.backgroundImage = &Dimmer(root);
  engine::GameObject& safe = SafePanel(root);
  engine::RectTransform& banner = ui::Element("YouLose", safe, CENTRE, {0, 250}, {860, 560});
  ui::Decoration(banner, sprites::ROUNDED_RECT, palette::CARD);
  // Wider than the banner, 920 against 860, so it sticks out by 30 at each side.
  engine::RectTransform& ribbon =
      ui::Element("Ribbon", banner.GetGameObject(), TOP, {0, -10}, {920, 150});
  ui::Decoration(ribbon, sprites::ROUNDED_RECT, palette::RED);
  ui::Caption(ribbon.GetGameObject(), "LEVEL FAILED", ui::HEADING_SIZE);
  window.infoText = &ui::Label("InfoText", banner.GetGameObject(), BOTTOM, {0, 60}, {800, 70}, "",
                               ui::BODY_SIZE, palette::GREY);
  window.outOfSpaceImage = &OutOfSpacePicture(banner.GetGameObject(), window);
  window.outOfTimeImage = &OutOfTimePicture(banner.GetGameObject());
  window.youLose = &banner.GetTransform();
  // Checks the system first and then its end data, because either can be absent. The text is
  // returned as a copy, so the window does not depend on the end data staying in place.
  window.gameEndInfoText = []() -> std::optional<std::string> {
    const GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
    if (states == nullptr || !states->GameEndData) return std::nullopt;
    return states->GameEndData->InfoText;
  };
  engine::Button& retry =
      ui::TextButton("RetryButton", safe, CENTRE, {0, -330}, {560, 190}, "RETRY", palette::ORANGE);
  retry.OnClick().AddListener([ref = engine::Ref<GameFailedWindow>(window)] {
    if (GameFailedWindow* failed = ref.Get()) failed->_RetryButton();
  });
  window.retryButton = &retry.GetTransform();
  // Created last and under the root, so it covers the whole screen, the RETRY button included. The
  // picture is fully transparent but still takes touches, which is why it is a Picture and not a
  // Decoration. It starts inactive, or the button could not be pressed.
  engine::RectTransform& blocker = ui::Stretched("Blocker", root);
  ui::Picture(blocker, ui::PLAIN, palette::CLEAR);
  blocker.GetGameObject().SetActive(false);
  window.blockerObject = &blocker.GetGameObject();
  return window;
}

// The one window here that is not active at start. Its sorting order is set on the canvas
// WindowRoot has just added, and its opaque background hides what lies behind it.
LoadingWindow& BuildLoading(engine::GameObject& root) {
  LoadingWindow& window = WindowRoot<LoadingWindow>(root, false);
  root.GetComponent<engine::Canvas>()->SetSortingOrder(LoadingWindow::SORTING_ORDER);
  ui::Picture(ui::Stretched("Background", root), ui::PLAIN, palette::NIGHT);
  engine::GameObject& safe = SafePanel(root);
  ui::Decoration(ui::Element("Spinner", safe, CENTRE, {0, 80}, Vec2(160)), sprites::RING,
                 palette::GOLD);
  ui::Label("LoadingText", safe, CENTRE, {0, -100}, {800, 120}, "LOADING...", ui::HEADING_SIZE);
  return window;
}

// Has no background, and its pill and text both ignore pointers, so a message on the screen does
// not keep the player from touching what is below it.
ToastMessageWindow& BuildToast(engine::GameObject& root) {
  ToastMessageWindow& window = WindowRoot<ToastMessageWindow>(root);
  engine::GameObject& safe = SafePanel(root);
  engine::RectTransform& panel = ui::Element("TextPanel", safe, CENTRE, {0, 0}, {820, 140});
  engine::GameObject& panelObject = panel.GetGameObject();
  ui::Decoration(panel, sprites::PILL, {0, 0, 0, 0.75f});
  // A second canvas group, besides the root's, lets the window fade the pill and its text together
  // by one alpha.
  window.textCanvasGroup = &panelObject.AddComponent<engine::CanvasGroup>();
  window.textPanelRectTransform = &panel;
  window.toastText = &ui::Caption(panelObject, "", ui::BODY_SIZE);
  return window;
}

}  // namespace

// A new window needs a builder above and an entry here, and the type given to Of should be the
// window type that the builder returns.
std::vector<engine::Template> GameScenes::WindowTemplates() {
  return {
      engine::Template::Of<MainMenuWindow>("MainMenuWindow", BuildMainMenu),
      engine::Template::Of<GamePlayWindow>("GamePlayWindow", BuildGamePlay),
      engine::Template::Of<GameWonWindow>("GameWonWindow", BuildGameWon),
      engine::Template::Of<GameFailedWindow>("GameFailedWindow", BuildGameFailed),
      engine::Template::Of<LoadingWindow>("LoadingWindow", BuildLoading),
      engine::Template::Of<ToastMessageWindow>("ToastMessageWindow", BuildToast),
  };
}

}  // namespace vorn
