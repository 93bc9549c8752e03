#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "game/core/SaveFormat.h"
#include "game/save/SaveData.h"

namespace vorn {

// A save file that cannot be read back into save data.
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns save data into bytes and back. Both formats hold the same self-describing document:
// an object from key to {"type": kind, "value": value} (records add "record": their kind),
// as JSON text or as CBOR. Non-finite floats and doubles are written as the strings "NaN",
// "Infinity" and
// "-Infinity", which plain JSON cannot hold otherwise.
//
// Reading keeps every entry that reads back and leaves out, with a warning, each one that does
// not (an unknown type, an int out of range); `refusedEntries` counts those.
class SaveSerializer {
 public:
  // The one limit of a save, for writing and reading alike: larger save bytes are refused
  // unread, and never written. A real save is a few kilobytes.
  static constexpr std::size_t MAX_BYTES = 4u << 20;

  // JSON is indented, or compact when the indented text would pass MAX_BYTES. Throws
  // SaveFormatError when even that does: such bytes would be refused at the next read.
  [[nodiscard]] static std::vector<std::uint8_t> Serialize(const SaveData& data, SaveFormat format);
  // Throws SaveFormatError for bytes that are not such a document (too large or too deeply
  // nested included).
  [[nodiscard]] static SaveData Deserialize(std::span<const std::uint8_t> bytes, SaveFormat format,
                                            std::size_t* refusedEntries = nullptr);

  // The document itself, for tests and tools.
  [[nodiscard]] static nlohmann::json ToDocument(const SaveData& data);
  [[nodiscard]] static SaveData FromDocument(const nlohmann::json& document,
                                             std::size_t* refusedEntries = nullptr);
};

}  // namespace vorn
