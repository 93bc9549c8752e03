/*
 * Packs a PlayState into a short byte string and rebuilds it, and answers where a car stands and
 * how many must still leave. Key() and FromKey() share one unlabelled layout: bits for the parked
 * cars, positions, pipe queues and pipe cars, the bar, then gained slots. Both must go through the
 * fields in the same order and be given the same board, because car counts, starting places and
 * hidden marks come from it and not from the key.
 */
#include "game/rules/PlayState.h"

#include <algorithm>

namespace vorn::rules {
namespace {

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02,
// and values under 128 take one byte.
void PutVarint(std::string& out, std::uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Low byte first, through the unsigned type so that the shift brings in no sign bits: -2 is stored
// as 0xFE 0xFF.
void PutInt16(std::string& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<char>(bits & 0xFF));
  out.push_back(static_cast<char>(bits >> 8));
}

// Reads what the Put functions wrote; keys come only from Key(), so they are well formed.
class KeyReader {
 public:
  explicit KeyReader(std::string_view key) : text(key) {}
  std::uint8_t Byte() { return static_cast<std::uint8_t>(text[at++]); }
  std::uint32_t Varint() {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t b = Byte();
      value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return value;
    }
  }
  [[nodiscard]] bool AtEnd() const noexcept { return at >= text.size(); }
  std::int16_t Int16() {
    const std::uint16_t lo = Byte();
    const std::uint16_t hi = Byte();
    return static_cast<std::int16_t>(lo | static_cast<std::uint16_t>(hi << 8));
  }

 private:
  std::string_view text;
  std::size_t at = 0;
};

constexpr int COLOURS = 8;  // colour values run from 1 to 7
constexpr std::uint32_t FAILED_BIT = 1u << (2 * COLOURS);

}  // namespace

std::optional<int> PlayState::At(const BoardGeometry& board, int car) const {
  if (car < board.ParkedCount()) {
    const std::int16_t a = at[static_cast<std::size_t>(car)];
    return a == GONE ? std::nullopt : std::optional<int>(a);
  }
  // Cars numbered from ParkedCount() up come from pipes and have no entry in `at`; one that is
  // still queued or already gone is not found here and gives nullopt.
  for (const PipeCar& p : pipeCars)
    if (p.car == car) return p.at;
  return std::nullopt;
}

bool PlayState::Hidden(const BoardGeometry& board, int car) const {
  return car < board.ParkedCount() && hidden[static_cast<std::size_t>(car)] != 0;
}

int PlayState::Remaining(const BoardGeometry& board) const {
  int remaining = static_cast<int>(std::count_if(at.begin(), at.end(),
                                                 [](std::int16_t a) { return a != GONE; })) +
                  static_cast<int>(pipeCars.size());
  // Cars still queued count too: with 3 parked, 1 pipe car and 2 of a pipe's 5 pushed out, the
  // result is 3 + 1 + 3 = 7.
  for (std::size_t p = 0; p < emitted.size(); ++p) remaining += board.Pipes()[p].count - emitted[p];
  return remaining;
}

std::string PlayState::Key(const BoardGeometry& board) const {
  const auto& cars = board.Cars();
  std::string key;
  key.reserve(at.size() / 2 + emitted.size() + pipeCars.size() * 4 + 16);
  // Which parked cars are still there, then which of those are hidden and which stand where
  // they started, as bits; then where the others stand.
  std::uint64_t bits = 0;
  int bit = 0;
  const auto putBit = [&](bool on) {
    bits |= static_cast<std::uint64_t>(on ? 1 : 0) << bit;
    if (++bit == 64) {
      for (int b = 0; b < 8; ++b) key.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
      bits = 0;
      bit = 0;
    }
  };
  for (const std::int16_t a : at) putBit(a != GONE);
  // Only present cars that the board marks as hidden spend a bit here; FromKey() makes the same
  // test, so the bits line up.
  for (std::size_t i = 0; i < at.size(); ++i)
    if (at[i] != GONE && cars[i].hidden) putBit(hidden[i] != 0);
  for (std::size_t i = 0; i < at.size(); ++i)
    if (at[i] != GONE) putBit(at[i] == cars[i].start);
  // The tail takes only the bytes it needs: 10 leftover bits make 2 bytes, none make 0. Full words
  // went out low byte first, so the reader can take all the bits byte by byte.
  for (int b = 0; b < bit; b += 8) key.push_back(static_cast<char>((bits >> b) & 0xFF));
  for (std::size_t i = 0; i < at.size(); ++i)
    if (at[i] != GONE && at[i] != cars[i].start) PutInt16(key, at[i]);
  for (const int e : emitted) PutVarint(key, static_cast<std::uint32_t>(e));
  PutVarint(key, static_cast<std::uint32_t>(pipeCars.size()));
  for (const PipeCar& p : pipeCars) {
    PutVarint(key, static_cast<std::uint32_t>(p.car));
    PutInt16(key, p.at);
  }
  // The bar holds at most MERGE_COUNT - 1 of a colour: two bits each, the failure above them.
  std::uint32_t counts = failed ? FAILED_BIT : 0;
  for (const BarCar& c : bar) counts += 1u << (2 * static_cast<int>(c.color));
  for (int b = 0; b < 3; ++b) key.push_back(static_cast<char>((counts >> (8 * b)) & 0xFF));
  // Gained slots last, and only when there are any: most keys never carry them.
  if (extraSlots > 0) key.push_back(static_cast<char>(extraSlots));
  return key;
}

PlayState PlayState::FromKey(std::string_view key, const BoardGeometry& board) {
  PlayState state;
  KeyReader read(key);
  const auto parked = static_cast<std::size_t>(board.ParkedCount());
  state.at.assign(parked, GONE);
  state.hidden.assign(parked, 0);
  std::uint8_t bits = 0;
  // Starts as if a byte were used up, so the first getBit() reads one and a board without parked
  // cars reads none.
  int bit = 8;
  const auto getBit = [&] {
    if (bit == 8) {
      bits = read.Byte();
      bit = 0;
    }
    return ((bits >> bit++) & 1u) != 0;
  };
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < parked; ++i)
    if (getBit()) present.push_back(i);
  const auto& cars = board.Cars();
  for (const std::size_t i : present)
    if (cars[i].hidden) state.hidden[i] = getBit() ? 1 : 0;
  std::vector<char> atStart;
  atStart.reserve(present.size());
  for (std::size_t k = 0; k < present.size(); ++k) atStart.push_back(getBit() ? 1 : 0);
  for (std::size_t k = 0; k < present.size(); ++k)
    state.at[present[k]] =
        atStart[k] != 0 ? static_cast<std::int16_t>(cars[present[k]].start) : read.Int16();
  state.emitted.resize(board.Pipes().size());
  for (int& e : state.emitted) e = static_cast<int>(read.Varint());
  state.pipeCars.resize(read.Varint());
  for (PipeCar& p : state.pipeCars) {
    p.car = static_cast<int>(read.Varint());
    p.at = read.Int16();
  }
  std::uint32_t counts = 0;
  for (int b = 0; b < 3; ++b) counts |= static_cast<std::uint32_t>(read.Byte()) << (8 * b);
  state.failed = (counts & FAILED_BIT) != 0;
  // Cars come back grouped by colour, lowest value first, with car -1 because the key does not say
  // which cars they were.
  for (int colour = 1; colour < COLOURS; ++colour)
    for (unsigned n = (counts >> (2 * colour)) & 3u; n > 0; --n)
      state.bar.push_back({-1, static_cast<MatchObjectType>(colour)});
  // Key() writes this byte only when it is above zero, so reaching the end here means no gained
  // slots.
  if (!read.AtEnd()) state.extraSlots = read.Byte();
  return state;
}

}  // namespace vorn::rules
