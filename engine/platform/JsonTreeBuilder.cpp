/*
 * Turns parser events into a tree: Insert places each value in the innermost open container or
 * makes it the root, and Open also pushes the placed container, so that later events fill it until
 * its end event pops it. A refusal leaves its reason in error_ and returns false, which stops the
 * parser.
 */
#include "engine/platform/JsonTreeBuilder.h"

#include <fmt/format.h>

#include "engine/platform/PrintableText.h"

namespace engine {

bool JsonTreeBuilder::parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                                  const nlohmann::detail::exception& exception) {
  error_ = exception.what();
  return false;
}

bool JsonTreeBuilder::key(string_t& value) {
  if (open_.back()->contains(value)) {
    error_ = fmt::format("duplicate key \"{}\"", PrintableText(value));
    return false;
  }
  pendingKey_ = std::move(value);
  return true;
}

nlohmann::json* JsonTreeBuilder::Insert(nlohmann::json value) {
  if (open_.empty()) {
    root_ = std::move(value);
    return &root_;
  }
  nlohmann::json& container = *open_.back();
  if (container.is_array()) {
    container.push_back(std::move(value));
    return &container.back();
  }
  // key() has already refused a repeated name, so this creates a new null member, which the next
  // line fills.
  nlohmann::json& slot = container[pendingKey_];
  slot = std::move(value);
  return &slot;
}

bool JsonTreeBuilder::Open(nlohmann::json container) {
  // Checked before inserting: with a limit of 2, [[1]] passes and [[[1]]] stops at its third
  // bracket.
  if (open_.size() >= maxDepth_) {
    error_ = fmt::format("nested deeper than {} levels", maxDepth_);
    return false;
  }
  open_.push_back(Insert(std::move(container)));
  return true;
}

}  // namespace engine
