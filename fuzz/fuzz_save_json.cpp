// The save reader on JSON text.
#include <cstddef>
#include <cstdint>

#include "SaveReadBack.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The format is fixed here, so the input bytes are never used to choose the reader.
  vorn::fuzz::ReadSave(data, size, vorn::SaveFormat::JSON);
  return 0;
}
