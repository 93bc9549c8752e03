#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vorn::rules {

// The solver's record of the states it has met: each key stored once in large blocks, found again
// through an open-addressing table of indices. Nothing is kept per state but the key's bytes and
// a few words, and Bytes() says how much all of it takes.
class StateTable {
 public:
  struct Entry {
    const char* key = nullptr;
    std::uint32_t length = 0;
    std::uint32_t hash = 0;
    std::int32_t parent = -1;
    std::int32_t move = 0;  // what the search stores with the state
    std::int32_t cost = 0;
  };

  // The index of a key met before, or -1.
  [[nodiscard]] std::int32_t Find(std::string_view key) const;
  // Stores a key not met before and returns its index.
  std::int32_t Add(std::string_view key, std::int32_t parent, std::int32_t move, std::int32_t cost);

  [[nodiscard]] Entry& operator[](std::int32_t index) { return entries[Slot(index)]; }
  [[nodiscard]] const Entry& operator[](std::int32_t index) const { return entries[Slot(index)]; }
  [[nodiscard]] std::string_view Key(std::int32_t index) const {
    const Entry& e = (*this)[index];
    return {e.key, e.length};
  }
  [[nodiscard]] std::size_t Size() const noexcept { return entries.size(); }
  // Memory held: the keys, the entries and the table.
  [[nodiscard]] std::size_t Bytes() const noexcept {
    return keyBytes + entries.capacity() * sizeof(Entry) + table.capacity() * sizeof(std::int32_t);
  }

 private:
  static constexpr std::size_t BLOCK_BYTES = 1 << 20;
  static std::size_t Slot(std::int32_t index) noexcept { return static_cast<std::size_t>(index); }
  static std::uint32_t Hash(std::string_view key) noexcept;
  const char* Store(std::string_view key);
  void Grow();

  std::vector<Entry> entries;
  std::vector<std::int32_t> table;  // index + 1 per slot, 0 for an empty one
  std::vector<std::unique_ptr<char[]>> blocks;
  std::size_t blockUsed = BLOCK_BYTES;
  std::size_t keyBytes = 0;
};

}  // namespace vorn::rules
