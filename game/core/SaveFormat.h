#pragma once

#include <cstdint>

namespace vorn {

// The encoding of the save file and its backup.
enum class SaveFormat : std::int32_t { Binary = 0, JSON = 1 };

}  // namespace vorn
