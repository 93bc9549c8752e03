/*
 * Defines the car colours and converts between them and their names; the reverse lookup goes
 * through NameOf, so the two directions cannot disagree.
 */
#pragma once
#include <optional>
#include <string_view>

namespace vorn {

// A car's colour.
enum class MatchObjectType {
  // PlayRules::Doomed uses these values as indexes into an array of 8, so a value above 7 would
  // write past its end.
  Blue = 1,
  Green = 2,
  Orange = 3,
  Purple = 4,
  Red = 5,
  Yellow = 6,
  DarkBlue = 7
};

// Lookup by name walks this list, so a colour left out of it could not be found by its name.
inline constexpr MatchObjectType ALL_MATCH_OBJECT_TYPES[] = {
    MatchObjectType::Blue,    MatchObjectType::Green, MatchObjectType::Orange,
    MatchObjectType::Purple,  MatchObjectType::Red,   MatchObjectType::Yellow,
    MatchObjectType::DarkBlue};

[[nodiscard]] constexpr std::string_view NameOf(MatchObjectType type) {
  switch (type) {
    case MatchObjectType::Blue:
      return "Blue";
    case MatchObjectType::Green:
      return "Green";
    case MatchObjectType::Orange:
      return "Orange";
    case MatchObjectType::Purple:
      return "Purple";
    case MatchObjectType::Red:
      return "Red";
    case MatchObjectType::Yellow:
      return "Yellow";
    case MatchObjectType::DarkBlue:
      return "DarkBlue";
  }
  return "";
}

[[nodiscard]] constexpr std::optional<MatchObjectType> MatchObjectTypeFromName(
    std::string_view name) {
  for (const MatchObjectType type : ALL_MATCH_OBJECT_TYPES)
    if (NameOf(type) == name) return type;
  return std::nullopt;
}

}  // namespace vorn
