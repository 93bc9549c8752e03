#include "engine/assets/DataPathGuard.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// True when `path` is `root` or below it; both are canonical.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    // A trailing separator shows as an empty last part of the root.
    if (r->empty() && std::next(r) == root.end()) return true;
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

}  // namespace

DataPathGuard::Outcome DataPathGuard::Resolve(const std::filesystem::path& root,
                                              std::string_view relative) {
  if (relative.empty()) return {std::nullopt, "empty path"};
  if (relative.find('\0') != std::string_view::npos) return {std::nullopt, "NUL in path"};
  const std::filesystem::path rel(relative);
  if (rel.has_root_name() || rel.has_root_directory()) return {std::nullopt, "absolute path"};
  if (std::any_of(rel.begin(), rel.end(), [](const auto& part) { return part == ".."; }))
    return {std::nullopt, "'..' in path"};

  // Symbolic links anywhere on the way are followed before the containment test.
  std::error_code error;
  const std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, error);
  if (error) return {std::nullopt, "data folder: " + error.message()};
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(root / rel, error);
  if (error) return {std::nullopt, error.message()};
  if (!IsInside(canonicalRoot, resolved)) return {std::nullopt, "leaves the data folder"};
  if (resolved == canonicalRoot) return {std::nullopt, "names the data folder itself"};
  return {resolved, {}};
}

}  // namespace engine
