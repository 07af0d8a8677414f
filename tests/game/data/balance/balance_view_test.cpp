// The read-only view: refused writes at every depth, reads of nested views, iteration over the
// presented data, and the refresh in place (nested views kept, a key that changes its type).
#include "game/data/balance/balance_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_access.h"
#include "support/test_run.h"

namespace qm {
namespace {

using Balance::Ref;

// Builds new tables at each call, so no test sees another's changes. The keys cover a number, a
// list and tables nested two deep, and their order matters to the iteration test.
TableRef Sample() {
  return Table::Map({{"revision", 1},
                     {"shop_items", Table::List({"pack_a", "pack_b"})},
                     {"kind", Table::Map({{"depth", Table::Map({{"leaf", 1}})}})},
                     {"plain", 5}});
}

class BalanceViewTest : public testing::RunTest {};

TEST_F(BalanceViewTest, WritesAreRefusedAtAnyDepthAndChangeNothing) {
  auto view = BalanceView::Make(Sample());
  // The reference shares ownership of the view with `view`, so both names reach the same object
  // and a later Refresh through `view` shows in `root`.
  const Ref root{std::shared_ptr<const BalanceView>(view)};
  struct Case {
    const char* name;
    std::function<void()> write;
  };
  // The writes capture `view` and `root` by reference and all aim at the same data, so the reads
  // after the loop check the effect of the whole set at once.
  const std::vector<Case> cases = {
      {"existing top key", [&] { root.Set(Value("plain"), 6); }},
      {"new top key", [&] { root.Set(Value("fresh"), 1); }},
      {"nested key", [&] { root.Get(Value("kind")).Set(Value("depth"), 1); }},
      {"third level",
       [&] {
         root.Path({"kind", "depth"}).Set(Value("leaf"), 2);
       }},
      {"list position", [&] { root.Get(Value("shop_items")).Set(Value(1), "other"); }},
      {"erase by nil", [&] { root.Get(Value("shop_items")).Set(Value(2), Value()); }},
      {"the view itself", [&] { view->Set(Value("plain"), 1); }},
      {"a nested view itself", [&] { view->Nested(Value("kind"))->Set(Value("x"), 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.write();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "the write went through";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "Trying to write into write-protected table!");
    }
  }
  // Each value is one that a write above tried to change: `plain` would be 6, `fresh` would exist,
  // `leaf` would be 2, and the list would have lost its second entry.
  EXPECT_EQ(root.Get(Value("plain")).AsNumber(), 5);
  EXPECT_TRUE(root.Get(Value("fresh")).IsNil());
  EXPECT_EQ(root.Path({"kind", "depth", "leaf"}).AsNumber(), 1);
  EXPECT_EQ(root.Get(Value("shop_items")).Length(), 2u);
}

TEST_F(BalanceViewTest, ReadsGiveNestedViewsForTablesAndValuesOtherwise) {
  auto view = BalanceView::Make(Sample());
  EXPECT_NE(view->Nested(Value("kind")), nullptr);
  // A null result tells the caller that the key holds no table. The value is then read with
  // RawValue, which gives nil for an absent key.
  EXPECT_EQ(view->Nested(Value("plain")), nullptr);
  EXPECT_EQ(view->RawValue(Value("plain")), Value(5));
  EXPECT_TRUE(view->RawValue(Value("absent")).IsNil());
  // The same nested view object at every read.
  EXPECT_EQ(view->Nested(Value("kind")), view->Nested(Value("kind")));
}

TEST_F(BalanceViewTest, IterationWalksTheDataWithPlainTables) {
  auto view = BalanceView::Make(Sample());
  EXPECT_EQ(view->Nested(Value("shop_items"))->Length(), 2u);
  std::vector<std::string> keys;
  view->ForEach([&](const Value& key, const Value& value) {
    keys.push_back(key.AsString());
    if (value.IsTable()) {  // the plain table, not the nested view
      // Compares the table handles, not the contents: the callback gets the very table that the
      // view's data holds.
      EXPECT_EQ(value.AsTable(), view->data()->RawGet(key).AsTable());
    }
  });
  // The expected order is the one in which Sample lists its keys.
  EXPECT_EQ(keys, (std::vector<std::string>{"revision", "shop_items", "kind", "plain"}));
}

TEST_F(BalanceViewTest, RefreshKeepsNestedViewsAndShowsTheNewData) {
  auto view = BalanceView::Make(Sample());
  const Ref root{std::shared_ptr<const BalanceView>(view)};
  // `items` and `depth` are taken before the refresh and read only after it, so they show that a
  // reference held by a caller follows the new data: the list grows from 2 to 3 entries and `leaf`
  // goes from 1 to 9.
  const Ref items = root.Get(Value("shop_items"));
  const Ref depth = root.Path({"kind", "depth"});
  view->Refresh(Table::Map({{"shop_items", Table::List({"pack_a", "pack_b", "pack_c"})},
                            {"kind", Table::Map({{"depth", Table::Map({{"leaf", 9}})}})}}));
  EXPECT_EQ(items.Length(), 3u);
  EXPECT_EQ(items.Get(Value(3)).AsString(), "pack_c");
  EXPECT_EQ(depth.Get(Value("leaf")).AsNumber(), 9);
  // Reading the key anew gives the same node as the one held since before the refresh.
  EXPECT_TRUE(items.SameNode(root.Get(Value("shop_items"))));
}

TEST_F(BalanceViewTest, AKeyThatChangesItsTypeReadsTheNewValue) {
  auto view = BalanceView::Make(Sample());
  const Ref root{std::shared_ptr<const BalanceView>(view)};
  const Ref old_kind = root.Get(Value("kind"));
  // Each call replaces the whole data with a table that holds `kind` alone, so the other keys of
  // Sample are gone after the first one.
  auto refresh_kind = [&](Value kind) { view->Refresh(Table::Map({{"kind", std::move(kind)}})); };
  refresh_kind(7);
  EXPECT_EQ(root.Get(Value("kind")).AsNumber(), 7);
  // A second number after the first shows that the value is read from the current data and not
  // kept from the moment the type changed.
  refresh_kind(8);
  EXPECT_EQ(root.Get(Value("kind")).AsNumber(), 8);
  // The key turns back into a table, and `depth` inside it is now the number 3 where Sample had a
  // table.
  refresh_kind(Table::Map({{"depth", 3}}));
  EXPECT_EQ(root.Path({"kind", "depth"}).AsNumber(), 3);
  // A node taken before the type change still presents the table it had.
  EXPECT_EQ(old_kind.Path({"depth", "leaf"}).AsNumber(), 1);
  // A number that becomes a table gets a nested view that refuses writes.
  refresh_kind(Table::Map({}));
  view->Refresh(Table::Map({{"plain", Table::Map({{"x", 1}})}}));
  EXPECT_TRUE(root.Get(Value("plain")).IsView());
  EXPECT_THROW(root.Get(Value("plain")).Set(Value("x"), 2), GameError);
}

TEST_F(BalanceViewTest, AKeyTheNewDataNoLongerHoldsReadsAbsent) {
  auto view = BalanceView::Make(Sample());
  const Ref root{std::shared_ptr<const BalanceView>(view)};
  // A refresh replaces the data and does not merge it: keys missing from the new table do not keep
  // their old values.
  view->Refresh(Table::Map({{"revision", 2}}));
  EXPECT_TRUE(root.Get(Value("kind")).IsNil());
  EXPECT_TRUE(root.Get(Value("shop_items")).IsNil());
}

TEST_F(BalanceViewTest, ATableReachingItselfIsReadAndRefreshedWithoutEnd) {
  TableRef loop = Table::Map({{"n", 1}});
  // The table contains itself, so code that built or refreshed nested views by following every
  // table to its end would never return.
  loop->RawSet(Value("self"), Value(loop));
  auto view = BalanceView::Make(loop);
  const Ref root{std::shared_ptr<const BalanceView>(view)};
  const Ref deep = root.Path({"self", "self", "self"});
  // Three steps through `self` come back to the same table, so `n` is still 1.
  EXPECT_EQ(deep.Get(Value("n")).AsNumber(), 1);
  view->Refresh(loop);
  EXPECT_EQ(deep.Get(Value("n")).AsNumber(), 1);
  // Drops the reference the table holds to itself, so the cycle does not outlive the test. It has
  // to come last, because `deep` reads through this table.
  loop->Clear();
}

}  // namespace
}  // namespace qm
