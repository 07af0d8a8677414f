// The support mode's dialog list, service test panel and loading preview, on the town map of a
// super user's home on a tablet and a phone: what each shows, what its buttons do, and the back
// key doing what the close button does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_store.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/kalvo_log_records.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_social.h"
#include "game/top/main/entry.h"
#include "game/top/screens/dialog_classes.h"
#include "game/top/support/support_dialogs_provider_dialog.h"
#include "game/top/support/support_facebook_dialog.h"
#include "game/top/support/support_loading_screen_dialog.h"
#include "game/ui/loading/loading_screen.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_screen.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"
#include "services/local_game_service.h"
#include "services/local_social.h"
#include "services/local_store.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// A super user's game on the town map: the settings switch the support mode on, which the shipped
// balance allows.
class SupportToolsTest : public MapTest {
 protected:
  // Starts the game as the program does, with the settings and the store put in place beforehand,
  // and returns the map once the first dialog is out of the way. Returns null when the start
  // fails, so a test must assert the result before using it.
  SelectorScreen* StartSuperUser(const engine::DeviceProfile& device = Device("tablet", 1024,
                                                                              768)) {
    InstallShippedAssets();
    // Written after the shipped assets are installed, so that these settings are the ones that
    // stand, and before the game starts.
    install_.Write("assets/settings.ini",
                   "[game]\nversion = 1.10.60\nsupport_enabled = true\nwindow = Quill Marsh\n"
                   "path_prefix =\ntitle = quillmarsh\npath_postfix =\n");
    Prepare(device);
    // The catalogue comes from the source tree, while purchases and the account are kept under the
    // test's home folder, so what a test buys stays in its own home. The fixture keeps a share in
    // the store to read its records later.
    store_local_ = std::make_shared<services::LocalStore>(
        std::string(QM_SOURCE_DIR) + "/services/store/catalogue.json",
        home_.path() / "users/services/store/purchases.json",
        home_.path() / "service/store/account.json");
    // Installed before the entry unit is loaded, so the game's start already finds this store.
    services::Install(store_local_);
    Entry::LoadEntryUnit();
    // main runs only when onStart has succeeded.
    if (!Entry::onStart() || !Entry::main()) return nullptr;
    SelectorScreen* map = Settle();
    Frames(3000);
    // A new tester's home asks whether to skip the tutorial: the tester skips it.
    if (map && SkipTutorialDialog::IsInstanceOpen(map)) {
      // Left open, this dialog would stand over the map and get in the way of the tools the tests
      // open.
      Tap(map->GetField<SkipTutorialDialog>(SkipTutorialDialog::kDialogId)
              ->GetField<engine::Widget>("skip_tutorial_btn"));
      Frames(3000);
    }
    return map;
  }
  static void Back() {
    // The frames after the key give a closing dialog time to finish; a check right after the press
    // could still find it on its way out.
    engine::PressKey(engine::Key::Back);
    Frames(600);
  }
  // Looks through the queue of opened dialogs, so a dialog that never joins that queue is not
  // seen. The one passed in is skipped, as it may still be listed.
  static bool AnyOtherDialogOpen(const engine::Dialog* except) {
    for (engine::Dialog* d : ScriptBaseDialog::OpenedQueue())
      if (d != except && d->IsOpen()) return true;
    return false;
  }

  std::shared_ptr<services::LocalStore> store_local_;
};

// ---------------------------------------------------------------- the dialog list

TEST_F(SupportToolsTest, DialogListNamesTheDialogClassesByKeyInColumnsOnBothDevices) {
  struct Case {
    const char* name;
    engine::DeviceProfile device;
    // The expected sizes are written out by hand rather than read from the dialog, so a change of
    // its layout shows up here.
    double button_w, button_h, screen_h, close_h;
  };
  // A column holds the whole buttons that fit below the close button's row: on the tablet (768 -
  // 55) / 40 = 17.8, so 17; on the phone (320 - 30) / 20 = 14.5, so 14.
  const Case cases[] = {{"tablet", Device("tablet", 1024, 768), 340, 40, 768, 55},
                        {"phone", Device("smartphone", 480, 320), 200, 20, 320, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One run for each pass, ended with it, as the loop starts the game twice within a single
    // test.
    qm::testing::TestRun run;
    SelectorScreen* map = StartSuperUser(c.device);
    ASSERT_TRUE(map);
    const std::vector<std::string> names = SupportDialogsProviderDialog::ListedClassNames();
    // More than fifty names need at least three columns on the tablet and four on the phone, so
    // the checks below cover the step from one column to the next.
    ASSERT_GT(names.size(), 50u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "SupportMainDialog"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "HouseNotAvailableDialog"), 0)
        << "its class carries a longer name";
    // A name that is present, so the zero counts above cannot come from a list that holds nothing
    // of the kind.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ExitGameDialog"), 1);

    auto* list = SupportDialogsProviderDialog::OpenInstance(map);
    Frames(400);
    ASSERT_TRUE(list->IsOpened());
    EXPECT_EQ(list->GetOrder(), SupportDialogsProviderDialog::kDefaultOrder);
    // Asserted before the loop, which reads the buttons by the names' index.
    ASSERT_EQ(list->buttons().size(), names.size());
    // The columns stand below the close button's row, so that no button scrolls under it.
    EXPECT_DOUBLE_EQ(list->list()->rect().y, c.close_h);
    EXPECT_DOUBLE_EQ(list->list()->rect().h, c.screen_h - c.close_h);
    // The cast cuts the fraction off: a button that would fit in part starts the next column
    // instead.
    const auto per_column = static_cast<std::size_t>((c.screen_h - c.close_h) / c.button_h);
    // The buttons run down a column first, then to the right. The button at index 20 on the tablet
    // is in column 20 / 17 = 1 and row 20 % 17 = 3, so at x 340 and y 120. Places are measured
    // from the content's own corner, so they do not depend on how far the list is scrolled.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const engine::Button* b = list->buttons()[i];
      EXPECT_EQ(b->text(), names[i]);
      EXPECT_DOUBLE_EQ(b->rect().x - list->list()->content()->rect().x,
                       static_cast<double>(i / per_column) * c.button_w)
          << names[i];
      EXPECT_DOUBLE_EQ(b->rect().y - list->list()->content()->rect().y,
                       static_cast<double>(i % per_column) * c.button_h)
          << names[i];
    }
    // Rounded up, so a column begun counts in full: on the tablet 51 names give (51 + 16) / 17 = 3
    // columns, 52 give 4. The content is never narrower than the dialog: three columns are 1020
    // wide, and a dialog 1024 wide would set the width.
    const std::size_t columns = (names.size() + per_column - 1) / per_column;
    EXPECT_DOUBLE_EQ(list->list()->ContentSize().x,
                     std::max(list->rect().w, static_cast<double>(columns) * c.button_w));
    EXPECT_TRUE(list->list()->scrolls_x());
    EXPECT_FALSE(list->list()->scrolls_y());
  }
}

TEST_F(SupportToolsTest, DialogListTapOpensTheClassAndADefaultOpenerShowsTheDebugMessage) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  auto* list = SupportDialogsProviderDialog::OpenInstance(map);
  Frames(400);
  // In the list, a button's field id is the class name it shows.
  auto* exit_button = list->list()->GetField<engine::Button>("ExitGameDialog");
  ASSERT_TRUE(exit_button);
  Tap(exit_button);
  Frames(600);
  EXPECT_TRUE(list->IsClosed());
  // The dialog's field is looked up before it is used: a tap that opened nothing gives a failed
  // check, not a crash.
  EXPECT_TRUE(map->GetField("exit_game_dlg") &&
              map->GetField<engine::Dialog>("exit_game_dlg")->IsOpen());
  // Closes the dialog just opened, so that the list can come up again with nothing over it.
  Back();

  // A class that keeps the default opener tells the tester so, word for word.
  std::string plain;
  // The first such name in the sorted list is taken, so the test is not tied to one class. Find is
  // used without a null check: every name looked at here has to be known to DialogClasses.
  for (const std::string& name : SupportDialogsProviderDialog::ListedClassNames())
    if (!DialogClasses::Find(name)->has_own_opener) {
      plain = name;
      break;
    }
  // Stops here if every listed class has its own opener, instead of looking for a button without a
  // name.
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(SupportDialogsProviderDialog::OpenInstance(map), list) << "one list per screen";
  Frames(400);
  auto* plain_button = list->list()->GetField<engine::Button>(plain);
  ASSERT_TRUE(plain_button);
  // Scrolled to its column first, as a tester drags the list.
  list->list()->ScrollTo(plain_button->rect().x - list->list()->content()->rect().x, 0);
  Tap(plain_button);
  Frames(400);
  EXPECT_TRUE(list->IsClosed());
  ASSERT_TRUE(map->GetDebugPopup());
  // Asserted because back() on an empty vector is undefined. The last message is the one read, as
  // the popup may hold earlier ones.
  ASSERT_FALSE(map->GetDebugPopup()->Messages().empty());
  EXPECT_EQ(map->GetDebugPopup()->Messages().back().label->text(), kNoSupportOpenInstance);

  // A missing owner is refused by throwing, not by returning null.
  EXPECT_THROW(SupportDialogsProviderDialog::OpenInstance(nullptr), GameAssertion);
}

TEST_F(SupportToolsTest, BackKeyClosesEachToolAsItsCloseButtonDoes) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  struct Tool {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing. Each names
    // engine::Dialog* as its return type, since their Open functions give pointers to different
    // classes and the table needs one signature.
    engine::Dialog* (*open)(SelectorScreen&);
  };
  const Tool tools[] = {
      {"dialog list",
       [](SelectorScreen& m) -> engine::Dialog* {
         return SupportDialogsProviderDialog::OpenInstance(&m);
       }},
      {"service test panel",
       [](SelectorScreen& m) -> engine::Dialog* { return SupportFacebookDialog::Open(&m); }},
      {"loading preview",
       [](SelectorScreen& m) -> engine::Dialog* { return SupportLoadingScreenDialog::Open(&m); }},
  };
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    // The close button comes first, the back key second, so the second pass also shows that a tool
    // can be opened again after it was closed.
    for (bool by_back_key : {false, true}) {
      engine::Dialog* d = tool.open(*map);
      Frames(600);
      ASSERT_TRUE(d->IsOpened());
      if (by_back_key)
        Back();
      else {
        Tap(d->GetField<engine::Widget>("close_btn"));
        Frames(600);
      }
      EXPECT_TRUE(d->IsClosed()) << (by_back_key ? "back key" : "close button");
      // Catches a back key that closes the tool and then goes on to the map below it.
      EXPECT_FALSE(AnyOtherDialogOpen(d)) << "nothing else opens, no quit question";
      EXPECT_EQ(engine::CurrentScreen(), map);
    }
  }
}

// ---------------------------------------------------------------- the service test panel

class ServicePanelTest : public SupportToolsTest {
 protected:
  // A cast to a reference throws std::bad_cast when another kind of service is installed, so a
  // wrong setup fails at once and no null check is needed. Twitter below works the same way.
  static services::LocalSocial& Facebook() {
    return dynamic_cast<services::LocalSocial&>(services::Facebook());
  }
  static services::LocalSocial& Twitter() {
    return dynamic_cast<services::LocalSocial&>(services::Twitter());
  }
  // Looks the button up in panel_, so OpenPanel must have run first in the test.
  void TapButton(const char* id) {
    Tap(panel_->GetField<engine::Widget>(id));
    Frames(100);
  }
  SupportFacebookDialog* OpenPanel(SelectorScreen& map) {
    panel_ = SupportFacebookDialog::Open(&map);
    Frames(600);
    // The panel is returned whether or not it has come up yet: behind another dialog it is still
    // closed at this point.
    return panel_;
  }
  // Does not own the panel; it stays null until OpenPanel sets it.
  SupportFacebookDialog* panel_ = nullptr;
};

TEST_F(ServicePanelTest, FacebookButtonsShowTheirStatus) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  OpenPanel(*map);
  ASSERT_TRUE(panel_->IsOpened());
  EXPECT_EQ(panel_->status(), "Facebook: not initialized");
  Facebook().SetLoggedIn(false);
  // Taken before the first tap, so the checks measure what the buttons add and not what the
  // service already held.
  const std::size_t posts = Facebook().sent_posts().size();

  TapButton("send_screenshot_btn");
  EXPECT_EQ(panel_->status(), "Facebook: not conencted");
  TapButton("post_btn");
  EXPECT_EQ(panel_->status(), "Facebook: not conencted");
  EXPECT_EQ(Facebook().sent_posts().size(), posts) << "no call while not logged in";

  TapButton("facebook_init_btn");
  EXPECT_EQ(panel_->status(), "Facebook: initialized");
  EXPECT_EQ(Facebook().configuration(), SupportFacebookDialog::kTestAppId);

  // One failure is ordered and used up by the first tap; the second tap logs in with nothing reset
  // in between. The upload and the post below are failed in the same way.
  Facebook().FailNextLoginOrPost();
  TapButton("facebook_login_btn");
  EXPECT_EQ(panel_->status(), "Facebook: login failed");
  TapButton("facebook_login_btn");
  EXPECT_EQ(panel_->status(), "Facebook: loggined");

  TapButton("send_screenshot_btn");
  EXPECT_EQ(panel_->status(), "Facebook: upload done");
  // Also makes sure that there is a last post before back() reads it.
  ASSERT_EQ(Facebook().sent_posts().size(), posts + 1);
  EXPECT_EQ(Facebook().sent_posts().back().post.kind, "photo");
  EXPECT_FALSE(Facebook().sent_posts().back().post.picture_png.empty());
  Facebook().FailNextLoginOrPost();
  TapButton("send_screenshot_btn");
  EXPECT_EQ(panel_->status(), "Facebook: upload failed");

  TapButton("post_btn");
  EXPECT_EQ(panel_->status(), "Facebook: post done");
  EXPECT_EQ(Facebook().sent_posts().back().post.kind, "feed");
  EXPECT_EQ(Facebook().sent_posts().back().post.text, SupportFacebookDialog::FeedDescription());
  Facebook().FailNextLoginOrPost();
  TapButton("post_btn");
  EXPECT_EQ(panel_->status(), "Facebook: post failed");

  TapButton("facebook_logout_btn");
  EXPECT_EQ(panel_->status(), "Facebook: logout");
  EXPECT_FALSE(Facebook().IsLoggedIn());

  // The status keeps its last text between openings.
  Tap(panel_->GetField<engine::Widget>("close_btn"));
  Frames(600);
  // The same object comes back, which is why its status text is still there.
  EXPECT_EQ(SupportFacebookDialog::Open(map), panel_);
  Frames(600);
  EXPECT_EQ(panel_->status(), "Facebook: logout");
}

TEST_F(ServicePanelTest, FeedDescriptionHoldsItsSixMembersInOrder) {
  const std::string feed = SupportFacebookDialog::FeedDescription();
  std::size_t at = 0;
  for (const char* member :
       {"\"name\"", "\"description\"", "\"caption\"", "\"picture\"", "\"link\"", "\"message\""}) {
    // Each search starts where the last member was found, so a member that stands too early is not
    // found again and fails as if it were missing.
    const std::size_t found = feed.find(member, at);
    ASSERT_NE(found, std::string::npos) << member;
    at = found;
  }
}

TEST_F(ServicePanelTest, GameServiceAndTwitterButtonsReachTheirServices) {
  auto game_service = std::make_shared<services::LocalGameService>();
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  // Installed once the game is on the map, so its list holds nothing from the start of the game.
  services::Install(game_service);
  OpenPanel(*map);

  TapButton("gc_init_btn");
  // Starting the service sends no achievement, so the three counted below come from the three
  // buttons.
  EXPECT_TRUE(game_service->submissions().empty());
  for (const char* id : {"gc_achiv_1_btn", "gc_achiv_2_btn", "gc_achiv_3_btn"}) TapButton(id);
  ASSERT_EQ(game_service->submissions().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The taps were made in the order of the keys, so submission i belongs to key i and percent i.
    // value() throws when the store has no id for a key, which also fails the test.
    EXPECT_EQ(game_service->submissions()[i].achievement_id,
              StoreInfo::AchievementId(SupportFacebookDialog::kTestAchievementKeys[i]).value());
    EXPECT_EQ(game_service->submissions()[i].percent,
              SupportFacebookDialog::kTestAchievementPercents[i]);
  }

  Twitter().Init("");
  Twitter().SetLoggedIn(true);
  // The order matters: the failed tweet has to come while no date is recorded yet, or the check
  // after it could not tell a kept date from a new one.
  Twitter().FailNextLoginOrPost();
  TapButton("twit_btn");
  EXPECT_TRUE(User::getTwitterPostDate().IsNil()) << "a failed tweet records no date";
  TapButton("twit_btn");
  EXPECT_FALSE(User::getTwitterPostDate().IsNil());
  EXPECT_EQ(Twitter().sent_posts().back().post.text, SupportFacebookDialog::kFirstTweet);
  EXPECT_EQ(Twitter().sent_posts().back().post.link, "");
  TapButton("twit_link_btn");
  EXPECT_EQ(Twitter().sent_posts().back().post.text, SupportFacebookDialog::kSecondTweet);
  EXPECT_EQ(Twitter().sent_posts().back().post.link, Utils::GetSocialPostUrl());
  TapButton("follow_btn");
  ASSERT_FALSE(Twitter().followed().empty());
  EXPECT_EQ(Twitter().followed().back(), SupportFacebookDialog::kFollowAccount);
}

TEST_F(ServicePanelTest, APurchaseCompletedWhileThePanelIsOpenIsCreditedOnce) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  const std::string product = StoreInfo::ProductId(SupportFacebookDialog::kTestPurchaseKey).value();
  const Balance::PurchaseInfo info = Balance::getPurchaseInfo(product);
  // The balance has to know the product, or there would be nothing to credit and the sums below
  // would mean little.
  ASSERT_TRUE(info.kind.has_value());
  OpenPanel(*map);

  TapButton("in_app_init_btn");
  EXPECT_TRUE(panel_->LoggerInstalled());
  double before = User::GetMoneyValue();
  TapButton("in_app_purchase_btn");
  Frames(500);
  // What one purchase is worth, measured here and not written out, so a change of the balance does
  // not break the test. The later steps are compared with this amount.
  const double credited = User::GetMoneyValue() - before;
  EXPECT_GT(credited, 0) << "the logger hands the purchase on to the game's crediting";
  ASSERT_FALSE(store_local_->purchase_types().empty());
  EXPECT_EQ(store_local_->purchase_types().back(), "Regular");

  // The store delivers what is not finished again at a start: nothing is credited twice.
  TapButton("in_app_init_btn");
  Frames(500);
  // Still counted from the first balance: a second crediting would show here as twice the amount.
  EXPECT_EQ(User::GetMoneyValue() - before, credited);

  // Shut down, the store keeps the outcome until it is started again.
  TapButton("in_app_destroy_btn");
  // A new starting point, as the first purchase is already in the balance. It serves both checks:
  // no change while the store is shut down, then one purchase's worth after the restart.
  before = User::GetMoneyValue();
  TapButton("in_app_purchase_btn");
  Frames(500);
  EXPECT_EQ(User::GetMoneyValue(), before);
  TapButton("in_app_init_btn");
  Frames(500);
  EXPECT_EQ(User::GetMoneyValue() - before, credited);

  // Closing the panel gives the store back the game's own crediting, which still credits once.
  Tap(panel_->GetField<engine::Widget>("close_btn"));
  Frames(600);
  EXPECT_FALSE(panel_->LoggerInstalled());
  before = User::GetMoneyValue();
  // Bought through the service itself, since the panel with its button is closed. The amount must
  // match the one credited through the logger: neither nothing nor double.
  services::Store().Purchase(product, "after the panel", "Regular");
  Frames(500);
  EXPECT_EQ(User::GetMoneyValue() - before, credited);
}

TEST_F(ServicePanelTest, WaitsBehindTheQueuedDialogShowingAndOpensWhenItCloses) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  DialogClasses::Find("LevelCapReachedDialog")->support_open(*map);
  Frames(600);
  auto* notice = map->GetField<ScriptBaseDialog>(DialogId::LevelCapReachedDialog);
  // The notice must take part in the queue and be showing already; otherwise the panel would have
  // nothing to wait for and the test would prove nothing.
  ASSERT_TRUE(notice && notice->QueueProcess() && notice->IsOpened());
  OpenPanel(*map);
  EXPECT_TRUE(panel_->IsClosed()) << "it waits in the queue";
  // Closing the notice is all the test does here: the panel has to come up by itself, without a
  // second call to Open.
  notice->Close();
  Frames(600);
  EXPECT_TRUE(panel_->IsOpened());
  Back();
  EXPECT_TRUE(panel_->IsClosed());
}

// ---------------------------------------------------------------- the loading preview

TEST_F(SupportToolsTest, LoadingPreviewStepsThroughEveryHintWithoutWrapping) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  SupportLoadingScreenDialog* preview = SupportLoadingScreenDialog::Open(map);
  Frames(600);
  ASSERT_TRUE(preview->IsOpened());
  // The expected order is the first group of hints followed by the second, and the preview must
  // show them in that order.
  std::vector<LoadingHint> all = LoadingScreen::GetHints();
  for (const LoadingHint& h : LoadingScreen::GetMoreHints()) all.push_back(h);
  ASSERT_EQ(preview->hints().size(), all.size());
  // With three hints or more, the last but one is not the first, so the position kept between
  // openings differs from a fresh start at 1.
  ASSERT_GT(all.size(), 2u);
  const std::vector<std::string> art = {"loading_screen_spr",   "loading_screen_1_spr",
                                        "loading_screen_2_spr", "loading_screen_3_spr",
                                        "loading_screen_4_spr", "loading_screen_5_spr"};
  // Any of the six pictures will do: the test does not fix which one the preview chose.
  EXPECT_NE(std::find(art.begin(), art.end(), preview->background_sprite()), art.end());

  // Positions count from 1 and the vector from 0, so position p shows all[p - 1].
  EXPECT_EQ(preview->position(), 1u);
  EXPECT_EQ(preview->hint_text(), all[0].text);
  Tap(preview->GetField<engine::Widget>("prev_descr_btn"));
  EXPECT_EQ(preview->position(), 1u) << "no step before the first hint";
  // Two taps more than there are hints to reach. With five hints i runs from 2 to 7 and the
  // positions are 2, 3, 4, 5, 5, 5: the last hint stays and the first does not come round again.
  for (std::size_t i = 2; i <= all.size() + 2; ++i) {
    Tap(preview->GetField<engine::Widget>("next_descr_btn"));
    const std::size_t expected = std::min(i, all.size());
    ASSERT_EQ(preview->position(), expected);
    EXPECT_EQ(preview->hint_text(), all[expected - 1].text);
  }
  Tap(preview->GetField<engine::Widget>("prev_descr_btn"));
  // One step back from the end is enough, so the taps beyond the last hint were not counted up
  // somewhere.
  EXPECT_EQ(preview->position(), all.size() - 1);

  // Reopened, it resumes at the hint shown last; one preview per owner.
  Tap(preview->GetField<engine::Widget>("close_btn"));
  Frames(600);
  EXPECT_EQ(SupportLoadingScreenDialog::Open(map), preview);
  Frames(600);
  EXPECT_EQ(preview->position(), all.size() - 1);
  // Position size - 1 stands for index size - 2, the last hint but one.
  EXPECT_EQ(preview->hint_text(), all[all.size() - 2].text);

  // With the pointer wording on, a hint that has a desktop text shows it.
  const auto with_cursor = std::find_if(
      all.begin(), all.end(), [](const LoadingHint& h) { return h.cursor_text.has_value(); });
  // At least one hint needs a desktop text, or the part below would read past the end.
  ASSERT_NE(with_cursor, all.end());
  {
    // Switched on before stepping. The preview stands at position 2 or later, so at least one step
    // follows and the text shown is set with the switch already on.
    Support::SetCursor(true);
    while (preview->position() > 1) Tap(preview->GetField<engine::Widget>("prev_descr_btn"));
    // Starts from the first hint, so stepping forward is sure to pass the wanted one. The
    // addresses of the two elements are compared, not their texts, so equal texts cannot end the
    // loop too early.
    while (&preview->hints()[preview->position() - 1] !=
           &preview->hints()[static_cast<std::size_t>(with_cursor - all.begin())])
      Tap(preview->GetField<engine::Widget>("next_descr_btn"));
    EXPECT_EQ(preview->hint_text(), *with_cursor->cursor_text);
    // The switch is not part of the preview, so it is put back. The check before it is an EXPECT,
    // which does not leave the test when it fails.
    Support::SetCursor(false);
  }
  EXPECT_THROW(SupportLoadingScreenDialog::Open(nullptr), GameAssertion);
}

TEST_F(SupportToolsTest, LoadingPreviewHintHasItsShadeOnTabletsOnly) {
  struct Case {
    const char* name;
    engine::DeviceProfile device;
    const char* shade;
  };
  const Case cases[] = {{"tablet", Device("tablet", 1024, 768), "loading_hint_ho_lbl_shd"},
                        {"phone", Device("smartphone", 480, 320), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As in the dialog list's test, a run of its own for each device.
    qm::testing::TestRun run;
    SelectorScreen* map = StartSuperUser(c.device);
    ASSERT_TRUE(map);
    SupportLoadingScreenDialog* preview = SupportLoadingScreenDialog::Open(map);
    Frames(600);
    auto* label = preview->GetField<engine::Label>("descr_lbl");
    ASSERT_TRUE(label);
    // The font is the same on both devices; what differs is the shadow font checked next.
    EXPECT_EQ(label->font(), "loading_hint_ho_lbl_fnt");
    EXPECT_EQ(label->shadow_font(), c.shade);
  }
}

}  // namespace
}  // namespace qm::testing
