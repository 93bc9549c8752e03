#include "engine/platform/JsonTreeBuilder.h"

#include <fmt/format.h>

namespace engine {

bool JsonTreeBuilder::parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                                  const nlohmann::detail::exception& exception) {
  error = exception.what();
  return false;
}

nlohmann::json* JsonTreeBuilder::Insert(nlohmann::json value) {
  if (open.empty()) {
    root = std::move(value);
    return &root;
  }
  nlohmann::json& container = *open.back();
  if (container.is_array()) {
    container.push_back(std::move(value));
    return &container.back();
  }
  // A repeated key keeps its last value, as nlohmann's own builder does.
  nlohmann::json& slot = container[pendingKey];
  slot = std::move(value);
  return &slot;
}

bool JsonTreeBuilder::Open(nlohmann::json container) {
  if (open.size() >= maxDepth) {
    error = fmt::format("nested deeper than {} levels", maxDepth);
    return false;
  }
  open.push_back(Insert(std::move(container)));
  return true;
}

}  // namespace engine
