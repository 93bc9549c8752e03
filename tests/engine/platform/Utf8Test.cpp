#include <gtest/gtest.h>

#include <string_view>

#include "engine/platform/Utf8.h"

namespace {

TEST(Utf8Test, WellFormedTextPassesAndEveryKindOfMalformedSequenceFails) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view text;
    bool valid;
  } cases[] = {
      {"", true},
      {"Vorn.Level.CurrentLevelNumber", true},
      {"a\0b"sv, true},
      {"\xC3\xA9t\xC3\xA9", true},  // two-byte
      {"\xE2\x82\xAC", true},       // three-byte
      {"\xEF\xBF\xBD", true},       // the replacement character itself
      {"\xF0\x9F\x9A\x97", true},   // four-byte
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last code point
      {"\x80", false},              // continuation without a lead
      {"\xC3", false},              // cut short
      {"\xE2\x82", false},          // cut short
      {"\xC3\x28", false},          // lead followed by a non-continuation
      {"\xC0\xAF", false},          // overlong two-byte
      {"\xE0\x80\xAF", false},      // overlong three-byte
      {"\xF0\x80\x80\xAF", false},  // overlong four-byte
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},  // lead that never starts a sequence
      {"\xFF", false},
      {"Vorn.Mus\xDD"
       "c",
       false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::IsUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

}  // namespace
