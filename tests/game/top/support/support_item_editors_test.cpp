// The support editors that put items into a tester's profile, on the town map of a tablet and a
// phone: the collection and artifact boards (cells of the version under test, numbered in order;
// the search by collection, item and final item ids with its mark and page; "Add collection" and
// "Compile" through the map's award drop), the item grant board (100 a tap, its grid by device),
// and the amulet board (an assignment reported by the panel, the cut to 15 s in the save and on
// the panel). Off the town map the boards say so and change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/safe_format.h"
#include "engine/engine.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/clock.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/top/support/search_text_container.h"
#include "game/top/support/support_add_items_dialog.h"
#include "game/top/support/support_amulet_container.h"
#include "game/top/support/support_amulet_dialog.h"
#include "game/top/support/support_artifacts_container.h"
#include "game/top/support/support_artifacts_dialog.h"
#include "game/top/support/support_collection_dialog.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_map_fixture.h"
#include "game/ui/amulet/amulet_item.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"

namespace qm::testing {
namespace {

struct EditorDevice {
  const char* name;
  engine::DeviceProfile device;
  double cell_w, cell_h;
  int row_count;
  int items_per_line;  // of the item board
};

std::vector<EditorDevice> EditorDevices() {
  return {{"tablet", Device("tablet", 1024, 768), 440, 200, 3, 14},
          {"phone", Device("smartphone", 480, 320), 320, 92, 3, 12}};
}

// The collections in list order with the version each comes with (none: the first).
const std::vector<std::pair<std::string, std::string>> kCollections = {
    {"collection_home_return", ""}, {"collection_passenger", ""},
    {"collection_detective", ""},   {"collection_winter_event", "1.6"},
    {"collection_fairground", ""},  {"collection_apothecary", ""},
    {"collection_portraits", ""},   {"collection_model_railway", ""},
    {"collection_orchard", "1.9"},  {"collection_seafarer", "1.4"}};

class SupportItemEditorsTest : public SupportMapTest {
 protected:
  SelectorScreen* StartSuperUser(const engine::DeviceProfile& device = Device("tablet", 1024,
                                                                              768)) {
    SelectorScreen* map = SupportMapTest::StartSuperUser(device);
    // The version under test: the game's own, as a new support menu sets it.
    Support::SetCurrentGameVersionIndex(11);
    return map;
  }
  static SupportCollectionDialog* OpenCollections() {
    SupportCollectionDialog* editor =
        dynamic_cast<SupportCollectionDialog*>(Overlay()->CreateTool(SupportTool::Collections));
    if (editor) editor->Open();
    Frames(400);
    return editor;
  }
  static SupportArtifactsDialog* OpenArtifacts() {
    SupportArtifactsDialog* editor =
        dynamic_cast<SupportArtifactsDialog*>(Overlay()->CreateTool(SupportTool::Artifacts));
    if (editor) editor->Open();
    Frames(400);
    return editor;
  }
  static void Reopen(engine::Dialog& dialog) {
    dialog.Close();
    Frames(400);
    dialog.Open();
    Frames(400);
  }
  static void Find(SupportCollectionDialog& editor, const std::string& text) {
    editor.search_cnt()->SetText(text);
    editor.search_cnt()->onFindBtnClick();
    Frames(600);
  }
  static std::string QuantityText(SupportCollectionContainer& cell, const std::string& item) {
    engine::Label* label = cell.QuantityLabel(item);
    return label ? label->text() : "none";
  }
};

TEST_F(SupportItemEditorsTest, TheCollectionBoardShowsTheVersionUnderTestInNumberedColumns) {
  for (const EditorDevice& d : EditorDevices()) {
    SCOPED_TRACE(d.name);
    qm::testing::TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    // "1.7": the orchard (1.9) gets no cell and the seafarer's number closes up.
    Support::SetCurrentGameVersionIndex(8);
    SupportCollectionDialog* editor = OpenCollections();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsOpened());
    EXPECT_EQ(editor->note_lbl(), nullptr);
    EXPECT_EQ(editor->GetOrder(), 15);
    EXPECT_FALSE(editor->DoSerialize());
    EXPECT_FALSE(editor->QueueProcess());
    const engine::Rect origin = editor->scrollable_cnt()->content()->rect();
    int number = 0;
    for (const auto& [id, version] : kCollections) {
      SCOPED_TRACE(id);
      SupportCollectionContainer* cell = editor->Cell(id);
      if (version == "1.9") {
        EXPECT_EQ(cell, nullptr);
        continue;
      }
      ASSERT_NE(cell, nullptr);
      ++number;
      EXPECT_EQ(cell->GetIndex(), number);
      EXPECT_EQ(cell->number_lbl()->text(), std::to_string(number));
      EXPECT_EQ(cell->title_lbl()->text(),
                CollectionsItemsBase::GetCollectionData(id)->Get("name").String().value_or("?"));
      const int i = (number - 1) / d.row_count;
      const int j = (number - 1) % d.row_count;
      EXPECT_DOUBLE_EQ(cell->rect().x, origin.x + i * d.cell_w + 1);
      EXPECT_DOUBLE_EQ(cell->rect().y, origin.y + j * d.cell_h + 1);
      EXPECT_EQ(cell->ItemIds().size(), 5u);
    }
    // Nine cells in columns of three fill three columns exactly: the content is one wider.
    EXPECT_EQ(number, 9);
    EXPECT_DOUBLE_EQ(editor->scrollable_cnt()->ContentSize().x, 4 * d.cell_w);
    EXPECT_DOUBLE_EQ(editor->scrollable_cnt()->PageSize().x, d.cell_w);
    EXPECT_FALSE(editor->scrollable_cnt()->scrolls_y());
  }
}

TEST_F(SupportItemEditorsTest, ASearchMarksTheCellOfItsCollectionAndTurnsToItsColumn) {
  ASSERT_TRUE(StartSuperUser());
  SupportCollectionDialog* collections = OpenCollections();
  ASSERT_NE(collections, nullptr);
  struct Case {
    const char* text;
    const char* found;  // none: "not found"
  };
  const Case cases[] = {
      {"collection_portraits", "collection_portraits"},
      {"collection_apothecary_mortar", "collection_apothecary"},
      {"collection_detective_pipe", "collection_detective"},
      {"collection_seafarer_final", "collection_seafarer"},  // also a part of artifact_07
      {"Collection_Portraits", nullptr},
      {"collection_portrait", nullptr},
      {"", nullptr},
      {"artifact_07", nullptr},
      {"artifact_07_final", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each search starts from a marked cell: a new search clears it first.
    Find(*collections, "collection_home_return");
    ASSERT_TRUE(collections->Cell("collection_home_return")->IsMarked());
    Find(*collections, c.text);
    EXPECT_EQ(collections->Cell("collection_home_return")->IsMarked(),
              c.found && std::string(c.found) == "collection_home_return");
    int marked = 0;
    for (SupportCollectionContainer* cell : collections->Cells()) marked += cell->IsMarked();
    EXPECT_EQ(marked, c.found ? 1 : 0);
    if (!c.found) {
      EXPECT_EQ(collections->marked_id(), "");
      continue;
    }
    SupportCollectionContainer* cell = collections->Cell(c.found);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsMarked());
    EXPECT_EQ(cell->number_lbl()->font(), "g_all_yellow_font_normal_05_fnt");
    EXPECT_EQ(cell->add_btn()->sprites().up, "medium_red_btn_up_spr");
    // The column's page, or as far as the grid goes: the cell is in view.
    const int page = static_cast<int>(std::ceil(cell->GetIndex() / 3.0)) - 1;
    const double content = collections->scrollable_cnt()->ContentSize().x;
    if ((page + 1) * 440 + 1024 <= content + 440) {
      EXPECT_EQ(collections->scrollable_cnt()->PageX(), page);
    }
    EXPECT_GE(cell->rect().x, 0);
    EXPECT_LE(cell->rect().x + cell->rect().w, 1024 + 1);
  }
  // An opening clears the mark.
  Find(*collections, "collection_orchard");
  Reopen(*collections);
  EXPECT_FALSE(collections->Cell("collection_orchard")->IsMarked());
  EXPECT_EQ(collections->Cell("collection_orchard")->number_lbl()->font(),
            "all_brown_normal_05_fnt");
  collections->Close();
  Frames(400);

  // The artifact board finds an artifact by its parts and its final item, keeps the mark over an
  // opening, and finds nothing for a collection's own item.
  SupportArtifactsDialog* artifacts = OpenArtifacts();
  ASSERT_NE(artifacts, nullptr);
  EXPECT_EQ(artifacts->GetOrder(), 1000);
  const Case artifact_cases[] = {
      {"collection_seafarer_final", "artifact_07"},
      {"artifact_37_final", "artifact_37"},
      {"artifact_07", "artifact_07"},
      {"collection_seafarer", nullptr},
      {"collection_detective_pipe", nullptr},
  };
  for (const Case& c : artifact_cases) {
    SCOPED_TRACE(std::string("artifacts: ") + c.text);
    Find(*artifacts, c.text);
    EXPECT_EQ(artifacts->marked_id(), c.found ? c.found : "");
    if (c.found) {
      EXPECT_TRUE(artifacts->Cell(c.found)->IsMarked());
    }
  }
  Find(*artifacts, "artifact_37");
  Reopen(*artifacts);
  EXPECT_TRUE(artifacts->Cell("artifact_37")->IsMarked());
  EXPECT_EQ(artifacts->marked_id(), "artifact_37");
}

TEST_F(SupportItemEditorsTest, AddAndCompileGiveTheSetAndItsToolsThroughTheMapsDrop) {
  ASSERT_TRUE(StartSuperUser());
  SupportCollectionDialog* editor = OpenCollections();
  ASSERT_NE(editor, nullptr);
  SupportCollectionContainer* cell = editor->Cell("collection_passenger");
  ASSERT_NE(cell, nullptr);
  const std::vector<std::string> items = cell->ItemIds();
  std::vector<double> before;
  for (const std::string& item : items) before.push_back(User::GetItemQuantity(item));
  const std::string shown = QuantityText(*cell, items[0]);
  int notices = 0;
  User::GetDelegates().OnCollectionReadyQuantityChanged.Add(
      this, [&notices](const Value&) { ++notices; });

  // The buttons are pressed as the board's own: the map's notice of a complete collection opens
  // over the board after the first.
  cell->add_btn()->Dispatch(engine::kEventClick);
  Frames(100);
  cell->add_btn()->Dispatch(engine::kEventClick);
  Frames(100);
  for (std::size_t k = 0; k < items.size(); ++k)
    EXPECT_EQ(User::GetItemQuantity(items[k]), before[k] + 2) << items[k];
  EXPECT_EQ(notices, 2);
  // The labels keep the old quantities until the next opening.
  EXPECT_EQ(QuantityText(*cell, items[0]), shown);
  Reopen(*editor);
  EXPECT_EQ(QuantityText(*cell, items[0]), SafeFormat("x%d", before[0] + 2));

  // "Compile": the items once more and every tool in the balance's quantity.
  std::vector<std::pair<std::string, double>> tools;
  for (const Balance::Ref& tool : Balance::getCollectionToolList("collection_passenger")) {
    const std::string id = tool.Get(Value("item_id")).String().value_or("");
    tools.push_back({id, User::GetItemQuantity(id) +
                             Balance::getCollectionToolQuantity("collection_passenger", id)});
  }
  ASSERT_EQ(tools.size(), 2u);
  cell->compile_btn()->Dispatch(engine::kEventClick);
  Frames(100);
  for (std::size_t k = 0; k < items.size(); ++k)
    EXPECT_EQ(User::GetItemQuantity(items[k]), before[k] + 3) << items[k];
  for (const auto& [tool, expected] : tools)
    EXPECT_EQ(User::GetItemQuantity(tool), expected) << tool;
  EXPECT_EQ(notices, 3);
  User::GetDelegates().OnCollectionReadyQuantityChanged.Remove(this);
  editor->Close();
  Frames(400);

  // The artifact board's "Compile" gives its tools and its five parts.
  SupportArtifactsDialog* artifacts = OpenArtifacts();
  ASSERT_NE(artifacts, nullptr);
  SupportCollectionContainer* artifact = artifacts->Cell("artifact_07");
  ASSERT_NE(artifact, nullptr);
  ASSERT_EQ(artifact->ItemIds().size(), 5u);
  std::vector<double> parts;
  for (const std::string& part : artifact->ItemIds()) parts.push_back(User::GetItemQuantity(part));
  std::vector<std::pair<std::string, double>> artifact_tools;
  for (const Balance::Ref& tool : Balance::getCollectionToolList("artifact_07")) {
    const std::string id = tool.Get(Value("item_id")).String().value_or("");
    artifact_tools.push_back(
        {id, User::GetItemQuantity(id) + Balance::getCollectionToolQuantity("artifact_07", id)});
  }
  artifact->compile_btn()->Dispatch(engine::kEventClick);
  Frames(100);
  for (std::size_t k = 0; k < parts.size(); ++k)
    EXPECT_EQ(User::GetItemQuantity(artifact->ItemIds()[k]), parts[k] + 1);
  for (const auto& [tool, expected] : artifact_tools)
    EXPECT_EQ(User::GetItemQuantity(tool), expected) << tool;
}

TEST_F(SupportItemEditorsTest, TheItemBoardGivesAHundredATapInItsGridOfTheDevice) {
  for (const EditorDevice& d : EditorDevices()) {
    SCOPED_TRACE(d.name);
    qm::testing::TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    Overlay()->OpenTool(SupportTool::AddItems);
    Frames(300);
    auto* board = dynamic_cast<SupportAddItemsDialog*>(Overlay()->Tool("support_add_items_dlg"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsOpen());
    const SupportAddItemsDialog::Layout layout = SupportAddItemsDialog::DeviceLayout();
    EXPECT_EQ(layout.items_per_line, d.items_per_line);
    const std::vector<std::string> ids = SupportAddItemsDialog::ItemIds();
    ASSERT_EQ(board->button_count(), static_cast<int>(ids.size()));
    ASSERT_GT(ids.size(), static_cast<std::size_t>(layout.items_per_line));
    // Keys first, then packages, energy, amulets and the other items.
    EXPECT_EQ(ids.front().rfind("key_item_", 0), 0u) << ids.front();
    const engine::Rect origin = board->scrollable_cnt()->content()->rect();
    const double pitch = layout.button + layout.offset;
    for (std::size_t k :
         {std::size_t{0}, static_cast<std::size_t>(layout.items_per_line), ids.size() - 1}) {
      engine::Button* button = board->ItemButton(ids[k]);
      ASSERT_NE(button, nullptr) << ids[k];
      EXPECT_DOUBLE_EQ(button->rect().x, origin.x + (k % layout.items_per_line) * pitch) << k;
      EXPECT_DOUBLE_EQ(button->rect().y, origin.y + (k / layout.items_per_line) * pitch) << k;
      EXPECT_DOUBLE_EQ(button->rect().w, layout.button);
    }
    EXPECT_DOUBLE_EQ(board->scrollable_cnt()->ContentSize().y,
                     std::ceil(static_cast<double>(ids.size()) / layout.items_per_line) * pitch);
    const std::string item = "energy_item_match";
    const double held = User::GetItemQuantity(item);
    for (int tap = 1; tap <= 3; ++tap) {
      board->ItemButton(item)->Dispatch(engine::kEventClick);
      EXPECT_EQ(User::GetItemQuantity(item), held + 100 * tap);
    }
    board->onCloseBtnClick();
    Frames(300);
    EXPECT_FALSE(board->IsOpen());
  }
}

TEST_F(SupportItemEditorsTest, TheAmuletBoardAssignsOnTheMapAndCutsTheTimeLeftToFifteenSeconds) {
  ASSERT_TRUE(StartSuperUser());
  SelectorScreen* map = Map();
  ASSERT_NE(map, nullptr);
  Overlay()->OpenTool(SupportTool::Amulet);
  Frames(400);
  auto* board = dynamic_cast<SupportAmuletDialog*>(Overlay()->Tool("support_amulet_dlg"));
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->IsOpened());
  EXPECT_EQ(board->note_lbl(), nullptr);
  const std::string amulet = "amulet_item_monetary_anuran_small";
  SupportAmuletContainer* cell = board->Cell(amulet);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->status_lbl()->text(), "Not activate");
  EXPECT_EQ(cell->status_lbl()->font(), "g_all_red_normal_04_fnt");

  cell->button()->Dispatch(engine::kEventTouchDown);
  Frames(3000);
  EXPECT_TRUE(User::IsAmuletInPanel(amulet));
  EXPECT_TRUE(cell->is_activate());
  EXPECT_EQ(cell->status_lbl()->font(), "g_all_green_normal_04_fnt");
  AmuletItem* item = map->amulets_cnt()->amulet_pnl()->GetCell(amulet);
  ASSERT_NE(item, nullptr);
  EXPECT_GT(item->GetActionTime(), 3500);
  Frames(2000);
  // The panel's second ticks show in the cell.
  EXPECT_EQ(cell->status_lbl()->text(), item->time_left_lbl()->text());

  cell->button()->Dispatch(engine::kEventTouchDown);
  EXPECT_FALSE(cell->is_activate());
  const double now = std::floor(Utils::GetCorrectOsTime());
  const std::optional<double> start = User::GetAmuletItemStartTime(amulet);
  ASSERT_TRUE(start.has_value());
  EXPECT_NEAR(*start + 3600 - now, 15, 1);
  Frames(1100);
  EXPECT_LE(item->GetActionTime(), 15);
  EXPECT_GE(item->GetActionTime(), 13);
  // A second press within those seconds asks again; the panel holds the amulet and refuses.
  cell->button()->Dispatch(engine::kEventTouchDown);
  Frames(1000);
  EXPECT_NEAR(*User::GetAmuletItemStartTime(amulet), *start, 0.5);
  // Once run out, the panel takes it off and the cell says so.
  Frames(20000);
  EXPECT_FALSE(User::IsAmuletInPanel(amulet));
  EXPECT_EQ(cell->status_lbl()->text(), "Not activate");
  EXPECT_FALSE(cell->is_activate());

  // A press on the inactive chest-offer amulet stores the test chest offer first.
  EXPECT_EQ(User::GetChestOffer(), nullptr);
  SupportAmuletContainer* chest = board->Cell("amulet_chest_offer");
  ASSERT_NE(chest, nullptr);
  chest->button()->Dispatch(engine::kEventTouchDown);
  Frames(100);
  EXPECT_NE(User::GetChestOffer(), nullptr);
}

TEST(SupportAmuletCutTest, TheNewStartLeavesFifteenSecondsOfTheActionTime) {
  struct Case {
    double start, action, elapsed, expected;
  };
  // S - (A - 15) + E, in whole seconds.
  const Case cases[] = {
      {1000, 3600, 0, 1000 - 3585},
      {1000, 3600, 100, 1000 - 3585 + 100},
      {5000.7, 60, 10, 4965},
      {0, 15, 0, 0},
      {200, 10, 5, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_DOUBLE_EQ(SupportAmuletContainer::CutStartTime(c.start, c.action, c.elapsed),
                     c.expected);
    // Time left from the new start at "now" = start + elapsed is 15 s.
    EXPECT_NEAR(c.expected + c.action - (c.start + c.elapsed), 15, 1);
  }
}

// Off the town map: a playing screen without an award drop or an amulet panel.
class SupportEditorsOffTheMapTest : public SupportTest {};

TEST_F(SupportEditorsOffTheMapTest, TheBoardsSaySoAndChangeNothing) {
  Support::SetCurrentGameVersionIndex(11);
  DataReadResult read = ReadDataText(
      "return { { id = \"collection_test\", name = \"Test\",\n"
      "  final_item = { id = \"collection_test_final\", sprite = \"nill_spr\" },\n"
      "  items = { { id = \"collection_test_cup\", sprite = \"nill_spr\" } } } }",
      "collections_data", DataReadOptions{"collections", true});
  ASSERT_TRUE(read) << read.error;
  CollectionsItemsBase::Load(read.table);
  std::shared_ptr<SupportCollectionDialog> collections =
      SupportCollectionDialog::Make(ViewOf(screen_));
  collections->AttachTo(*screen_);
  collections->Open();
  engine::Pump(400, 16);
  SupportCollectionContainer* cell = collections->Cell("collection_test");
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(collections->note_lbl(), nullptr);
  EXPECT_EQ(collections->note_lbl()->text(), "Items are given on the town map only");
  cell->onAddCollectionItemBtnClick();
  cell->onCollectionCompileBtnClick();
  EXPECT_EQ(User::GetItemQuantity("collection_test_cup"), 0);

  std::shared_ptr<SupportAmuletDialog> amulets = SupportAmuletDialog::Make(ViewOf(screen_));
  amulets->AttachTo(*screen_);
  amulets->Open();
  engine::Pump(400, 16);
  EXPECT_EQ(amulets->view().map.amulets, nullptr);
  ASSERT_NE(amulets->note_lbl(), nullptr);
  EXPECT_EQ(amulets->note_lbl()->text(), "Amulets are assigned on the town map only");
  // The back key closes it as its close button does.
  amulets->OnCancelBtnClick(true);
  engine::Pump(400, 16);
  EXPECT_TRUE(amulets->IsClosed());
}

}  // namespace
}  // namespace qm::testing
