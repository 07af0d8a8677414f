// A collection completed by a scene's award and compiled on the quillmarsh program, played from
// the script beside this file on a home whose save holds four of the first collection's items,
// its tool and the waiting award of a finished visit that brings the fifth: the complete notice,
// the progress popup, the ready counters, and one compile that takes each item and the tool once
// and pays the final item and the reward once, a second tap during its effect compiling nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/value.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace collection_compile_program {

using qm::testing::TempDir;

constexpr const char* kCollection = "collection_home_return";
constexpr const char* kHeldItems[] = {
    "collection_home_return_camera", "collection_home_return_compass",
    "collection_home_return_pocket_watch", "collection_home_return_letter"};
constexpr const char* kLastItem = "collection_home_return_suitcase";

// A player past the tutorial with four of the five items and the rope, and the award of a Kitchen
// visit that brings the fifth item still to be paid on the town map.
void FourItemsAndTheLastOneWaiting(const TableRef& save) {
  save->RawGet("tutorial").AsTable()->Set("is_active", false);
  save->Set("__tutorial_is_completed", true);
  save->Set("__skip_tutorial", true);
  const TableRef items = save->RawGet("items").AsTable();
  const TableRef set = GetPath(Value(items), {Value("collections"), Value(kCollection)}).AsTable();
  for (const char* id : kHeldItems) set->RawGet(id).AsTable()->Set("quantity", 1);
  GetPath(Value(items), {Value("other"), Value("tool_item_rope")}).AsTable()->Set("quantity", 1);
  const TableRef award = save->RawGet("location_awards").AsTable();
  award->Set("location_id", "KitchenLocation");
  award->Set("money", 70);
  award->Set("exp", 30);
  award->Set("found_items", Table::List({Value(Table::Map({{"id", kLastItem}, {"quantity", 1}}))}));
}

// How often the text stands in the transcript.
int Count(const std::string& out, const std::string& text) {
  int n = 0;
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

TEST(CollectionCompileProgramTest, TheLastItemCompletesTheSetWhichCompilesOnceWithItsTool) {
  TempDir dir;
  std::string error;
  const std::string save = testing::FirstSessionSave(FourItemsAndTheLastOneWaiting, error);
  ASSERT_FALSE(save.empty()) << error;
  testing::WriteHomeSave(dir, "home", save);
  testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/collection_compile.qms"},
      "");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_NE(out.find("expectations held 13 of 13"), std::string::npos) << out;

  // The award brings the last item and the notice follows it.
  const std::size_t paid = out.find(std::string("item ") + kLastItem + " 0 -> 1 (ho_scene)");
  ASSERT_NE(paid, std::string::npos) << out;
  EXPECT_NE(out.find("dialog opened collection_complete_dlg", paid), std::string::npos);

  // One compile: each item, the tool and the reward once, the final item once.
  for (const char* id : kHeldItems)
    EXPECT_EQ(Count(out, std::string("item ") + id + " 1 -> 0 (collection_compile)"), 1) << id;
  EXPECT_EQ(Count(out, std::string("item ") + kLastItem + " 1 -> 0 (collection_compile)"), 1);
  EXPECT_EQ(Count(out, "item tool_item_rope 1 -> 0 (collection_compile)"), 1);
  EXPECT_EQ(Count(out, "item collection_home_return_gnome_final 0 -> 1 (collection_compile)"), 1);
  EXPECT_EQ(Count(out, "money 1570 -> 2370 (compile_collection)"), 1);
  EXPECT_EQ(Count(out, "(compile_collection)"), 1) << "the reward paid twice";

  // The second tap met the blocker of the door's effect.
  const std::string second_tap =
      "> tap-at collections_dlg._collections_view._rows.1.tool_bar.compile_collection_btn\n"
      "tap-at collections_dlg._collections_view._rows.1.tool_bar.compile_collection_btn: ";
  const std::size_t blocked = out.find(second_tap);
  ASSERT_NE(blocked, std::string::npos) << out;
  EXPECT_NE(out.find("lands on button \"input_blocker\"", blocked), std::string::npos);

  // After the compile neither the bottom panel nor the dialog counts a set ready to compile.
  const std::string last = testing::LastShow(out);
  EXPECT_EQ(last.find("new_collection_counter.count_lbl"), std::string::npos) << last;
  EXPECT_EQ(last.find("collections_counter.message_lbl"), std::string::npos) << last;
}

}  // namespace collection_compile_program
}  // namespace qm::app
