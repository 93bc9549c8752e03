/*
 * Stores each state's key and search data and finds them again by hash. Callers use Find() before
 * Add(), which does not check for a duplicate. An entry keeps its index for good, but adding may
 * move the entries, so a reference to one does not outlast the next Add().
 */
#include "game/rules/StateTable.h"

#include <algorithm>
#include <cstring>

namespace vorn::rules {

std::uint32_t StateTable::Hash(std::string_view key) noexcept {
  // FNV-1a, then mixed so that the low bits the table uses depend on every byte.
  std::uint32_t h = 2166136261u;
  for (const char c : key) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

std::int32_t StateTable::Find(std::string_view key) const {
  if (table.empty()) return -1;
  const std::uint32_t hash = Hash(key);
  const std::size_t mask = table.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::int32_t stored = table[slot];
    // An empty slot ends the probe, and one is always met because Add() keeps at least half the
    // table empty.
    if (stored == 0) return -1;
    const Entry& e = entries[Slot(stored - 1)];
    if (e.hash == hash && e.length == key.size() && std::memcmp(e.key, key.data(), key.size()) == 0)
      return stored - 1;
  }
}

std::int32_t StateTable::Add(std::string_view key, std::int32_t parent, std::int32_t move,
                             std::int32_t cost) {
  if ((entries.size() + 1) * 2 > table.size()) Grow();
  const auto index = static_cast<std::int32_t>(entries.size());
  const std::uint32_t hash = Hash(key);
  entries.push_back({Store(key), static_cast<std::uint32_t>(key.size()), hash, parent, move, cost});
  const std::size_t mask = table.size() - 1;
  std::size_t slot = hash & mask;
  while (table[slot] != 0) slot = (slot + 1) & mask;
  table[slot] = index + 1;
  return index;
}

const char* StateTable::Store(std::string_view key) {
  // A key is never split: one too long for the rest of the block opens a new block. Blocks stay
  // where they are, so returned pointers remain valid as more keys arrive.
  if (blockUsed + key.size() > BLOCK_BYTES) {
    blocks.push_back(std::make_unique<char[]>(std::max(BLOCK_BYTES, key.size())));
    blockUsed = 0;
  }
  char* at = blocks.back().get() + blockUsed;
  std::memcpy(at, key.data(), key.size());
  blockUsed += key.size();
  keyBytes += key.size();
  return at;
}

void StateTable::Grow() {
  // Sizes run 1024, 2048 and so on, because the masks need a power of two. The stored hashes place
  // the entries again without reading any key.
  std::vector<std::int32_t> grown(std::max<std::size_t>(1024, table.size() * 2), 0);
  const std::size_t mask = grown.size() - 1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::size_t slot = entries[i].hash & mask;
    while (grown[slot] != 0) slot = (slot + 1) & mask;
    grown[slot] = static_cast<std::int32_t>(i) + 1;
  }
  table = std::move(grown);
}

}  // namespace vorn::rules
