/*
 * Turns a save value into the kind name that warnings and type errors show, by visiting the
 * variant.
 */
#include "game/save/SaveValue.h"

namespace vorn {

std::string DescribeKind(const SaveValue& value) {
  // One overload per alternative gives each an exact match, so a bool is not described as an int.
  struct Describe {
    std::string operator()(bool) const { return "bool"; }
    std::string operator()(int) const { return "int"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "string"; }
    std::string operator()(const StateHistory&) const { return "history"; }
    std::string operator()(const StoredRecord& record) const { return "record " + record.kind; }
  };
  return std::visit(Describe{}, value);
}

}  // namespace vorn
