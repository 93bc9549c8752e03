#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"

using namespace vorn;
using nlohmann::json;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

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
    EXPECT_EQ(read->index(), value.index()) << key << " came back as " << DescribeKind(*read);
  }
  EXPECT_EQ(back, data);
  EXPECT_EQ(FromSaveValue<test::SavedPair>(*back.Find("Vorn.Score.Scores")),
            (test::SavedPair{12.5, 40}));
}

TEST_P(SaveEncodingTest, NaNSurvives) {
  SaveData data;
  data.Set("Vorn.Double.NaN", std::numeric_limits<double>::quiet_NaN());
  const SaveData back =
      SaveSerializer::Deserialize(SaveSerializer::Serialize(data, GetParam()), GetParam());
  EXPECT_TRUE(std::isnan(std::get<double>(*back.Find("Vorn.Double.NaN"))));
}

TEST_P(SaveEncodingTest, MalformedBytesAreAFormatError) {
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      Bytes("\x01\x02garbage"),
      // A valid document cut short.
      [] {
        auto bytes = SaveSerializer::Serialize(EveryKind(), GetParam());
        bytes.resize(bytes.size() / 2);
        return bytes;
      }(),
  };
  for (const auto& bytes : broken) {
    EXPECT_THROW((void)SaveSerializer::Deserialize(bytes, GetParam()), SaveFormatError)
        << bytes.size() << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, SaveEncodingTest,
                         ::testing::Values(SaveFormat::Binary, SaveFormat::JSON),
                         [](const auto& info) {
                           return info.param == SaveFormat::JSON ? "JSON" : "Binary";
                         });

TEST(SaveDocumentTest, JsonIsReadableAndRecordsEachType) {
  SaveData data;
  data.Set("Vorn.Level.CurrentLevelNumber", 3);
  data.Set("Vorn.Currency.GOLD", 2.5);
  data.Set("Vorn.Score.Scores", ToSaveValue(test::SavedPair{1, 2}));
  const auto bytes = SaveSerializer::Serialize(data, SaveFormat::JSON);
  const json document = json::parse(bytes.begin(), bytes.end());
  EXPECT_EQ(document.at("Vorn.Level.CurrentLevelNumber"), (json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(document.at("Vorn.Currency.GOLD").at("type"), "double");
  EXPECT_EQ(document.at("Vorn.Score.Scores"), (json{{"type", "record"},
                                                    {"record", "SavedPair"},
                                                    {"value", {{"First", 1.0}, {"Second", 2.0}}}}));
  // The binary form is the same document in CBOR.
  EXPECT_EQ(json::from_cbor(SaveSerializer::Serialize(data, SaveFormat::Binary)), document);
}

TEST(SaveDocumentTest, EntriesThatDoNotDescribeTheirValueAreRejected) {
  const std::vector<json> documents = {
      json::array(),
      {{"k", 3}},
      {{"k", {{"value", 3}}}},
      {{"k", {{"type", "int"}}}},
      {{"k", {{"type", "int"}, {"value", "3"}}}},
      {{"k", {{"type", "int"}, {"value", 3.5}}}},
      {{"k", {{"type", "int"}, {"value", 4294967296LL}}}},
      {{"k", {{"type", "int"}, {"value", -2147483649LL}}}},
      {{"k", {{"type", "bool"}, {"value", 1}}}},
      {{"k", {{"type", "double"}, {"value", "lots"}}}},
      {{"k", {{"type", "history"}, {"value", {1, 2}}}}},
      {{"k", {{"type", "record"}, {"value", json::object()}}}},
      {{"k", {{"type", "long"}, {"value", 1}}}},
  };
  for (const json& document : documents) {
    EXPECT_THROW((void)SaveSerializer::FromDocument(document), SaveFormatError) << document;
  }
  // Both integer kinds are ints: an unsigned one in range reads back.
  EXPECT_EQ(
      SaveSerializer::FromDocument({{"k", {{"type", "int"}, {"value", 7u}}}}).Find("k")->index(),
      SaveValue(1).index());
}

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
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
  const std::string text = Base64::Encode(bytes);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64Test, NonCanonicalTextIsRefused) {
  for (std::string_view text : {"Zg=", "Zg", "Zg=a", "Z===", "====", "Zm9v\n",
                                "Zm9v Yg==", "Zg==Zm8=", "Zm-v", "Zm_v", "Zh==", "Zm9="}) {
    EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
  }
}
