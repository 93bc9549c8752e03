/*
 * Checks the grid with its path search, and the car objects that stand on a board, on small scenes
 * built by hand. MakeGrid fills a grid with cell objects, and the grid tests then ask cells for
 * paths, neighbours and walkability. MatchObjectTest builds a car with named materials, so a test
 * can tell from the names what was painted, and it records the movement states that cars announce.
 * The remaining tests cover coordinate helpers, roof glyphs and the tilt of a car that is hit.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "game/core/EventManager.h"
#include "game/core/events/MatchObjectEvents.h"
#include "game/core/events/VehicleEvents.h"
#include "game/gameplay/CarBuilder.h"
#include "game/gameplay/ColorGlyph.h"
#include "game/gameplay/Extensions.h"
#include "game/gameplay/GridElement.h"
#include "game/gameplay/GridManager.h"
#include "game/gameplay/HitReaction.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/gameplay/PathFinderWithMaxTurn.h"
#include "game/gameplay/PathFinderWithoutMaxTurn.h"
#include "game/gameplay/Vehicle.h"
#include "support/GameTest.h"

using engine::GameObject;
using engine::Vec3;
using vorn::GridPos;

namespace {

// A grid of cell objects at their world positions, every cell walkable unless listed.
vorn::GridManager& MakeGrid(GridPos size, engine::Vec2 spacing, Vec3 offset,
                            std::initializer_list<GridPos> blocked = {}) {
  GameObject& object = GameObject::Create("Grid");
  auto& grid = object.AddComponent<vorn::GridManager>(size, spacing, offset);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      // The cells are children of the grid object, which stays at the origin, so their local
      // positions are world positions too.
      GameObject& cellObject = GameObject::Create("Cell", &object.GetTransform());
      cellObject.GetTransform().SetLocalPosition(
          vorn::Extensions::GridPosToWorldPos({x, y}, spacing));
      auto& cell = cellObject.AddComponent<vorn::GridElement>();
      // Init has to come before Add, which files the cell under the position it was given here.
      cell.Init({x, y}, grid);
      // Blocking happens before Add, so the grid must take over the walkability a cell already
      // has, not assume a free one.
      for (const GridPos b : blocked)
        if (b == GridPos{x, y}) cell.SetWalkable(false);
      grid.Add(cell);
    }
  return grid;
}

}  // namespace

class GridTest : public GameTest {};

// Cell centres lie at (x + 0.5) * spacing, so (1, 2) with spacing (2, 1) gives x = 3 and z = 2.5,
// and the offset adds 0.25 to y. The way round the right side is just as short; left wins because
// it comes first in the neighbour order.
TEST_F(GridTest, GetPathGivesCellPositionsPlusTheOffsetFromTheStartCell) {
  // 3 x 3, the middle column's lower cells blocked: from (1, 2) the path goes left then down.
  vorn::GridManager& grid = MakeGrid({3, 3}, {2, 1}, {0, 0.25f, 0}, {{1, 1}, {1, 0}});
  const auto path = grid.Get(1, 2)->GetPath();
  ASSERT_TRUE(path);
  const std::vector<Vec3> expected = {
      {3, 0.25f, 2.5f}, {1, 0.25f, 2.5f}, {1, 0.25f, 1.5f}, {1, 0.25f, 0.5f}};
  EXPECT_EQ(*path, expected);
  // The length counts cells, the start included: (1, 2), (0, 2), (0, 1), (0, 0).
  EXPECT_EQ(vorn::PathFinderWithoutMaxTurn::FindShortestPath(*grid.Get(1, 2), grid)->size(), 4u);
  // Going left and then down takes one turn, so a limit of 1 finds a path and a limit of 0 finds
  // none.
  EXPECT_TRUE(vorn::PathFinderWithMaxTurn::FindAnyPath(*grid.Get(1, 2), 1, grid));
  EXPECT_FALSE(vorn::PathFinderWithMaxTurn::FindAnyPath(*grid.Get(1, 2), 0, grid));
}

TEST_F(GridTest, WalkabilityChangesReachThePathSearch) {
  vorn::GridManager& grid = MakeGrid({1, 3}, {1, 1}, {0, 0, 0});
  ASSERT_TRUE(grid.Get(0, 2)->GetPath());
  // The grid is one cell wide, so blocking the middle cell cuts the only way to row 0. The search
  // must see the change at once, and see it undone below.
  grid.Get(0, 1)->SetWalkable(false);
  EXPECT_FALSE(grid.Get(0, 2)->GetPath());
  grid.Get(0, 1)->SetWalkable(true);
  EXPECT_EQ(grid.Get(0, 2)->GetPath()->size(), 3u);
}

TEST_F(GridTest, NeighboursComeDownLeftRightUpAndStopAtTheEdges) {
  vorn::GridManager& grid = MakeGrid({3, 3}, {1, 1}, {0, 0, 0});
  const auto order = [&](int x, int y) {
    std::vector<GridPos> out;
    for (const vorn::GridElement* n : grid.GetNeighbours(*grid.Get(x, y)))
      out.push_back(n->GetGridPos());
    return out;
  };
  // The order matters beyond this list: it decides which of several equally short paths the search
  // returns.
  EXPECT_EQ(order(1, 1), (std::vector<GridPos>{{1, 0}, {0, 1}, {2, 1}, {1, 2}}));
  EXPECT_EQ(order(0, 0), (std::vector<GridPos>{{1, 0}, {0, 1}}));
  // Row 0 is where a path may end, whatever the column.
  EXPECT_TRUE(vorn::GridManager::IsTarget(*grid.Get(2, 0)));
  // Columns run from 0 to 2, so 3 is outside and gives null instead of throwing.
  EXPECT_EQ(grid.Get(3, 0), nullptr);
  GameObject& extra = GameObject::Create("Extra");
  auto& duplicate = extra.AddComponent<vorn::GridElement>();
  duplicate.Init({1, 1}, grid);
  // Position (1, 1) is already taken, and Add refuses a second cell there rather than replacing
  // the first.
  EXPECT_THROW(grid.Add(duplicate), std::invalid_argument);
}

TEST(ExtensionsTest, GridHelpersAndSplinePath) {
  // The index runs along the rows of width 3: 7 % 3 = 1 is the column and 7 / 3 = 2 the row.
  EXPECT_EQ(vorn::Extensions::ToGrid(7, {3, 5}), GridPos(1, 2));
  // The result is the middle of the cell: (2 + 0.5) * 2 = 5 and (1 + 0.5) * 3 = 4.5, with y left
  // at 0.
  EXPECT_EQ(vorn::Extensions::GridPosToWorldPos({2, 1}, {2, 3}), Vec3(5, 0, 4.5f));
  EXPECT_EQ(vorn::Extensions::ZeroY({1, 2, 3}), Vec3(1, 0, 3));
  // The second argument becomes the first point, so two path points give three spline points.
  const auto points = vorn::Extensions::GetSplinePath({{1, 0, 0}, {2, 0, 0}}, {0, 0, 0});
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].position, Vec3(0, 0, 0));
  EXPECT_EQ(points[2].position, Vec3(2, 0, 0));
  // Tangents are positions, not offsets. Both lie on the point itself, which keeps the pieces
  // between points straight.
  EXPECT_EQ(points[1].inTangent, points[1].position);
  EXPECT_EQ(points[1].outTangent, points[1].position);
  EXPECT_EQ(points[1].normal, Vec3(0, 1, 0));
}

// A car body with two material slots; slot 1 carries the colour.
class MatchObjectTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Registered before a test makes its car, so that no state change is missed.
    vorn::EventManager::Register<&MatchObjectTest::OnState>(*this);
  }

  vorn::MatchObject& Make(bool hidden, vorn::MatchObjectType type = vorn::MatchObjectType::Red) {
    GameObject& car = GameObject::Create("Car");
    car.AddComponent<engine::RigidBody>();
    car.AddComponent<engine::Spline>();
    // Both slots start with the same material, so a test sees at once if the wrong slot gets
    // painted.
    renderer = &car.AddComponent<engine::MeshRenderer>(
        engine::Mesh{}, std::vector<engine::MaterialPtr>{trim, trim});
    face = &GameObject::Create("Face", &car.GetTransform());
    question = &GameObject::Create("Question", &car.GetTransform());
    auto palette = std::make_shared<vorn::MatchObjectsData>(vorn::MatchObjectsData::Default());
    // A second entry for Red: the first one in list order paints.
    palette->datas.push_back({vorn::MatchObjectType::Red, engine::MakeMaterial("other", {})});
    // The hidden flag alone does not cover the car; the tests call HideType for that.
    auto& match = car.AddComponent<vorn::MatchObject>(
        vorn::MatchObject::Parts{*renderer, *face, *question, hide, 1, palette, {}}, type, hidden);
    // Added after the match object, which must still find it: GetVehicle is used on the finished
    // car.
    car.AddComponent<vorn::Vehicle>(vorn::Vehicle::Parts{}, vorn::Vehicle::Settings{});
    return match;
  }

  [[nodiscard]] std::string Slot(int i) const {
    return renderer->Materials()[static_cast<std::size_t>(i)]->name;
  }

  void OnState(const vorn::VehicleMovementStateChangeEvent& event) {
    states.push_back(event.GetMovementState());
  }

  engine::MaterialPtr trim = engine::MakeMaterial("trim", {});
  engine::MaterialPtr hide = engine::MakeMaterial("hide", {});
  // These three point into the car from the latest Make call and are null before it.
  engine::MeshRenderer* renderer = nullptr;
  GameObject* face = nullptr;
  GameObject* question = nullptr;
  // Every state announced, in order, so a test also notices a change that is sent twice.
  std::vector<vorn::MovementState> states;
};

TEST_F(MatchObjectTest, ColourChangesWhileHiddenShowOnlyOnceRevealed) {
  vorn::MatchObject& match = Make(true);
  match.HideType();
  EXPECT_EQ(Slot(1), "hide");
  EXPECT_EQ(Slot(0), "trim");
  EXPECT_FALSE(face->ActiveSelf());
  EXPECT_TRUE(question->ActiveSelf());
  // The new type is stored right away, but the slot must keep the hiding material or the colour
  // would be given away.
  match.ChangeType(vorn::MatchObjectType::Blue);
  EXPECT_EQ(match.GetMatchObjectType(), vorn::MatchObjectType::Blue);
  EXPECT_EQ(Slot(1), "hide");
  match.ShowType();  // no default materials: only the colour slot is painted
  EXPECT_FALSE(match.HideTypeFlag());
  EXPECT_EQ(Slot(1), "Blue");
  EXPECT_TRUE(face->ActiveSelf());
  EXPECT_FALSE(question->ActiveSelf());
  match.ChangeType(vorn::MatchObjectType::Red);
  EXPECT_EQ(Slot(1), "Red") << "the first palette entry of a colour wins";
}

// The sprite of the roof glyph a built car shows now; empty when no glyph is shown.
std::string ShownGlyph(GameObject& object) {
  // Asks for the state in the hierarchy, so a glyph under a switched-off parent counts as not
  // shown.
  if (!object.ActiveInHierarchy()) return {};
  if (object.Name() == "Glyph")
    return object.GetComponent<engine::MeshRenderer>()->Materials().front()->texture;
  // Searches depth first and stops at the first glyph with a sprite.
  for (const auto& child : object.Children())
    if (std::string sprite = ShownGlyph(*child); !sprite.empty()) return sprite;
  return {};
}

TEST_F(MatchObjectTest, ARecolouredCarWearsItsNewColoursGlyph) {
  const auto palette =
      std::make_shared<const vorn::MatchObjectsData>(vorn::MatchObjectsData::Default());
  GameObject& root = GameObject::Create("Car");
  vorn::MatchObject& match =
      vorn::BuildCar(root, 2, vorn::MatchObjectType::Orange, false, palette, {});
  EXPECT_EQ(ShownGlyph(root), vorn::ColorGlyph::SpriteOf(vorn::MatchObjectType::Orange));
  // A pipe recolours the car it builds from its template.
  for (const vorn::MatchObjectType type : vorn::ALL_MATCH_OBJECT_TYPES) {
    match.ChangeType(type);
    EXPECT_EQ(ShownGlyph(root), vorn::ColorGlyph::SpriteOf(type)) << vorn::NameOf(type);
  }
  // Hidden, the car shows its question mark only; revealed, the colour it was given meanwhile.
  GameObject& hiddenRoot = GameObject::Create("Hidden");
  // Built as Green and recoloured while hidden, so the glyph shown at the end tells a late update
  // from a stale one.
  vorn::MatchObject& hidden =
      vorn::BuildCar(hiddenRoot, 1, vorn::MatchObjectType::Green, true, palette, {});
  hidden.HideType();
  hidden.ChangeType(vorn::MatchObjectType::Purple);
  EXPECT_EQ(ShownGlyph(hiddenRoot), "");
  hidden.ShowType();
  EXPECT_EQ(ShownGlyph(hiddenRoot), vorn::ColorGlyph::SpriteOf(vorn::MatchObjectType::Purple));
}

TEST(ColorGlyphTest, EveryColourHasItsOwnGlyphAndNoneIsAnArrow) {
  std::set<std::string_view> seen;
  for (const vorn::MatchObjectType type : vorn::ALL_MATCH_OBJECT_TYPES) {
    const std::string_view sprite = vorn::ColorGlyph::SpriteOf(type);
    // insert reports false in second when the sprite is already in the set, which means two
    // colours share it.
    EXPECT_TRUE(seen.insert(sprite).second) << sprite << " is used twice";
    for (const std::string_view arrow :
         {engine::sprites::TRIANGLE, engine::sprites::PLAY, engine::sprites::CHEVRON})
      EXPECT_NE(sprite, arrow) << vorn::NameOf(type) << " reads as a direction";
  }
}

TEST_F(MatchObjectTest, TheSlotBarTakesACarOnce) {
  vorn::MatchObject& match = Make(false);
  match.StartMovingToSlot(0.3f);
  // The repeated call must do nothing: the list below holds one OnSlot, where a second
  // announcement would make it two.
  match.StartMovingToSlot(0.3f);
  EXPECT_FALSE(match.IsFree());
  EXPECT_EQ(states, std::vector<vorn::MovementState>{vorn::MovementState::OnSlot});
  EXPECT_EQ(match.GetVehicle()->GetMovementState(), vorn::MovementState::OnSlot);
  match.SetOnSlot();
  match.SetOnSlot();
  EXPECT_TRUE(match.OnSlot());
  // The match object events carry the car and read empty once it is gone.
  const auto selected = vorn::MatchObjectSelectEvent::Create(match);
  EXPECT_EQ(selected.GetMatchObject(), &match);
  match.Deactivate();
  EXPECT_FALSE(match.GetGameObject().ActiveSelf());
  // After this the match reference is dangling, so only the event is asked, and it has to answer
  // null.
  engine::Object::DestroyImmediate(&match.GetGameObject());
  EXPECT_EQ(selected.GetMatchObject(), nullptr);
}

TEST_F(GridTest, HitTiltFollowsThePushRelativeToTheReference) {
  GameObject& object = GameObject::Create("Ref");
  object.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +x
  const engine::Transform& reference = object.GetTransform();
  struct Case {
    Vec3 push;
    Vec3 euler;
  };
  // The tilt is 5 degrees in full, however weak the push. Along the car's axis it is a pitch,
  // positive when pushed against forward. Where the sideways part is larger, 0.9 against 0.4, it
  // becomes a roll, whose sign again follows the part along forward: -0.4 gives 5 and 0.4 gives
  // -5. The yaw of 90 is kept.
  const Case cases[] = {
      {{-1, 0, 0}, {5, 90, 0}},  // head-on
      {{-0.4f, 0, 0.9f}, {0, 90, 5}},
      {{1, 0, 0}, {-5, 90, 0}},  // from behind
      {{0.4f, 0, 0.9f}, {0, 90, -5}},
  };
  for (const Case& c : cases) {
    const Vec3 e = vorn::HitReaction::TargetEuler(c.push, reference, 5);
    EXPECT_NEAR(e.x, c.euler.x, 1e-3f);
    EXPECT_NEAR(e.y, c.euler.y, 1e-3f);
    EXPECT_NEAR(e.z, c.euler.z, 1e-3f);
  }
  // Exactly at right angles: no tilt and no yaw either.
  const engine::Transform& upright = GameObject::Create("Upright").GetTransform();
  // The push along x has no part along this object's forward, +z, so there is no sign to choose a
  // roll by.
  EXPECT_EQ(vorn::HitReaction::TargetEuler({1, 0, 0}, upright, 5), Vec3(0, 0, 0));
}
