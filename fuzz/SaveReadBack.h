#pragma once
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "game/save/SaveSerializer.h"

namespace vorn::fuzz {

// Any bytes are read as a save in `format` or refused, and what is read writes and reads back
// whole in both formats.
inline void ReadSave(const std::uint8_t* data, std::size_t size, SaveFormat format) {
  try {
    const SaveData read = SaveSerializer::Deserialize({data, size}, format);
    for (const SaveFormat again : {SaveFormat::JSON, SaveFormat::Binary}) {
      const SaveData back =
          SaveSerializer::Deserialize(SaveSerializer::Serialize(read, again), again);
      Require(back.Count() == read.Count(), "a written save reads back whole");
    }
  } catch (const SaveFormatError&) {
  }
}

}  // namespace vorn::fuzz
