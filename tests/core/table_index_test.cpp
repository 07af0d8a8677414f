// Keyed entries of a table across the sizes where their lookup changes (a few keys searched
// directly, more through an index), with removals, re-adds and list migration, checked against a
// plain model; and letting go of long chains of tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm {
namespace {

// Keyed entries in the order the table walks them.
std::vector<std::pair<std::string, double>> Walk(const Table& t) {
  std::vector<std::pair<std::string, double>> out;
  t.ForEachKeyed(
      [&](const Value& k, const Value& v) { out.emplace_back(k.AsString(), v.AsNumber()); });
  return out;
}

TEST(TableIndexTest, MatchesAnInsertionOrderedModel) {
  uint64_t state = 7;
  auto next = [&state](uint32_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33) % n;
  };
  for (uint32_t key_space : {4u, 12u, 40u, 400u}) {
    auto t = Table::New();
    std::vector<std::pair<std::string, double>> model;  // insertion order, removed ones dropped
    for (int step = 0; step < 4000; ++step) {
      std::string key = "k" + std::to_string(next(key_space));
      bool remove = next(3) == 0;
      double value = step;
      auto it = model.begin();
      while (it != model.end() && it->first != key) ++it;
      if (remove) {
        if (it != model.end()) model.erase(it);
        t->RawSet(key, nullptr);
      } else {
        if (it != model.end())
          it->second = value;
        else
          model.emplace_back(key, value);
        t->RawSet(key, value);
      }
      ASSERT_EQ(t->Size(), model.size());
      for (const auto& [k, v] : model) ASSERT_EQ(t->RawGet(k).AsNumber(), v) << k;
    }
    EXPECT_EQ(Walk(*t), model);
    EXPECT_TRUE(t->RawGet("absent").IsNil());
  }
}

TEST(TableIndexTest, KeyedPositionsJoinTheListOnceTheGapCloses) {
  auto t = Table::New();
  for (int i = 20; i >= 2; --i) t->RawSet(i, i);  // all keyed: position 1 is missing
  for (int i = 0; i < 30; ++i) t->RawSet("name" + std::to_string(i), i);
  EXPECT_EQ(t->Length(), 0u);
  t->RawSet(1, 1);
  EXPECT_EQ(t->Length(), 20u);
  EXPECT_EQ(t->Size(), 50u);
  t->RawSet(10, nullptr);  // cut again
  EXPECT_EQ(t->Length(), 9u);
  EXPECT_EQ(t->RawGet(15).AsNumber(), 15);
  EXPECT_EQ(t->RawGet("name29").AsNumber(), 29);
  t->Reserve(0, 100);
  EXPECT_EQ(t->RawGet(20).AsNumber(), 20);
  EXPECT_EQ(t->Size(), 49u);
}

TEST(TableIndexTest, RemovedKeyAddedAgainGoesLast) {
  for (int n : {3, 30}) {
    auto t = Table::New();
    for (int i = 0; i < n; ++i) t->RawSet("k" + std::to_string(i), i);
    t->RawSet("k0", nullptr);
    t->RawSet("k0", 100);
    auto walk = Walk(*t);
    ASSERT_EQ(walk.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(walk.back(), (std::pair<std::string, double>("k0", 100)));
  }
}

TEST(TableIndexTest, BulkBuildingIsEntryByEntry) {
  auto t = Table::New();
  t->RawSet("k", 0);
  std::vector<Value> list = {"x", "y"};
  t->AppendAll(list);
  EXPECT_TRUE(list.empty());
  std::vector<std::pair<Value, Value>> entries = {
      {4, "d"}, {"k", 1}, {"k", 2}, {3, "c"}, {1, "first"}, {"gone", 5}, {"gone", nullptr}};
  t->RawSetAll(entries);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(t->Length(), 4u);  // 3 and 4 joined the list
  EXPECT_EQ(t->RawGet(1).AsString(), "first");
  EXPECT_EQ(t->RawGet(4).AsString(), "d");
  EXPECT_EQ(t->RawGet("k").AsNumber(), 2);
  EXPECT_TRUE(t->RawGet("gone").IsNil());
  EXPECT_EQ(t->Size(), 5u);
}

// A long chain, with each link held once or twice, is let go without deep recursion.
TEST(TableIndexTest, LongChainsAreLetGoIteratively) {
  for (int holds : {1, 2}) {
    auto head = Table::New();
    Table* tail = head.get();
    for (int i = 0; i < 300000; ++i) {
      auto next = Table::New();
      for (int h = 0; h < holds; ++h) tail->Append(next);
      tail->RawSet(next, "as a key too");
      tail = next.get();
    }
    head.reset();
  }
}

}  // namespace
}  // namespace qm
