// The loading views: the fitted picture and its throbber, the title look of the initial loading,
// the look of a change of screen with its random picture and the event art, the progress, and the
// social-login view.
#include "game/ui/loading/loading_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/stage.h"
#include "engine/text_files.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/pack_states.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "game/ui/loading/loading_container.h"
#include "game/ui/loading/loading_facebook_screen.h"
#include "services/downloads.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "services/social.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Only the logged_in field steers this bridge. Login ignores its callback and changes nothing, so
// a test has to set the field itself before it builds a view.
class LoggedInBridge : public services::SocialBridge {
 public:
  void Init(const std::string&) override {}
  bool IsInitialized() const override { return true; }
  bool IsLoggedIn() const override { return logged_in; }
  void Login(std::function<void(bool)>) override {}
  void Logout() override {}
  void Post(services::SocialPost, services::PostDone) override {}
  void Shutdown() override {}
  bool logged_in = false;
};

// The default loading skin 7 leads to the event row 7, which names a start mode. Row 11 has
// neither a start mode nor an implemented event, and there is no row 3, so the tests can reach
// each fallback from this one table.
const char* const kLoadingBalance = R"(balance = {
  default_loading_skin = 7,
  bonuses = { hint_item_photo = { photos = 4 } },
  event_settings = {
    [7] = { enabled = true, location_id = "CircusLocation", start_loading_screen_mode = 7 },
    [11] = { not_implemented = true, location_id = "Street17Location" },
  },
}
)";

class LoadingViewsTest : public RunTest {
 protected:
  // The device, the logical display and the stage all get the same size of 1024 x 768. The
  // rectangles in the tests are computed from it, and it matches the layout key that Layout reads.
  void SetUp() override {
    engine::DeviceProfile device;
    device.device_class = "tablet";
    device.real_width = 1024;
    device.real_height = 768;
    device.safe_area = {0, 0, 1024, 768};
    engine::SetDevice(device);
    engine::Display().logical_width = 1024;
    engine::Display().logical_height = 768;
    engine::SetStageSize(1024, 768);
    engine::SetGameFolder(home_.path().string());
    for (const char* unit : {"assets/data/scripts/loading/loading_screen_desc.tbl",
                             "assets/data/scripts/loading/loading_facebook_screen_desc.tbl"})
      home_.Write(unit, TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + unit));
    // The small picture fits into nine tenths of the screen and the large one does not. The start
    // pictures are listed without any progress bar sprite, which is what makes the bar fall back
    // to the autumn row. Adding one here would change the result of the title test.
    home_.Write("static.res", R"(resources = {
  sprites = {
    picture_small_spr = { w = 600, h = 300 },
    picture_large_spr = { w = 1200, h = 600 },
    loading_screen_facebook_spr = { w = 600, h = 300 },
    start_circus_screen_spr = { w = 1024, h = 768 },
    start_autumn_screen_spr = { w = 1024, h = 768 },
  },
  animations = { throbber_facebook_login_anim = { w = 42, h = 42, frames = 12, duration = 1000 } },
})");
    ASSERT_TRUE(engine::InitStaticResources("static.res"));
    // The tests set the state of a pack directly in this object, so no download has to run.
    downloads_ = std::make_shared<PackStates>();
    services::Install(downloads_);
    facebook_ = std::make_shared<LoggedInBridge>();
    services::InstallFacebook(facebook_);
  }

  // This is not part of SetUp because some tests need a run in which no balance has been published
  // yet.
  void PublishBalance() {
    DataReadResult read = ReadDataText(kLoadingBalance, "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
  }

  std::shared_ptr<LoadingScreen> View(const std::string& target) {
    auto view = engine::MakeDialog<LoadingScreen>(target);
    engine::Stage().Attach(view);
    return view;
  }

  // The layout is read straight from the source tree, not from the copy in the temporary home, and
  // is picked by the screen size that SetUp uses.
  static TableRef Layout() { return RequireLayout()->Get("1024x768").AsTable(); }
  static TableRef RequireLayout() {
    return engine::LoadDataFile(std::string(QM_SOURCE_DIR) +
                                "/assets/data/scripts/loading/loading_screen_desc.tbl");
  }
  // An empty entry under the name "Loading" is enough to make that pack count; its state then
  // comes from downloads_.
  static void UseContentPacks() {
    Dlc::Set(Table::Map({{"downloads", Table::Map({{"Loading", Table::New()}})}}));
  }

  std::shared_ptr<PackStates> downloads_;
  std::shared_ptr<LoggedInBridge> facebook_;
};

TEST_F(LoadingViewsTest, APictureIsFittedIntoNinetyPercentOfTheScreenAndCentred) {
  struct Case {
    double w, h;
    engine::Rect shown;
  };
  // Nine tenths of the screen are 921.6 x 691.2. The large picture exceeds this by 1200 / 921.6 =
  // 1.302 in width and by 600 / 691.2 = 0.868 in height, and the larger ratio wins. Dividing both
  // sides by it gives 921.6 x 460.8 at (51.2, 153.6), with the proportions kept.
  const double ratio = std::max(1200 / 921.6, 600 / 691.2);
  // The first picture is below the limit on both sides and is centred without being enlarged:
  // (1024 - 600) / 2 = 212 and (768 - 300) / 2 = 234. The last is too wide only, but its height
  // shrinks along with its width, from 100 to 90.
  const Case cases[] = {
      {600, 300, {212, 234, 600, 300}},
      {1200, 600, {(1024 - 1200 / ratio) / 2, (768 - 600 / ratio) / 2, 1200 / ratio, 600 / ratio}},
      {1024, 100, {(1024 - 921.6) / 2, (768 - 90) / 2, 921.6, 90}},
  };
  for (const Case& c : cases) {
    engine::Rect r = LoadingContainer::FitPicture(c.w, c.h, 1024, 768);
    EXPECT_NEAR(r.x, c.shown.x, 1e-9);
    EXPECT_NEAR(r.y, c.shown.y, 1e-9);
    EXPECT_NEAR(r.w, c.shown.w, 1e-9);
    EXPECT_NEAR(r.h, c.shown.h, 1e-9);
  }
  EXPECT_NEAR(LoadingContainer::FitPicture(1200, 600, 1024, 768).w, 921.6, 1e-9);
}

TEST_F(LoadingViewsTest, TheContainerPlacesItsPictureAndThrobber) {
  auto container = engine::Make<LoadingContainer>();
  EXPECT_EQ(container->back_img()->sprite(), "nill_spr");
  EXPECT_EQ(container->image_img()->sprite(), "nill_spr");
  container->SetLoadingSprites(std::string("loading_screen_back_spr"),
                               std::string("picture_small_spr"));
  EXPECT_EQ(container->back_img()->rect(), (engine::Rect{0, 0, 1024, 768}));
  EXPECT_EQ(container->image_img()->rect(), (engine::Rect{212, 234, 600, 300}));
  // The position is a fraction of the shown picture, not of the screen, and names the throbber's
  // centre. So x is 212 + 0.49 * 600 - 21 = 485 and y is 234 + 0.625 * 300 - 21 = 400.5. The
  // picture has to be set first, as its rectangle is the base of this sum.
  container->AddThrobber(std::string("throbber_facebook_login_anim"), engine::Point{0.49, 0.625},
                         engine::Point{42, 42});
  EXPECT_EQ(container->throbber_img()->rect(),
            (engine::Rect{212 + 294 - 21, 234 + 187.5 - 21, 42, 42}));
  EXPECT_TRUE(container->throbber_img()->IsPlaying());

  // The back sprite and the throbber's position are both required: leaving either out is an error
  // and not a silent default.
  EXPECT_THROW(container->SetLoadingSprites(std::nullopt, std::string("x")), GameError);
  EXPECT_THROW(container->AddThrobber(std::string("x"), std::nullopt, engine::Point{1, 1}),
               GameError);
}

TEST_F(LoadingViewsTest, TheInitialLoadingShowsTheTitleLook) {
  PublishBalance();
  // The flag selects the title look, so it is set before the view is made and opened.
  ScreenManager::SetInitialLoading(true);
  auto view = View("");
  view->Open();
  EXPECT_EQ(view->GetField("loading_back_img")->rect(), (engine::Rect{-1, -1, 1025, 769}));
  // The balance's loading skin (circus) names a start picture that is loaded.
  EXPECT_EQ(view->GetField<engine::Image>("loading_back_img")->sprite(), "start_circus_screen_spr");
  // Its progress bar sprite is not loaded: the autumn row's.
  EXPECT_EQ(view->GetField<engine::ProgressBar>("loading_pb")->front_sprite(),
            "start_autumn_screen_progressbar_spr");
  EXPECT_EQ(view->GetField("loc_img_1")->rect(), (engine::Rect{0, 0, 512, 190}));
  EXPECT_TRUE(view->GetField("loc_img_1")->IsVisible());
  EXPECT_TRUE(view->GetField("game_version_lbl")->IsVisible());
  EXPECT_EQ(view->GetField<engine::Label>("game_version_lbl")->text(),
            "all_version_number" + GameVersion());
  EXPECT_TRUE(view->GetField("loading_pb_back")->IsVisible());
  EXPECT_FALSE(view->GetField("loading_hint_lbl")->IsVisible());
  EXPECT_EQ(view->container()->image_img()->sprite(), "nill_spr");

  // Reporting stage 0 is what puts the friends service into its loading mode, so the flag is
  // checked before the stage moves on.
  view->SetStage(0, 17);
  view->OnStageChanged();
  EXPECT_TRUE(Kithaven::GameInitialLoading());
  // The view counts in percent and the bar in fractions of 1, so stage 3 of 17 reads 17.647 on the
  // one and 0.17647 on the other.
  view->SetStage(3, 17);
  view->OnStageChanged();
  EXPECT_NEAR(view->progress(), 17.647, 0.001);
  EXPECT_NEAR(view->GetField<engine::ProgressBar>("loading_pb")->progress(), 3.0 / 17, 1e-9);
}

TEST_F(LoadingViewsTest, TheStartPictureIsTheAutumnOneUnlessTheBalanceNamesAnother) {
  struct Case {
    const char* name;
    std::optional<Value> loading_skin;  // none: no balance is published
    const char* picture;
    bool logged;
  };
  // The row without a balance has to stay first. The later rows publish one, and nothing in the
  // loop takes it back.
  const Case cases[] = {
      {"no balance yet", std::nullopt, "start_autumn_screen_spr", false},
      {"the circus event's start mode", Value(7), "start_circus_screen_spr", false},
      {"an event without settings", Value(3), "start_autumn_screen_spr", false},
      {"an event with settings but no start mode", Value(11), "start_autumn_screen_spr", false},
      {"a skin that is no number", Value("circus"), "start_autumn_screen_spr", true},
  };
  ScreenManager::SetInitialLoading(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.loading_skin) {
      DataReadResult read = ReadDataText(kLoadingBalance, "balance.tbl", {"balance", false});
      ASSERT_TRUE(read) << read.error;
      // The table is read anew for each case and changed before it is published, so an override
      // does not leak into the next case.
      read.table->Set("default_loading_skin", *c.loading_skin);
      Balance::Publish(Balance::Ref(Value(read.table)));
    }
    // The record is cleared before the view is made, so a line written in an earlier case cannot
    // satisfy the log check of this one.
    engine::ClearLogRecord();
    auto view = View("");
    view->Open();
    EXPECT_EQ(view->GetField<engine::Image>("loading_back_img")->sprite(), c.picture);
    // Only a skin of the wrong type is logged. A missing balance, a missing event row and a row
    // without a start mode all fall back to the autumn picture without a word.
    EXPECT_EQ(engine::LogContains("[loading] no start picture in the balance"), c.logged);
    view->Detach();
  }
}

// This look is the reverse of the title look: the title parts are hidden and the hint shows, while
// the progress bar stays visible without its backing. The test asks only that the hint has some
// text, not which one.
TEST_F(LoadingViewsTest, AChangeOfScreenShowsAPictureAndAHint) {
  ScreenManager::SetInitialLoading(false);
  auto view = View("PoliceLocation");
  view->Open();
  EXPECT_FALSE(view->GetField("loading_back_img")->IsVisible());
  EXPECT_FALSE(view->GetField("loc_img_1")->IsVisible());
  EXPECT_FALSE(view->GetField("game_version_lbl")->IsVisible());
  EXPECT_FALSE(view->GetField("loading_pb_back")->IsVisible());
  EXPECT_TRUE(view->GetField("loading_pb")->IsVisible());
  auto* hint = view->GetField<engine::Label>("loading_hint_lbl");
  EXPECT_TRUE(hint->IsVisible());
  EXPECT_EQ(hint->font(), "loading_hint_ho_lbl_fnt");
  EXPECT_EQ(hint->shadow_font(), "loading_hint_ho_lbl_shd");
  EXPECT_FALSE(hint->text().empty());
  EXPECT_EQ(view->container()->back_img()->sprite(), "loading_screen_back_spr");
  EXPECT_EQ(view->progress(), 0);
}

// The shipped static list sizes every picture, bar and throbber the two loading layouts name, on
// tablets and phones, so no loading picture shows at 0 x 0 and no skin falls back for want of art.
TEST_F(LoadingViewsTest, TheShippedStaticListHoldsTheLoadingArt) {
  const std::string list = "assets/data/res/static.res";
  // The resource list is loaded by its path inside the game folder, so the shipped file is first
  // copied there.
  home_.Write(list, TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + list));
  ASSERT_TRUE(engine::InitStaticResources(list));
  const std::string dir = std::string(QM_SOURCE_DIR) + "/assets/data/scripts/loading/";
  std::set<std::string> sprites;
  // Values that are not strings are skipped, since a skin row may leave a field out, and so is the
  // empty placeholder sprite. A misspelt field name would therefore pass unnoticed here; the count
  // of collected names below guards against gathering too little.
  auto add = [&](const Value& v) {
    if (v.IsString() && v.AsString() != "nill_spr") sprites.insert(v.AsString());
  };
  for (const char* key : {"1024x768", "480x320"}) {
    SCOPED_TRACE(key);
    const TableRef view = engine::LoadDataFile(dir + "loading_screen_desc.tbl")->Get(key).AsTable();
    add(view->Get("default_image"));
    add(view->Get("back_spr"));
    for (const Value& image : view->Get("dlc_images").AsTable()->ListPart()) add(image);
    add(view->Get("loading_pb_back").AsTable()->Get("sprite"));
    // Each skin row adds up to three names. Skins that share a picture add it once, because the
    // names go into a set.
    for (const auto& [skin, row] : view->Get("skins").AsTable()->Entries())
      for (const char* field : {"loading_back_spr", "back_spr", "progress_bar_spr"})
        add(row.AsTable()->Get(field));
    const TableRef social =
        engine::LoadDataFile(dir + "loading_facebook_screen_desc.tbl")->Get(key).AsTable();
    add(social->Get("back_spr"));
    add(social->Get("loading_spr"));
    const Value throbber = social->Get("throbber_img").AsTable()->Get("sprite");
    // The throbber is an animation and not a sprite, so it is looked up separately and kept out of
    // the set.
    EXPECT_TRUE(engine::FindAnimation(throbber.AsString())) << throbber.AsString();
  }
  // Without this bound, a changed layout that yields no names would let the loop below pass with
  // nothing checked.
  EXPECT_GT(sprites.size(), 20u);
  for (const std::string& sprite : sprites) {
    std::optional<engine::ResourceSize> size = engine::FindSpriteSize(sprite);
    ASSERT_TRUE(size) << sprite;
    EXPECT_GT(size->w * size->h, 0) << sprite;
  }
}

TEST_F(LoadingViewsTest, TheHintsAreTheTwentyEightAndTheTwoMore) {
  PublishBalance();
  // The list is built by an explicit call after the balance is in place, so the test does not
  // depend on a view having been opened before.
  LoadingScreen::BuildHints();
  const auto& hints = LoadingScreen::GetHints();
  ASSERT_EQ(hints.size(), 28u);
  EXPECT_EQ(hints[0].text, "load_hint_02_lbl");
  EXPECT_EQ(hints[1].cursor_text, std::optional<std::string>("load_hint_03_lbl_desktop"));
  EXPECT_EQ(hints[27].text, "tutorial_diary_info_lbl");
  const auto& more = LoadingScreen::GetMoreHints();
  // These two form a list of their own and are not counted among the 28.
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[0].text, "load_hint_21_lbl");
  EXPECT_EQ(more[1].text, "load_hint_23_lbl");
}

TEST_F(LoadingViewsTest, ThePicturePoolDependsOnTheLoadingPack) {
  struct Case {
    const char* name;
    bool packs_in_use;
    services::DownloadState pack;
    std::size_t pool;
  };
  // The pack restricts the choice only when the build uses content packs at all. With no pack
  // table all six pictures are available although nothing was downloaded; with the table and an
  // unfinished pack only the default remains.
  const Case cases[] = {
      {"no content packs on this build", false, services::DownloadState::None, 6},
      {"the pack downloaded", true, services::DownloadState::Completed, 6},
      {"the pack missing", true, services::DownloadState::Downloading, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pack table is emptied for each case, or the entry set by an earlier case would still
    // apply.
    Dlc::Set(Table::New());
    if (c.packs_in_use) UseContentPacks();
    downloads_->states["Loading"] = c.pack;
    std::set<std::string> drawn;
    const TableRef layout = Layout();
    // The choice is random, so the pool is measured by drawing often and counting the distinct
    // names. With six equally likely pictures, the chance of missing one in 300 draws is about 1
    // in 10^23.
    for (int i = 0; i < 300; ++i)
      drawn.insert(LoadingScreen::ChooseLoadingPicture(layout, "PoliceLocation"));
    EXPECT_EQ(drawn.size(), c.pool);
    EXPECT_TRUE(drawn.count("loading_screen_spr"));
  }
}

TEST_F(LoadingViewsTest, TheEventArtShowsFirstAndAtTheEventLocation) {
  PublishBalance();
  UseContentPacks();
  downloads_->states["Loading"] = services::DownloadState::None;  // only the default and the event
  UserSaves::Data()->Set("selector_skin", EnumNumber(SelectorSkins::CIRCUS));
  const TableRef layout = Layout();
  // This has to be the first draw of the test. It gives the event picture for certain and marks it
  // as shown in the save; from the second draw on, the picture is only one of the two candidates.
  EXPECT_EQ(LoadingScreen::ChooseLoadingPicture(layout, "PoliceLocation"),
            "loading_screen_circus_spr");
  EXPECT_TRUE(IsEventLoadingScreenShown(SelectorSkins::CIRCUS));
  EXPECT_TRUE(IsTrue(UserSaves::Data()->Get("circus_loading_screen_shown")));
  std::set<std::string> later;
  // With the pack missing, the pool is the default and the event picture, and both have to turn up
  // in 200 draws.
  for (int i = 0; i < 200; ++i)
    later.insert(LoadingScreen::ChooseLoadingPicture(layout, "PoliceLocation"));
  EXPECT_EQ(later, (std::set<std::string>{"loading_screen_spr", "loading_screen_circus_spr"}));
  // At the event's own location the choice is no longer random, so each of the 20 draws has to
  // give the event picture.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(LoadingScreen::ChooseLoadingPicture(layout, "CircusLocation"),
              "loading_screen_circus_spr");

  // An event the balance marks not implemented shows nothing of its own.
  UserSaves::Data()->Set("selector_skin", EnumNumber(SelectorSkins::FESTIVAL));
  // The target is the very location of the row marked as not implemented, where an active event
  // would show its picture. Several draws are made so that a picture that came up only now and
  // then would be caught as well.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(LoadingScreen::ChooseLoadingPicture(layout, "Street17Location"),
              "loading_screen_spr");
  // The shown mark has to stay unset too, as no picture of this event was drawn.
  EXPECT_FALSE(IsEventLoadingScreenShown(SelectorSkins::FESTIVAL));
}

TEST_F(LoadingViewsTest, TheSocialLoginViewTellsWhereTheLoginStands) {
  struct Case {
    const char* target;
    bool logged_in;
    const char* text;
    bool close_transform;
  };
  // The login screen as target means that the login is still under way. Any other target here
  // means it is over, and then the bridge decides between success and failure. Only those finished
  // views have a closing transform.
  const Case cases[] = {
      {"FacebookLoginScreen", false, "connection_facebook_progress_lbl", false},
      {"SelectorScreen", true, "connection_facebook_success_lbl", true},
      {"SelectorScreen", false, "connection_facebook_failure_lbl", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.logged_in ? " logged in" : ""));
    // The state is set before the view is built, because the text is checked right after
    // construction, without opening the view or attaching it to the stage.
    facebook_->logged_in = c.logged_in;
    auto view = engine::MakeDialog<LoadingFacebookScreen>(std::string(c.target));
    EXPECT_EQ(view->status_lbl()->text(), c.text);
    EXPECT_EQ(view->HasCloseTransform(), c.close_transform);
    EXPECT_TRUE(view->HasOpenTransform());
    // The login picture is 600 x 300 in the test list, so it lands exactly where the small picture
    // of the container test does.
    EXPECT_EQ(view->container()->image_img()->rect(), (engine::Rect{212, 234, 600, 300}));
    EXPECT_EQ(view->container()->throbber_img()->rect().w, 42);
  }
  EXPECT_THROW(engine::MakeDialog<LoadingFacebookScreen>(std::nullopt), GameError);
}

}  // namespace
}  // namespace qm::testing
