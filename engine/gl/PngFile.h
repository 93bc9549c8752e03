#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels, rows from the top, as a PNG file. False when the file can't be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace engine
