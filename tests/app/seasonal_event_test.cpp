// A seasonal event through the runner, as a player past the tutorial meets it: inside the event's
// dates the town map announces it, the announcement's confirm switches the map skin and builds
// the map again; outside the dates nothing is announced.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "game/main/entry.h"
#include "game/system/user_saves.h"
#include "game/user/user_experience.h"
#include "game/user/user_tutorial.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

class SeasonalEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first session makes the player: level 10, the tutorial behind them.
    ASSERT_EQ(Play(kDefaultClock, "wait 4000\nquit\n", [] {
                engine::AddGlobalListener(engine::kEventScreenChanged, [](const engine::Event& e) {
                  if (e.value.String().value_or("") != "SelectorScreen") return;
                  User::SetUserLevel(10);
                  User::setTutorialActive(std::optional<bool>(false));
                  UserSaves::SaveData();
                });
              }),
              kExitOk)
        << out_;
  }

  // Plays a script with the game's own entry points on the test's home, the clock at `clock`;
  // `after_main` runs right after the game's main.
  int Play(const std::string& clock, const std::string& script,
           std::function<void()> after_main = nullptr) {
    Options options;
    options.home = home_.path().string();
    options.game_folder = QM_SOURCE_DIR;
    options.clock_text = clock;
    options.clock_seconds = *ParseClock(clock);
    EntryPoints entries;
    entries.on_start = [] {
      Entry::LoadEntryUnit();
      return Entry::onStart();
    };
    entries.main = [after_main] {
      const bool ok = Entry::main();
      if (after_main) after_main();
      return ok;
    };
    entries.on_exit = Entry::onExit;
    entries.save_text = [] {
      return engine::ReadFile(
          engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName));
    };
    std::istringstream in(script);
    std::ostringstream out;
    Runner runner(options, std::move(entries), out);
    const int code = runner.Play(in);
    out_ = out.str();
    return code;
  }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }

  TempDir home_;
  std::string out_;
};

TEST_F(SeasonalEventTest, InsideItsDatesTheEventIsAnnouncedAndItsConfirmSwitchesTheMap) {
  ASSERT_EQ(Play("2015-05-20T12:00:00",
                 "wait 4000\n"
                 "tap event_coming_dialog.ok_btn\n"
                 "wait 4000\n"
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
}

TEST_F(SeasonalEventTest, OutsideTheDatesNoEventIsAnnounced) {
  ASSERT_EQ(Play("2015-06-20T12:00:00", "wait 4000\nsave\nquit\n"), kExitOk)
      << out_;
  EXPECT_FALSE(Has("event_coming_dialog")) << out_;
  EXPECT_FALSE(Has(R"(["__selector_skin"]=7)")) << out_;
}

}  // namespace
}  // namespace qm::app
