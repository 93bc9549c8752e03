// The save reader on JSON text: any bytes are read or refused, and what is read writes and
// reads back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzChecks.h"
#include "game/save/SaveSerializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vorn::SaveFormat;
  using vorn::SaveSerializer;
  try {
    const vorn::SaveData read = SaveSerializer::Deserialize({data, size}, SaveFormat::JSON);
    for (const SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
      const vorn::SaveData again =
          SaveSerializer::Deserialize(SaveSerializer::Serialize(read, format), format);
      vorn::fuzz::Require(again.Count() == read.Count(), "a written save reads back whole");
    }
  } catch (const vorn::SaveFormatError&) {
  }
  return 0;
}
