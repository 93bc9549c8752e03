/*
 * Cuts a dotted name down to its last part by searching from the end.
 */
#include "game/util/StringExtentions.h"

namespace vorn::StringExtentions {

std::string GetLastType(std::string_view fullTypeName) {
  const std::size_t dot = fullTypeName.rfind('.');
  if (dot == std::string_view::npos) return std::string(fullTypeName);
  // A trailing dot gives an empty string, because substr accepts a start equal to the length.
  return std::string(fullTypeName.substr(dot + 1));
}

}  // namespace vorn::StringExtentions
