#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vorn {

// Whole-file reads and crash-safe replacement. `Write` puts the bytes in a temporary file beside
// the target ("<name>.tmp"), flushes it to disk, renames it over the target and flushes the
// folder, so after a crash at any point the target holds either its old or its new bytes, never
// a mix. A temporary file left by a crash is simply overwritten by the next write. Every failure
// throws std::system_error naming the path and the system's reason.
class AtomicFile {
 public:
  [[nodiscard]] static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);

  static void Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

  // The two halves of `Write`, apart so that tests can stop between them as a crash would.
  [[nodiscard]] static std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
  static void WriteTemporary(const std::filesystem::path& target,
                             std::span<const std::uint8_t> bytes);
  static void CommitTemporary(const std::filesystem::path& target);
};

}  // namespace vorn
