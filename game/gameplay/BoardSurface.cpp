/*
 * Lays out the still scenery under the cars as children of one Surface object: the ground, shadow,
 * base and paved lot first, then one pass over the grid that gives each cell its tile or its
 * markings. Solid parts are made by Piece, and flat pictures by Decal, which builds on Piece and
 * adds the lift and tilt. The layout alone decides which cells are lot, open road or closed road.
 * Build keeps no state and hands nothing back.
 */
#include "game/gameplay/BoardSurface.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/BoardMeshes.h"
#include "game/gameplay/Extensions.h"
#include "game/rules/LevelLayout.h"

namespace vorn {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Color GROUND{0.4f, 0.64f, 0.82f, 1};
constexpr engine::Color GROUND_GLOW{1, 1, 1, 0.35f};
constexpr engine::Color BOARD_SHADOW{0.02f, 0.05f, 0.15f, 0.35f};
// In the board's space, where markings lie just above height 0; the gap down to the ground leaves
// room for the base slab.
constexpr float GROUND_LEVEL = -0.36f;
constexpr engine::Color BASE{0.84f, 0.87f, 0.9f, 1};
constexpr engine::Color ASPHALT{0.25f, 0.27f, 0.32f, 1};
constexpr engine::Color PAVING{0.5f, 0.58f, 0.66f, 1};
constexpr engine::Color LANE{1, 1, 1, 0.8f};
constexpr engine::Color BAY{1, 1, 1, 0.38f};
constexpr engine::Color EXIT{1.0f, 0.84f, 0.2f, 0.95f};
constexpr engine::Color CLOSED{1.0f, 0.5f, 0.15f, 0.85f};
// Keeps a picture just off the surface it marks; at the same height the two would flicker against
// each other.
constexpr float DECAL_LIFT = 0.004f;

GameObject& Piece(const char* name, GameObject& parent, const Vec3& position,
                  const engine::Mesh& mesh, const engine::MaterialPtr& material) {
  GameObject& object = GameObject::Create(name, &parent.GetTransform());
  object.GetTransform().SetLocalPosition(position);
  object.AddComponent<engine::MeshRenderer>(mesh, std::vector{material});
  return object;
}

// A picture lying on the surface, its top towards +z turned by `yaw` degrees.
void Decal(GameObject& parent, const Vec3& position, float width, float depth, float yaw,
           const engine::MaterialPtr& material) {
  GameObject& object = Piece("Mark", parent, position + Vec3{0, DECAL_LIFT, 0},
                             BoardMeshes::Decal(width, depth), material);
  // The pitch of 90 lays the picture flat and the yaw then turns it on the surface, so 180 points
  // its top towards -z.
  object.GetTransform().SetLocalRotation(engine::QuatFromEuler({90, yaw, 0}));
}

}  // namespace

void BoardSurface::Build(GameObject& board, const LevelLayout& layout) {
  GameObject& surface = GameObject::Create("Surface", &board.GetTransform());
  const engine::Vec2 spacing = layout.spacing;
  const float width = spacing.x * static_cast<float>(layout.gridSize.x);
  const float depth = spacing.y * static_cast<float>(layout.gridSize.y);
  const auto paint = [](const char* name, const engine::Color& c, std::string_view sprite = {}) {
    // Paint is given a C string, and a string_view does not promise a terminator, hence the copy.
    return BoardMeshes::Paint(name, c, std::string(sprite).c_str());
  };
  const engine::MaterialPtr asphalt = paint("Asphalt", ASPHALT);
  const engine::MaterialPtr lane = paint("Lane", LANE, engine::sprites::DASH);
  const engine::MaterialPtr bay = paint("Bay", BAY, engine::sprites::OUTLINE);
  const engine::MaterialPtr exit = paint("Exit", EXIT, engine::sprites::CHEVRON);
  const engine::MaterialPtr closed = paint("Closed", CLOSED, engine::sprites::CROSS);

  // The ground the board stands on, lit up around it, and the board's own soft shadow.
  const Vec3 middle{width / 2, 0, depth / 2};
  Piece("Ground", surface, middle + Vec3{0, GROUND_LEVEL - 0.05f, 0},
        BoardMeshes::Slab(width + 60, depth + 60, 0.1f, 0), paint("Ground", GROUND));
  Decal(surface, middle + Vec3{0, GROUND_LEVEL, 0}, width * 2 + 8, depth * 2 + 10, 0,
        paint("GroundGlow", GROUND_GLOW, engine::sprites::BLOB));
  // Sits 0.002 above the glow, so the two see-through pictures do not share a plane.
  Decal(surface, middle + Vec3{0, GROUND_LEVEL + 0.002f, -0.3f}, width + 2.2f, depth + 2.2f, 0,
        paint("BoardShadow", BOARD_SHADOW, engine::sprites::BLOB));
  Piece("Base", surface, {width / 2, -0.2f, depth / 2},
        BoardMeshes::Slab(width + 0.5f, depth + 0.5f, 0.3f, 0.2f), paint("Base", BASE));
  const Vec3 lotMin = Extensions::GridPosToWorldPos(layout.lotMin, spacing);
  const Vec3 lotMax = Extensions::GridPosToWorldPos(layout.lotMax, spacing);
  // The difference runs between the positions of the two corner cells, so one more cell is added:
  // columns 1 to 4 at spacing 1 give 3 + 1 = 4, and the slab is then 3.94 wide.
  const Vec3 lotSize = lotMax - lotMin + Vec3{spacing.x, 0, spacing.y};
  Piece("Lot", surface, (lotMin + lotMax) * 0.5f + Vec3{0, -0.05f, 0},
        BoardMeshes::Slab(lotSize.x - 0.06f, lotSize.z - 0.06f, 0.1f, 0.12f),
        paint("Paving", PAVING));

  const RoadGrid road = layout.Road();
  const engine::Mesh tile = BoardMeshes::Slab(spacing.x, spacing.y, 0.1f, 0.0f);
  for (int y = 0; y < layout.gridSize.y; ++y)
    for (int x = 0; x < layout.gridSize.x; ++x) {
      const GridPos pos{x, y};
      const Vec3 centre = Extensions::GridPosToWorldPos(pos, spacing);
      // Lot cells get a bay and no road tile, as the paving slab already covers them.
      if (layout.InLot(pos)) {
        Decal(surface, centre, spacing.x * 0.84f, spacing.y * 0.84f, 0, bay);
        continue;
      }
      Piece("Road", surface, centre + Vec3{0, -0.05f, 0}, tile, asphalt);
      // Tested before row 0, so a closed cell in the exit row shows the cross and not the chevron.
      if (!road.IsWalkable(pos)) {
        Decal(surface, centre, 0.5f, 0.5f, 0, closed);
        continue;
      }
      if (y == 0) {
        // Row 0 is the way out, towards the slot bar.
        Decal(surface, centre, 0.44f, 0.3f, 180, exit);
        continue;
      }
      // A dash towards every road neighbour: the halves meet into lane lines.
      for (const GridPos step : NEIGHBOUR_OFFSETS) {
        // Row 0 cells have already left the loop with their chevron, so a dash towards them would
        // lack its other half. At the grid's edge this asks IsWalkable about a position outside
        // the grid.
        if (!road.IsWalkable(pos + step) || pos.y + step.y == 0) continue;
        const Vec3 towards{static_cast<float>(step.x) * spacing.x, 0,
                           static_cast<float>(step.y) * spacing.y};
        const bool alongX = step.x != 0;
        // At spacing 1 the dash covers 0.17 to 0.43 from the centre, inside the cell's edge at
        // 0.5.
        Decal(surface, centre + towards * 0.3f, alongX ? 0.26f : 0.07f, alongX ? 0.07f : 0.26f, 0,
              lane);
      }
    }
}

}  // namespace vorn
