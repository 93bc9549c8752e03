/*
 * Builds the settings pop-up from code and finds the address its privacy button needs.
 * BuildSettings makes a full-size dimmer, a card on top of it and three switch rows, then adds the
 * SettingsPopUp component and points it at the finished parts. SwitchRow hands back the toggle and
 * slider of a row for that wiring. PopUpTemplates wraps the builder in a template, and
 * PrivacyPolicyAddress reads links.json from the data folder when the builder runs.
 */
#include <string>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiParts.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/SettingsSlider.h"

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

// Non-owning pointers to two components of the same switch object, kept just long enough for
// BuildSettings to store them in SettingsPopUp.
struct Switch {
  engine::Toggle* toggle;
  SettingsSlider* slider;
};

// One row of the settings: its name on the left, an on/off switch on the right.
Switch SwitchRow(engine::GameObject& card, const char* name, float y) {
  engine::RectTransform& row = ui::Element(name, card, CENTRE, {0, y}, {700, 130});
  engine::GameObject& rowObject = row.GetGameObject();
  ui::Decoration(row, sprites::ROUNDED_RECT, {0.93f, 0.94f, 0.97f, 1});
  ui::Label("Name", rowObject, LEFT, {230, 0}, {400, 100}, name, ui::BODY_SIZE, palette::INK);
  engine::RectTransform& track = ui::Element("Switch", rowObject, RIGHT, {-120, 0}, {150, 80});
  engine::Image& background = ui::Picture(track, sprites::PILL, palette::GREEN);  // takes the taps
  // The knob is placed at ACTIVE_X on a green track, so a new switch is drawn as on until its
  // slider is told otherwise.
  engine::RectTransform& knob =
      ui::Element("Knob", track.GetGameObject(), RIGHT, {SettingsSlider::ACTIVE_X, 0}, Vec2(64));
  engine::Image& mark = ui::Decoration(knob, sprites::CIRCLE, palette::WHITE);
  engine::GameObject& switchObject = track.GetGameObject();
  SettingsSlider& slider = switchObject.AddComponent<SettingsSlider>();
  // The slider is given its parts by pointer; they belong to the track and its child knob, so they
  // share the lifetime of the row.
  slider.background = &background;
  slider.mark = &mark;
  slider.markTransform = &knob;
  slider.activeBackgroundColor = palette::GREEN;
  slider.activeMarkColor = palette::WHITE;
  slider.inactivateBackgroundColor = palette::GREY;
  slider.inactivateMarkColor = {0.9f, 0.9f, 0.92f, 1};
  return {&switchObject.AddComponent<engine::Toggle>(), &slider};
}

SettingsPopUp& BuildSettings(engine::GameObject& root) {
  engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
  // Anchors on opposite corners with a zero size delta make the pop-up exactly as large as its
  // parent, whatever that size is.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  root.AddComponent<engine::CanvasGroup>();
  // The dimmer over the whole safe area is the background: tapping it closes the pop-up.
  engine::Image& dimmer = root.AddComponent<engine::Image>();
  dimmer.SetColor({palette::DIMMER.r, palette::DIMMER.g, palette::DIMMER.b, 0.6f});
  root.AddComponent<engine::Button>();

  // The first child is the content panel. Its button does nothing: it only keeps taps on the
  // card from reaching the background.
  engine::RectTransform& card = ui::Element("Contents", root, CENTRE, {0, 0}, {860, 1080});
  engine::GameObject& cardObject = card.GetGameObject();
  ui::Picture(card, sprites::ROUNDED_RECT, palette::CARD);
  cardObject.AddComponent<engine::Button>();
  engine::RectTransform& header = ui::Element("Header", cardObject, TOP, {0, -20}, {900, 170});
  ui::Decoration(header, sprites::ROUNDED_RECT, palette::BLUE);
  ui::Caption(header.GetGameObject(), "SETTINGS", ui::HEADING_SIZE);
  ui::Decoration(ui::Element("Gear", header.GetGameObject(), LEFT, {90, 0}, Vec2(100)),
                 sprites::GEAR, palette::WHITE);

  // Rows are 130 high and 160 apart, which leaves gaps of 30. The last one ends at -155, and the
  // privacy button, centred at -280, starts at -215.
  const Switch sound = SwitchRow(cardObject, "SOUND", 230);
  const Switch music = SwitchRow(cardObject, "MUSIC", 70);
  const Switch vibration = SwitchRow(cardObject, "VIBRATION", -90);
  engine::Button& privacy = ui::TextButton("PrivacyPolicyButton", cardObject, CENTRE, {0, -280},
                                           {560, 130}, "PRIVACY POLICY", palette::BLUE);
  ui::Label("Hint", cardObject, BOTTOM, {0, 70}, {800, 60}, "TAP OUTSIDE TO CLOSE", 40,
            palette::GREY);

  // Added last because its fields refer to the toggles, sliders and button built above.
  SettingsPopUp& popUp = root.AddComponent<SettingsPopUp>();
  popUp.soundToggle = sound.toggle;
  popUp.soundSlider = sound.slider;
  popUp.musicToggle = music.toggle;
  popUp.musicSlider = music.slider;
  popUp.vibrationToggle = vibration.toggle;
  popUp.vibrationSlider = vibration.slider;
  popUp.privacyPolicyButton = &privacy;
  popUp.privacyPolicyAddress = GameScenes::PrivacyPolicyAddress();
  return popUp;
}

}  // namespace

std::vector<engine::Template> GameScenes::PopUpTemplates() {
  return {engine::Template::Of<SettingsPopUp>("SettingsPopUp", BuildSettings)};
}

std::string GameScenes::PrivacyPolicyAddress() {
  const std::filesystem::path path = DataFolder() / "links.json";
  const engine::JsonResult<nlohmann::json> json = engine::JsonReader::ReadFile(path);
  // An unreadable file, a root that isn't an object, and a missing or non-string entry all fall
  // through to the warning below.
  if (json && json.value->is_object()) {
    const auto found = json.value->find("privacyPolicy");
    if (found != json.value->end() && found->is_string()) {
      // A web address as it is; a plain file name is a page of the game's data.
      const std::string address = found->get<std::string>();
      if (engine::UrlOpener::IsWebAddress(address)) return address;
      const std::filesystem::path page = DataFolder() / address;
      // A slash rules the value out, so a page has to lie directly in the data folder:
      // "policy.html" is accepted if that file exists, "pages/policy.html" is not.
      if (address.find('/') == std::string::npos && std::filesystem::is_regular_file(page))
        return page.string();
    }
  }
  // The reader's error is appended just when reading failed; if the file was read but its content
  // doesn't fit, the message ends after the general hint.
  engine::Log::Warning(
      "No privacy-policy address: {} needs a \"privacyPolicy\" web address or the file name of a "
      "page beside it{}{}",
      path.string(), json ? "" : ": ", json ? "" : json.error);
  return {};
}

}  // namespace vorn
