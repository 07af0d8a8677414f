// The scene's bonus panel on the quillmarsh program as a tester plays it: a bonus button tapped in
// a real scene spends its charge and shows the run's seconds, and once the bonus has run out of
// charges its button shows the plus and a tap opens the bonus purchase dialog over the scene.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kLamp = "ho_bottom_panel.bonuses_panel.hint_item_lamp";
constexpr const char* kHint = "ho_bottom_panel.bonuses_panel.hint_item_hint";

// The `show` line of the widget at the path, after the transcript position `from`.
std::string LineOf(const std::string& out, const std::string& path, std::size_t from) {
  for (const char* mark : {"tap=", "path="}) {
    const std::size_t at = out.find(std::string(mark) + path + "\n", from);
    if (at == std::string::npos) continue;
    const std::size_t start = out.rfind('\n', at) + 1;
    return out.substr(start, out.find('\n', at) - start);
  }
  return {};
}

TEST(SceneBonusProgramTest, ATappedBonusSpendsItsChargeAndWithoutChargesOpensThePurchaseDialog) {
  const std::string lamp_button = std::string(kLamp) + ".bonus_button";
  const std::string script =
      std::string("wait 4000\nscene KitchenLocation text night\nwait 3000\nshow\n") +
      "tap " + kHint + ".bonus_button\nwait 500\n" +  // three charges: one is spent
      "tap " + lamp_button + "\nwait 1000\nshow\n" +  // its one charge: the lamp runs
      "wait 30000\nshow\n" +                          // the run is over, no charge left
      "tap " + lamp_button + "\nwait 1000\nshow\nquit\n";
  TempDir dir;
  testing::ProgramRun run =
      testing::RunQuillmarsh(dir, {"--home", dir.File("home"), "--log-echo", "off"}, script);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find(" lands on "), std::string::npos) << "a tap missed its button\n" << out;

  const std::size_t first_show = out.find("> show");
  ASSERT_NE(first_show, std::string::npos) << out;
  EXPECT_NE(LineOf(out, std::string(kHint) + ".bonus_amount_lbl", first_show).find("text=\"3\""),
            std::string::npos);
  EXPECT_NE(LineOf(out, std::string(kLamp) + ".bonus_amount_lbl", first_show).find("text=\"1\""),
            std::string::npos);

  // The hint's charge is spent; the lamp runs, its cell counting the seconds of its run.
  const std::size_t running = out.find("> show", first_show + 1);
  ASSERT_NE(running, std::string::npos) << out;
  EXPECT_NE(LineOf(out, std::string(kHint) + ".bonus_amount_lbl", running).find("text=\"2\""),
            std::string::npos)
      << out.substr(running);
  const std::string seconds = LineOf(out, std::string(kLamp) + ".bonus_amount_lbl", running);
  EXPECT_NE(seconds.find("font=bonus_radial_timer_in_panel_lbl_fnt"), std::string::npos)
      << seconds;
  EXPECT_EQ(seconds.find("text=\"1\""), std::string::npos) << seconds;

  // After the run the cell shows the plus; a tap opens the purchase dialog of the lamp.
  const std::size_t spent = out.find("> show", running + 1);
  ASSERT_NE(spent, std::string::npos) << out;
  EXPECT_NE(LineOf(out, lamp_button, spent).find("sprite=bonus_plus_btn_up_spr"),
            std::string::npos)
      << LineOf(out, lamp_button, spent);
  const std::size_t tapped = out.find("> tap " + lamp_button, spent);
  ASSERT_NE(tapped, std::string::npos) << out;
  EXPECT_NE(out.find("dialog opened bonus_buy_dlg", tapped), std::string::npos) << out;
  EXPECT_NE(out.find("text=\"Lamp\"", tapped), std::string::npos) << out;
  EXPECT_NE(out.find("dialogs bonus_buy_dlg (opened), scene (opened)", tapped), std::string::npos)
      << out;
}

}  // namespace
}  // namespace qm::app
