// The initial loading against the local services: the eight game steps before the standard ones,
// in their order, on a first start and with a friends service that answers late, with a network
// error or never.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "engine/text_files.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/top/main/entry_fixture.h"
#include "game/ui/loading/kithaven_sync_command.h"
#include "game/ui/loading/kithaven_time_sync_command.h"
#include "game/ui/loading/loading_screen.h"
#include "services/local_friends.h"
#include "services/local_store.h"
#include "services/services.h"

namespace qm::testing {
namespace {

constexpr const char* kSettings =
    "[game]\nversion = 1.10.60\nsupport_enabled = false\nwindow = Quill Marsh\n"
    "path_prefix =\ntitle = quillmarsh\npath_postfix =\nkhv_enabled = true\nkhv_login = true\n";

// The test balance with universal login switched on and a coin pack of 2000 coins and a bonus of
// 200, which the store's product "com.zqe.quillmarshkv.goldpack1" names.
std::string Balance() {
  std::string text = kTestBalance;
  text.insert(text.find("revision = 1,") + 13, "\n  khvl_universal_login_enable = true,");
  text.insert(text.find("purchases = {") + 13,
              "\n    money = { { id = \"goldpack_1\", value = 2000, bonus = 200 } },");
  return text;
}

class TownMap : public ScriptBaseScreen {
 public:
  TownMap() : ScriptBaseScreen("SelectorScreen") {
    SetType("adventure");
    SetFadeInTime(100);
    SetFadeOutTime(0);
  }
};

// What the log said, with the step of the loading that was polled when it said it.
struct Said {
  int step;
  std::string text;
  double game_time_ms;
};

class InitialLoadingTest : public EntryTest {
 protected:
  void SetUp() override {
    install_.Write("assets/settings.ini", kSettings);
    install_.Write("assets/downloadable/balance.tbl", Balance());
    install_.Write("assets/downloadable/khv_config/config/gifts.nut", "-- gifts\n");
    install_.Write("assets/data/scripts/loading/loading_screen_desc.tbl",
                   Installation::ReadSource("assets/data/scripts/loading/loading_screen_desc.tbl"));
    Prepare(Device("tablet", 1024, 768));
    Entry::LoadEntryUnit();
    ASSERT_TRUE(Entry::onStart());
    ScreenRegistry::Row map;
    map.id = "SelectorScreen";
    map.type = "adventure";
    map.create = [] { return engine::MakeScreen<TownMap>(); };
    ScreenRegistry::Register(std::move(map));
    ScreenRegistry::Row police;
    police.id = "PoliceLocation";
    police.create = [] { return engine::MakeScreen<engine::Screen>("PoliceLocation"); };
    ScreenRegistry::Register(std::move(police));
    // A splash that stays until the test starts the initial loading itself (the game's own
    // splash would start it as soon as its pictures have faded out).
    ScreenRegistry::Row splash;
    splash.id = "SplashScreen";
    splash.type = "splash";
    splash.create = [] {
      auto s = engine::MakeScreen<engine::Screen>("SplashScreen");
      s->SetType("splash");
      return s;
    };
    ScreenRegistry::Register(std::move(splash));
    ASSERT_TRUE(Entry::main());
    engine::Pump(1000);
    ASSERT_NE(engine::CurrentScreen(), nullptr);
    ASSERT_EQ(engine::CurrentScreen()->GetId(), "SplashScreen");
    engine::SetLogListener([this](const engine::LogLine& line) {
      if (engine::IsLoading())
        said_.push_back({engine::CurrentStepIndex(), line.text, line.game_time_ms});
    });
  }
  void TearDown() override { engine::SetLogListener(nullptr); }

  services::LocalFriends& Friends() {
    return dynamic_cast<services::LocalFriends&>(services::Friends());
  }

  // Runs the initial loading to its end (at most `ms` of frames).
  void RunInitialLoading(double ms = 20000) {
    ScreenManager::LoadInitialScreen();
    for (double t = 0; t < ms && engine::IsLoading(); t += 16) engine::Frame(16);
    ASSERT_FALSE(engine::IsLoading());
  }

  // The step (from 0) at which a log line containing the fragment was written; -1 when none was.
  int StepOf(const std::string& fragment) const {
    for (const Said& s : said_)
      if (s.text.find(fragment) != std::string::npos) return s.step;
    return -1;
  }

  // The game time of the first log line containing the fragment; -1 when none.
  double TimeOf(const std::string& fragment) const {
    for (const Said& s : said_)
      if (s.text.find(fragment) != std::string::npos) return s.game_time_ms;
    return -1;
  }

  std::vector<Said> said_;
};

TEST_F(InitialLoadingTest, AFirstStartRunsTheStepsInOrderAndOpensTheTownMap) {
  RunInitialLoading();

  // 0 logic pack, 1 common, 2 save, 3 pack settings, 4 friends start, 5 sync, 6 time, 7 content,
  // then the standard steps (post-load is the eighth of them).
  EXPECT_EQ(StepOf("[user.data] Save CRC for current save"), 2);
  EXPECT_EQ(StepOf("[kithaven] initializing : true"), 4);
  EXPECT_EQ(StepOf("[kithaven] syncronization completed - start merging in-game data"), 5);
  EXPECT_EQ(StepOf("[kithaven] cloud payload data will be merged"), 5);
  EXPECT_EQ(StepOf("[kithaven] request restore purchases"), 5);
  EXPECT_EQ(StepOf("[kithaven] server time response succeeded - OK"), 6);
  EXPECT_EQ(StepOf("[loading] completed"), 15);

  // The new game: written, with its first history entry, and the town map opened.
  EXPECT_FALSE(UserSaves::DataFound());
  const TableRef& save = UserSaves::Data();
  EXPECT_TRUE(Truthy(save->Get("created")));
  Value first = RawGetPath(save, {"screen_history", 1});
  ASSERT_TRUE(first.IsTable());
  EXPECT_EQ(first.TablePtr()->Get("id"), Value("SelectorScreen"));
  EXPECT_EQ(first.TablePtr()->Get("type"), Value("adventure"));
  ASSERT_NE(engine::CurrentScreen(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  // The post-load: the friends service's loading mode ends and only "appOpen" waits.
  EXPECT_FALSE(Kithaven::GameInitialLoading());
  TableRef offers = save->Get("kalvo_events").AsTable();
  EXPECT_EQ(offers->Size(), 1u);
  EXPECT_TRUE(IsTrue(offers->Get("appOpen")));

  // The initial loading lasts until the next change of screen.
  EXPECT_TRUE(ScreenManager::isInitialLoading());
  ScreenManager::Fade("PoliceLocation");
  EXPECT_FALSE(ScreenManager::isInitialLoading());
}

TEST_F(InitialLoadingTest, TheTitleViewShowsTheStepsAndMarksTheFriendsServiceLoading) {
  ScreenManager::LoadInitialScreen();
  engine::Frame(16);
  auto* view = dynamic_cast<LoadingScreen*>(engine::Stage().FindChild(LoadingScreen::kId));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->next_screen_id(), "");
  EXPECT_TRUE(Kithaven::GameInitialLoading());
  EXPECT_FALSE(view->GetField("loading_hint_lbl")->IsVisible());
  EXPECT_TRUE(view->GetField("loading_back_img")->IsVisible());
  // The bar follows the steps: at step 3 of 17, 3 / 17 of the way.
  for (int i = 0; i < 200 && engine::CurrentStepIndex() < 3; ++i) engine::Frame(16);
  ASSERT_EQ(engine::CurrentStepIndex(), 3);
  EXPECT_NEAR(view->progress(), 3.0 / 17 * 100, 1e-9);
}

TEST_F(InitialLoadingTest, AFriendsServiceThatNeverAnswersDoesNotHoldTheLoading) {
  Friends().connection_answers().NeverAnswerNext();
  Friends().time_answers().NeverAnswerNext();
  RunInitialLoading(40000);
  EXPECT_EQ(StepOf("[kithaven] no connection state - waiting too long, continue loading..."), 5);
  EXPECT_EQ(StepOf("syncronization completed"), -1);
  // Each wait lasted its limit of frame time: 10 s for the first state, 7 s for the time.
  const double started = TimeOf("[kithaven] initializing : true");
  const double gave_up = TimeOf("[kithaven] no connection state");
  EXPECT_GE(gave_up - started, 10000);
  EXPECT_LT(gave_up - started, 10100);
  EXPECT_EQ(StepOf("[kithaven] no response for time - waiting too long, continue loading..."), 6);
  const double time_gave_up = TimeOf("[kithaven] no response for time");
  EXPECT_GE(time_gave_up - gave_up, 7000);
  EXPECT_LT(time_gave_up - gave_up, 7100);
  EXPECT_EQ(StepOf("[loading] completed"), 15);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
}

TEST_F(InitialLoadingTest, ANetworkErrorFirstSkipsTheSynchronisation) {
  Friends().connection_answers().FailNext();
  RunInitialLoading();
  EXPECT_EQ(Kithaven::FirstConnectionState(), 1);
  EXPECT_EQ(StepOf("syncronization completed"), -1);
  EXPECT_EQ(StepOf("request restore purchases"), -1);
  EXPECT_EQ(StepOf("[kithaven] server time response succeeded"), 6);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
}

TEST_F(InitialLoadingTest, ALateServerTimeStillCorrectsTheClockAfterTheStepGaveUp) {
  Friends().SetServerTimeOffset(3600);
  Friends().time_answers().LateNext(20000);
  RunInitialLoading();
  EXPECT_EQ(StepOf("[kithaven] no response for time"), 6);
  EXPECT_DOUBLE_EQ(KithavenTime::GetCorrection(), 0);
  engine::Pump(20000);
  EXPECT_NEAR(KithavenTime::GetCorrection(), 3600, 1);
}

TEST_F(InitialLoadingTest, ASaveThatCannotBeReadIsKeptAsideAndNotOverwritten) {
  engine::SwitchToUserFolder();
  ASSERT_TRUE(engine::WriteFile("data/user.tbl", "return { broken"));
  ASSERT_TRUE(engine::WriteFile("data/user.tbl.crc", "1"));
  engine::SwitchToGameFolder();
  RunInitialLoading();
  engine::SwitchToUserFolder();
  // The unreadable file stays as it was under another name; the new game is written beside it.
  EXPECT_EQ(engine::ReadFile("data/user.tbl.bad-1"), std::optional<std::string>("return { broken"));
  EXPECT_TRUE(engine::FileExists("data/user.tbl"));
  engine::SwitchToGameFolder();
  EXPECT_FALSE(UserSaves::DataFound());
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
}

TEST_F(InitialLoadingTest, AnUnreadableBackupStopsTheLoadingAtItsRepeatingBox) {
  engine::SwitchToUserFolder();
  ASSERT_TRUE(engine::WriteFile("data/user.tbl", "return { broken"));
  ASSERT_TRUE(engine::WriteFile("data/user.tbl.bak", "return { broken too"));
  ASSERT_TRUE(engine::WriteFile("data/user.tbl.bak.crc", "1"));
  engine::SwitchToGameFolder();
  ScreenManager::LoadInitialScreen();
  engine::Pump(20000);
  // The game goes no further: still loading, behind the box, with no new game and nothing written.
  EXPECT_TRUE(engine::IsLoading());
  EXPECT_TRUE(UserSaves::IsHalted());
  EXPECT_NE(UserSaves::Data()->Get("created"), Value(true));
  auto box = engine::CurrentMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Error");
  ASSERT_TRUE(engine::AnswerMessageBox("ok"));
  engine::Pump(1000);
  EXPECT_TRUE(engine::IsMessageBoxOpen());
  EXPECT_TRUE(engine::IsLoading());
  engine::SwitchToUserFolder();
  EXPECT_EQ(engine::ReadFile("data/user.tbl"), std::optional<std::string>("return { broken"));
  EXPECT_EQ(engine::ReadFile("data/user.tbl.bak"),
            std::optional<std::string>("return { broken too"));
  engine::SwitchToGameFolder();
}

TEST_F(InitialLoadingTest, ANewGameCreditsThePurchasesOfTheStoreOnceBeforeItsFirstSave) {
  const std::string purchases = home_.Write(
      "store/purchases.json",
      R"({"purchases": [{"product_id": "com.zqe.quillmarshkv.goldpack1", "time": 800000000,)"
      R"( "info": "return { money = 2200 }"}]})");
  auto store = std::make_shared<services::LocalStore>("", purchases);
  services::Install(store);
  RunInitialLoading();
  EXPECT_FALSE(UserSaves::DataFound());
  const double coins = 100 + 2200;  // the starting coins and the pack
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(coins));
  const double crc = store->PurchaseChecksum("com.zqe.quillmarshkv.goldpack1", 800000000);
  EXPECT_TRUE(User::HasPurchaseCRC(crc));
  // The first save holds the credit, and a restore now finds it listed.
  ASSERT_TRUE(UserSaves::FinishSaving());
  SaveReadResult file =
      engine::ReadSaveFile(engine::ResolveFilePathIn(engine::FolderKind::User, "data/user.tbl"));
  ASSERT_TRUE(file) << file.error;
  EXPECT_EQ(file.root->RawGet("__money"), Value(coins));
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(coins));
}

}  // namespace
}  // namespace qm::testing
