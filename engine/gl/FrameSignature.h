#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// A running hash of everything a frame hands the GL (vertices, instances, clears, matrices), so
// that a frame identical to the one on screen can be left undrawn.
class FrameSignature {
 public:
  void Add(const void* data, std::size_t bytes) noexcept {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= sizeof(std::uint64_t); bytes -= sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, sizeof word);
      Mix(word);
      p += sizeof word;
    }
    std::uint64_t tail = 0;
    // An empty buffer may come as a null pointer, which memcpy must not see.
    if (bytes != 0) std::memcpy(&tail, p, bytes);
    Mix(tail ^ (static_cast<std::uint64_t>(bytes) << 56));
  }
  // A value with no padding bytes (numbers, plain float structs).
  template <class T>
  void AddValue(const T& value) noexcept {
    Add(&value, sizeof value);
  }

  [[nodiscard]] std::uint64_t Value() const noexcept { return hash_; }

 private:
  void Mix(std::uint64_t word) noexcept {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ULL;
    hash_ ^= hash_ >> 29;
  }

  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace engine
