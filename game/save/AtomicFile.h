#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vorn {

// Whole-file reads and crash-safe replacement. `Write` puts the bytes in a new temporary file
// beside the target ("<name>.tmp-<random>", created exclusively and never through a link, so a
// planted file or link is not written through and two writers never share one), flushes it to
// disk, renames it over the target and flushes the folder: after a crash at any point the target
// holds either its old or its new bytes, never a mix. Temporary files a crash left behind are
// removed by `RemoveLeftovers`. Every failure throws std::system_error (std::runtime_error for
// a refused read) naming the path and the reason.
class AtomicFile {
 public:
  // Reads a regular file of at most `maxBytes`; anything else is refused without blocking.
  [[nodiscard]] static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path,
                                                         std::size_t maxBytes);

  static void Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

  // The two halves of `Write`, apart so that tests can stop between them as a crash would.
  // Returns the temporary file's path.
  [[nodiscard]] static std::filesystem::path WriteTemporary(const std::filesystem::path& target,
                                                            std::span<const std::uint8_t> bytes);
  static void CommitTemporary(const std::filesystem::path& temporary,
                              const std::filesystem::path& target);

  // Deletes the temporary files of `target` that writes interrupted by a crash left behind. Only
  // safe while no other process writes the target (the data folder's lock).
  static void RemoveLeftovers(const std::filesystem::path& target);
  [[nodiscard]] static bool IsTemporaryOf(const std::filesystem::path& file,
                                          const std::filesystem::path& target);
};

}  // namespace vorn
