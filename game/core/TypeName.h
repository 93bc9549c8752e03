#pragma once
#include <cstddef>
#include <string_view>

// Outside the game's namespaces: g++ leaves out of the signature the qualifiers its own namespace
// shares with T.
namespace type_name_detail {

template <class T>
[[nodiscard]] constexpr std::string_view Signature() noexcept {
  return __PRETTY_FUNCTION__;
}

}  // namespace type_name_detail

namespace vorn {

// The qualified name of a type as the compiler spells it ("vorn::LevelSystem"), known at compile
// time; used in messages and to name objects that are created for a type.
template <class T>
[[nodiscard]] constexpr std::string_view TypeName() noexcept {
  // g++: "... Signature() [with T = vorn::LevelSystem; std::string_view = ...]"
  // clang: "... Signature() [T = vorn::LevelSystem]"
  constexpr std::string_view signature = type_name_detail::Signature<T>();
  constexpr std::string_view marker = "T = ";
  constexpr std::size_t start = signature.find(marker) + marker.size();
  constexpr std::size_t end = signature.find_first_of(";]", start);
  return signature.substr(start, end - start);
}

// The name after the last scope qualifier, ignoring qualifiers inside template arguments
// ("LevelSystem" for "vorn::LevelSystem").
template <class T>
[[nodiscard]] constexpr std::string_view ShortTypeName() noexcept {
  constexpr std::string_view name = TypeName<T>();
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace vorn
