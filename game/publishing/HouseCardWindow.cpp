/*
 * Builds an advertisement card in code and runs it from request to close report. Present obtains
 * the window and passes the caller's callback to ShowCard, which stores it, makes the card appear
 * and starts a timer. The button and the timer both end in Close, which only starts the
 * disappearance; the callback runs from Finish once that completes or the object is disabled.
 * Finish empties the stored callback before running it, so each request is reported at most once
 * whichever way comes first.
 */
#include "game/publishing/HouseCardWindow.h"

#include <string>
#include <utility>

#include "engine/render/Sprites.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowSystem.h"

namespace vorn {
namespace {

using engine::Vec2;

constexpr Vec2 SCREEN{1080, 1920};
constexpr Vec2 CARD{840, 1100};
// The caption's box is derived from this: 460 - 112 = 348 wide and 140 - 33.6 = 106.4 high.
constexpr Vec2 CLOSE_SIZE{460, 140};

engine::RectTransform& Element(const char* name, engine::Transform& parent, Vec2 position,
                               Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// The box is 760 wide and 2.2 times the font size high, which leaves room for the two-line pitch:
// 46 gives 101.2. Labels ignore touches, so one on the caption is left to the button beneath it.
engine::Text& Label(const char* name, engine::Transform& parent, Vec2 position, std::string text,
                    float size, const engine::Color& color) {
  engine::Text& label = Element(name, parent, position, {CARD.x - 80, size * 2.2f})
                            .GetGameObject()
                            .AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

HouseCardWindow& Build(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(SCREEN);
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(SCREEN, 0.5f);
  canvas.SetSortingOrder(90);
  root.AddComponent<engine::CanvasGroup>();
  HouseCardWindow& window = root.AddComponent<HouseCardWindow>();
  window.isActiveAtStart = false;
  window.cameraRenderMode = engine::RenderMode::ScreenSpaceCamera;

  // The dimmed screen takes every touch while the card shows.
  engine::RectTransform& dim = Element("Dim", root.GetTransform(), {0, 0}, {0, 0});
  dim.SetAnchors({0, 0}, {1, 1});
  dim.GetGameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.72f});

  engine::RectTransform& card = Element("Card", root.GetTransform(), {0, 0}, CARD);
  engine::Image& cardImage = card.GetGameObject().AddComponent<engine::Image>();
  cardImage.SetSprite(std::string(engine::sprites::ROUNDED_RECT));
  cardImage.SetColor({0.98f, 0.95f, 0.88f, 1});
  engine::Transform& face = card.GetTransform();

  // Placed from the card's centre towards its upper left corner: x = -420 + 80 = -340, y = 550 -
  // 60 = 490.
  engine::RectTransform& tag =
      Element("AdTag", face, {-CARD.x / 2 + 80, CARD.y / 2 - 60}, {110, 60});
  tag.GetGameObject().AddComponent<engine::Image>().SetColor({0.95f, 0.65f, 0.15f, 1});
  Label("AdText", tag.GetTransform(), {0, 0}, "AD", 36, {1, 1, 1, 1});

  engine::RectTransform& banner = Element("Banner", face, {0, 230}, {CARD.x - 120, 380});
  engine::Image& bannerImage = banner.GetGameObject().AddComponent<engine::Image>();
  bannerImage.SetSprite(std::string(engine::sprites::ROUNDED_RECT));
  bannerImage.SetColor({0.2f, 0.5f, 0.85f, 1});
  bannerImage.SetRaycastTarget(false);
  Label("Title", banner.GetTransform(), {0, 40}, "VORN", 130, {1, 1, 1, 1});
  Label("Slogan", banner.GetTransform(), {0, -110}, "Park it. Match it. Clear it.", 44,
        {0.9f, 0.95f, 1, 1});

  Label("Pitch", face, {-0, -110}, "New boards every week -\ntell a friend who loves puzzles!", 46,
        {0.2f, 0.22f, 0.3f, 1});

  // Measured up from the card's lower edge: -550 + 130 = -420, so it follows when the card's
  // height changes.
  engine::RectTransform& close = Element("CloseButton", face, {0, -CARD.y / 2 + 130}, CLOSE_SIZE);
  engine::Image& closeImage = close.GetGameObject().AddComponent<engine::Image>();
  closeImage.SetSprite(std::string(engine::sprites::ROUNDED_RECT));
  closeImage.SetColor({0.2f, 0.7f, 0.3f, 1});
  engine::Button& button = close.GetGameObject().AddComponent<engine::Button>();
  // The caption keeps clear of the button's edges.
  Label("Caption", close.GetTransform(), {0, 0}, "CLOSE", 60, {1, 1, 1, 1})
      .GetRectTransform()
      ->SetSizeDelta(CLOSE_SIZE - Vec2{CLOSE_SIZE.y * 0.8f, CLOSE_SIZE.y * 0.24f});
  // The listener holds a Ref instead of the window's address, so a click that comes after the
  // window is gone finds null and does nothing.
  button.OnClick().AddListener([ref = engine::Ref<HouseCardWindow>(window)] {
    if (HouseCardWindow* shown = ref.Get()) shown->Close();
  });
  return window;
}

}  // namespace

engine::Template HouseCardWindow::MakeTemplate() {
  return engine::Template::Of<HouseCardWindow>("HouseCardWindow", Build);
}

// The callback is the caller's signal to go on, so it runs on the path without a card too;
// otherwise a caller waiting for it would be stuck.
void HouseCardWindow::Present(std::function<void()> onClosed) {
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  HouseCardWindow* card = windows != nullptr ? windows->ForceGet<HouseCardWindow>() : nullptr;
  if (card == nullptr) {
    if (onClosed) onClosed();
    return;
  }
  card->ShowCard(std::move(onClosed));
}

void HouseCardWindow::ShowCard(std::function<void()> onClosed) {
  // A card asked for while one shows closes the earlier request first.
  Finish();
  closed = std::move(onClosed);
  Appear();
  // A timer left from an earlier card would cut this one short: shown at 0 s and again at 2 s, the
  // old timer would close the new card at 3 s, after one second instead of three.
  engine::StopRoutine(autoClose);
  autoClose = engine::StartRoutine(*this, AutoClose());
}

engine::Routine HouseCardWindow::AutoClose() {
  // Waits in real time, so a paused or slowed game clock does not keep the card on screen.
  co_await engine::WaitForSecondsRealtime(CARD_SECONDS);
  Close();
}

// Stops the timer first so that it cannot start a second disappearance after the button was
// pressed. When the timer itself calls this, nothing is left to run in its routine.
void HouseCardWindow::Close() {
  engine::StopRoutine(autoClose);
  Disappear(std::nullopt, std::nullopt, true);
}

// A disappearance that ends while the card appears again (the first hide of a card created to
// be shown) closes nothing.
void HouseCardWindow::OnDisappearingComplete() {
  if (!IsAppearing()) Finish();
}

// A card taken away with its object still reports that it closed.
void HouseCardWindow::OnDisable() {
  BaseWindow::OnDisable();
  // Does nothing when the disappearance has already reported, because the stored callback is empty
  // by then.
  Finish();
}

void HouseCardWindow::Finish() {
  // The member is emptied before the call, so a callback that asks for another card can store its
  // own function without it being wiped afterwards, and the local copy keeps the running one
  // alive.
  if (std::function<void()> done = std::exchange(closed, nullptr)) done();
}

}  // namespace vorn
