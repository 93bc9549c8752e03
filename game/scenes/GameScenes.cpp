/*
 * Registers the game's three scenes and builds each one in code, object by object. The start scene
 * installs the services, opens the asset catalogue and creates the cameras, the systems and the
 * splash. The UI scene adds the main canvas, drawn by a camera that is looked up rather than made
 * there, and the game scene adds the ground, the level spawner, the input handler and the win
 * effect pool. The SceneSystem set up in AddSystems is told the part of each: UI permanent, start
 * main, game initial.
 */
#include "game/scenes/GameScenes.h"

#include <memory>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentSystem.h"
#include "game/content/SceneSystem.h"
#include "game/core/AppSystem.h"
#include "game/core/CameraSystem.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/TimeScaleSystem.h"
#include "game/flow/GamePlayPoolSystem.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/InputSystem.h"
#include "game/flow/LevelControllers.h"
#include "game/flow/LevelRewardSystem.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/PoolControllers.h"
#include "game/gameplay/ComboSystem.h"
#include "game/gameplay/InputHandler.h"
#include "game/gameplay/SlotBarLook.h"
#include "game/gameplay/StarSystem.h"
#include "game/publishing/HouseCardWindow.h"
#include "game/save/SaveSystem.h"
#include "game/scenes/BoosterBar.h"
#include "game/scenes/EconomySetup.h"
#include "game/scenes/PublishingSetup.h"
#include "game/scenes/StartSceneAudio.h"
#include "game/scenes/TutorialSetup.h"
#include "game/tutorial/OnboardingHand.h"
#include "game/ui/FeedbackSystem.h"
#include "game/ui/GameOpenLoading.h"
#include "game/ui/GameWindows.h"
#include "game/ui/NonMainSceneCanvas.h"
#include "game/ui/PopUpSystem.h"
#include "game/ui/SafeArea.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

constexpr engine::Vec2 SCREEN{1080, 1920};
constexpr int UI_LAYER = 5;

void AddCameras(engine::Scene& scene) {
  engine::GameObject& main = engine::GameObject::Create("Main Camera", scene);
  main.SetTag("MAINCamera");
  main.GetTransform().SetPosition({0, 14, -7});
  main.GetTransform().SetEulerAngles({60, 0, 0});
  main.AddComponent<engine::Camera>().SetBackgroundColor({0.42f, 0.67f, 0.86f, 1});
  engine::GameObject& ui = engine::GameObject::Create("UI Camera", scene);
  ui.SetTag("UICamera");
  ui.GetTransform().SetPosition({0, 0, -1000});
  engine::Camera& uiCamera = ui.AddComponent<engine::Camera>();
  // Draws the UI canvases over the board, and no board object.
  uiCamera.SetClearFlags(engine::CameraClearFlags::Depth);
  // A single bit, 1 << 5 = 32, so just layer 5 passes; a UI object left on another layer is not
  // drawn by this camera.
  uiCamera.SetCullingMask(1 << UI_LAYER);
  uiCamera.SetOrthographic(true);
  // Half the reference height, 1920 / 2 = 960, as an orthographic size is measured from the centre
  // of the view to its top edge.
  uiCamera.SetOrthographicSize(SCREEN.y / 2);
  uiCamera.SetDepth(1);
}

// S must derive from BaseGameState, because the unique_ptr to S is converted to one of the base on
// return, and it must be default-constructible. The caller owns the state; a call without an
// argument sets a delay of 0.
template <class S>
std::unique_ptr<BaseGameState> State(float delayForNextState = 0) {
  auto state = std::make_unique<S>();
  state->delayForNextState = delayForNextState;
  return state;
}

// Creates the systems as children of one "Systems" object. References to components are kept where
// a later step needs them: the window list is extended after its first assignment, and the filled
// state and level lists go to the tutorials at the end.
void AddSystems(engine::Scene& scene) {
  engine::GameObject& systems = engine::GameObject::Create("Systems", scene);
  engine::Transform* parent = &systems.GetTransform();

  engine::GameObject::Create("AppSystem", parent).AddComponent<AppSystem>();
  // SaveSystem::CurrentFormat asks AppSystem for the encoding unless a format source is set, so
  // AppSystem is created first.
  engine::GameObject::Create("SaveSystem", parent).AddComponent<SaveSystem>();
  engine::GameObject::Create("TimeScaleSystem", parent).AddComponent<TimeScaleSystem>();
  engine::GameObject::Create("CameraSystem", parent).AddComponent<CameraSystem>();
  WindowSystem& windows =
      engine::GameObject::Create("WindowSystem", parent).AddComponent<WindowSystem>();
  windows.windowPrefabs = GameScenes::WindowTemplates();
  engine::GameObject::Create("PopUpSystem", parent).AddComponent<PopUpSystem>().popupPrefabs =
      GameScenes::PopUpTemplates();
  engine::GameObject::Create("FeedbackSystem", parent)
      .AddComponent<FeedbackSystem>()
      .feedbackPrefabs = GameScenes::FeedbackTemplates();
  // Has to follow the assignment of windowPrefabs above, which replaces the whole list and would
  // drop this card.
  windows.windowPrefabs.push_back(HouseCardWindow::MakeTemplate());

  GameStateSystem& states =
      engine::GameObject::Create("GameStateSystem", parent).AddComponent<GameStateSystem>();
  // The list takes ownership of the states. All six are in it before AddTutorialSystems receives
  // the GameStateSystem at the end.
  states.gameStates.push_back(State<GameInitialState>());
  states.gameStates.push_back(State<GameReadyState>());
  states.gameStates.push_back(State<GamePlayingState>());
  states.gameStates.push_back(State<GamePausedState>());
  states.gameStates.push_back(State<GameWonState>());
  states.gameStates.push_back(State<GameFailedState>());

  engine::GameObject& levelObject = engine::GameObject::Create("LevelSystem", parent);
  LevelSystem& levels = levelObject.AddComponent<LevelSystem>();
  levels.allLeves = GameScenes::LevelList();
  engine::GameObject::Create("DefaultLevelController", &levelObject.GetTransform())
      .AddComponent<DefaultLevelController>();
  engine::GameObject::Create("CustomLevelController", &levelObject.GetTransform())
      .AddComponent<CustomLevelController>();
  engine::GameObject::Create("BonusLevelController", &levelObject.GetTransform())
      .AddComponent<BonusLevelController>();

  SceneSystem& scenes =
      engine::GameObject::Create("SceneSystem", parent).AddComponent<SceneSystem>();
  scenes.permanentScenes = {SceneReference(std::string(GameScenes::UI_SCENE))};
  scenes.mainScene = SceneReference(std::string(GameScenes::START_SCENE));
  scenes.initialScene = SceneReference(std::string(GameScenes::GAME_SCENE));
  scenes.gameScenes = {SceneReference(std::string(GameScenes::GAME_SCENE))};

  engine::GameObject::Create("ContentSystem", parent).AddComponent<ContentSystem>();
  engine::GameObject::Create("InputSystem", parent).AddComponent<InputSystem>();
  engine::GameObject::Create("GamePlayPoolSystem", parent).AddComponent<GamePlayPoolSystem>();
  AddAudioSystems(*parent);
  // Made at start so that the saved star count is loaded before the first HUD shows it.
  engine::GameObject::Create("StarSystem", parent).AddComponent<StarSystem>();
  engine::GameObject::Create("ComboSystem", parent).AddComponent<ComboSystem>();
  AddEconomySystems(*parent);
  engine::GameObject::Create("LevelRewardSystem", parent).AddComponent<LevelRewardSystem>();
  AddBoosterSystem(*parent);
  // get() lends the level list without giving it up: LevelSystem stays the owner, and allLeves has
  // to be set before this call, as it is above.
  AddTutorialSystems(*parent, states, levels.allLeves.get());
}

void AddSplash(engine::Scene& scene) {
  engine::GameObject& root = engine::GameObject::Create("GameOpenLoading", scene);
  root.AddComponent<engine::RectTransform>().SetSizeDelta(SCREEN);
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  // Order 100 puts the splash above the main canvas, which uses 10.
  canvas.SetSortingOrder(100);
  // Laid out in reference units and drawn by the UI camera like the windows, so that it fits
  // any screen (in screen pixels its bar fell below a 540 x 960 window).
  canvas.SetReferenceResolution(SCREEN, 0.5f);
  root.AddComponent<NonMainSceneCanvas>();
  engine::RectTransform& background =
      engine::RectTransform::Create("Background", &root.GetTransform());
  // Anchors at opposite corners with a zero size delta stretch the rectangle over its whole
  // parent, whatever the shape of the screen.
  background.SetAnchors({0, 0}, {1, 1});
  background.SetSizeDelta({0, 0});
  background.GetGameObject().AddComponent<engine::Image>().SetColor({0.08f, 0.1f, 0.16f, 1});
  engine::RectTransform& bar = engine::RectTransform::Create("Slider", &root.GetTransform());
  bar.SetSizeDelta({800, 40});
  bar.SetAnchoredPosition({0, -600});
  engine::Image& fill = bar.GetGameObject().AddComponent<engine::Image>();
  fill.SetType(engine::ImageType::Filled);
  fill.SetColor({0.2f, 0.7f, 0.3f, 1});
  engine::RectTransform& label = engine::RectTransform::Create("Percentage", &root.GetTransform());
  label.SetSizeDelta({400, 100});
  label.SetAnchoredPosition({0, -520});
  engine::Text& text = label.GetGameObject().AddComponent<engine::Text>();
  // Added once the bar and the text exist, then given their addresses. It does not own them: they
  // sit on child objects of the splash's root, so they are there as long as that tree is kept
  // whole.
  GameOpenLoading& splash = root.AddComponent<GameOpenLoading>();
  splash.slider = &fill;
  splash.percentageText = &text;
}

}  // namespace

// The names are the same constants that AddSystems gives to the SceneSystem, so a scene it refers
// to needs its builder registered here under that constant.
void GameScenes::Register() {
  engine::SceneManager::RegisterScene(std::string(START_SCENE), BuildStartScene);
  engine::SceneManager::RegisterScene(std::string(UI_SCENE), BuildUiScene);
  engine::SceneManager::RegisterScene(std::string(GAME_SCENE), BuildGameScene, 2);
}

// The order matters: the services are bound and the catalogue is opened before the first object is
// made, so the systems added below can count on both.
void GameScenes::BuildStartScene(engine::Scene& scene) {
  Vorn::InstallService<ISaveService, SaveSystem>();
  Vorn::InstallService<ILevelService, LevelSystem>();
  Vorn::InstallService<IGameEndService, GameStateSystem>();
  engine::AssetCatalogue::Open(DataFolder());
  // The registry's host: systems made on demand join this scene, which is never unloaded.
  engine::GameObject::Create("Vorn", scene).AddComponent<Vorn>();
  AddCameras(scene);
  AddSystems(scene);
  AddSplash(scene);
  AddPublishingSystems(engine::GameObject::Create("Publishing", scene).GetTransform());
}

namespace {

// Above the windows (0), under the loading window and the splash.
constexpr int MAIN_CANVAS_SORTING_ORDER = 10;

}  // namespace

void GameScenes::BuildUiScene(engine::Scene& scene) {
  engine::GameObject& root = engine::GameObject::Create("MainCanvas", scene);
  root.AddComponent<engine::RectTransform>().SetSizeDelta(SCREEN);
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // This scene makes no camera of its own. The UI camera is created by AddCameras in the start
  // scene, so that scene has to be built before this one.
  canvas.SetWorldCamera(FindUiCamera());
  // Laid out in reference units like the windows, so that it scales with the screen.
  canvas.SetReferenceResolution(SCREEN, 0.5f);
  // Over the windows: a pop-up's dimmer covers the HUD and takes the touches meant for it.
  canvas.SetSortingOrder(MAIN_CANVAS_SORTING_ORDER);
  root.AddComponent<engine::CanvasGroup>();
  // Pop-ups, hints and feedback are made inside the safe area, clear of a notch.
  engine::RectTransform& safe = engine::RectTransform::Create("SafeArea", &root.GetTransform());
  safe.SetAnchors({0, 0}, {1, 1});
  safe.SetSizeDelta({0, 0});
  safe.GetGameObject().AddComponent<SafeArea>();
  StaticMainCanvas& main = root.AddComponent<StaticMainCanvas>();
  AddGoldCounter(safe.GetTransform());
  // The hands go under the root, beside the safe area rather than inside it. The lookup on the
  // next line has to come after this call to find one of them.
  AddCanvasHands(root.GetTransform());
  main.onboardingHand = root.GetComponentInChildren<OnboardingHand>(true);
}

// No camera or canvas is made here: the cameras belong to the start scene and the main canvas to
// the UI scene, so rebuilding this scene does not duplicate them.
void GameScenes::BuildGameScene(engine::Scene& scene) {
  engine::GameObject& ground = engine::GameObject::Create("Ground", scene);
  ground.GetTransform().SetLocalScale({20, 1, 20});
  engine::GameObject::Create("LevelSpawnManager", scene).AddComponent<LevelSpawnManager>();
  engine::GameObject::Create("InputHandler", scene).AddComponent<InputHandler>();
  // The gameplay pools of the scene, which the level loader empties when it removes a level.
  engine::GameObject::Create("WinFXPoolController", scene)
      .AddComponent<WinFXPoolController>()
      .winFXPrefab = SlotBarLook::MergeBurst();
}

}  // namespace vorn
