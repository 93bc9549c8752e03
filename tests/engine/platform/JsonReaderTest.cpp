/*
 * Checks that JsonReader turns text, bytes, files and records into either a value or an error
 * message a person can act on. The tests feed it small documents and compare the message, which
 * starts with the source name or file path the caller gave. Syntax, duplicate keys, size limits,
 * file problems and record conversion are covered in turn; in the record tests the parsed JSON
 * goes on through the from_json function below.
 */
#include "engine/platform/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::JsonReader;

struct Cell {
  int x = 0;
  int y = 0;
  std::string colour;
};

// nlohmann finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Cell. at() throws on a missing key and get_to on a wrong type; the record test expects both to
// come back as error text. Fields are read in order, so the first bad one is the one reported.
void from_json(const nlohmann::json& json, Cell& cell) {
  json.at("x").get_to(cell.x);
  json.at("y").get_to(cell.y);
  json.at("colour").get_to(cell.colour);
}

class JsonReaderTest : public EngineTest {};

TEST_F(JsonReaderTest, ReadsValidText) {
  const auto result = JsonReader::ReadText(R"({"rows": 6, "cells": [1, 2], "name": "Größe"})");
  ASSERT_TRUE(result) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ((*result.value)["rows"], 6);
  EXPECT_EQ((*result.value)["name"], "Größe");
}

TEST_F(JsonReaderTest, SyntaxErrorsNameTheSourceAndPosition) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Columns count from 1 and point at where reading stopped. "[1, 2" has five characters, so its
  // error is at column 6, one past the end; in {"a": tru} the closing brace at column 10 breaks
  // the literal; after {"a": 1} and a space, the extra text starts at column 10.
  const Case cases[] = {
      {"{\n  \"a\": 1,\n}", "level.json: parse error at line 3, column 1:"},
      {"[1, 2", "level.json: parse error at line 1, column 6:"},
      {"{\"a\": tru}", "level.json: parse error at line 1, column 10:"},
      {"", "level.json: parse error at line 1, column 1:"},
      {"{\"a\": 1} extra", "level.json: parse error at line 1, column 10:"},
      {"// comment\n{}", "level.json: parse error at line 1, column 1:"},
      {"\"\xff\"", "level.json: parse error at line 1, column 2:"},
  };
  for (const Case& c : cases) {
    const auto result = JsonReader::ReadText(c.text, "level.json");
    EXPECT_FALSE(result) << c.text;
    EXPECT_TRUE(result.error.starts_with(c.expected)) << result.error;
    EXPECT_EQ(result.error.find("[json.exception"), std::string::npos) << result.error;
  }
}

// A key twice in one object is refused with its name, printable; the same key in two objects
// is not a repeat. CBOR maps read the same way.
TEST_F(JsonReaderTest, AKeyRepeatedWithinOneObjectIsRefusedByName) {
  struct Case {
    std::string text;
    std::string error;  // empty: read
  };
  const Case cases[] = {
      {R"({"cars": [], "slots": 7, "cars": [1]})", R"(level.json: duplicate key "cars")"},
      {R"({"cars": [{"id": "c1", "cell": [0, 0], "id": "c2"}]})",
       R"(level.json: duplicate key "id")"},
      {R"({"a\u001b[2J": 1, "a\u001b[2J": 2})", R"(level.json: duplicate key "a\x1b[2J")"},
      {R"({"cars": [{"id": "c1"}, {"id": "c2"}], "pipe": {"id": "p1"}})", ""},
  };
  for (const Case& c : cases) {
    const auto text = JsonReader::ReadText(c.text, "level.json");
    // Parsing into a json value keeps one entry per key, so the CBOR made from a refused text no
    // longer holds the repeat. Its result is therefore checked only for the texts that should be
    // read.
    const auto cbor = JsonReader::ReadBytes(nlohmann::json::to_cbor(nlohmann::json::parse(c.text)),
                                            engine::JsonEncoding::Cbor, "level.json");
    EXPECT_EQ(text.error, c.error) << c.text;
    EXPECT_EQ(static_cast<bool>(text), c.error.empty()) << c.text;
    if (c.error.empty()) {
      EXPECT_TRUE(cbor) << cbor.error;
    }
  }
  // nlohmann's own writer never repeats a key, so a CBOR map with one is built by hand:
  // {"a": 1, "a": 2}.
  const std::vector<std::uint8_t> repeated = {0xa2, 0x61, 'a', 0x01, 0x61, 'a', 0x02};
  EXPECT_EQ(JsonReader::ReadBytes(repeated, engine::JsonEncoding::Cbor, "Save.dat").error,
            R"(Save.dat: duplicate key "a")");
}

TEST_F(JsonReaderTest, SizeLimitRefusesLongerText) {
  // The limit is inclusive: "[1,2]" is exactly 5 bytes and passes, "[1,22]" is 6 and does not.
  EXPECT_TRUE(JsonReader::ReadText("[1,2]", "t", 5));
  const auto result = JsonReader::ReadText("[1,22]", "t", 5);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "t: 6 bytes is more than the limit of 5 bytes");
}

TEST_F(JsonReaderTest, FilesReportTheirPathAndProblem) {
  vorn::test::TempDataFolder folder;
  const std::filesystem::path good = folder.Path() / "good.json";
  const std::filesystem::path bad = folder.Path() / "bad.json";
  std::ofstream(good) << R"({"x": 1, "y": 2, "colour": "Red"})";
  std::ofstream(bad) << "{\n\"x\": 1\n\"y\": 2}";

  const auto read = JsonReader::ReadFile(good);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ((*read.value)["colour"], "Red");

  const auto broken = JsonReader::ReadFile(bad);
  EXPECT_TRUE(broken.error.starts_with(bad.string() + ": parse error at line 3, column 3:"))
      << broken.error;

  EXPECT_EQ(JsonReader::ReadFile(folder.Path() / "missing.json").error,
            (folder.Path() / "missing.json").string() + ": No such file or directory");
  EXPECT_EQ(JsonReader::ReadFile(folder.Path()).error,
            folder.Path().string() + ": not a regular file");
  EXPECT_EQ(JsonReader::ReadFile(good, 10).error,
            good.string() + ": 33 bytes is more than the limit of 10 bytes");
}

TEST_F(JsonReaderTest, RecordsConvertOrExplainWhyNot) {
  const auto cell = JsonReader::ReadRecord<Cell>(R"({"x": 2, "y": 3, "colour": "Blue"})");
  ASSERT_TRUE(cell) << cell.error;
  EXPECT_EQ(cell.value->x, 2);
  EXPECT_EQ(cell.value->colour, "Blue");

  struct Case {
    std::string text;
    std::string expected;
  };
  // The first two cases fail in from_json, at y and at x. An array has no keys to look up, so only
  // the source name is checked there. The last fails in parsing, before any conversion.
  const Case cases[] = {
      {R"({"x": 2, "colour": "Blue"})", "cell.json: key 'y' not found"},
      {R"({"x": "2", "y": 3, "colour": "Blue"})", "cell.json: type must be number"},
      {R"([1, 2])", "cell.json:"},
      {R"({"x": )", "cell.json: parse error"},
  };
  for (const Case& c : cases) {
    const auto result = JsonReader::ReadRecord<Cell>(c.text, "cell.json");
    EXPECT_FALSE(result) << c.text;
    EXPECT_TRUE(result.error.starts_with(c.expected)) << result.error;
  }
}

}  // namespace
