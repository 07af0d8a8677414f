// The inventory as a player meets it through the runner: a save that holds energy items, an
// amulet and a package; the inventory opened on the town map, its sections shown, and each kind
// used from its card, with the counts on the cards and in the save afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

class InventoryScriptTest : public ::testing::Test {
 protected:
  // Plays a script with the game's own entry points on the test's home folder.
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_); }

  // Plays a first session for a new save, then gives that save the items (kind, id, count) with
  // a checksum that holds, as the game itself would have written them.
  void StartWithItems(const std::vector<std::tuple<std::string, std::string, double>>& items) {
    ASSERT_EQ(Play("wait 3000\nquit\n"), kExitOk) << out_;
    std::string error;
    ASSERT_TRUE(testing::EditSave(
        home_,
        [&](const TableRef& save) {
          TableRef held = save->RawGet("items").AsTable();
          for (const auto& [kind, id, count] : items) {
            if (held->RawGet(kind).IsNil()) held->RawSet(kind, Table::New());
            held->RawGet(kind).AsTable()->RawSet(id, Table::Map({{"quantity", count}}));
          }
        },
        error))
        << error;
  }

  // The sections the transcript printed for `save PATH`, in order.
  std::vector<std::string> Sections(const std::string& path) const {
    return testing::SavedSections(out_, path);
  }
  // The count of an item in a printed "save items" section; -1 when it has no record.
  static int Count(const std::string& section, const std::string& id) {
    std::smatch m;
    const std::regex record("\\b" + id + " = \\{\\s*quantity = (\\d+)");
    return std::regex_search(section, m, record) ? std::stoi(m[1].str()) : -1;
  }
  // The counts of the items whose ids begin with the prefix, added up.
  static int Total(const std::string& section, const std::string& prefix) {
    int total = 0;
    const std::regex record("\\b" + prefix + "\\w+ = \\{\\s*quantity = (\\d+)");
    for (std::sregex_iterator it(section.begin(), section.end(), record), end; it != end; ++it)
      total += std::stoi((*it)[1].str());
    return total;
  }
  // The player's energy in a printed "save energy" section; -1 when it has none.
  static int Energy(const std::string& section) {
    std::smatch m;
    return std::regex_search(section, m, std::regex("__value = (\\d+)")) ? std::stoi(m[1].str())
                                                                         : -1;
  }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  // The transcript between the first echo of one command and the next echo of another.
  std::string Between(const std::string& from, const std::string& to) const {
    return testing::Between(out_, from, to);
  }

  TempDir home_;
  std::string out_;
};

constexpr const char* kCard1 = "inventory_dlg.inventory_item_object_1";

TEST_F(InventoryScriptTest, EnergyAmuletAndPackageAreUsedFromTheirCards) {
  StartWithItems({{"energy", "energy_item_match", 2},
                  {"amulets", "amulet_item_eye_wisdom_small", 1},
                  {"complect", "complect_item_paper_package", 1}});
  const std::string use = std::string("tap ") + kCard1 + ".item_buy_btn\n";
  const std::string script =
      "wait 3000\nsave energy\nsave items\n"
      "open inventory_dlg\nwait 600\nshow\n" +
      use +
      "wait 600\nshow\nfocus lost\nwait 600\nsave energy\n"
      "tap inventory_dlg.amulets_shop_btn\nwait 300\nshow\n" +
      use +
      "wait 2900\nshow\n"
      "open inventory_dlg\nwait 600\n"
      "tap inventory_dlg.complect_shop_btn\nwait 300\nshow\n" +
      use + "wait 1000\nshow\nfocus lost\nwait 600\nsave items\nquit\n";
  ASSERT_EQ(Play(script), kExitOk) << out_;
  const std::vector<std::string> energy = Sections("energy"), items = Sections("items");
  ASSERT_EQ(energy.size(), 2u) << out_;
  ASSERT_EQ(items.size(), 2u) << out_;
  const std::string card = std::string("path=") + kCard1;

  // The inventory opens on energy: the match with its count, its description and its Use button.
  const std::string opened = Between("open inventory_dlg", "tap");
  EXPECT_NE(opened.find("text=\"Match\" font=shop_item_lbl_fnt " + card + ".item_name_lbl"),
            std::string::npos)
      << opened;
  EXPECT_NE(opened.find("text=\"Restores 5 energy.\""), std::string::npos) << opened;
  EXPECT_NE(opened.find("text=\"x2\" font=item_quantity_for_shop_lbl_fnt " + card),
            std::string::npos)
      << opened;
  EXPECT_NE(opened.find("text=\"Use\""), std::string::npos) << opened;

  // One match used: the card counts one, the save holds one match fewer and 5 energy more.
  const std::string after_match = Between(use.substr(0, use.size() - 1), "focus lost");
  EXPECT_NE(after_match.find("text=\"x1\" font=item_quantity_for_shop_lbl_fnt " + card),
            std::string::npos)
      << after_match;
  EXPECT_EQ(Energy(energy[1]), Energy(energy[0]) + 5) << energy[0] << energy[1];

  // The amulet section shows the amulet; used, it goes to the map's amulet panel with its time
  // and the inventory closes.
  const std::string amulets =
      Between("tap inventory_dlg.amulets_shop_btn", "tap " + std::string(kCard1));
  EXPECT_NE(amulets.find("text=\"Small Eye of Wisdom\""), std::string::npos) << amulets;
  const std::string placed = Between("wait 2900", "open inventory_dlg");
  EXPECT_NE(placed.find("dialog closed inventory_dlg"), std::string::npos) << placed;
  EXPECT_NE(
      placed.find("path=amulets_cnt.amulet_pnl.amulets.amulet_item_eye_wisdom_small.time_left_lbl"),
      std::string::npos)
      << placed;
  EXPECT_FALSE(Has("the amulet panel did not take")) << out_;

  // The package opens once: its content dialog lists what it held, the save has it credited.
  const std::string package = Between("tap inventory_dlg.complect_shop_btn", "focus lost");
  EXPECT_NE(package.find("text=\"Paper Package\""), std::string::npos) << package;
  EXPECT_NE(package.find("dialog opened complect_item_info_dlg"), std::string::npos) << package;
  EXPECT_NE(package.find("path=complect_item_info_dlg.scrollable_item_cnt"), std::string::npos)
      << package;

  EXPECT_EQ(Count(items[0], "energy_item_match"), 2);
  EXPECT_EQ(Count(items[0], "complect_item_paper_package"), 1);
  EXPECT_EQ(Count(items[1], "complect_item_paper_package"), 0);
  EXPECT_EQ(Count(items[1], "amulet_item_eye_wisdom_small"), 0);
  // The package's two fixed matches and its hint, and a random energy item of the first group.
  EXPECT_EQ(Count(items[1], "hint_item_hint"), Count(items[0], "hint_item_hint") + 1);
  EXPECT_EQ(Total(items[1], "energy_item_"), Total(items[0], "energy_item_") - 1 + 3) << items[1];
}

}  // namespace
}  // namespace qm::app
