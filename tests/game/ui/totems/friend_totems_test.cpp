// The host's totems in a visited friend's town: which are built and shown from small host saves,
// malformed records among them, and what a tap records.
#include "game/ui/totems/friend_totems.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "core/data_text.h"
#include "engine/engine.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/user_totems.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/ui/totems/totem_fixture.h"

namespace qm::testing::feature {
namespace {

struct FriendTotemCase {
  const char* name;
  const char* record;  // the host's record of totem_station, as data text
  bool built;
  bool visible;
};

constexpr FriendTotemCase kFriendTotemCases[] = {
    {"BronzeAnnounced", "{ active = true, mastering_lvl = 1, dialog = { { shown = true } } }", true,
     true},
    {"BronzeNotYetAnnounced",
     "{ active = true, mastering_lvl = 1, dialog = { { shown = false } } }", true, false},
    {"SilverBeforeItsAnnouncement",
     "{ active = true, mastering_lvl = 2, dialog = { {}, { shown = false } } }", true, true},
    {"GoldFullOnTheHostsSide", "{ active = true, mastering_lvl = 3, full = true }", true, true},
    {"Inactive", "{ active = false, mastering_lvl = 2 }", false, false},
    {"LevelZero", "{ active = true, mastering_lvl = 0 }", false, false},
    {"LevelAboveGold", "{ active = true, mastering_lvl = 7 }", false, false},
    {"FractionalLevel", "{ active = true, mastering_lvl = 1.5 }", false, false},
    {"LevelAsText", "{ active = true, mastering_lvl = \"2\" }", false, false},
    {"ActiveAsText", "{ active = \"yes\", mastering_lvl = 2 }", false, false},
    {"RecordNotATable", "\"broken\"", false, false},
};

void PrintTo(const FriendTotemCase& c, std::ostream* os) {
  *os << c.name;
}

class FriendTotemsTest : public FeatureTest, public ::testing::WithParamInterface<FriendTotemCase> {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    PublishBalance(TotemBalance());
    InstallTotems({{"totem_station", "station"}});
    User::TotemsSystemInit();
    screen_ = engine::MakeScreen<engine::Screen>("FriendSelectorScreen");
    engine::SetCurrentScreen(screen_.get());
    owner_.add_visit_action = [this](const std::string& action) {
      if (!accepts_) return false;
      recorded_.push_back(action);
      return true;
    };
    owner_.is_action_recorded = [this](const std::string& action) {
      return std::find(recorded_.begin(), recorded_.end(), action) != recorded_.end();
    };
  }
  void HostSave(const std::string& record) {
    DataReadResult save = ReadDataText(
        "return { totems = { items = { totem_station = " + record + " } } }", "friend.tbl");
    ASSERT_TRUE(save) << save.error;
    FriendSaves::SetData(save.table);
  }
  FriendTotem* Build() {
    container_ = FriendTotemsContainer::Make(owner_);
    screen_->Attach(container_);
    layer_ = engine::Make<engine::Widget>("layer");
    screen_->Attach(layer_);
    container_->AttachTotemButtons(layer_.get());
    container_->Init();
    return static_cast<FriendTotem*>(container_->Find("totem_station"));
  }
  std::shared_ptr<engine::Screen> screen_;
  TotemsOwner owner_;
  Strings recorded_;
  bool accepts_ = true;
  std::shared_ptr<FriendTotemsContainer> container_;
  std::shared_ptr<engine::Widget> layer_;
};

TEST_P(FriendTotemsTest, TheHostsRecordDecidesWhetherTheTotemStandsAndShows) {
  const FriendTotemCase& c = GetParam();
  HostSave(c.record);
  FriendTotem* totem = Build();
  ASSERT_EQ(totem != nullptr, c.built);
  if (!totem) return;
  EXPECT_EQ(totem->IsVisible(), c.visible);
  EXPECT_FALSE(totem->check_mark()->IsVisible());
  // Nothing charges, fills or is announced, whatever the host's record holds.
  engine::SetDeviceTime(Now() + 100000);
  for (int i = 0; i < 3; ++i) engine::Frame(1000);
  EXPECT_FALSE(totem->full_effect()->IsRunning());
  EXPECT_FALSE(User::isTotemActive("totem_station"));
  EXPECT_EQ(User::getTotemRespawnTime("totem_station"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(HostRecords, FriendTotemsTest, ::testing::ValuesIn(kFriendTotemCases),
                         [](const ::testing::TestParamInfo<FriendTotemCase>& info) {
                           return std::string(info.param.name);
                         });

class FriendTotemTapTest : public FriendTotemsTest {};

TEST_F(FriendTotemTapTest, ATapRecordsTheTotemsActionOnceAndShowsItsMark) {
  HostSave("{ active = true, mastering_lvl = 2, full = true }");
  FriendTotem* totem = Build();
  ASSERT_NE(totem, nullptr);
  EXPECT_EQ(totem->action(), "FriendActionTotem:totem_station");
  totem->OnTotemClick();
  EXPECT_EQ(recorded_, Strings{"FriendActionTotem:totem_station"});
  EXPECT_TRUE(totem->check_mark()->IsVisible());
  EXPECT_FALSE(User::isTotemFull("totem_station"));
}

TEST_F(FriendTotemTapTest, ARefusedActionLeavesTheMarkAsItWas) {
  HostSave("{ active = true, mastering_lvl = 2 }");
  accepts_ = false;
  FriendTotem* totem = Build();
  ASSERT_NE(totem, nullptr);
  totem->OnTotemClick();
  EXPECT_TRUE(recorded_.empty());
  EXPECT_FALSE(totem->check_mark()->IsVisible());
}

TEST_F(FriendTotemTapTest, AnActionRecordedEarlierShowsItsMarkWhenTheTownIsBuilt) {
  HostSave("{ active = true, mastering_lvl = 2 }");
  recorded_.push_back("FriendActionTotem:totem_station");
  FriendTotem* totem = Build();
  ASSERT_NE(totem, nullptr);
  EXPECT_TRUE(totem->check_mark()->IsVisible());
}

}  // namespace
}  // namespace qm::testing::feature
