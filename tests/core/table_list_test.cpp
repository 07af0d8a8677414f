// The list part of a table under nils stored inside it, holes closed again, inserts, removals and
// keyed positions, checked step by step against a plain model of the list rule (the list ends at
// the first position without a value; what follows is keyed, last in the keyed order at the
// moment it was cut off); and walks that remove entries as they go.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "core/value.h"

namespace qm {
namespace {

using Entry = std::pair<Value, Value>;

// The rule in its plainest form: a vector for the list part and the keyed entries in order, a
// removed one left as a nil slot so that a walk over it by position stays valid.
class ListModel {
 public:
  void Set(const Value& key, const Value& value) {
    std::size_t i = Position(key);
    if (i >= 1 && i <= list_.size()) {
      if (!value.IsNil()) {
        list_[i - 1] = value;
        return;
      }
      std::vector<Value> tail(list_.begin() + static_cast<std::ptrdiff_t>(i), list_.end());
      list_.resize(i - 1);
      for (std::size_t j = 0; j < tail.size(); ++j) KeyedSet(Value(double(i + 1 + j)), tail[j]);
      return;
    }
    if (i == list_.size() + 1 && !value.IsNil()) {
      KeyedSet(key, Value());
      list_.push_back(value);
      Migrate();
      return;
    }
    KeyedSet(key, value);
  }
  void Append(const Value& value) { Set(Value(double(list_.size() + 1)), value); }
  void Insert(std::size_t pos, const Value& value) {
    if (value.IsNil()) return;
    if (pos == list_.size() + 1) {
      Append(value);
      return;
    }
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(pos - 1), value);
    Migrate();
  }
  Value RemoveAt(std::size_t pos) {
    if (pos < 1 || pos > list_.size()) return {};
    Value v = list_[pos - 1];
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
    return v;
  }
  Value Get(const Value& key) const {
    std::size_t i = Position(key);
    if (i >= 1 && i <= list_.size()) return list_[i - 1];
    const Entry* e = Find(key);
    return e ? e->second : Value();
  }
  std::size_t Length() const { return list_.size(); }
  std::vector<Entry> WalkEntries() const {
    std::vector<Entry> out;
    for (std::size_t i = 0; i < list_.size(); ++i) out.emplace_back(double(i + 1), list_[i]);
    for (const Entry& e : keyed_)
      if (!e.second.IsNil()) out.push_back(e);
    return out;
  }
  // The walk of Table::ForEach, calling fn with the model itself to change.
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (std::size_t i = 0; i < list_.size(); ++i) fn(Value(double(i + 1)), Value(list_[i]));
    for (std::size_t j = 0; j < keyed_.size(); ++j)
      if (!keyed_[j].second.IsNil()) fn(Value(keyed_[j].first), Value(keyed_[j].second));
  }

 private:
  static std::size_t Position(const Value& key) {
    if (!key.IsInteger() || key.AsNumber() < 1) return 0;
    return static_cast<std::size_t>(key.AsNumber());
  }
  const Entry* Find(const Value& key) const {
    for (std::size_t j = keyed_.size(); j-- > 0;)
      if (keyed_[j].first == key) return keyed_[j].second.IsNil() ? nullptr : &keyed_[j];
    return nullptr;
  }
  void KeyedSet(const Value& key, const Value& value) {
    if (auto* e = const_cast<Entry*>(Find(key))) {
      e->second = value;
      return;
    }
    if (value.IsNil()) return;
    // Removed slots go before a new one is added (never during a walk, which only removes).
    std::erase_if(keyed_, [](const Entry& e) { return e.second.IsNil(); });
    keyed_.emplace_back(key, value);
  }
  void Migrate() {
    while (const Entry* e = Find(Value(double(list_.size() + 1)))) {
      Value v = e->second;
      KeyedSet(e->first, Value());
      list_.push_back(v);
    }
  }

  std::vector<Value> list_;
  std::vector<Entry> keyed_;
};

std::vector<Entry> WalkEntries(const Table& t) {
  std::vector<Entry> out;
  t.ForEach([&](const Value& k, const Value& v) { out.emplace_back(k, v); });
  return out;
}

// A fixed generator, so that a failing step is the same on every run.
class Steps {
 public:
  explicit Steps(uint64_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33) % n;
  }

 private:
  uint64_t state_;
};

std::string Describe(const std::vector<Entry>& entries) {
  std::string s;
  for (const auto& [k, v] : entries)
    s += (k.IsString() ? k.AsString() : std::to_string(k.AsInt())) + "=" +
         (v.IsString() ? v.AsString() : std::to_string(v.AsInt())) + " ";
  return s;
}

struct ModelCase {
  const char* name;
  uint32_t positions;  // list positions the steps touch
  uint32_t names;      // string keys mixed in
  uint32_t nil_share;  // one step in this many stores nil
};

void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name;
}

class TableListModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(TableListModelTest, EveryStepMatchesThePlainRule) {
  const ModelCase& c = GetParam();
  Steps r(c.positions * 131 + c.names);
  auto t = Table::New();
  ListModel m;
  for (int step = 0; step < 2000; ++step) {
    uint32_t op = r.Below(10);
    if ((op == 6 || op == 7) && m.Length() >= c.positions) op = 0;  // the list stays in range
    int value = step + 1;
    std::string what;
    if (op < 6) {
      Value key = c.names && r.Below(4) == 0 ? Value("k" + std::to_string(r.Below(c.names)))
                                             : Value(double(1 + r.Below(c.positions)));
      Value v = r.Below(c.nil_share) == 0 ? Value() : Value(value);
      what = "set";
      t->RawSet(key, v);
      m.Set(key, v);
    } else if (op == 6) {
      what = "append";
      t->Append(Value(value));
      m.Append(Value(value));
    } else if (op == 7) {
      std::size_t pos = 1 + r.Below(static_cast<uint32_t>(m.Length() + 1));
      what = "insert at " + std::to_string(pos);
      t->Insert(pos, Value(value));
      m.Insert(pos, Value(value));
    } else {
      std::size_t pos = 1 + r.Below(static_cast<uint32_t>(m.Length() + 2));
      what = "remove at " + std::to_string(pos);
      ASSERT_EQ(t->RemoveAt(pos), m.RemoveAt(pos)) << "step " << step << ": " << what;
    }
    std::vector<Entry> expected = m.WalkEntries();
    ASSERT_EQ(WalkEntries(*t), expected)
        << "step " << step << " (" << what << ")\n"
        << "table: " << Describe(WalkEntries(*t)) << "\nmodel: " << Describe(expected);
    ASSERT_EQ(t->Length(), m.Length()) << "step " << step;
    ASSERT_EQ(t->Size(), expected.size()) << "step " << step;
    std::vector<Value> list;
    for (std::size_t i = 0; i < m.Length(); ++i) list.push_back(expected[i].second);
    ASSERT_EQ(t->ListPart(), list) << "step " << step;
    for (int probe = 0; probe < 12; ++probe) {
      uint32_t p = 1 + r.Below(c.positions + 2);
      ASSERT_EQ(t->RawGet(p), m.Get(Value(double(p)))) << "step " << step << ", position " << p;
    }
  }
  // The keyed part and the save text agree with the walk as well.
  std::vector<Entry> keyed = m.WalkEntries();
  keyed.erase(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(m.Length()));
  EXPECT_EQ(t->KeyedEntries(), keyed);
  auto rebuilt = Table::New();
  for (const auto& [k, v] : m.WalkEntries()) rebuilt->RawSet(k, v);
  EXPECT_EQ(WriteSaveText(t), WriteSaveText(rebuilt));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableListModelTest,
                         ::testing::Values(ModelCase{"ShortListManyNils", 8, 0, 2},
                                           ModelCase{"LongListFewNils", 60, 0, 6},
                                           ModelCase{"ListWithNamedKeys", 30, 40, 3},
                                           ModelCase{"SparseHoles", 120, 5, 4}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TableListTest, NilInsideAListKeepsTheTailKeyedInItsPlace) {
  auto t = Table::List({"a", "b", "c", "d"});
  t->RawSet("x", 1);
  t->RawSet(2, nullptr);
  t->RawSet("y", 2);
  EXPECT_EQ(t->Length(), 1u);
  EXPECT_EQ(WalkEntries(*t),
            (std::vector<Entry>{{1, "a"}, {"x", 1}, {3, "c"}, {4, "d"}, {"y", 2}}));
  EXPECT_EQ(WriteSaveText(t),
            "return {\n-- Table: {1}\n{\n   \"a\",\n   [\"x\"]=1,\n   [3]=\"c\",\n   [4]=\"d\",\n"
            "   [\"y\"]=2,\n},\n}");
  t->RawSet(2, "B");  // the hole closes: 3 and 4 are list positions again
  EXPECT_EQ(WalkEntries(*t),
            (std::vector<Entry>{{1, "a"}, {2, "B"}, {3, "c"}, {4, "d"}, {"x", 1}, {"y", 2}}));
  EXPECT_EQ(t->ListPart(), (std::vector<Value>{"a", "B", "c", "d"}));
}

TEST(TableListTest, ACutPositionStoredAgainGoesLast) {
  auto t = Table::List({"a", "b", "c", "d"});
  t->RawSet(2, nullptr);
  t->RawSet("x", 1);
  t->RawSet(3, nullptr);
  t->RawSet(3, "C");  // removed, then stored again: keyed, after "x"
  EXPECT_EQ(WalkEntries(*t), (std::vector<Entry>{{1, "a"}, {4, "d"}, {"x", 1}, {3, "C"}}));
  t->RawSet(2, "b");  // closing the hole takes back 3 from the keyed part, then 4
  EXPECT_EQ(t->ListPart(), (std::vector<Value>{"a", "b", "C", "d"}));
  EXPECT_EQ(WalkEntries(*t).back(), (Entry{"x", 1}));
}

TEST(TableListTest, AWalkThatCutsTheListVisitsTheTailAsKeyed) {
  auto t = Table::List({1, 2, 3, 4, 5});
  t->RawSet("k", "v");
  ListModel m;
  for (int i = 1; i <= 5; ++i) m.Set(Value(i), Value(i));
  m.Set(Value("k"), Value("v"));
  std::vector<Entry> seen_table, seen_model;
  t->ForEach([&](const Value& k, const Value& v) {
    seen_table.emplace_back(k, v);
    if (k == Value(3)) t->RawSet(2, nullptr);  // cut behind the walk
    if (k == Value(5)) t->RawSet(4, nullptr);  // and remove a cut-off position ahead of it
  });
  m.ForEach([&](const Value& k, const Value& v) {
    seen_model.emplace_back(k, v);
    if (k == Value(3)) m.Set(2, Value());
    if (k == Value(5)) m.Set(4, Value());
  });
  EXPECT_EQ(seen_table, seen_model);
  EXPECT_EQ(WalkEntries(*t), m.WalkEntries());
}

TEST(TableListTest, ListViewBehavesAsTheVectorItStandsFor) {
  auto t = Table::List({"a", "b", "c"});
  t->RawSet(3, nullptr);
  ListView list = t->ListPart();
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list.back(), Value("b"));
  EXPECT_THROW(list.at(2), std::out_of_range);
  std::vector<Value> copy = list;
  EXPECT_EQ(copy, (std::vector<Value>{"a", "b"}));
  std::vector<Value> reversed(list.rbegin(), list.rend());
  EXPECT_EQ(reversed, (std::vector<Value>{"b", "a"}));
}

}  // namespace
}  // namespace qm
