// The friends-service bridge's handlers on a started game: refused account switches, folders
// from the service, gifts without a screen, counts from the service, visit actions, the
// re-creation the service asks for and the bound on connection states.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/data_text.h"
#include "core/save_text.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/settings_file.h"
#include "game/balance/balance_access.h"
#include "game/base/base_fixture.h"
#include "game/items_data/catalogue_fixture.h"
#include "game/kithaven/kithaven.h"
#include "game/kithaven/kithaven_counts.h"
#include "game/kithaven/kithaven_visit_actions.h"
#include "game/system/user_saves.h"
#include "game/user/user_energy.h"
#include "game/user/user_khvl.h"
#include "game/user/user_resources.h"
#include "game/user/user_totems.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

class BridgeTest : public BaseTest {
 protected:
  // The base game is started first, then the balance is published and the config file written, and
  // only then is the service installed and initialised. The asserts stop the set-up early, as no
  // test means anything without a balance or a running service.
  void SetUp() override {
    BaseTest::SetUp();
    DataReadResult read = ReadDataText(
        "balance = { khvl_universal_login_enable = true, check_versions_on_switching_accounts = "
        "true, allow_support = true }\n",
        "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
    home_.Write("game/assets/downloadable/khv_config/config.tbl", "");
    friends_ = std::make_shared<services::LocalFriends>(
        std::vector<fs::path>{home_.path() / "game"}, home_.path() / "service");
    services::Install(friends_);
    ASSERT_TRUE(friends_->Init(Kithaven::DefaultPath));
    Kithaven::GetState().universal_login = true;
  }
  // Folders handed over by the service lie one level per device and one per kind beneath its
  // hand-over folder.
  std::string HandOver(const std::string& kind) const {
    return (fs::path(friends_->HandOverFolder()) / "device-1" / kind).string();
  }
  // These three flags mark a switch of accounts in progress. A refusal has to clear them all,
  // because the game does not save while a switch is under way.
  static void ExpectIdle() {
    const Kithaven::State& s = Kithaven::GetState();
    EXPECT_FALSE(s.PlayerChanging);
    EXPECT_FALSE(s.PlayerAppliesIngameData);
    EXPECT_FALSE(s.ApplyCloudIngameData);
  }

  // Shared with the installed service, so a test can act as the service's side and look at its
  // state directly.
  std::shared_ptr<services::LocalFriends> friends_;
};

TEST_F(BridgeTest, OnlyFoldersInsideTheServicesHandOverFolderAreTaken) {
  fs::create_directories(HandOver("cloud"));
  // An empty path is let through as it is: it is a valid answer without a folder, not a refusal.
  EXPECT_EQ(Kithaven::CheckedHandOver(""), std::optional<std::string>(""));
  EXPECT_TRUE(Kithaven::CheckedHandOver(HandOver("cloud")).has_value());
  EXPECT_FALSE(Kithaven::CheckedHandOver(home_.File("user")).has_value());
  // The path begins inside the hand-over folder but its four steps up lead out again, past
  // "cloud", "device-1" and the folder itself, so comparing the beginning of the text would not be
  // enough.
  EXPECT_FALSE(Kithaven::CheckedHandOver(HandOver("cloud") + "/../../../../user").has_value());
  // The folder itself is refused as well; only what lies beneath it counts.
  EXPECT_FALSE(Kithaven::CheckedHandOver(friends_->HandOverFolder()).has_value());
}

TEST_F(BridgeTest, ARefusedSwitchEndsTheSwitchSoThatSavingGoesOn) {
  // A folder the service does not hand over.
  EXPECT_EQ(Kithaven::OnApplyIngameData(home_.File("user")), 0);
  ExpectIdle();
  // A save of a newer game version (a newer major counts too).
  home_.Write(fs::path(HandOver("apply")).lexically_relative(home_.path()).string() + "/user.tbl",
              WriteSaveText(Table::Map({{"version", "2.0.0"}})));
  EXPECT_EQ(Kithaven::OnApplyIngameData(HandOver("apply")), 0);
  ExpectIdle();
  EXPECT_TRUE(UserSaves::SaveData());
}

TEST_F(BridgeTest, AGiftAcceptedWithoutAScreenIsInTheSaveAndWaitsForTheMap) {
  // The gain is measured against the energy before the gift, so the test does not depend on what a
  // new game starts with.
  const double energy = User::GetValueEnergy();
  Kithaven::OnGiftAccepted("energy_03");
  EXPECT_EQ(User::GetValueEnergy(), energy + 3);
  // The energy is added at once; only the picture of the gift waits. Taking the queue empties it,
  // so a second call gets nothing and no gift is shown twice.
  std::vector<Kithaven::GiftVisual> visuals = Kithaven::TakeQueuedGiftVisuals();
  ASSERT_EQ(visuals.size(), 1u);
  EXPECT_EQ(visuals[0].energy, 3);
  EXPECT_TRUE(Kithaven::TakeQueuedGiftVisuals().empty());
  // An id that is no item of this game gives nothing.
  Kithaven::OnGiftAccepted("no_such_item");
  EXPECT_TRUE(Kithaven::TakeQueuedGiftVisuals().empty());
}

TEST_F(BridgeTest, CountsFromTheServiceBelowZeroAreTakenAsZero) {
  Kithaven::OnResourceCountChangedCallback(User::GetMoneyName(), -50);
  EXPECT_EQ(User::GetMoneyValue(), 0);
  Kithaven::OnResourceCountChangedCallback(User::GetPremiumName(), 7);
  EXPECT_EQ(User::GetPremiumValue(), 7);
  Kithaven::OnMessageCountChanged(-3);
  EXPECT_EQ(User::GetKithavenMessageCount(), 0);
}

TEST_F(BridgeTest, VisitActionsCountOnlyFromFriendsAndForWhatTheGameKnows) {
  friends_->SignIn("Ann");
  // A second service object over the same folder plays the other players: the accounts it signs in
  // are thereby known to Ann's service too.
  auto other = std::make_shared<services::LocalFriends>(std::vector<fs::path>{home_.path() / "game"},
                                                        home_.path() / "service");
  other->SignIn("Bob");
  other->SignIn("Cid");  // an account that is no friend of Ann
  // Befriend answers with an error text, and an empty one means success.
  ASSERT_EQ(friends_->Befriend("Bob"), "");
  InstallTotems({{"totem_porch", "porch"}});
  User::TotemsSystemInit();
  // The first action names a known totem but comes from a stranger; the other two come from a
  // friend but name things the game does not have.
  Kithaven::OnReceiveVisitActionsCallback({
      {"FriendActionTotem:totem_porch", "Cid"},
      {"FriendActionTotem:totem_unknown", "Bob"},
      {"FriendActionLocation:NoSuchLocation", "Bob"},
  });
  // Bob is listed as a guest although neither of his actions had an effect, while Cid is left out
  // altogether.
  EXPECT_EQ(User::AllGuestList(), std::vector<std::string>{"Bob"});
  EXPECT_FALSE(User::IsTotemBoosted("totem_porch"));
  Kithaven::OnReceiveVisitActionsCallback({{"FriendActionTotem:totem_porch", "Bob"}});
  EXPECT_TRUE(User::IsTotemBoosted("totem_porch"));
}

TEST_F(BridgeTest, TheServiceIsRecreatedOnTheFrameAfterItAsked) {
  Kithaven::OnServiceBeginRecreationCallback();
  EXPECT_TRUE(friends_->IsStarted());  // not destroyed inside its own callback
  // The settings must be in place before the next frame, because that frame carries out the
  // re-creation.
  home_.Write("game/settings.ini", "[game]\nkhv_enabled = true\n");
  engine::SetGameFolder((home_.path() / "game").string());
  ASSERT_TRUE(engine::SetSettingsFile("settings.ini"));
  engine::Frame(16);
  EXPECT_TRUE(Kithaven::Initialized());
  EXPECT_TRUE(friends_->IsStarted());
}

TEST_F(BridgeTest, OnlyTheFirstConnectionStatesAreKept) {
  // The states alternate 0, 1, 0 and so on. The queue stops growing at its limit, and the very
  // first state, 0, is still at its front after 1000 calls.
  for (int i = 0; i < 1000; ++i) Kithaven::OnConnectionStateChanged(i % 2);
  EXPECT_EQ(Kithaven::ConnectionStateQueue().size(), Kithaven::kConnectionStateLimit);
  EXPECT_EQ(Kithaven::FirstConnectionState(), std::optional<int>(0));
}

}  // namespace
}  // namespace qm::testing
