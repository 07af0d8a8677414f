// The totems on a map: building, revealing after the level dialog, charging on the timer, taps.
#include "game/ui/totems/totems_container.h"

#include <string>

#include "engine/engine.h"
#include "game/items_data/catalogue_fixture.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "totem_fixture.h"

namespace qm::testing::feature {
namespace {

// The rect's corner (10, 20) and the effects' shared pos (42, 60) are the numbers the tests add
// up: an effect stands at x 10 + 42 = 52 and y 20 + 60 = 80. A change here has to be carried over
// to those checks.
constexpr const char* kPlacement = R"(return {
  tablet = {
    totem_station = {
      rect = { 10, 20, 64, 80 },
      effects = {
        give_award_effect = { effect = "totem_give_award", loop = false, pos = { 42, 60 } },
        totem_full_effect = { effect = "totem_full", loop = true, pos = { 42, 60 } },
        totem_appearing_effect = { effect = "totem_appearing", loop = false, pos = { 42, 60 } },
      },
    },
  },
})";

class MapScreen : public engine::Screen {
 public:
  using engine::Screen::Screen;
};

// The container reaches the rest of the game through the owner's callbacks. Here they write into
// one list, so a test can check both what was asked for and in which order.
class TotemsOnMapTest : public FeatureTest {
 protected:
  // The balance, the totem list and the placement are set before the container is made. No totem
  // is built here: each test first sets its badge level, then calls Init.
  void SetUp() override {
    FeatureTest::SetUp();
    PublishBalance(TotemBalance());
    InstallTotems({{"totem_station", "station"}});
    DataReadResult desc = ReadDataText(kPlacement, "totem_items_desc.tbl");
    ASSERT_TRUE(desc) << desc.error;
    qm::Run().Get<TotemItems::State>().desc = desc.table;
    User::TotemsSystemInit();
    User::SetTotemTutorialFinished();
    User::SetLocationPurchase("Platform");
    screen_ = engine::MakeScreen<MapScreen>("SelectorScreen");
    engine::SetCurrentScreen(screen_.get());
    owner_.open_info = [this](const std::string& id) { calls_.push_back("info " + id); };
    owner_.announce_level = [this](const std::string& id) { calls_.push_back("level " + id); };
    // Reads the member at each call, so a test can make the queue busy after the container has
    // been made.
    owner_.is_queue_empty = [this] { return queue_empty_; };
    owner_.start_award_observer = [this] { calls_.push_back("observer"); };
    container_ = TotemsContainer::Make(owner_);
    screen_->Attach(container_);
    layer_ = engine::Make<engine::Widget>("layer");
    screen_->Attach(layer_);
    container_->AttachTotemButtons(layer_.get());
  }
  // Puts the same mastering level on all three locations. In these tests level 2 leads to the
  // sprite totem_station_1_spr and level 4 to totem_station_2_spr.
  static void SetStationBadge(int64_t level) {
    for (const char* location : {"Platform", "Cafe", "Puzzle"})
      User::SetLocationMasteringLevel(location, level);
  }
  // Runs whole frames of 100 ms, so a wait is rounded up: 1000 gives ten frames, 250 would give
  // three.
  void Wait(double ms) {
    for (double t = 0; t < ms; t += 100) engine::Frame(100);
  }
  Strings calls_;
  bool queue_empty_ = true;
  std::shared_ptr<MapScreen> screen_;
  TotemsOwner owner_;
  std::shared_ptr<TotemsContainer> container_;
  std::shared_ptr<engine::Widget> layer_;
};

TEST_F(TotemsOnMapTest, ANewBronzeTotemShowsOnlyAfterItsLevelDialogAndTheQueue) {
  SetStationBadge(2);
  container_->Init();
  Totem* totem = container_->Find("totem_station");
  ASSERT_NE(totem, nullptr);
  EXPECT_FALSE(totem->IsVisible());
  EXPECT_EQ(calls_, Strings{"level totem_station"});
  container_->Init();  // built totems stay; the announcement is not repeated
  EXPECT_EQ(calls_, Strings{"level totem_station"});
  // With the queue busy, the end of the level dialog alone must not reveal the totem.
  queue_empty_ = false;
  container_->UpdateOnTotemReceived("totem_station");
  EXPECT_FALSE(totem->IsVisible());
  // queue_empty_ is still false here, so it is this notice itself that reveals the totem, not
  // another look at the queue.
  container_->OnDialogQueueEmptied();
  EXPECT_TRUE(totem->IsVisible());
  EXPECT_TRUE(totem->appearing_effect()->IsRunning());
  // Each effect stands where its entry puts it from the totem's corner, on the totem.
  for (const engine::ParticleEmitter* effect :
       {totem->appearing_effect(), totem->full_effect(), totem->award_effect()}) {
    EXPECT_EQ(effect->position().x, 10 + 42) << effect->id();
    EXPECT_EQ(effect->position().y, 20 + 60) << effect->id();
  }
  EXPECT_EQ(totem->GetImageControl()->sprite(), "");
  // The picture comes after the start of the appearing effect, so frames have to run before the
  // sprite is checked.
  Wait(1000);
  EXPECT_EQ(totem->GetImageControl()->sprite(), "totem_station_1_spr");
}

TEST_F(TotemsOnMapTest, ASilverTotemShowsAtOnceAndItsTapAreaLiesOnTheLayer) {
  SetStationBadge(4);
  container_->Init();
  Totem* totem = container_->Find("totem_station");
  ASSERT_NE(totem, nullptr);
  EXPECT_TRUE(totem->IsVisible());
  EXPECT_FALSE(totem->appearing_effect()->IsRunning());
  EXPECT_EQ(totem->GetImageControl()->sprite(), "totem_station_2_spr");
  EXPECT_EQ(totem->button()->parent(), container_->buttons());
  EXPECT_EQ(container_->buttons()->parent(), layer_.get());
  EXPECT_EQ(totem->button()->rect().x, 10);
  EXPECT_EQ(container_->GetTotemControl("totem_station"), totem->GetImageControl());
  EXPECT_EQ(container_->GetTotemControl("totem_other"), nullptr);
}

TEST_F(TotemsOnMapTest, TheTimerFillsATotemAndATapCollectsIt) {
  SetStationBadge(4);
  container_->Init();
  Totem* totem = container_->Find("totem_station");
  ASSERT_NE(totem, nullptr);
  calls_.clear();
  // A tap on a totem that is not yet full only asks for its info; the same tap further down, once
  // it is full, collects.
  totem->OnTotemClick();
  EXPECT_EQ(calls_, Strings{"info totem_station"});
  engine::SetDeviceTime(Now() + 200);
  Wait(1000);
  EXPECT_TRUE(User::isTotemFull("totem_station"));
  EXPECT_TRUE(totem->full_effect()->IsRunning());
  calls_.clear();
  totem->OnTotemClick();
  EXPECT_FALSE(User::isTotemFull("totem_station"));
  EXPECT_FALSE(totem->full_effect()->IsRunning());
  // The next charge counts from the collection: with the clock at T when the totem is tapped, the
  // respawn time is T + 400.
  EXPECT_EQ(User::getTotemRespawnTime("totem_station"), std::optional<double>(Now() + 400));
  EXPECT_EQ(calls_.back(), "observer");
}

TEST_F(TotemsOnMapTest, APausedTotemDoesNotChargeAndUnknownIdsAreIgnored) {
  SetStationBadge(4);
  container_->Init();
  container_->PauseAllTotems(true);
  // Far more than the 200 that fills the same totem in the timer test, so only the pause can keep
  // it from charging.
  engine::SetDeviceTime(Now() + 5000);
  Wait(2000);
  EXPECT_FALSE(User::isTotemFull("totem_station"));
  // The pause stops the timer only; filling the totem directly still works.
  container_->SetTotemFull("totem_station");
  EXPECT_TRUE(User::isTotemFull("totem_station"));
  container_->OnTotemClick("totem_other");
  container_->PauseTotem("totem_other", false);
  EXPECT_THROW(container_->OnTotemClick(""), GameAssertion);
}

TEST_F(TotemsOnMapTest, ABoostShowsItsMarkUntilTheNextCollection) {
  SetStationBadge(4);
  // The boost is set before Init, so the mark has to come from the saved state when the totem is
  // built.
  User::SetTotemActive("totem_station");
  User::InitTotem("totem_station");
  User::SetTotemBoost("totem_station", true);
  container_->Init();
  Totem* totem = container_->Find("totem_station");
  ASSERT_NE(totem, nullptr);
  EXPECT_TRUE(totem->check_mark()->IsVisible());
  // Without a full charge the tap would open the info and leave the boost unspent.
  totem->SetTotemFull();
  totem->OnTotemClick();
  EXPECT_FALSE(totem->check_mark()->IsVisible());
}

}  // namespace
}  // namespace qm::testing::feature
