/*
 * Checks that save data comes back unchanged from both encodings, JSON text and CBOR, and that bad
 * input is refused at the right scope. Bytes that cannot be parsed at all raise SaveFormatError, a
 * single bad entry is dropped with a warning and a count, and a value read as another kind raises
 * SaveTypeError. The parameterized tests run the same checks once per format, while the document
 * tests look at the layout the two formats share. Base64, the text form of the settings store
 * backup, is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/platform/LogCapture.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"
#include "support/EngineTest.h"

using namespace vorn;
using nlohmann::json;

namespace {

// A view made from a literal ends at its first zero byte, so text with one inside would arrive cut
// short.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Holds the edge values of each kind as well as ordinary ones. JSON has no literal for infinity,
// for example, so that entry reads back only if the encoding carries it in some other way.
SaveData EveryKind() {
  SaveData data;
  data.Set("Vorn.Bool.True", true);
  data.Set("Vorn.Bool.False", false);
  data.Set("Vorn.Int.Zero", 0);
  data.Set("Vorn.Int.Positive", 42);
  data.Set("Vorn.Int.Negative", -7);
  data.Set("Vorn.Int.Max", std::numeric_limits<int>::max());
  data.Set("Vorn.Int.Min", std::numeric_limits<int>::min());
  data.Set("Vorn.Float.Volume", 0.8f);
  data.Set("Vorn.Double.Whole", 150.0);  // must not come back as an int
  data.Set("Vorn.Double.Fraction", -0.1);
  data.Set("Vorn.Double.Infinite", -std::numeric_limits<double>::infinity());
  data.Set("Vorn.String.Empty", std::string());
  data.Set("Vorn.String.Text", std::string("Grüße, \"quoted\"\n"));
  data.Set("Vorn.Game.History", StateHistory({"GameInitialState", "GameReadyState"}));
  data.Set("Vorn.Game.EmptyHistory", StateHistory{});
  data.Set("Vorn.Score.Scores", ToSaveValue(test::SavedPair{12.5, 40}));
  return data;
}

class SaveEncodingTest : public ::testing::TestWithParam<SaveFormat> {};

}  // namespace

TEST_P(SaveEncodingTest, EveryKindReadsBackAsTheSameKindAndValue) {
  const SaveData data = EveryKind();
  const SaveData back =
      SaveSerializer::Deserialize(SaveSerializer::Serialize(data, GetParam()), GetParam());
  ASSERT_EQ(back.Count(), data.Count());
  for (const auto& [key, value] : data) {
    const SaveValue* read = back.Find(key);
    ASSERT_NE(read, nullptr) << key;
    // The comparison of the whole data below would fail too, but this one names the key and the
    // kind it turned into, such as a whole double read as an int.
    EXPECT_EQ(read->index(), value.index()) << key << " came back as " << DescribeKind(*read);
  }
  EXPECT_EQ(back, data);
  EXPECT_EQ(FromSaveValue<test::SavedPair>(*back.Find("Vorn.Score.Scores")),
            (test::SavedPair{12.5, 40}));
}

// NaN is unequal even to itself, so in EveryKind it would make the comparison of the whole data
// fail. It is tested alone, with isnan in place of equality.
TEST_P(SaveEncodingTest, NaNSurvives) {
  SaveData data;
  data.Set("Vorn.Double.NaN", std::numeric_limits<double>::quiet_NaN());
  const SaveData back =
      SaveSerializer::Deserialize(SaveSerializer::Serialize(data, GetParam()), GetParam());
  EXPECT_TRUE(std::isnan(std::get<double>(*back.Find("Vorn.Double.NaN"))));
}

// A record value nested `depth` arrays deep, encoded in the test's format.
std::vector<std::uint8_t> DeeplyNestedRecord(std::size_t depth, SaveFormat format) {
  // Both branches build the bytes by hand, so no deeply nested json value has to exist in the test
  // itself. With a depth of 2 the JSON value is [[]], and the CBOR one is 81 81 00, which is
  // [[0]].
  if (format == SaveFormat::JSON) {
    const std::string text = R"({"k": {"type": "record", "record": "R", "value": )" +
                             std::string(depth, '[') + std::string(depth, ']') + "}}";
    return Bytes(text);
  }
  // CBOR: a map of one entry whose record value opens `depth` one-element arrays around 0.
  std::vector<std::uint8_t> bytes =
      json::to_cbor(json{{"k", {{"type", "record"}, {"record", "R"}, {"value", nullptr}}}});
  // This relies on the null being the last byte: json keeps object keys sorted, and "value" comes
  // after "record" and "type".
  bytes.pop_back();  // the null (0xf6) is replaced by the nesting
  bytes.insert(bytes.end(), depth, 0x81);
  bytes.push_back(0x00);
  return bytes;
}

TEST_P(SaveEncodingTest, MalformedBytesAreAFormatError) {
  // The first byte of the garbage, 0x01, is a complete CBOR integer. Refusing it as Binary
  // therefore takes a check of what follows or of the root's type, not just a parser that
  // stumbles.
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      Bytes("\x01\x02garbage"),
      // Nested far deeper than any save: refused while parsing, before anything recurses.
      DeeplyNestedRecord(200000, GetParam()),
      // Larger than a save can be.
      std::vector<std::uint8_t>(SaveSerializer::MAX_BYTES + 1, ' '),
      // A valid document cut short.
      [] {
        auto bytes = SaveSerializer::Serialize(EveryKind(), GetParam());
        // Half of the bytes lack the end of the outermost map, so neither parser can finish the
        // document.
        bytes.resize(bytes.size() / 2);
        return bytes;
      }(),
  };
  for (const auto& bytes : broken) {
    // An exception of another type, such as the json library's own parse error, fails this check.
    // Callers need to catch just the one type.
    EXPECT_THROW((void)SaveSerializer::Deserialize(bytes, GetParam()), SaveFormatError)
        << bytes.size() << " bytes";
  }
}

// Brackets the depth limit without fixing its exact value. The root and the entry are objects
// around the arrays, so the documents are 22 and 67 levels deep in all.
TEST_P(SaveEncodingTest, ModestNestingInARecordReadsBack) {
  const SaveData back = SaveSerializer::Deserialize(DeeplyNestedRecord(20, GetParam()), GetParam());
  ASSERT_NE(back.Find("k"), nullptr);
  EXPECT_EQ(std::get<StoredRecord>(*back.Find("k")).kind, "R");
  // A plain EXPECT_THROW could not look at the message, which has to show that depth was the
  // reason and not some other format error.
  try {
    (void)SaveSerializer::Deserialize(DeeplyNestedRecord(65, GetParam()), GetParam());
    ADD_FAILURE() << "nesting deeper than the limit was read";
  } catch (const SaveFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("nested deeper than"), std::string::npos)
        << error.what();
  }
}

// Runs each TEST_P above once per format. The last argument names the runs, so a failure reads as
// BothFormats/SaveEncodingTest.NaNSurvives/JSON instead of ending in a bare index.
INSTANTIATE_TEST_SUITE_P(BothFormats, SaveEncodingTest,
                         ::testing::Values(SaveFormat::Binary, SaveFormat::JSON),
                         [](const auto& instance) {
                           return instance.param == SaveFormat::JSON ? "JSON" : "Binary";
                         });

class SaveDocumentTest : public EngineTest {};

TEST_F(SaveDocumentTest, JsonIsReadableAndRecordsEachType) {
  SaveData data;
  data.Set("Vorn.Level.CurrentLevelNumber", 3);
  data.Set("Vorn.Currency.GOLD", 2.5);
  data.Set("Vorn.Score.Scores", ToSaveValue(test::SavedPair{1, 2}));
  const auto bytes = SaveSerializer::Serialize(data, SaveFormat::JSON);
  const json document = json::parse(bytes.begin(), bytes.end());
  // Each key maps to an object that carries the type next to the value. Without the type, a reader
  // could not tell the double 3.0 from the int 3 once a writer had shortened it.
  EXPECT_EQ(document.at("Vorn.Level.CurrentLevelNumber"), (json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(document.at("Vorn.Currency.GOLD").at("type"), "double");
  EXPECT_EQ(document.at("Vorn.Score.Scores"), (json{{"type", "record"},
                                                    {"record", "SavedPair"},
                                                    {"value", {{"First", 1.0}, {"Second", 2.0}}}}));
  // The binary form is the same document in CBOR.
  EXPECT_EQ(json::from_cbor(SaveSerializer::Serialize(data, SaveFormat::Binary)), document);
}

TEST_F(SaveDocumentTest, EachEntryThatDoesNotDescribeItsValueIsLeftOutAlone) {
  // Covers a non-object, missing members, wrong value types and an unknown type name. The two
  // large numbers lie just outside 32 bits: cut down to an int, 4294967296 would turn into 0 and
  // -2147483649 into 2147483647, both plausible values, so the range has to be checked before
  // converting.
  const std::vector<json> badEntries = {
      3,
      {{"value", 3}},
      {{"type", "int"}},
      {{"type", "int"}, {"value", "3"}},
      {{"type", "int"}, {"value", 1.5}},
      {{"type", "int"}, {"value", 4294967296LL}},
      {{"type", "int"}, {"value", -2147483649LL}},
      {{"type", "bool"}, {"value", 1}},
      {{"type", "double"}, {"value", "lots"}},
      {{"type", "history"}, {"value", {1, 2}}},
      {{"type", "record"}, {"value", json::object()}},
      {{"type", "long"}, {"value", 1}},
  };
  for (const json& bad : badEntries) {
    // A level-5 save with one bad entry still holds level 5.
    const json document = {{"Vorn.Level.CurrentLevelNumber", {{"type", "int"}, {"value", 5}}},
                           {"Vorn.Odd", bad}};
    // The log and the counter start afresh for each bad entry, so a warning or a count from an
    // earlier one cannot satisfy the checks below.
    engine::LogCapture log;
    std::size_t refused = 0;
    const SaveData data = SaveSerializer::FromDocument(document, &refused);
    EXPECT_EQ(refused, 1u) << bad;
    EXPECT_EQ(data.Count(), 1u) << bad;
    EXPECT_EQ(FromSaveValue<int>(*data.Find("Vorn.Level.CurrentLevelNumber")), 5) << bad;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Vorn.Odd")) << bad;
  }
  // A root that is not an object has no entries to save, so this is an error for the whole
  // document and not a refused entry.
  EXPECT_THROW((void)SaveSerializer::FromDocument(json::array()), SaveFormatError);
}

TEST_F(SaveDocumentTest, KeysThatAreNotUtf8TextAreLeftOutSoEveryWriteReadsBackWhole) {
  // Two keys that differ only in stray bytes would become one key in a JSON write.
  const json entry = {{"type", "int"}, {"value", 1}};
  // The literals are split after the stray byte because a hex escape takes every hex digit that
  // follows, and "c" is one: \xDDc would be a single escape, too large for a char.
  const json document = {{"Vorn.Level.CurrentLevelNumber", entry},
                         {"Vorn.Mus\xDD"
                          "c",
                          entry},
                         {"Vorn.Mus\xFE"
                          "c",
                          entry}};
  // CBOR is the way in for such keys, since to_cbor copies string bytes without checking them. The
  // JSON parser would refuse the whole text for its invalid UTF-8.
  const std::vector<std::uint8_t> cbor = json::to_cbor(document);
  engine::LogCapture log;
  std::size_t refused = 0;
  const SaveData read = SaveSerializer::Deserialize(cbor, SaveFormat::Binary, &refused);
  EXPECT_EQ(refused, 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the key is not UTF-8 text"));
  ASSERT_EQ(read.Count(), 1u);
  for (const SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary})
    EXPECT_EQ(SaveSerializer::Deserialize(SaveSerializer::Serialize(read, format), format).Count(),
              read.Count());
  // Both integer kinds are ints: an unsigned one in range reads back.
  EXPECT_EQ(
      SaveSerializer::FromDocument({{"k", {{"type", "int"}, {"value", 7u}}}}).Find("k")->index(),
      SaveValue(1).index());
}

// Kinds are matched exactly, with none of the conversions C++ would make by itself: an int is not
// read as a double, nor a bool as an int. A record must match in its kind name and also in its
// fields.
TEST(SaveValueTest, ReadingAsAnotherKindIsATypeError) {
  EXPECT_THROW((void)FromSaveValue<double>(SaveValue(3)), SaveTypeError);
  EXPECT_THROW((void)FromSaveValue<int>(SaveValue(true)), SaveTypeError);
  EXPECT_THROW((void)FromSaveValue<test::SavedPair>(SaveValue(StoredRecord{"Other", {}})),
               SaveTypeError);
  // The right record name with fields that do not fit.
  EXPECT_THROW(
      (void)FromSaveValue<test::SavedPair>(SaveValue(StoredRecord{"SavedPair", {{"x", 1}}})),
      SaveTypeError);
}

// The lengths 0 to 6 cover each remainder of a division by three. One byte left over gives two
// padding signs, as in "foob", two bytes give one, as in "fooba", and none gives no padding.
TEST(Base64Test, Rfc4648Vectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {{"", ""},
                                                                    {"f", "Zg=="},
                                                                    {"fo", "Zm8="},
                                                                    {"foo", "Zm9v"},
                                                                    {"foob", "Zm9vYg=="},
                                                                    {"fooba", "Zm9vYmE="},
                                                                    {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64Test, EveryByteRoundTripsWithTheStandardAlphabet) {
  std::vector<std::uint8_t> bytes;
  // Counting down reaches the last letters of the alphabet at once: ff fe fd encodes as "//79",
  // and f9 f8 f7 begins with "+". The 256 bytes make 344 characters, long enough for an encoder
  // that wraps its lines to show a line break.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
  const std::string text = Base64::Encode(bytes);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), bytes);
}

// Each byte sequence has exactly one accepted text. "Zh==" has the right shape, but the four bits
// left over after its one byte are not zero; a lenient decoder would drop them and read the same
// "f" as from "Zg==". "Zm9=" does the same with two bits, and "-" and "_" belong to the URL-safe
// alphabet.
TEST(Base64Test, NonCanonicalTextIsRefused) {
  for (std::string_view text : {"Zg=", "Zg", "Zg=a", "Z===", "====", "Zm9v\n",
                                "Zm9v Yg==", "Zg==Zm8=", "Zm-v", "Zm_v", "Zh==", "Zm9="}) {
    EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
  }
}
