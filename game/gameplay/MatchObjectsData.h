#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "game/rules/MatchObjectType.h"

namespace vorn {

// One palette entry: the material that paints a colour.
struct ObjectData {
  MatchObjectType matchObjectType = MatchObjectType::Blue;
  engine::MaterialPtr material;
};

// The palette the cars of a level are painted from.
class MatchObjectsData {
 public:
  std::vector<ObjectData> datas;

  // The first entry of the colour, in list order; null when the palette lacks it.
  [[nodiscard]] engine::MaterialPtr GetMatchObjectMaterial(MatchObjectType matchObjectType) const;

  // One plain material per colour, named after it.
  [[nodiscard]] static MatchObjectsData Default();
  // The paint of each colour in the default palette.
  [[nodiscard]] static engine::Color ColorOf(MatchObjectType type);
};

}  // namespace vorn
