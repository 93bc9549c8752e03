/*
 * Turns a level layout into a scene: a template whose factory fills a root object with the grid,
 * the surface, the parked cars, blocks, pipes, barrels and the slot bar's place. BoardBuilder
 * makes the objects and writes Refs to the pieces into the Board component, which later answers
 * lookups by id, list or cell. The grid comes first and BoardRules last, when the pieces it looks
 * up through Board exist. Cars that pipes push out later are in none of the board's lists, so
 * lookups also search the root's children.
 */
#include "game/gameplay/Board.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/Barrel.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BoardMeshes.h"
#include "game/gameplay/BoardRules.h"
#include "game/gameplay/BoardSurface.h"
#include "game/gameplay/CarBuilder.h"
#include "game/gameplay/Extensions.h"
#include "game/gameplay/GridElement.h"
#include "game/gameplay/GridManager.h"
#include "game/gameplay/HitReaction.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/MatchObjectsData.h"
#include "game/gameplay/Pipe.h"
#include "game/gameplay/TutorialShower.h"
#include "game/gameplay/Vehicle.h"

namespace vorn {

using engine::GameObject;
using engine::Vec3;

namespace {

// The grid's y axis becomes z in the scene: a step of {0, 1} gives the direction {0, 0, 1}, and y
// stays 0.
Vec3 DirectionOf(Facing facing) {
  const GridPos step = StepOf(facing);
  return {static_cast<float>(step.x), 0, static_cast<float>(step.y)};
}

// The board's models face +z, so this rotation brings a model's front round to the facing.
engine::Quat RotationOf(Facing facing) { return engine::LookRotation(DirectionOf(facing)); }

// The static is made on the first call and then shared by the barrel pieces of every board.
engine::MaterialPtr BarrelMaterial() {
  static const engine::MaterialPtr material = BoardMeshes::Paint("Barrel", {0.86f, 0.3f, 0.16f, 1});
  return material;
}

}  // namespace

// Builds the pieces of a board; a friend of Board so that it fills the board's lists.
class BoardBuilder {
 public:
  static Board& Build(GameObject& root, const LevelLayout& layout, const BoardSettings& authored) {
    const BoardSettings& settings = authored;
    Board& board = root.AddComponent<Board>();
    board.levelId = layout.id;
    board.slots = layout.slots;
    board.onboarding = layout.onboarding;
    // Shared rather than owned by the board, because the car template handed to each pipe keeps
    // using the palette after Build has returned.
    auto palette = std::make_shared<const MatchObjectsData>(MatchObjectsData::Default());

    BuildGrid(root, layout, board);
    BoardSurface::Build(root, layout);
    const Piece piece{root, layout, settings, palette};
    for (const CarLayout& car : layout.cars) BuildParkedCar(piece, car, board);
    // Blocks go into the board's list in layout order. BoardRules::Drag uses the index of a hit
    // block directly on that list, so neither sorting nor skipping is allowed here.
    for (const GridPos cell : layout.blocks) BuildBlock(piece, cell, board);
    for (const PipeLayout& pipe : layout.pipes) BuildPipe(piece, pipe, board);
    for (const GridPos cell : layout.barrels) BuildBarrel(piece, cell, board);
    BuildSlotBar(root, layout, board);
    root.AddComponent<BoardRules>(layout);
    return board;
  }

 private:
  // What every piece of one board is built from.
  struct Piece {
    // All four members are references into the running Build call, so a Piece must not be kept by
    // anything that outlives it.
    GameObject& root;
    const LevelLayout& layout;
    const BoardSettings& settings;
    const std::shared_ptr<const MatchObjectsData>& palette;

    [[nodiscard]] Vec3 At(GridPos cell) const {
      return Extensions::GridPosToWorldPos(cell, layout.spacing);
    }
  };

  // Obstacles (blocks, pipes and the spot a pipe's car comes out on) fill most of a cell.
  static constexpr Vec3 OBSTACLE_SIZE{rules::Tuning::OBSTACLE_SIZE, 1,
                                      rules::Tuning::OBSTACLE_SIZE};
  // Road cells are boxes one unit high under the whole cell.
  static constexpr float ROAD_HEIGHT = 1;
  // The slot bar lies half a board wide to the side and one and a half rows in front of row 0.
  static constexpr float SLOT_BAR_ROWS_IN_FRONT = 1.5f;
  static constexpr float PIPE_COUNT_HEIGHT = 1.0f;
  static constexpr float PIPE_COUNT_TILT_DEGREES = 60;  // back, towards the camera above
  static constexpr float PIPE_COUNT_SIZE = 0.55f;
  // The tiles of the next colours: this many, this wide, in a row on the pipe's top, on the
  // side towards the camera so the count above does not hide them.
  static constexpr int PIPE_NEXT_SHOWN = 3;
  static constexpr float PIPE_NEXT_TILE = 0.22f;
  static constexpr float PIPE_NEXT_GAP = 0.05f;
  static constexpr float PIPE_NEXT_HEIGHT = 0.9f;
  static constexpr float PIPE_NEXT_FORWARD = -0.32f;
  static constexpr int BARREL_PIECES = 4;
  static constexpr float BARREL_PIECE_OFFSET = 0.2f;  // from the centre, along x and z
  static constexpr float BARREL_PIECE_HEIGHT = 0.45f;

  // One cell object per grid cell, walkable or not; outside the lot a road collider, found by
  // the cars' casts.
  static void BuildGrid(GameObject& root, const LevelLayout& layout, Board& board) {
    GameObject& gridObject = GameObject::Create("Grid", &root.GetTransform());
    GridManager& grid = gridObject.AddComponent<GridManager>(layout.gridSize, layout.spacing);
    board.gridManager = grid;
    GameObject& cells = GameObject::Create("Cells", &gridObject.GetTransform());
    // Derived once from the layout before the loop, then asked for each cell.
    const RoadGrid road = layout.Road();
    for (int y = 0; y < layout.gridSize.y; ++y)
      for (int x = 0; x < layout.gridSize.x; ++x) {
        const GridPos pos{x, y};
        GameObject& cellObject = GameObject::Create("Cell", &cells.GetTransform());
        cellObject.GetTransform().SetLocalPosition(
            Extensions::GridPosToWorldPos(pos, layout.spacing));
        GridElement& cell = cellObject.AddComponent<GridElement>();
        // Done before the cell is added, so that the grid receives a cell that already knows its
        // position.
        cell.Init(pos, grid);
        cell.SetWalkable(road.IsWalkable(pos));
        grid.Add(cell);
        if (layout.InLot(pos)) continue;  // cars drive over the lot; only the road is found
        cellObject.SetLayer(BoardLayers::ROAD);
        cellObject.AddComponent<engine::RigidBody>();
        // The box is as wide and deep as the spacing, so neighbouring road cells touch and leave
        // no gap that a cast could slip through.
        cellObject.AddComponent<engine::BoxCollider>(
            Vec3{layout.spacing.x, ROAD_HEIGHT, layout.spacing.y});
      }
  }

  // A car centred on the cells it covers, turned to its facing.
  static void BuildParkedCar(const Piece& piece, const CarLayout& car, Board& board) {
    const std::vector<GridPos> covered = car.Cells();
    // The mean of the covered cells is the car's middle: with a spacing of 1, a car over two cells
    // in a row stands half a cell from each. Cells() must give at least one cell, as the sum is
    // divided by their number.
    Vec3 centre{0, 0, 0};
    for (const GridPos p : covered) centre += piece.At(p);
    centre /= static_cast<float>(covered.size());
    GameObject& object = GameObject::Create(car.id, &piece.root.GetTransform());
    object.GetTransform().SetLocalPosition(centre);
    object.GetTransform().SetLocalRotation(RotationOf(car.facing));
    MatchObject& match =
        BuildCar(object, car.length, car.color, car.hidden, piece.palette, piece.settings);
    // `onboarding` is optional; when the level names none, the comparison is false for every car
    // and no TutorialShower is added.
    if (piece.layout.onboarding == car.id) object.AddComponent<TutorialShower>();
    // Car ids have to be unique within a level: emplace keeps the first entry when an id comes
    // twice. The same id is the object's name, by which BoardRules finds the car's index.
    board.cars.emplace(car.id, match.GetComponent<Vehicle>());
  }

  // An obstacle object on `cell`: a rigid body with the obstacle box.
  static GameObject& BuildObstacle(const Piece& piece, const std::string& name, GridPos cell) {
    GameObject& object = GameObject::Create(name, &piece.root.GetTransform());
    object.GetTransform().SetLocalPosition(piece.At(cell));
    object.SetLayer(BoardLayers::OBSTACLE);
    object.AddComponent<engine::RigidBody>();
    object.AddComponent<engine::BoxCollider>(OBSTACLE_SIZE);
    return object;
  }

  static void BuildBlock(const Piece& piece, GridPos cell, Board& board) {
    GameObject& object = BuildObstacle(piece, "Block", cell);
    // The model is a child of its own, so a hit reaction can move it while the collider on the
    // parent stays in its cell.
    GameObject& model = GameObject::Create("Model", &object.GetTransform());
    model.AddComponent<engine::MeshRenderer>(BoardMeshes::Block());
    board.blocks.emplace_back(
        object.AddComponent<Block>(model.GetTransform(), HitReaction::DefaultEase()));
  }

  // A pipe turned to its facing, its cars coming out on the next cell, with the count of cars
  // still inside above it and the colours of the next ones on its top.
  static void BuildPipe(const Piece& piece, const PipeLayout& pipe, Board& board) {
    GameObject& object = BuildObstacle(piece, pipe.id, pipe.cell);
    // Only what hangs below this node follows the pipe's facing. The count and the colour tiles
    // are children of the pipe object itself and so keep the same orientation on every pipe.
    GameObject& turn = GameObject::Create("Turn", &object.GetTransform());
    turn.GetTransform().SetLocalRotation(RotationOf(pipe.facing));
    GameObject& model = GameObject::Create("Model", &turn.GetTransform());
    model.AddComponent<engine::MeshRenderer>(BoardMeshes::Pipe());
    GameObject& spawn = GameObject::Create("SpawnPoint", &object.GetTransform());
    // The difference of the two cell positions is an offset from the pipe object, which already
    // stands on its own cell. Facing +x with a spacing of 1 it is {1, 0, 0}.
    spawn.GetTransform().SetLocalPosition(piece.At(pipe.cell + StepOf(pipe.facing)) -
                                          piece.At(pipe.cell));
    spawn.GetTransform().SetLocalRotation(RotationOf(pipe.facing));
    // Shown while a car comes out: nothing drives into the spot meanwhile.
    GameObject& block = GameObject::Create("Block", &spawn.GetTransform());
    block.SetLayer(BoardLayers::OBSTACLE);
    // The same box as a real obstacle, one cell ahead of the pipe, on the layer that the INSIDE
    // mask includes.
    block.AddComponent<engine::BoxCollider>(OBSTACLE_SIZE);
    GameObject& text = GameObject::Create("Count", &object.GetTransform());
    text.GetTransform().SetLocalPosition({0, PIPE_COUNT_HEIGHT, 0});
    text.GetTransform().SetLocalRotation(engine::QuatFromEuler({PIPE_COUNT_TILT_DEGREES, 0, 0}));
    auto& label = text.AddComponent<engine::TextLabel3D>();
    label.SetSize(PIPE_COUNT_SIZE);
    std::vector<engine::Ref<engine::MeshRenderer>> next;
    for (int i = 0; i < PIPE_NEXT_SHOWN; ++i) {
      GameObject& tile = GameObject::Create("Next" + std::to_string(i + 1), &object.GetTransform());
      // Centres the row on the pipe: tiles are 0.22 + 0.05 = 0.27 apart, so the three stand at x =
      // -0.27, 0 and 0.27.
      const float x =
          (static_cast<float>(i) - (PIPE_NEXT_SHOWN - 1) / 2.0f) * (PIPE_NEXT_TILE + PIPE_NEXT_GAP);
      tile.GetTransform().SetLocalPosition({x, PIPE_NEXT_HEIGHT, PIPE_NEXT_FORWARD});
      next.emplace_back(tile.AddComponent<engine::MeshRenderer>(BoardMeshes::Slab(
          PIPE_NEXT_TILE, PIPE_NEXT_TILE, PIPE_NEXT_TILE / 3, PIPE_NEXT_TILE / 5)));
    }
    // The template below needs some colour even when the queue is empty, and front() must not be
    // called on an empty queue.
    const MatchObjectType first = pipe.queue.empty() ? MatchObjectType::Blue : pipe.queue.front();
    Pipe::Settings tuning;
    tuning.scaleDuration = piece.settings.pipeScaleDuration;
    // Rises from 0 to 1 at half time and falls back to 0, so whatever it drives ends where it
    // began.
    tuning.scaleUpEase = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    tuning.hitRotateEase = HitReaction::DefaultEase();
    // Covers cars, road cells and obstacles, but not the way colliders, which are only in the
    // OUTSIDE mask.
    tuning.insideLayerMask = BoardLayers::INSIDE;
    // Cars from a pipe are always one cell long and not hidden, whatever lengths the parked cars
    // have. `next` and `tuning` are moved away here and must not be used afterwards.
    board.pipes.emplace(
        pipe.id,
        object.AddComponent<Pipe>(
            pipe.id, pipe.queue,
            Pipe::Parts{label, spawn.GetTransform(), turn.GetTransform(), model.GetTransform(),
                        block, Board::CarTemplate(1, first, false, piece.palette, piece.settings),
                        std::move(next), piece.palette},
            std::move(tuning)));
  }

  // A barrel whole, and its pieces, which fly apart when a car hits it.
  static void BuildBarrel(const Piece& piece, GridPos cell, Board& board) {
    // Not made by BuildObstacle: here a barrel gets neither a collider nor the obstacle layer that
    // blocks and pipes have.
    GameObject& object = GameObject::Create("Barrel", &piece.root.GetTransform());
    object.GetTransform().SetLocalPosition(piece.At(cell));
    GameObject& full = GameObject::Create("Full", &object.GetTransform());
    full.AddComponent<engine::MeshRenderer>(BoardMeshes::Barrel());
    GameObject& fracture = GameObject::Create("Fracture", &object.GetTransform());
    Barrel::Parts parts{full, fracture, {}};
    for (int i = 0; i < BARREL_PIECES; ++i) {
      GameObject& barrelPiece = GameObject::Create("Piece", &fracture.GetTransform());
      // The low bit of i picks the side along x and its half picks the side along z: 0 is (-, -),
      // 1 is (+, -), 2 is (-, +) and 3 is (+, +), one piece in each quarter.
      barrelPiece.GetTransform().SetLocalPosition(
          {(i % 2 == 0 ? -BARREL_PIECE_OFFSET : BARREL_PIECE_OFFSET), BARREL_PIECE_HEIGHT,
           (i < 2 ? -BARREL_PIECE_OFFSET : BARREL_PIECE_OFFSET)});
      barrelPiece.AddComponent<engine::MeshRenderer>(BoardMeshes::BarrelPiece(),
                                                     std::vector{BarrelMaterial()});
      engine::RigidBody& body = barrelPiece.AddComponent<engine::RigidBody>();
      // Non-kinematic, so that physics moves the pieces once they are let loose.
      body.SetKinematic(false);
      parts.fractures.emplace_back(body);
    }
    // Switched off until the barrel breaks; otherwise the loose pieces would be active inside the
    // whole barrel from the start.
    fracture.SetActive(false);
    board.barrels.emplace_back(object.AddComponent<Barrel>(std::move(parts), Barrel::Settings{}));
  }

  static void BuildSlotBar(GameObject& root, const LevelLayout& layout, Board& board) {
    GameObject& slotBar = GameObject::Create("SlotBar", &root.GetTransform());
    // A grid 6 cells wide with a spacing of 1 puts the bar at x = 3 and z = -1.5.
    slotBar.GetTransform().SetLocalPosition(
        {layout.spacing.x * static_cast<float>(layout.gridSize.x) * 0.5f, 0,
         -SLOT_BAR_ROWS_IN_FRONT * layout.spacing.y});
    board.slotBar = slotBar;
  }
};

// The layout and the settings are captured by value, because the factory runs whenever a copy is
// made, possibly long after the caller's own objects are gone.
engine::Template Board::TemplateOf(const LevelLayout& layout, const BoardSettings& settings) {
  return engine::Template::Of<Board>("Board " + layout.id,
                                     [layout, settings](GameObject& root) -> Board& {
                                       return BoardBuilder::Build(root, layout, settings);
                                     });
}

// The palette is captured as a shared_ptr, so it lives at least as long as the template does.
engine::Template Board::CarTemplate(int length, MatchObjectType color, bool hidden,
                                    std::shared_ptr<const MatchObjectsData> palette,
                                    const BoardSettings& settings) {
  return engine::Template::Of<MatchObject>(
      "Car", [length, color, hidden, palette, settings](GameObject& root) -> MatchObject& {
        return BuildCar(root, length, color, hidden, palette, settings);
      });
}

// Parked cars come from the map, which still finds them after they have moved under another
// parent. An id in the map is answered from there even if its car is gone, which gives null.
Vehicle* Board::FindCar(std::string_view id) const {
  if (const auto it = cars.find(id); it != cars.end()) return it->second.Get();
  // Pushed-out cars are not in the map; they are found by name, and only while they are direct
  // children of the board.
  for (const auto& child : GetGameObject().Children())
    if (child->Name() == id)
      if (Vehicle* vehicle = child->GetComponent<Vehicle>()) return vehicle;
  return nullptr;
}

// Reads the children afresh on each call, so the result changes as pipes push cars out and as cars
// move to another parent. The pointers are for immediate use.
std::vector<Vehicle*> Board::Cars() const {
  std::vector<Vehicle*> all;
  for (const auto& child : GetGameObject().Children())
    if (Vehicle* vehicle = child->GetComponent<Vehicle>()) all.push_back(vehicle);
  return all;
}

// Null for an unknown id, and also for a pipe whose object has been destroyed.
Pipe* Board::FindPipe(std::string_view id) const {
  const auto it = pipes.find(id);
  return it != pipes.end() ? it->second.Get() : nullptr;
}

// Without a grid the answer is the origin, which cannot be told apart from a real cell lying
// there.
engine::Vec3 Board::CellPosition(GridPos cell) const {
  return gridManager ? gridManager->CellWorldPosition(cell) : engine::Vec3(0, 0, 0);
}

}  // namespace vorn
