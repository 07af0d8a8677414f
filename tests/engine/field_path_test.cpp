// The dotted path resolver.
#include "engine/field_path.h"

#include <gtest/gtest.h>

#include "engine/stage.h"
#include "engine/widget.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Builds one tree whose widgets can be reached in different ways: by field name, by list entry, by
// child id and by position. The tests resolve dotted paths from screen and compare the id of the
// widget found, or the error.
class FieldPathTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    screen = Stage().Attach(Make<Widget>("map"));
    auto cnt = Make<Widget>("quests_cnt");
    screen->Attach(cnt);
    screen->SetField("quests_cnt", cnt);
    auto pnl = Make<Widget>("quest_pnl_widget");
    cnt->Attach(pnl);
    // The field name differs from the widget's id, so a path shows which of the two was matched.
    cnt->SetField("quest_pnl", pnl);
    // Counting from 1 makes the number in each id equal its place in the list: quests.2 is cell2.
    for (int i = 1; i <= 3; ++i) {
      auto cell = Make<Widget>("cell" + std::to_string(i));
      pnl->Attach(cell);
      pnl->AddToFieldList("quests", cell);
      auto btn = Make<Widget>("btn" + std::to_string(i));
      cell->Attach(btn);
      // Every cell uses the same field name, so only the list entry decides which button is found:
      // quests.2.quest_btn gives btn2, quests.3.quest_btn gives btn3.
      cell->SetField("quest_btn", btn);
    }
    // A plain child reached by id, and children reached by position.
    auto plain = screen->Attach(Make<Widget>("back_img"));
    // These two are set as no field, which leaves their id or their position as the way to them.
    plain->Attach(Make<Widget>("first"));
    plain->Attach(Make<Widget>("second"));
  }
  Widget* screen = nullptr;
};

TEST_F(FieldPathTest, ResolvesFieldsListEntriesIdsAndPositions) {
  struct Case {
    const char* path;
    const char* id;  // nullptr: does not resolve
  } cases[] = {
      {"quests_cnt", "quests_cnt"},
      {"quests_cnt.quest_pnl", "quest_pnl_widget"},
      {"quests_cnt.quest_pnl.quests.2", "cell2"},
      {"quests_cnt.quest_pnl.quests.2.quest_btn", "btn2"},
      {"quests_cnt.quest_pnl.quests.3.quest_btn", "btn3"},
      {"quests_cnt.quest_pnl_widget.cell1", "cell1"},  // ids of children work too
      {"back_img.2", "second"},
      {"back_img.first", "first"},
      {"quests_cnt.quest_pnl.quests.4.quest_btn", nullptr},
      {"quests_cnt.quest_pnl.quests", nullptr},  // a list, not a widget
      {"quests_cnt.quest_pnl.quests.x", nullptr},
      {"quests_cnt..quest_pnl", nullptr},
      {"nothing", nullptr},
      {"back_img.0", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    PathResult r = ResolveFieldPathEx(screen, c.path);
    if (c.id) {
      // Stops the test here on a null widget, before the next line reads its id.
      ASSERT_NE(r.widget, nullptr) << r.error;
      EXPECT_EQ(r.widget->id(), c.id);
    } else {
      EXPECT_EQ(r.widget, nullptr);
      EXPECT_FALSE(r.error.empty());
    }
  }
}

TEST_F(FieldPathTest, TheErrorNamesTheSegmentAndWhereItFailed) {
  PathResult r = ResolveFieldPathEx(screen, "quests_cnt.quest_pnl.quests.2.close_btn");
  // The place is the path walked so far, as written by the caller: field names and list numbers,
  // not widget ids.
  EXPECT_EQ(r.error, "no 'close_btn' in 'quests_cnt.quest_pnl.quests.2'");
}

TEST_F(FieldPathTest, DeletedWidgetsAreNotFound) {
  ResolveFieldPath(screen, "quests_cnt.quest_pnl.quests.1.quest_btn")->Delete();
  EXPECT_EQ(ResolveFieldPath(screen, "quests_cnt.quest_pnl.quests.1.quest_btn"), nullptr);
  ResolveFieldPath(screen, "back_img.first")->Delete();
  // Positions skip deleted children: "second" was back_img.2 and becomes back_img.1 once "first"
  // is deleted.
  EXPECT_EQ(ResolveFieldPath(screen, "back_img.1")->id(), "second");
}

}  // namespace
}  // namespace qm::engine
