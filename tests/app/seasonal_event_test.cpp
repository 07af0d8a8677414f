// A seasonal event through the runner, as a player past the tutorial meets it: inside the event's
// dates the town map announces it, the announcement's confirm switches the map skin and builds
// the map again, whose main dialog shows the event's tasks and pays a completed one once; outside
// the dates nothing is announced.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/save_view.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

class SeasonalEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first session makes the player: level 10, the tutorial behind them.
    const int64_t level = PlayerLevel();
    ASSERT_EQ(Play(kDefaultClock, "wait 4000\nquit\n",
                   [level] {
                     engine::AddGlobalListener(
                         engine::kEventScreenChanged, [level](const engine::Event& e) {
                           if (e.value.String().value_or("") != "SelectorScreen") return;
                           User::SetUserLevel(level);
                           User::setTutorialActive(std::optional<bool>(false));
                           // Three circus quests done before the event starts: its quest task is
                           // complete.
                           for (int i = 0; i < 3; ++i)
                             User::IncreaseEventQuestsCompletedValue(SelectorSkins::CIRCUS);
                           UserSaves::SaveData();
                         });
                   }),
              kExitOk)
        << out_;
  }

  virtual int64_t PlayerLevel() const { return 10; }

  // Plays a script with the game's own entry points on the test's home, the clock at `clock`;
  // `after_main` runs right after the game's main.
  int Play(const std::string& clock, const std::string& script,
           std::function<void()> after_main = nullptr) {
    Options options;
    options.home = home_.path().string();
    options.service = home_.File(".quillmarsh-service");  // a service of its own
    options.hold_tutorial = true;  // a new home's map starts no tutorial stage
    options.game_folder = QM_SOURCE_DIR;
    options.store = store_;
    options.clock_text = clock;
    options.clock_seconds = *ParseClock(clock);
    options.hold_daily_award = true;
    EntryPoints entries = GameEntryPoints();
    entries.main = [after_main] {
      const bool ok = Entry::main();
      if (after_main) after_main();
      return ok;
    };
    std::istringstream in(script);
    std::ostringstream out;
    Runner runner(options, std::move(entries), out);
    const int code = runner.Play(in);
    out_ = out.str();
    testing::ExpectEveryChangeTold(out_);
    return code;
  }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  int Count(const std::string& text) const {
    int n = 0;
    for (std::size_t at = out_.find(text); at != std::string::npos; at = out_.find(text, at + 1))
      ++n;
    return n;
  }

  TempDir home_;
  std::string out_;
  std::optional<std::string> store_;
};

TEST_F(SeasonalEventTest, InsideItsDatesTheEventIsAnnouncedAndItsConfirmSwitchesTheMap) {
  ASSERT_EQ(Play("2015-05-20T12:00:00",
                 "wait 4000\n"
                 "tap event_coming_dialog.ok_btn\n"
                 "wait 4000\n"
                 "show\n"
                 "tap selector_event_main_dlg.ok_btn\n"
                 "wait 1000\n"
                 "focus lost\n"
                 "wait 600\n"
                 "save\n"
                 "quit\n"),
            kExitOk)
      << out_;
  // The confirm closes the announcement and the map is built again in the event's skin.
  const std::size_t opened = out_.find("dialog opened event_coming_dialog");
  const std::size_t tap = out_.find("> tap event_coming_dialog.ok_btn");
  const std::size_t rebuilt =
      out_.find("dialog closed event_coming_dialog\nscreen SelectorScreen (adventure)");
  EXPECT_LT(opened, tap) << out_;
  EXPECT_LT(tap, rebuilt) << out_;
  EXPECT_NE(rebuilt, std::string::npos) << out_;
  EXPECT_TRUE(Has(R"(["__selector_skin"]=7)")) << out_;  // the circus
  // Back on the map in the event's skin its main dialog shows the three tasks; the quest task is
  // complete, and the confirm pays its reward (the circus totem may now be built).
  EXPECT_TRUE(Has("dialog opened selector_event_main_dlg")) << out_;
  EXPECT_TRUE(Has(R"(label "progress_lbl" (352,272 262x30) text="Progress: 0 / 2")")) << out_;
  EXPECT_TRUE(Has(R"(label "complete_lbl" (352,372 262x30) text="Done!")")) << out_;
  EXPECT_TRUE(Has(R"(text="Reach the rank Sleuth in Circus")")) << out_;
  EXPECT_EQ(Count(R"(["reward_given"]=true)"), 1) << out_;
  EXPECT_TRUE(Has(R"(["allow_totem"]=true)")) << out_;

  // The next session shows the dialog again for the new run; its confirm pays nothing twice.
  ASSERT_EQ(Play("2015-05-21T12:00:00",
                 "wait 4000\ntap selector_event_main_dlg.ok_btn\nwait 1000\nfocus lost\n"
                 "wait 600\nsave\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_EQ(Count(R"(["reward_given"]=true)"), 1) << out_;
}

// The events whose art comes in a content pack: announced inside their dates, their pack
// downloaded in the background (on a store that starts downloads without asking), and started by
// the announcement's confirm: the map skin switches, the map is built again in it, the event's
// main dialog opens and the map's top bar counts the event's drop item.
struct EventWithPack {
  const char* name;
  const char* clock;
  int64_t level;  // the event's start level
  int skin;       // its SelectorSkins value
  const char* pack;
  const char* title;
};

void PrintTo(const EventWithPack& e, std::ostream* os) {
  *os << e.name;
}

class EventWithPackTest : public SeasonalEventTest,
                          public ::testing::WithParamInterface<EventWithPack> {
 protected:
  void SetUp() override {
    store_ = "google";
    SeasonalEventTest::SetUp();
  }
  int64_t PlayerLevel() const override { return GetParam().level; }
  std::string GameLog() const { return TempDir::Read((home_.path() / "data/game.htm").string()); }
};

TEST_P(EventWithPackTest, IsAnnouncedDownloadedAndStarted) {
  const EventWithPack& e = GetParam();
  ASSERT_EQ(Play(e.clock,
                 "wait 4000\n"
                 "show\n"
                 "tap event_coming_dialog.ok_btn\n"
                 "wait 4000\n"
                 "show\n"
                 "focus lost\n"
                 "wait 600\n"
                 "save\n"
                 "quit\n"),
            kExitOk)
      << out_;
  EXPECT_TRUE(Has("dialog opened event_coming_dialog")) << out_;
  EXPECT_TRUE(Has(std::string("text=\"") + e.title + "\"")) << out_;
  EXPECT_NE(GameLog().find(std::string("[download] ") + e.pack + " completed"), std::string::npos);
  // Once the pack is in, the announcement shows the event's picture and its confirm starts it.
  EXPECT_TRUE(Has("path=event_coming_dialog.center_img")) << out_;
  EXPECT_TRUE(Has("dialog closed event_coming_dialog\nscreen SelectorScreen (adventure)")) << out_;
  EXPECT_TRUE(Has("[\"__selector_skin\"]=" + std::to_string(e.skin))) << out_;
  EXPECT_TRUE(Has("dialog opened selector_event_main_dlg")) << out_;
  EXPECT_TRUE(Has("text=\"5\" font=money_value_lbl_fnt path=event_item_panel.counter_lbl")) << out_;
}

INSTANTIATE_TEST_SUITE_P(Events, EventWithPackTest,
                         ::testing::Values(EventWithPack{"Harvest", "2015-09-15T12:00:00", 10, 8,
                                                         "villagelocation", "Harvest Time"},
                                           EventWithPack{"Halloween", "2015-10-25T12:00:00", 10, 9,
                                                         "farmlocation", "Halloween Night"},
                                           EventWithPack{"Winter", "2015-12-20T12:00:00", 10, 10,
                                                         "jobbingplantlocation", "Winter Wonders"},
                                           EventWithPack{"Festival", "2016-02-10T12:00:00", 12, 11,
                                                         "street17location",
                                                         "The Lantern Festival"}),
                         [](const ::testing::TestParamInfo<EventWithPack>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SeasonalEventTest, OutsideTheDatesNoEventIsAnnounced) {
  ASSERT_EQ(Play("2015-06-20T12:00:00", "wait 4000\nsave\nquit\n"), kExitOk) << out_;
  EXPECT_FALSE(Has("event_coming_dialog")) << out_;
  EXPECT_FALSE(Has(R"(["__selector_skin"]=7)")) << out_;
}

}  // namespace
}  // namespace qm::app
