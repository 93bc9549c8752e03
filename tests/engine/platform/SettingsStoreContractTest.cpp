/*
 * Runs one set of typed tests against each store type listed in Stores, covering types, extreme
 * numbers, odd keys, large values and deletion. Tests of plain behaviour use an in-memory store.
 * Tests of persistence write through one store in an inner block, let it be destroyed, and open a
 * second on the same path, so what they read has come from the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileSettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

// What every settings store promises through the SettingsStore interface: the desktop's SQLite
// store and the browser's file-backed store pass the same cases.
namespace {

// A store type joins the suite by offering static OpenInMemory(), Open(path) and FILE_NAME and by
// being added to Stores below.
template <class Store>
class SettingsStoreContract : public EngineTest {
 protected:
  [[nodiscard]] std::unique_ptr<engine::SettingsStore> OpenMemory() const {
    return Store::OpenInMemory();
  }
  [[nodiscard]] std::unique_ptr<engine::SettingsStore> OpenFile() const {
    // The path is the same on every call within a test, which is what lets a second store find
    // what the first one wrote.
    auto store = Store::Open(folder.Path() / Store::FILE_NAME);
    // ASSERT_NE would not compile here because it returns void from the function. A failed open is
    // reported, but the null pointer still goes back to the caller.
    EXPECT_NE(store, nullptr);
    return store;
  }

  // As a fixture member it is new for each test and outlives the stores opened in the test body.
  vorn::test::TempDataFolder folder;
};

using Stores = ::testing::Types<engine::SqliteSettingsStore, engine::FileSettingsStore>;
TYPED_TEST_SUITE(SettingsStoreContract, Stores);

TYPED_TEST(SettingsStoreContract, TypedValuesRoundTripAndOtherTypesReadAsTheDefault) {
  // The fixture is a dependent base class in a typed test, so its members are only found through
  // this->.
  auto store = this->OpenMemory();
  ASSERT_NE(store, nullptr);

  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);

  store->SetString("name", "Vorn");
  store->SetInt("count", -42);
  store->SetFloat("volume", 0.75f);
  EXPECT_EQ(store->GetString("name"), "Vorn");
  EXPECT_EQ(store->GetInt("count"), -42);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);

  // A key holds one type; asking for another gives the default, not a conversion.
  EXPECT_EQ(store->GetInt("name", 5), 5);
  EXPECT_EQ(store->GetFloat("count", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("volume", "none"), "none");

  // Setting another type replaces the value and its type.
  store->SetInt("name", 3);
  EXPECT_EQ(store->GetInt("name"), 3);
  EXPECT_EQ(store->GetString("name", "gone"), "gone");
}

TYPED_TEST(SettingsStoreContract, ExtremeNumbersRoundTripThroughTheFile) {
  const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()};
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::infinity(),
                                     0.1f};
  {
    auto store = this->OpenFile();
    for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
      store->SetFloat("float" + std::to_string(i), floats[i]);
    // NaN is kept out of the list because it never equals itself. It needs isnan() and a default
    // that is not NaN.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store->Flush());
  }
  auto store = this->OpenFile();
  // The default 99 is not among the stored values, so a lost key can't pass for a correct read.
  for (std::size_t i = 0; i < ints.size(); ++i)
    EXPECT_EQ(store->GetInt("int" + std::to_string(i), 99), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float read = store->GetFloat("float" + std::to_string(i), 99.0f);
    EXPECT_EQ(read, floats[i]);
    // 0.0f and -0.0f compare equal, so only the sign bit shows whether negative zero survived.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << floats[i];
  }
  EXPECT_TRUE(store->HasKey("nan"));
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
}

TYPED_TEST(SettingsStoreContract, HasKeyDeleteKeyAndDeleteAll) {
  auto store = this->OpenMemory();
  // These values equal what an absent key might plausibly read as, so HasKey has to go by presence
  // and not by value.
  store->SetString("a", "");
  store->SetInt("b", 0);
  store->SetFloat("c", 0.0f);
  EXPECT_TRUE(store->HasKey("a"));  // an empty string is a value
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("d"));

  store->DeleteKey("a");
  // Deleting a key that doesn't exist must do nothing and leave the others alone.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("b", 1);  // still usable afterwards
  EXPECT_EQ(store->GetInt("b"), 1);
}

TYPED_TEST(SettingsStoreContract, OddKeysAndValuesAreStoredVerbatimAndKeptApart) {
  // The list pairs keys that a sloppy lookup would merge: "A" and "a" differ only in case, and %,
  // _ and a% are wildcards in SQL's LIKE. The NUL keys carry explicit lengths (3 + 1 + 6 = 10 and
  // 3 + 1 + 5 = 9), since without them both would shrink to "nul".
  const std::vector<std::string> keys = {
      "",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE settings; --",
      "Größe ★ 日本語 🚗",
      "%",
      "_",
      "a%",
      "A",
      "a",
      "tab\tnew\nline",
      std::string("nul\0inside", 10),
      std::string("nul\0other", 9),
      std::string(5000, 'k'),
  };
  {
    auto store = this->OpenFile();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // The value holds both key and index, so a mix-up shows: "A" stores "A=8" and "a" stores
      // "a=9".
      store->SetString(keys[i], keys[i] + "=" + std::to_string(i));
    }
    ASSERT_TRUE(store->Flush());
  }
  auto store = this->OpenFile();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetString(keys[i]), keys[i] + "=" + std::to_string(i)) << "key " << i;
  }
  // Deleting one never touches the others (no pattern matching, no truncation at NUL).
  store->DeleteKey("a%");
  store->DeleteKey(std::string("nul\0inside", 10));
  EXPECT_FALSE(store->HasKey("a%"));
  EXPECT_FALSE(store->HasKey(std::string("nul\0inside", 10)));
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("%"));
  EXPECT_TRUE(store->HasKey(std::string("nul\0other", 9)));
  EXPECT_TRUE(store->HasKey("'; DROP TABLE settings; --"));
}

TYPED_TEST(SettingsStoreContract, LargeValueSurvivesFlushAndReopen) {
  // A Base64 save backup of several megabytes.
  constexpr std::string_view ALPHABET =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // 6u << 20 is 6291456 bytes. The loop below leaves the last two as '=', like Base64 padding.
  std::string backup(6u << 20, '=');
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i + 2 < backup.size(); ++i) {
    // Unsigned arithmetic wraps at 32 bits, and the fixed start makes the text the same on every
    // run. The top six bits, state >> 26, give 0 to 63, exactly the indices of the 64-character
    // alphabet.
    state = state * 1664525u + 1013904223u;
    backup[i] = ALPHABET[state >> 26];
  }
  {
    auto store = this->OpenFile();
    store->SetString("vorn_BACKUP", backup);
    store->SetString("vorn_BACKUP", backup);  // replacing it before the flush
    ASSERT_TRUE(store->Flush());
  }
  auto store = this->OpenFile();
  EXPECT_TRUE(store->HasKey("vorn_BACKUP"));
  EXPECT_EQ(store->GetString("vorn_BACKUP"), backup);
}

TYPED_TEST(SettingsStoreContract, DestroyingTheStoreFlushesAndDeletionsPersist) {
  {
    // Flush() is deliberately not called, so only the destructor at the end of this block can save
    // the values.
    auto store = this->OpenFile();
    store->SetString("kept", "yes");
    store->SetString("dropped", "soon");
  }
  // The temporary store is destroyed at the end of this statement, so the deletion is written
  // before the next line opens the file again.
  this->OpenFile()->DeleteKey("dropped");
  auto store = this->OpenFile();
  EXPECT_EQ(store->GetString("kept"), "yes");
  EXPECT_FALSE(store->HasKey("dropped"));
}

}  // namespace
