/*
 * Finds a colour's material by scanning the palette and builds the default palette from fixed
 * paints. Default walks ALL_MATCH_OBJECT_TYPES, so each listed colour gets one entry, in that
 * order.
 */
#include "game/gameplay/MatchObjectsData.h"

#include <string>

namespace vorn {

engine::MaterialPtr MatchObjectsData::GetMatchObjectMaterial(
    MatchObjectType matchObjectType) const {
  for (const ObjectData& data : datas)
    if (data.matchObjectType == matchObjectType) return data.material;
  return nullptr;
}

engine::Color MatchObjectsData::ColorOf(MatchObjectType type) {
  switch (type) {
    case MatchObjectType::Blue:
      return {0.25f, 0.55f, 1.0f, 1};
    case MatchObjectType::Green:
      return {0.3f, 0.8f, 0.3f, 1};
    case MatchObjectType::Orange:
      return {1.0f, 0.6f, 0.15f, 1};
    case MatchObjectType::Purple:
      return {0.6f, 0.3f, 0.85f, 1};
    case MatchObjectType::Red:
      return {0.9f, 0.2f, 0.2f, 1};
    case MatchObjectType::Yellow:
      return {1.0f, 0.9f, 0.2f, 1};
    case MatchObjectType::DarkBlue:
      return {0.1f, 0.15f, 0.5f, 1};
  }
  // Reached only by a value with no case above; a colour added to the list but not here would get
  // a white material.
  return engine::COLOR_WHITE;
}

MatchObjectsData MatchObjectsData::Default() {
  MatchObjectsData data;
  for (const MatchObjectType type : ALL_MATCH_OBJECT_TYPES)
    data.datas.push_back({type, engine::MakeMaterial(std::string(NameOf(type)), ColorOf(type))});
  return data;
}

}  // namespace vorn
