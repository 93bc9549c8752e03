/*
 * Converts bytes to Base64 text and back in groups of three bytes and four characters. Both
 * directions pack a group into the low 24 bits of an integer, first byte highest, and handle a
 * short final group separately. Decoding uses a reverse table built at compile time from the
 * encoding alphabet, so the two cannot disagree.
 */
#include "game/save/Base64.h"

#include <array>

namespace vorn {

namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int INVALID = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  table.fill(INVALID);
  for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> DECODE = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    text.push_back(ALPHABET[(group >> 18) & 63]);
    text.push_back(ALPHABET[(group >> 12) & 63]);
    text.push_back(ALPHABET[(group >> 6) & 63]);
    text.push_back(ALPHABET[group & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One leftover byte gives two characters and "==", two give three characters and "=".
    const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text.push_back(ALPHABET[(group >> 18) & 63]);
    text.push_back(ALPHABET[(group >> 12) & 63]);
    text.push_back(rest == 2 ? ALPHABET[(group >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // A non-empty text has at least 4 characters here, so looking at the second last is within
  // bounds.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const std::size_t sextets = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      int sextet = 0;
      if (j < sextets) {
        sextet = DECODE[static_cast<unsigned char>(text[i + j])];
        // '=' is not in the table, so padding in any other place, as in "A===", is refused here.
        if (sextet == INVALID) return std::nullopt;
      }
      // Padded positions shift in zeros, which keeps the bytes at the same offsets as in a full
      // group.
      group = (group << 6) | static_cast<std::uint32_t>(sextet);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (sextets >= 3) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (sextets == 4) bytes.push_back(static_cast<std::uint8_t>(group));
    // Bits that no byte uses must be zero, so every byte string has one text.
    if (sextets == 3 && (group & 0xFF) != 0) return std::nullopt;
    // "TQ==" packs to 0x4D0000 and gives the byte 0x4D; "TR==" packs to 0x4D1000 and is refused,
    // though its first byte is the same.
    if (sextets == 2 && (group & 0xFFFF) != 0) return std::nullopt;
  }
  return bytes;
}

}  // namespace vorn
