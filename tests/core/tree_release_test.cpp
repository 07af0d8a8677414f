// Letting go of trees from the save text and of deep copies: cycles freed once the owner lets go,
// parts that other holders keep left whole, tables the root never reaches dropped by the reader,
// and owning roots that the writer and the release of long chains treat as the tables they are.
#include "core/tree_release.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/run.h"
#include "core/save_text.h"
#include "core/value.h"

namespace qm {
namespace {

TableRef ReadTree(const std::string& text) {
  SaveReadResult r = ReadSaveText(text, "save.tbl");
  EXPECT_TRUE(r.root) << r.error;
  return r.root;
}

// A reference that does not keep the table, whatever kind of root it was taken from.
std::weak_ptr<Table> Watch(const TableRef& t) {
  return t->weak_from_this();
}

// The root reaches itself, and its child and grandchild reach each other and the root.
const char* const kCyclicSave =
    "return {\n"
    "{\n   [\"self\"]={1},\n   [\"child\"]={2},\n},\n"
    "{\n   [\"name\"]=\"child\",\n   [\"next\"]={3},\n   [\"root\"]={1},\n},\n"
    "{\n   [\"back\"]={2},\n   [\"list\"]={4},\n},\n"
    "{\n   1,\n   2,\n},\n"
    "}";

TEST(TreeReleaseTest, ACyclicTreeGoesWithItsRoot) {
  for (bool in_run : {false, true}) {
    std::unique_ptr<ScopedRun> run;
    if (in_run) run = std::make_unique<ScopedRun>();
    TableRef root = ReadTree(kCyclicSave);
    EXPECT_TRUE(root->IsOwnedRoot());
    std::weak_ptr<Table> r = Watch(root), child = Watch(root->RawGet("child").AsTable());
    root.reset();
    EXPECT_TRUE(r.expired()) << (in_run ? "in a run" : "without a run");
    EXPECT_TRUE(child.expired()) << (in_run ? "in a run" : "without a run");
  }
}

TEST(TreeReleaseTest, APartHeldElsewhereStaysWholeAndGoesLater) {
  ScopedRun run;
  TableRef root = ReadTree(kCyclicSave);
  TableRef child = root->RawGet("child").AsTable();
  std::weak_ptr<Table> r = Watch(root), c = Watch(child);
  root.reset();
  // Everything the held child reaches is intact, the root through the child included.
  ASSERT_FALSE(r.expired());
  EXPECT_EQ(child->RawGet("name"), Value("child"));
  Table* back = child->RawGet("root").TablePtr();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->RawGet("self").TablePtr(), back);
  EXPECT_EQ(back->RawGet("child").TablePtr(), child.get());
  EXPECT_EQ(GetPath(Value(child), {"next", "list", 2}), Value(2));
  // Let go of as well, it is freed when the next tree is let go.
  child.reset();
  EXPECT_FALSE(c.expired());
  ReadTree(kCyclicSave).reset();
  EXPECT_TRUE(c.expired());
  EXPECT_TRUE(r.expired());
}

TEST(TreeReleaseTest, ThePartsStillWaitingGoWhenTheRunEnds) {
  std::weak_ptr<Table> c;
  {
    ScopedRun run;
    TableRef root = ReadTree(kCyclicSave);
    TableRef child = root->RawGet("child").AsTable();
    c = Watch(child);
    root.reset();
    child.reset();
    EXPECT_FALSE(c.expired());
  }
  EXPECT_TRUE(c.expired());
}

TEST(TreeReleaseTest, TheReaderDropsTablesTheRootNeverReaches) {
  // Tables 2 and 3 refer to each other; the root reaches neither.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"self reference", "return {\n{\n},\n{\n   {2},\n},\n}"},
      {"pair", "return {\n{\n   1,\n},\n{\n   {3},\n},\n{\n   {2},\n},\n}"},
      {"written over", "return {\n{\n   [\"a\"]={2},\n   [\"a\"]=1,\n},\n{\n   {2},\n},\n}"},
  };
  for (const Case& c : cases) {
    TableRef root = ReadTree(c.text);
    ASSERT_TRUE(root) << c.name;
    EXPECT_FALSE(root->IsOwnedRoot()) << c.name;
    EXPECT_LE(root->Size(), 1u) << c.name;
  }
}

TEST(TreeReleaseTest, ARefusedCyclicTextLeavesNothingBehind) {
  std::string text = kCyclicSave;
  text.back() = ',';  // the final brace is missing
  SaveReadResult r = ReadSaveText(text, "save.tbl");
  EXPECT_FALSE(r.root);
  EXPECT_NE(r.error, "");
}

TEST(TreeReleaseTest, ATreeWithoutSharingIsAPlainRoot) {
  TableRef root = ReadTree("return {\n{\n   [\"a\"]={2},\n   {3},\n},\n{\n},\n{\n   1,\n},\n}");
  EXPECT_FALSE(root->IsOwnedRoot());
  EXPECT_EQ(root.use_count(), 1);
}

TEST(TreeReleaseTest, AnOwningRootWrittenFromElsewhereIsWrittenOnce) {
  TableRef root = ReadTree(kCyclicSave);
  auto wrapper = Table::Map({{"save", root}});
  root.reset();  // the wrapper holds the only owning root
  TableRef back = ReadTree(WriteSaveText(wrapper));
  Table* save = back->RawGet("save").TablePtr();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->RawGet("self").TablePtr(), save);
  EXPECT_EQ(GetPath(Value(back), {"save", "child", "root"}).TablePtr(), save);
}

TEST(TreeReleaseTest, TheLastOwningRootInAChainLeavesAHeldRootWhole) {
  ScopedRun run;
  TableRef root = ReadTree(kCyclicSave);
  TableRef child = root->RawGet("child").AsTable();
  auto chain = Table::New();
  Table* link = chain.get();
  for (int i = 0; i < 1000; ++i) {
    auto next = Table::New();
    link->RawSet("next", next);
    link = next.get();
  }
  link->RawSet("save", root);
  root.reset();
  chain.reset();  // the owning root goes inside the release of the chain
  Table* save = child->RawGet("root").TablePtr();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->RawGet("child").TablePtr(), child.get());
  EXPECT_EQ(save->RawGet("self").TablePtr(), save);
}

TEST(TreeReleaseTest, ATreeKeptInsideAnotherGoesWithIt) {
  for (bool in_run : {false, true}) {
    std::unique_ptr<ScopedRun> run;
    if (in_run) run = std::make_unique<ScopedRun>();
    TableRef outer = ReadTree(kCyclicSave);
    TableRef inner = ReadTree(kCyclicSave);
    std::weak_ptr<Table> o = Watch(outer), i = Watch(inner);
    outer->RawGet("child").AsTable()->RawSet("inner", inner);
    inner.reset();
    outer.reset();
    EXPECT_TRUE(o.expired()) << (in_run ? "in a run" : "without a run");
    EXPECT_TRUE(i.expired()) << (in_run ? "in a run" : "without a run");
  }
}

TEST(TreeReleaseTest, ACopyOfACycleGoesWithItsRoot) {
  TableRef original = ReadTree(kCyclicSave);
  TableRef copy = DeepCopy(original);
  EXPECT_TRUE(copy->IsOwnedRoot());
  EXPECT_EQ(copy->RawGet("self").TablePtr(), copy.get());
  std::weak_ptr<Table> w = Watch(copy), o = Watch(original);
  copy.reset();
  original.reset();
  EXPECT_TRUE(w.expired());
  EXPECT_TRUE(o.expired());
  EXPECT_FALSE(DeepCopy(Table::Map({{"a", Table::New()}}))->IsOwnedRoot());
}

}  // namespace
}  // namespace qm
