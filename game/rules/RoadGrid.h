#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace vorn {

using GridPos = glm::ivec2;

// A cell as level files write it and their checks name it: "[x, y]".
inline std::string ShowCell(GridPos cell) { return fmt::format("[{}, {}]", cell.x, cell.y); }

// Which cells of a level's grid a car may drive on. Row 0 is the exit row. Every coordinate with
// 0 <= x < width and 0 <= y < height is a cell; cells are walkable unless marked otherwise.
// Stored with a border of unwalkable cells, so searches step by index without bounds checks.
class RoadGrid {
 public:
  RoadGrid() = default;
  RoadGrid(int width, int height)
      : width_(width),
        height_(height),
        walkable_(static_cast<std::size_t>((width + 2) * (height + 2)), 0) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) walkable_[static_cast<std::size_t>(Index({x, y}))] = 1;
  }

  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }
  [[nodiscard]] bool Contains(GridPos p) const noexcept {
    return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
  }
  [[nodiscard]] bool IsWalkable(GridPos p) const noexcept {
    return Contains(p) && walkable_[static_cast<std::size_t>(Index(p))] != 0;
  }
  void SetWalkable(GridPos p, bool walkable) {
    if (!Contains(p)) return;
    walkable_[static_cast<std::size_t>(Index(p))] = walkable ? 1 : 0;
    exitDistances_.clear();
  }

  // Padded indexing, for searches: neighbours are index + Step(d); border cells are never walkable.
  [[nodiscard]] int Stride() const noexcept { return width_ + 2; }
  [[nodiscard]] int PaddedCount() const noexcept { return Stride() * (height_ + 2); }
  [[nodiscard]] int Index(GridPos p) const noexcept { return (p.y + 1) * Stride() + p.x + 1; }
  [[nodiscard]] GridPos PosOf(int index) const noexcept {
    return {index % Stride() - 1, index / Stride() - 1};
  }
  [[nodiscard]] bool IsWalkableIndex(int index) const noexcept {
    return walkable_[static_cast<std::size_t>(index)] != 0;
  }
  [[nodiscard]] bool IsExitRowIndex(int index) const noexcept { return index < 2 * Stride(); }

 private:
  friend class PathSearch;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> walkable_;
  // Filled by the first turn-limited search and kept until the walkability changes: the fewest
  // cells left to the exit row from each (cell, heading, turns used) state.
  mutable std::vector<std::uint16_t> exitDistances_;
  mutable int exitDistancesTurns_ = -1;
};

// Neighbour offsets in the order every search tries them: down, left, right, up.
inline constexpr GridPos NEIGHBOUR_OFFSETS[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

}  // namespace vorn
