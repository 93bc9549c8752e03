#pragma once
#include <cstddef>
#include <functional>

#include "engine/scene/Ref.h"
#include "game/gameplay/GridElement.h"
#include "game/rules/RoadGrid.h"
#include "game/util/SerializableDictionary.h"

namespace vorn {

struct GridPosHash {
  [[nodiscard]] std::size_t operator()(const GridPos& p) const noexcept {
    return std::hash<long long>{}((static_cast<long long>(p.x) << 32) ^
                                  static_cast<unsigned int>(p.y));
  }
};

// A level's cells by their coordinates.
class GridElementSerializableDictionary
    : public SerializableDictionary<GridPos, engine::Ref<GridElement>, engine::Ref<GridElement>,
                                    GridPosHash> {
 public:
  // The cell stored at (x, y); null when there is none or it is gone.
  [[nodiscard]] GridElement* Get(int x, int y) const {
    engine::Ref<GridElement> cell;
    return TryGetValue({x, y}, cell) ? cell.Get() : nullptr;
  }
  // Throws std::invalid_argument when (x, y) already holds a cell.
  void Add(int x, int y, GridElement& grid) { SerializableDictionary::Add({x, y}, grid); }
};

}  // namespace vorn
