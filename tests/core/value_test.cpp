// The value tree: keys, the list part, hooks, deep copy, path reads and frozen trees.
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"

namespace qm {
namespace {

TEST(ValueTest, WholeNumberKeysAreOneKey) {
  auto t = Table::New();
  t->Set(1, "a");
  t->Set(1.0, "b");
  t->Set(-0.0, "zero");
  EXPECT_EQ(t->Get(1).AsString(), "b");
  EXPECT_EQ(t->Get(0).AsString(), "zero");
  EXPECT_EQ(t->Size(), 2u);
}

TEST(ValueTest, ListPartEndsAtTheFirstGap) {
  auto t = Table::New();
  t->Set(1, "a");
  t->Set(2, "b");
  t->Set(4, "d");
  EXPECT_EQ(t->Length(), 2u);
  t->Set(3, "c");  // closes the gap: 4 joins the list part
  EXPECT_EQ(t->Length(), 4u);
  t->Set(2, nullptr);  // cuts it again; 3 and 4 stay as keyed entries
  EXPECT_EQ(t->Length(), 1u);
  EXPECT_EQ(t->Get(4).AsString(), "d");
  EXPECT_EQ(t->Size(), 3u);
}

TEST(ValueTest, TruthinessIsTheGames) {
  struct Case {
    Value v;
    bool truthy, is_true, is_false;
  } cases[] = {
      {Value(), false, false, false},   {Value(false), false, false, true},
      {Value(true), true, true, false}, {Value(0), true, false, false},
      {Value(""), true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Truthy(c.v), c.truthy) << c.v.TypeName();
    EXPECT_EQ(IsTrue(c.v), c.is_true) << c.v.TypeName();
    EXPECT_EQ(IsFalse(c.v), c.is_false) << c.v.TypeName();
  }
}

class CountingHook : public TableHook {
 public:
  int reads = 0, writes = 0;
  Value Index(Table&, const Value&) override {
    ++reads;
    return Value(7);
  }
  void NewIndex(Table& t, const Value& key, Value v) override {
    ++writes;
    t.RawSet(Value("__" + key.AsString()), std::move(v));
  }
};

TEST(ValueTest, HookSeesOnlyMissingKeysAndStaysOutOfCopies) {
  auto t = Table::New();
  t->RawSet("held", 1);
  auto hook = std::make_shared<CountingHook>();
  t->SetHook(hook);
  EXPECT_EQ(t->Get("held").AsNumber(), 1);
  EXPECT_EQ(t->Get("missing").AsNumber(), 7);
  t->Set("held", 2);
  t->Set("money", 5);
  EXPECT_EQ(hook->reads, 1);
  EXPECT_EQ(hook->writes, 1);
  EXPECT_EQ(t->RawGet("__money").AsNumber(), 5);
  EXPECT_TRUE(t->RawGet("missing").IsNil());
  auto copy = DeepCopy(t);
  EXPECT_EQ(copy->hook(), nullptr);
}

TEST(ValueTest, DeepCopyKeepsSharingAndCycles) {
  auto shared = Table::New();
  auto root = Table::New();
  root->Set("a", shared);
  root->Set("b", shared);
  root->Set("self", root);
  auto copy = DeepCopy(root);
  EXPECT_NE(copy.get(), root.get());
  EXPECT_EQ(copy->Get("a").TablePtr(), copy->Get("b").TablePtr());
  EXPECT_NE(copy->Get("a").TablePtr(), shared.get());
  EXPECT_EQ(copy->Get("self").TablePtr(), copy.get());
  root->Clear();
  copy->Clear();
}

// A deep copy holds the same entries in the same order, finds every key, and takes changes as the
// original does, whatever the table's shape: a few keys, enough for an index, keys removed, keys
// that are tables, positions cut off from the list, number keys.
TEST(ValueTest, ADeepCopyReadsAndChangesAsItsOriginalWhateverItsShape) {
  struct Shape {
    const char* name;
    std::function<TableRef()> make;
  };
  auto keyed = [](int n) {
    TableRef t = Table::New();
    for (int i = 0; i < n; ++i) t->RawSet("k" + std::to_string(i), i);
    return t;
  };
  const Shape shapes[] = {
      {"a few keys", [&] { return keyed(3); }},
      {"an index", [&] { return keyed(40); }},
      {"keys removed",
       [&] {
         TableRef t = keyed(30);
         for (int i = 0; i < 30; i += 3) t->RawSet("k" + std::to_string(i), Value());
         t->RawSet("k3", "again");  // stored again after its removal: last in the order
         return t;
       }},
      {"table keys",
       [&] {
         TableRef t = keyed(20);
         t->RawSet(Table::List({1}), "list key");
         t->RawSet(Table::Map({{"x", 1}}), "map key");
         return t;
       }},
      {"a cut list",
       [&] {
         TableRef t = Table::List({1, 2, 3, 4, 5, 6});
         t->RawSet("name", "cut");
         t->RawSet(3, Value());  // 4..6 walk among the keyed entries
         return t;
       }},
      {"number keys",
       [&] {
         TableRef t = Table::List({"a", "b"});
         t->RawSet(10, "ten");
         t->RawSet(-1.5, "fraction");
         t->RawSet(true, "bool");
         return t;
       }},
  };
  // The entries as text, tables shown by their own entries, so that a copy reads the same.
  std::function<std::string(const Value&)> show = [&](const Value& v) -> std::string {
    switch (v.kind()) {
      case Value::Kind::Nil:
        return "nil";
      case Value::Kind::Boolean:
        return v.AsBool() ? "true" : "false";
      case Value::Kind::Number:
        return std::to_string(v.AsNumber());
      case Value::Kind::String:
        return "'" + v.AsString() + "'";
      case Value::Kind::Table:
        break;
    }
    std::string out = "{";
    for (const auto& [k, e] : v.AsTable()->Entries()) out += show(k) + "=" + show(e) + ",";
    return out + "}";
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    TableRef original = shape.make();
    TableRef copy = DeepCopy(original);
    EXPECT_EQ(show(copy), show(original));
    EXPECT_EQ(copy->Length(), original->Length());
    EXPECT_EQ(copy->Size(), original->Size());
    for (const auto& [key, value] : copy->Entries())
      EXPECT_EQ(copy->RawGet(key), value) << show(key);
    for (const TableRef& t : {original, copy}) {
      t->RawSet("k1", Value());
      t->RawSet("added", 7);
      t->RawSet(t->Length() + 1, "appended");
    }
    EXPECT_EQ(show(copy), show(original));
    EXPECT_EQ(copy->RawGet("added"), Value(7));
    EXPECT_TRUE(copy->RawGet("k1").IsNil());
  }
}

// Giving a value another while it holds the last reference to the table the other lives in
// keeps the other whole.
TEST(ValueTest, AValueTakesAnEntryOfTheTableItLetsGo) {
  Value holder = Table::List({Table::Map({{"x", 1}}), "second"});
  holder = holder.AsTable()->ListPart()[0];
  ASSERT_TRUE(holder.IsTable());
  EXPECT_EQ(holder.AsTable()->RawGet("x"), Value(1));
  Value text = Table::List({"a text longer than a short string's room"});
  text = text.AsTable()->ListPart()[0];
  EXPECT_EQ(text, Value("a text longer than a short string's room"));
}

// Every kind survives a copy, a move and an assignment to itself; a value moved from is nil.
TEST(ValueTest, EveryKindCopiesAndMovesWhole) {
  const TableRef table = Table::Map({{"x", 1}});
  const std::vector<Value> kinds = {
      Value(), Value(true), Value(-2.5), Value("s"), Value(std::string(40, 'y')), Value(table)};
  for (const Value& original : kinds) {
    SCOPED_TRACE(original.TypeName());
    Value copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.kind(), original.kind());
    Value moved = std::move(copy);
    EXPECT_EQ(moved, original);
    EXPECT_TRUE(copy.IsNil());  // NOLINT(bugprone-use-after-move)
    Value& same = moved;
    moved = same;
    EXPECT_EQ(moved, original);
    moved = std::move(same);
    EXPECT_EQ(moved, original);
    for (const Value& other : kinds) {
      Value target = other;
      target = original;
      EXPECT_EQ(target, original);
      target = other;
      target = Value(original);
      EXPECT_EQ(target, original);
    }
  }
  EXPECT_EQ(table.use_count(), 2);  // the list's own reference and this one
}

TEST(ValueTest, PathReadsAreNilSafe) {
  auto root = Table::Map({{"a", Table::Map({{"b", 3}})}});
  EXPECT_EQ(GetPath(root, {"a", "b"}).AsNumber(), 3);
  EXPECT_TRUE(GetPath(root, {"a", "b", "c"}).IsNil());
  EXPECT_TRUE(GetPath(root, {"x", "y"}).IsNil());
}

TEST(ValueTest, BadKeysAndKindsRaise) {
  auto t = Table::New();
  EXPECT_THROW(t->Set(Value(), 1), GameError);
  EXPECT_THROW(t->Set(std::nan(""), 1), GameError);
  EXPECT_THROW(Value("x").AsNumber(), GameError);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A number beyond the 64-bit range is no whole number: the lenient readers see none, and AsInt
// refuses it naming the line that read it (without the range check the cast is undefined
// behaviour, which the sanitizer build stops at).
TEST(ValueTest, NumbersBeyondTheWholeNumberRangeReadAsNoWholeNumber) {
  const double two63 = 9223372036854775808.0;
  struct Case {
    double number;
    bool whole;
  } cases[] = {
      {0, true},       {-1, true},        {9007199254740992.0, true}, {-two63, true},
      {1.5, false},    {two63, false},    {-two63 * 2, false},        {1e30, false},
      {-1e308, false}, {HUGE_VAL, false}, {-HUGE_VAL, false},         {std::nan(""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const Value v(c.number);
    EXPECT_EQ(v.IsInteger(), c.whole);
    if (c.whole) {
      EXPECT_EQ(v.AsInt(), static_cast<int64_t>(c.number));
      continue;
    }
    if (std::isfinite(c.number) && std::fabs(c.number) < two63) continue;  // a fraction truncates
    const int line = __LINE__ + 2;
    try {
      v.AsInt();
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find("whole number expected, got "), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(
                    "(read at tests/core/value_test.cpp:" + std::to_string(line) + ")"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(Value(1.5).AsInt(), 1);
  EXPECT_EQ(Value(-2.5).AsInt(), -2);
}

TEST(ValueTest, DeepCopyOfALongChainNeedsNoRecursion) {
  auto root = Table::New();
  Table* last = root.get();
  for (int i = 0; i < 200000; ++i) {
    auto next = Table::New();
    last->Set("next", next);
    last = next.get();
  }
  last->Set("end", true);
  auto copy = DeepCopy(root);
  Value cur = copy;
  int depth = 0;
  while (cur.TablePtr() && !cur.TablePtr()->Get("next").IsNil()) {
    cur = cur.TablePtr()->Get("next");
    ++depth;
  }
  EXPECT_EQ(depth, 200000);
  EXPECT_TRUE(IsTrue(cur.TablePtr()->Get("end")));
}

// A frozen tree (shared data read once) refuses every kind of change, at any depth, and lets
// its reader work on a copy; being let go is no change.
TEST(ValueTest, AFrozenTreeRefusesEveryChangeAndItsCopyDoesNot) {
  struct Change {
    const char* name;
    std::function<void(Table&)> apply;
  };
  const Change changes[] = {
      {"set", [](Table& t) { t.Set("k", 1); }},
      {"raw set", [](Table& t) { t.RawSet("k", 1); }},
      {"set to nil", [](Table& t) { t.RawSet(1, Value()); }},
      {"append", [](Table& t) { t.Append(Value(5)); }},
      {"insert", [](Table& t) { t.Insert(1, Value(5)); }},
      {"remove", [](Table& t) { t.RemoveAt(1); }},
      {"clear", [](Table& t) { t.Clear(); }},
      {"hook", [](Table& t) { t.SetHook(nullptr); }},
      {"append all",
       [](Table& t) {
         std::vector<Value> values{Value(1)};
         t.AppendAll(values);
       }},
      {"set all",
       [](Table& t) {
         std::vector<std::pair<Value, Value>> entries{{Value("k"), Value(1)}};
         t.RawSetAll(entries);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    TableRef inner = Table::List({1, 2});
    TableRef root = Table::Map({{"inner", inner}, {"list", Table::List({3})}});
    root->Append(Value(9));
    FreezeTree(root);
    EXPECT_TRUE(root->IsFrozen());
    EXPECT_TRUE(inner->IsFrozen());
    EXPECT_THROW(change.apply(*root), GameAssertion);
    EXPECT_THROW(change.apply(*inner), GameAssertion);
    EXPECT_EQ(inner->Length(), 2u);
    TableRef copy = DeepCopy(root);
    EXPECT_FALSE(copy->IsFrozen());
    EXPECT_NO_THROW(change.apply(*copy->RawGet("inner").AsTable()));
  }
}

}  // namespace
}  // namespace qm
