#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// What tweens are tagged with to be killed together: any object's address or an integer.
// An address and an integer of the same value are different ids; the default id is none.
class TweenId {
 public:
  TweenId() = default;
  TweenId(const void* address) noexcept
      : value_(reinterpret_cast<std::uintptr_t>(address)),
        kind_(address ? Kind::Address : Kind::None) {}
  template <std::integral I>
  TweenId(I value) noexcept : value_(static_cast<std::uint64_t>(value)), kind_(Kind::Integer) {}

  [[nodiscard]] bool IsNone() const noexcept { return kind_ == Kind::None; }
  friend bool operator==(const TweenId&, const TweenId&) = default;

  struct Hash {
    std::size_t operator()(const TweenId& id) const noexcept {
      return std::hash<std::uint64_t>{}(id.value_ * 2 + (id.kind_ == Kind::Integer ? 1 : 0));
    }
  };

 private:
  enum class Kind : std::uint8_t { None, Address, Integer };
  std::uint64_t value_ = 0;
  Kind kind_ = Kind::None;
};

}  // namespace engine
