#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/UiSoundComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LevelButtons.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/ToastMessageWindow.h"

namespace vorn {
namespace {

using engine::Vec2;

constexpr Vec2 REFERENCE_SIZE{1080, 1920};

// A window root: a full-screen canvas with a canvas group, rendered by the UI camera.
template <class W>
W& WindowRoot(engine::GameObject& root, bool isActiveAtStart = true) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(REFERENCE_SIZE);
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(REFERENCE_SIZE, 0.5f);
  root.AddComponent<engine::CanvasGroup>();
  W& window = root.AddComponent<W>();
  window.isActiveAtStart = isActiveAtStart;
  window.cameraRenderMode = engine::RenderMode::ScreenSpaceCamera;
  return window;
}

engine::RectTransform& Element(const char* name, engine::GameObject& parent, Vec2 position,
                               Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent.GetTransform());
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Image& FullScreenImage(const char* name, engine::GameObject& parent,
                               const engine::Color& color) {
  engine::RectTransform& rect = Element(name, parent, {0, 0}, {0, 0});
  rect.SetAnchors({0, 0}, {1, 1});
  engine::Image& image = rect.GetGameObject().AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

engine::Text& Label(const char* name, engine::GameObject& parent, Vec2 position, std::string text,
                    float size = 72) {
  engine::RectTransform& rect = Element(name, parent, position, {900, 160});
  engine::Text& label = rect.GetGameObject().AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetRaycastTarget(false);
  return label;
}

// A pressable button with its caption.
engine::Button& ButtonElement(const char* name, engine::GameObject& parent, Vec2 position,
                              std::string caption) {
  engine::RectTransform& rect = Element(name, parent, position, {520, 180});
  engine::GameObject& object = rect.GetGameObject();
  object.AddComponent<engine::Image>().SetColor({0.2f, 0.7f, 0.3f, 1});
  engine::Button& button = object.AddComponent<engine::Button>();
  AddUiSound(object, SoundType::ButtonClick);
  Label("Caption", object, {0, 0}, std::move(caption), 64);
  return button;
}

MainMenuWindow& BuildMainMenu(engine::GameObject& root) {
  MainMenuWindow& window = WindowRoot<MainMenuWindow>(root);
  FullScreenImage("Background", root, {0.12f, 0.16f, 0.25f, 1});
  Label("Title", root, {0, 400}, "CAR PARK", 120);
  engine::Button& play = ButtonElement("PlayButton", root, {0, -300}, "PLAY");
  PlayButton& action = play.GetGameObject().AddComponent<PlayButton>();
  play.OnClick().AddListener([ref = engine::Ref<PlayButton>(action)] {
    if (PlayButton* button = ref.Get()) button->StartFirstLevel();
  });
  return window;
}

GamePlayWindow& BuildGamePlay(engine::GameObject& root) {
  GamePlayWindow& window = WindowRoot<GamePlayWindow>(root);
  engine::RectTransform& panelRect = Element("LevelPanel", root, {0, 820}, {600, 160});
  engine::GameObject& panelObject = panelRect.GetGameObject();
  LevelPanel& panel = panelObject.AddComponent<LevelPanel>();
  panel.levelText = Label("LevelText", panelObject, {-150, 0}, "1");
  panel.levelNextText = Label("LevelNextText", panelObject, {150, 0}, "2");
  engine::Button& restart = ButtonElement("RestartButton", root, {400, 820}, "RESTART");
  RestartButton& action = restart.GetGameObject().AddComponent<RestartButton>();
  restart.OnClick().AddListener([ref = engine::Ref<RestartButton>(action)] {
    if (RestartButton* button = ref.Get()) button->RestartLevel();
  });
  return window;
}

GameWonWindow& BuildGameWon(engine::GameObject& root) {
  GameWonWindow& window = WindowRoot<GameWonWindow>(root);
  FullScreenImage("Background", root, {0, 0, 0, 0.47f});
  Label("YouWin", root, {0, 300}, "YOU WIN!", 120);
  engine::Button& next = ButtonElement("NextButton", root, {0, -300}, "NEXT");
  next.OnClick().AddListener([ref = engine::Ref<GameWonWindow>(window)] {
    if (GameWonWindow* won = ref.Get()) won->_NextButton();
  });
  return window;
}

GameFailedWindow& BuildGameFailed(engine::GameObject& root) {
  GameFailedWindow& window = WindowRoot<GameFailedWindow>(root);
  FullScreenImage("Background", root, {0, 0, 0, 0.5f});
  Label("YouLose", root, {0, 300}, "YOU LOSE", 120);
  Label("InfoText", root, {0, 100}, "", 64);
  engine::Button& retry = ButtonElement("RetryButton", root, {0, -300}, "RETRY");
  retry.OnClick().AddListener([ref = engine::Ref<GameFailedWindow>(window)] {
    if (GameFailedWindow* failed = ref.Get()) failed->_RetryButton();
  });
  engine::GameObject& blocker =
      FullScreenImage("Blocker", root, engine::COLOR_CLEAR).GetGameObject();
  blocker.SetActive(false);
  window.blockerObject = &blocker;
  return window;
}

LoadingWindow& BuildLoading(engine::GameObject& root) {
  LoadingWindow& window = WindowRoot<LoadingWindow>(root, false);
  FullScreenImage("Background", root, {0.08f, 0.1f, 0.16f, 1});
  Label("LoadingText", root, {0, 0}, "LOADING...", 72);
  return window;
}

ToastMessageWindow& BuildToast(engine::GameObject& root) {
  ToastMessageWindow& window = WindowRoot<ToastMessageWindow>(root);
  engine::RectTransform& panel = Element("TextPanel", root, {0, 0}, {900, 160});
  engine::GameObject& panelObject = panel.GetGameObject();
  panelObject.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.7f});
  window.textCanvasGroup = &panelObject.AddComponent<engine::CanvasGroup>();
  window.textPanelRectTransform = &panel;
  window.toastText = &Label("ToastText", panelObject, {0, 0}, "", 56);
  return window;
}

}  // namespace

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
