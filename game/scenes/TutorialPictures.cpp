/*
 * Draws the small pictures of the info tutorial out of plain shapes, with no image files. Car,
 * Badge, ColouredCar and Arrow are the building blocks; HiddenColours and Pipes arrange them from
 * left to right as before, arrow, after. TutorialDrawing gives each picture its own inactive,
 * named child, and AddTutorialPictures adds both to the same parent. Positions count from the
 * centre of the drawing and are laid out for the 460 by 340 picture area made in
 * TutorialSetup.cpp.
 */
#include "game/scenes/TutorialPictures.h"

#include <string>

#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ColorGlyph.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/scenes/UiParts.h"

namespace vorn {
namespace {

using engine::Vec2;
using ui::CENTRE;
namespace palette = ui::palette;
namespace sprites = engine::sprites;

// A car seen from above, nose up, as the board draws it: body, windscreen, roof badge.
constexpr Vec2 CAR_SIZE{112, 190};
// Offsets count from the car's centre with y upwards. The glass covers 27 to 65 and the badge -55
// to 11, so the two don't overlap, and both stay within the body's half height of 95.
constexpr Vec2 GLASS_OFFSET{0, 46};
constexpr Vec2 GLASS_SIZE{84, 38};
constexpr Vec2 BADGE_OFFSET{0, -22};
constexpr float BADGE_SIZE = 66;
constexpr float GLYPH_SIZE = 44;
constexpr engine::Color GLASS{0.14f, 0.18f, 0.28f, 0.85f};
constexpr engine::Color DARK_BADGE{0.05f, 0.06f, 0.12f, 0.45f};
constexpr engine::Color LIGHT_BADGE{0.96f, 0.96f, 0.98f, 1};
constexpr engine::Color HIDDEN{0.55f, 0.55f, 0.55f, 1};

constexpr Vec2 ARROW_SIZE{54, 60};
constexpr Vec2 FREE_CELL_SIZE{120, 120};
constexpr Vec2 PIPE_SIZE{150, 150};
constexpr float PIPE_MOUTH_SIZE = 96;
constexpr engine::Color PIPE{0.36f, 0.39f, 0.47f, 1};
constexpr engine::Color PIPE_MOUTH{0.12f, 0.14f, 0.2f, 1};
constexpr float COUNT_TEXT_SIZE = 60;

// Returns the body's object so that a badge can be made its child and move along with the car.
engine::GameObject& Car(engine::GameObject& parent, Vec2 position, const engine::Color& color) {
  engine::RectTransform& body = ui::Element("Car", parent, CENTRE, position, CAR_SIZE);
  ui::Decoration(body, sprites::ROUNDED_RECT, color);
  ui::Decoration(ui::Element("Glass", body.GetGameObject(), CENTRE, GLASS_OFFSET, GLASS_SIZE),
                 sprites::PILL, GLASS);
  return body.GetGameObject();
}

// Returns the badge's object, the parent for whatever is drawn on the roof: a glyph or a question
// mark.
engine::GameObject& Badge(engine::GameObject& car, const engine::Color& color) {
  engine::RectTransform& badge =
      ui::Element("Badge", car, CENTRE, BADGE_OFFSET, {BADGE_SIZE, BADGE_SIZE});
  ui::Decoration(badge, sprites::CIRCLE, color);
  return badge.GetGameObject();
}

// A car of one colour, with that colour's glyph on its roof as on the board.
void ColouredCar(engine::GameObject& parent, Vec2 position, MatchObjectType color) {
  // Body colour and glyph come from the same MatchObjectType, through the game's own lookups, so
  // the picture follows any change made to them there.
  engine::GameObject& badge =
      Badge(Car(parent, position, MatchObjectsData::ColorOf(color)), DARK_BADGE);
  ui::Decoration(ui::Element("Glyph", badge, CENTRE, {0, 0}, {GLYPH_SIZE, GLYPH_SIZE}),
                 ColorGlyph::SpriteOf(color), palette::WHITE);
}

void Arrow(engine::GameObject& parent, Vec2 position) {
  ui::Decoration(ui::Element("Arrow", parent, CENTRE, position, ARROW_SIZE), sprites::PLAY,
                 palette::INK);
}

// A grey car with a question mark beside a free space turns into its colour.
void HiddenColours(engine::GameObject& picture) {
  engine::GameObject& drawing = TutorialDrawing(picture, "HiddenColours");
  ui::Decoration(ui::Element("FreeCell", drawing, CENTRE, {-130, 100}, FREE_CELL_SIZE),
                 sprites::OUTLINE, palette::SOFT_WHITE);
  // The car spans -135 to 55 vertically and the free cell starts at 40, so its nose reaches 15
  // units into the cell.
  engine::GameObject& hidden = Car(drawing, {-130, -40}, HIDDEN);
  ui::Label("Question", Badge(hidden, LIGHT_BADGE), CENTRE, {0, 0}, {BADGE_SIZE, BADGE_SIZE}, "?",
            ui::BODY_SIZE, palette::INK);
  Arrow(drawing, {10, -40});
  ColouredCar(drawing, {140, -40}, MatchObjectType::Red);
}

// A pipe with cars still inside pushes the next one out onto the free space before it.
void Pipes(engine::GameObject& picture) {
  engine::GameObject& drawing = TutorialDrawing(picture, "Pipes");
  engine::RectTransform& pipe = ui::Element("Pipe", drawing, CENTRE, {-130, 0}, PIPE_SIZE);
  ui::Decoration(pipe, sprites::ROUNDED_RECT, PIPE);
  ui::Decoration(ui::Element("Mouth", pipe.GetGameObject(), CENTRE, {0, 0},
                             {PIPE_MOUTH_SIZE, PIPE_MOUTH_SIZE}),
                 sprites::CIRCLE, PIPE_MOUTH);
  ui::Label("Count", pipe.GetGameObject(), CENTRE, {0, 0}, PIPE_SIZE, "3", COUNT_TEXT_SIZE);
  Arrow(drawing, {10, 0});
  ColouredCar(drawing, {140, 0}, MatchObjectType::Blue);
}

}  // namespace

engine::GameObject& TutorialDrawing(engine::GameObject& picture, std::string_view name) {
  engine::GameObject& drawing = ui::Stretched(std::string(name), picture).GetGameObject();
  // Drawings share one parent and the same area, so they start hidden; otherwise they would appear
  // on top of one another.
  drawing.SetActive(false);
  return drawing;
}

void AddTutorialPictures(engine::GameObject& picture) {
  HiddenColours(picture);
  Pipes(picture);
}

}  // namespace vorn
