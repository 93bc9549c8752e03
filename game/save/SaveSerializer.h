#pragma once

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
class SaveSerializer {
 public:
  [[nodiscard]] static std::vector<std::uint8_t> Serialize(const SaveData& data, SaveFormat format);
  // Throws SaveFormatError for bytes that are not such a document.
  [[nodiscard]] static SaveData Deserialize(std::span<const std::uint8_t> bytes, SaveFormat format);

  // The document itself, for tests and tools.
  [[nodiscard]] static nlohmann::json ToDocument(const SaveData& data);
  [[nodiscard]] static SaveData FromDocument(const nlohmann::json& document);
};

}  // namespace vorn
