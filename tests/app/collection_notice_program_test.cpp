// The compiled collection notice on the quillmarsh program, opened on the town map as the support
// mode opens it for a compiled collection: its reward cells, OK marking the collection complete in
// the save, and a second compile of the same collection showing the same rewards. Each button is
// tapped where the player taps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// The sprites of the reward cells in the first `show` after `from`, in order.
std::vector<std::string> CellSprites(const std::string& out, std::size_t from) {
  std::vector<std::string> sprites;
  from = out.find("> show", from);
  if (from == std::string::npos) return sprites;
  const std::size_t end = out.find("\n> ", from);
  const std::string marker = "collection_compile_reward.reward_";
  for (std::size_t at = out.find("image \"item_image\"", from); at < end;
       at = out.find("image \"item_image\"", at + 1)) {
    const std::size_t line_end = out.find('\n', at);
    const std::string line = out.substr(at, line_end - at);
    if (line.find(marker) == std::string::npos) continue;
    const std::size_t s = line.find("sprite=") + 7;
    sprites.push_back(line.substr(s, line.find(' ', s) - s));
  }
  return sprites;
}

TEST(CollectionNoticeProgramTest, TheNoticeShowsTheRewardsAndMarksTheCollectionOnce) {
  TempDir dir;
  const std::string script =
      "wait 4000\n"
      "open collection_compiled_notify_dlg\nwait 800\nshow\n"
      "tap collection_compiled_notify_dlg.ok_btn\nwait 800\n"
      "focus lost\nwait 600\nsave complete_collection_upgrade_notify\nfocus gained\nwait 600\n"
      "open collection_compiled_notify_dlg\nwait 800\nshow\n"
      "tap collection_compiled_notify_dlg.close_btn\nwait 800\nshow\nquit\n";
  testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;

  const std::size_t first = out.find("dialog opened collection_compiled_notify_dlg");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("text=\"You have compiled the collection \\\"Home Return\\\".\"", first),
            std::string::npos)
      << out;
  // The two reward items and the coins: the tutorial's collection upgrades no house.
  EXPECT_EQ(CellSprites(out, first),
            (std::vector<std::string>{"hint_item_hint_spr", "energy_item_box_of_matches_spr",
                                      "money_object_ico_spr"}));
  EXPECT_NE(out.find("text=\"x800\"", first), std::string::npos);

  // OK closes it and the save holds the collection's mark.
  const std::size_t ok = out.find("> tap collection_compiled_notify_dlg.ok_btn");
  ASSERT_NE(ok, std::string::npos);
  EXPECT_NE(out.find("dialog closed collection_compiled_notify_dlg", ok), std::string::npos);
  const std::size_t saved = out.find("save complete_collection_upgrade_notify:", ok);
  ASSERT_NE(saved, std::string::npos) << out;
  EXPECT_EQ(
      out.compare(out.find("collection_home_return", saved), 29, "collection_home_return = true"),
      0)
      << out.substr(saved, 200);

  // A second compile of the same collection shows the same rewards.
  const std::size_t second = out.find("dialog opened collection_compiled_notify_dlg", saved);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(CellSprites(out, second),
            (std::vector<std::string>{"hint_item_hint_spr", "energy_item_box_of_matches_spr",
                                      "money_object_ico_spr"}));
  const std::size_t closed = out.find("> tap collection_compiled_notify_dlg.close_btn");
  ASSERT_NE(closed, std::string::npos);
  EXPECT_NE(out.find("dialog closed collection_compiled_notify_dlg", closed), std::string::npos);
  const std::size_t last = out.rfind("\ndialogs ");
  EXPECT_EQ(out.substr(last + 1, out.find('\n', last + 1) - last - 1), "dialogs scene (opened)");
}

}  // namespace
}  // namespace qm::app
