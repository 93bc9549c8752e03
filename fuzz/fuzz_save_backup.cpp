// The settings-store backup: Base64 text decoded, then read as a save in either format.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto bytes = vorn::Base64::Decode(text);
  // Text that does not decode is an ordinary refusal and ends the run quietly.
  if (!bytes) return 0;
  // Encoding the bytes again must give back the exact input, so two different texts cannot decode
  // to the same bytes.
  vorn::fuzz::Require(vorn::Base64::Encode(*bytes) == text, "only canonical Base64 decodes");
  // The same bytes go through both readers. SaveFormatError is the expected refusal; another
  // exception type escapes and fails the run.
  for (const vorn::SaveFormat format : {vorn::SaveFormat::JSON, vorn::SaveFormat::Binary}) {
    try {
      (void)vorn::SaveSerializer::Deserialize(*bytes, format);
    } catch (const vorn::SaveFormatError&) {
    }
  }
  return 0;
}
