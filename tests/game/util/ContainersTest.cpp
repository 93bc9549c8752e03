/*
 * Exercises three containers: a dictionary and a hash set that turn their contents into plain
 * arrays for JSON and back, and a circular list that answers for neighbours across its ends.
 * Saving and loading pass through a pair of hooks, so the tests either go through json or call the
 * hooks by hand to look at the arrays in between. The remaining cases settle how duplicates,
 * absent keys and indexes out of range are treated.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/CircularList.h"
#include "game/util/SerializableDictionary.h"
#include "game/util/SerializableHashSet.h"

using namespace vorn;
using nlohmann::json;

TEST(SerializableDictionaryTest, SurvivesTheStoredArrayForm) {
  SerializableDictionary<std::string, int> dict;
  dict.Add("a", 1);
  dict["b"] = 2;
  dict.Add("c", 3);
  dict.Remove("c");

  // The removed "c" must leave no trace in the arrays, hence two keys and not three.
  const json stored = dict;
  EXPECT_EQ(stored.at("keys").size(), 2u);
  const auto back = stored.get<SerializableDictionary<std::string, int>>();
  EXPECT_EQ(back.Count(), 2u);
  EXPECT_EQ(back.At("a"), 1);
  EXPECT_EQ(back.At("b"), 2);
  EXPECT_FALSE(back.ContainsKey("c"));
  // The arrays live only between the two hooks.
  EXPECT_FALSE(back.StoredKeys().has_value());
  EXPECT_FALSE(back.StoredValues().has_value());
}

TEST(SerializableDictionaryTest, StoredArraysOfDifferentLengthsLeaveTheDictionaryAlone) {
  SerializableDictionary<std::string, int> dict;
  dict.Add("kept", 7);
  // Two keys against one value cannot be paired, so the hook has to give up before it clears
  // anything: the live entry and the pending arrays both stay.
  dict.SetStored(std::vector<std::string>{"x", "y"}, std::vector<int>{1});
  dict.OnAfterDeserialize();
  EXPECT_EQ(dict.Count(), 1u);
  EXPECT_EQ(dict.At("kept"), 7);
  EXPECT_TRUE(dict.StoredKeys().has_value());  // untouched too

  // One array missing: the same.
  dict.SetStored(std::vector<std::string>{"x"}, std::nullopt);
  dict.OnAfterDeserialize();
  EXPECT_EQ(dict.Count(), 1u);
  EXPECT_TRUE(dict.ContainsKey("kept"));
}

TEST(SerializableDictionaryTest, RepeatedStoredKeyKeepsTheLastValue) {
  // The pairs are applied in order, k=1, j=2, k=3, so the third overwrites the first. Loading
  // therefore has to assign and cannot use Add, which throws on a key that is already there.
  const auto dict = json::parse(R"({"keys": ["k", "j", "k"], "values": [1, 2, 3]})")
                        .get<SerializableDictionary<std::string, int>>();
  EXPECT_EQ(dict.Count(), 2u);
  EXPECT_EQ(dict.At("k"), 3);
  EXPECT_EQ(dict.At("j"), 2);
}

TEST(SerializableDictionaryTest, WrappedValuesAreStoredInTheirWrapper) {
  using Wrapper = SerializableDictionaryStorage<std::vector<int>>;
  SerializableDictionary<int, std::vector<int>, Wrapper> dict;
  dict.Add(4, {1, 2});
  // Calling the hook by hand fills the arrays, so the wrapper around each value can be inspected
  // before JSON is involved.
  dict.OnBeforeSerialize();
  ASSERT_TRUE(dict.StoredValues().has_value());
  EXPECT_EQ(dict.StoredValues()->at(0).data, (std::vector<int>{1, 2}));

  const json stored = dict;
  EXPECT_EQ(stored.at("values").at(0).at("data"), json::array({1, 2}));
  const auto back = stored.get<SerializableDictionary<int, std::vector<int>, Wrapper>>();
  EXPECT_EQ(back.At(4), (std::vector<int>{1, 2}));
}

TEST(SerializableDictionaryTest, DictionaryOperations) {
  SerializableDictionary<std::string, int> dict(std::unordered_map<std::string, int>{{"a", 1}});
  EXPECT_THROW(dict.Add("a", 2), std::invalid_argument);
  EXPECT_THROW((void)dict.At("missing"), std::out_of_range);
  int value = 0;
  EXPECT_TRUE(dict.TryGetValue("a", value));
  // Still 1: the Add that threw did not overwrite the entry.
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(dict.TryGetValue("b", value));
  // Both halves of the pair must match; the right key with another value is not contained.
  EXPECT_TRUE(dict.Contains({"a", 1}));
  EXPECT_FALSE(dict.Contains({"a", 2}));

  // Later pairs of the source overwrite earlier ones.
  dict.CopyFrom(std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}, {"x", 3}});
  // CopyFrom replaces and does not merge, so the earlier "a" is gone.
  EXPECT_EQ(dict.Count(), 2u);
  EXPECT_EQ(dict.At("x"), 3);
  EXPECT_FALSE(dict.ContainsKey("a"));
  // Copying into an ordered map keeps the check independent of the iteration order.
  std::map<std::string, int> seen(dict.begin(), dict.end());
  EXPECT_EQ(seen, (std::map<std::string, int>{{"x", 3}, {"y", 2}}));
}

TEST(SerializableHashSetTest, StoredFormCollapsesDuplicatesAndNeedsTheArray) {
  const auto set = json::parse(R"({"keys": [3, 1, 3]})").get<SerializableHashSet<int>>();
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_TRUE(set.Contains(1));
  EXPECT_TRUE(set.Contains(3));
  EXPECT_EQ(json(set).get<SerializableHashSet<int>>().Count(), 2u);

  SerializableHashSet<int> kept;
  kept.Add(9);
  kept.OnAfterDeserialize();  // no stored array: unchanged
  EXPECT_TRUE(kept.Contains(9));
}

TEST(SerializableHashSetTest, SetOperations) {
  const std::vector<int> other{2, 3, 4, 4};
  // The With operations change the set in place, so each one starts from a fresh {1, 2, 3}.
  auto make = [] {
    SerializableHashSet<int> set;
    set.CopyFrom(std::vector<int>{1, 2, 3});
    return set;
  };
  auto contents = [](const SerializableHashSet<int>& set) {
    return std::set<int>(set.begin(), set.end());
  };
  auto except = make();
  except.ExceptWith(other);
  EXPECT_EQ(contents(except), (std::set<int>{1}));
  auto intersect = make();
  intersect.IntersectWith(other);
  EXPECT_EQ(contents(intersect), (std::set<int>{2, 3}));
  auto unite = make();
  unite.UnionWith(other);
  EXPECT_EQ(contents(unite), (std::set<int>{1, 2, 3, 4}));
  // 2 and 3 are in both and drop out, 1 stays, 4 comes in. Toggling element by element would add 4
  // and then take it away again.
  auto symmetric = make();
  symmetric.SymmetricExceptWith(other);  // the repeated 4 counts once
  EXPECT_EQ(contents(symmetric), (std::set<int>{1, 4}));

  const auto set = make();
  // The argument has four elements but three distinct ones. Comparing raw sizes would wrongly make
  // this a proper subset.
  EXPECT_TRUE(set.IsSubsetOf(std::vector<int>{1, 2, 3, 3}));
  EXPECT_FALSE(set.IsProperSubsetOf(std::vector<int>{1, 2, 3, 3}));
  EXPECT_TRUE(set.IsProperSubsetOf(std::vector<int>{1, 2, 3, 5}));
  EXPECT_TRUE(set.IsSupersetOf(std::vector<int>{1, 1}));
  EXPECT_TRUE(set.IsProperSupersetOf(std::vector<int>{1, 1}));
  EXPECT_FALSE(set.IsProperSupersetOf(std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(set.SetEquals(std::vector<int>{3, 2, 1, 1}));
  EXPECT_FALSE(set.SetEquals(std::vector<int>{1, 2}));
  EXPECT_TRUE(set.Overlaps(other));
  EXPECT_FALSE(set.Overlaps(std::vector<int>{7}));
}

TEST(CircularListTest, NeighboursWrapAround) {
  const CircularList<char> list{'a', 'b', 'c'};
  // GetBack gives the previous element and GetFront the next one, so index 0 looks back to 'c' and
  // index 2 looks forward to 'a'.
  EXPECT_EQ(list.GetBack(0), 'c');
  EXPECT_EQ(list.GetBack(2), 'b');
  EXPECT_EQ(list.GetFront(2), 'a');
  EXPECT_EQ(list.GetFront(0), 'b');
  const CircularList<char> single{'z'};
  EXPECT_EQ(single.GetBack(0), 'z');
  EXPECT_EQ(single.GetFront(0), 'z');
  // Only the neighbour wraps, not the index passed in: with three elements 3 and -1 both throw,
  // and an empty list has no valid index at all.
  EXPECT_THROW((void)list.GetFront(3), std::out_of_range);
  EXPECT_THROW((void)list.GetBack(-1), std::out_of_range);
  EXPECT_THROW((void)CircularList<int>{}.GetBack(0), std::out_of_range);
}
