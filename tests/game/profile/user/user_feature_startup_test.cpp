// The feature records in the profile's start-up: their initialisers, and their answers to the
// balance, the other profile records, the analytics facade and the save patches.
#include "core/save_text.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/patches/user_data_patch_access.h"
#include "game/profile/user/feature_fixture.h"
#include "game/top/main/absent_modules.h"

namespace qm::testing::feature {
namespace {

// Each test calls User::Initialize itself on a new game's save, then asks the records it made,
// either straight from the save tree or through the balance's player state and the save patches.
// The set-up puts a totem, two amulets and level 4 in place first, so the start-up finds them when
// it runs. Later calls on User change the same save, and the balance and patch answers are
// expected to follow without a second start-up.
class FeatureStartUpTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    StandInsForItemRegistries();
    InstallTotems({{"totem_plain", "station"}});
    RegisterAmulet("amulet_booster", {"marketing_bank", "amulet_money_award"});
    RegisterAmulet("amulet_winter", {"winter_event_2015"}, nullptr, SelectorSkins::WINTER);
    SetLevel(4);
  }
};

TEST_F(FeatureStartUpTest, TheStartUpMakesTheRecordsOnceAndTheSecondRunChangesNothing) {
  // The save holds 99 before the start-up and must hold 0 after it, which tells a value that was
  // put right from one that was merely filled in.
  Save()->Set("selector_skin", 99);
  User::Initialize();
  EXPECT_TRUE(At({"puzzle", "Puzzle"}).IsTable());
  EXPECT_EQ(At({"statistics", "purchases_made"}), Value(0));
  EXPECT_TRUE(At({"totems", "items", "totem_plain"}).IsTable());
  EXPECT_TRUE(At({"notebook", "pages"}).IsTable());
  EXPECT_TRUE(At({"issued_gifts"}).IsTable());
  EXPECT_EQ(At({"selector_skin"}), Value(0));
  // The whole save is compared as text, so a second run that touched a field not checked above
  // would show as well.
  const std::string first = WriteSaveText(Save());
  User::Initialize();
  EXPECT_EQ(WriteSaveText(Save()), first);
}

TEST_F(FeatureStartUpTest, TheBalanceAndTheOtherRecordsGetTheseAnswers) {
  User::Initialize();
  Balance::PlayerState& player = Balance::Player();
  EXPECT_EQ(player.GetBankBoosterValue(10), 0);
  EXPECT_FALSE(player.IsChestOfferReady());
  // The amulet's record is what switches the booster on: an amount of 10 earns 0 before this call
  // and 10 after it.
  User::AmuletInitialize("amulet_booster");
  EXPECT_EQ(player.GetBankBoosterValue(10), 10);
  EXPECT_EQ(player.GetAmuletFromPanelByType({"amulet_money_award"}),
            std::optional<std::string>("amulet_booster"));

  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  EXPECT_EQ(User::GetCurrentEventId(), std::optional(SelectorSkins::WINTER));
}

TEST_F(FeatureStartUpTest, ThePatchesAskTheseRecords) {
  User::Initialize();
  // The target is fetched once and asked again after each change, so its answers must come from
  // the present state and not from the moment it was selected.
  UserDataPatches::PatchTarget player = UserDataPatches::SelectPatchSave(SaveAccessKey::USER);
  EXPECT_FALSE(player.access->IsEventAmuletActive(SelectorSkins::WINTER));
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  User::AmuletInitialize("amulet_winter");
  EXPECT_TRUE(player.access->IsEventAmuletActive(SelectorSkins::WINTER));
  // Out of its window the event's amulet counts as inactive, skin or not.
  engine::SetDeviceTime(engine::FromUtcCalendar({2026, 5, 1, 0, 0, 0}));
  EXPECT_FALSE(player.access->IsEventAmuletActive(SelectorSkins::WINTER));

  User::SetUnlockedLocationValue("Porch");
  EXPECT_TRUE(player.access->IsLocationUnlockedAndVisited("Porch"));
  EXPECT_FALSE(player.access->IsLocationUnlockedAndVisited("Attic"));
}

}  // namespace
}  // namespace qm::testing::feature
