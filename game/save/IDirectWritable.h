#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vorn {

// A value kept as raw bytes in a side file of the save ("DirectPath/<key>.dat") instead of in
// the save data.
class IDirectWritable {
 public:
  virtual ~IDirectWritable() = default;
  [[nodiscard]] virtual std::vector<std::uint8_t> GetByteArray() const = 0;
  virtual void SetWritable(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace vorn
