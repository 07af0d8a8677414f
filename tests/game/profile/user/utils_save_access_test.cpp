// Whose save a view reads, and the lock state of a collection for the player of an access key.
#include "game/profile/user/utils_save_access.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/device.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

using services::DownloadState;

// A key picks one of two saves, and both accessors must agree on which. The test writes level 4 to
// the player's save and level 9 to the friend's, so a mix-up of the two shows up as a wrong
// number.
TEST(SaveAccess, KeysSelectTheSave) {
  qm::testing::TestRun run;
  EXPECT_EQ(Utils::GetSaveDataTable(SaveAccessKey::USER), UserSaves::Data());
  EXPECT_EQ(Utils::GetSaveDataTable(SaveAccessKey::FRIEND), FriendSaves::Data());
  UserSaves::Data()->Set("experience", Table::Map({{"level", 4}}));
  FriendSaves::Data()->Set("experience", Table::Map({{"level", 9}}));
  EXPECT_EQ(Utils::GetSaveDataAccess("user").GetUserLevel(), 4);
  EXPECT_EQ(Utils::GetSaveDataAccess("friend").GetUserLevel(), 9);
  // Keys are matched exactly: "user" is accepted just above, while "USER" in capitals is refused
  // like an unknown word.
  for (const char* key : {"USER", "", "guest"}) {
    try {
      Utils::GetSaveDataTable(key);
      // FAIL() returns from the test instead of throwing, so the catch below can't swallow it when
      // a key is wrongly accepted.
      FAIL() << key;
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), "Save access tbl for such key does not exist");
    }
    // The view accessor has to refuse the same keys, rather than hand back a view on no save.
    EXPECT_THROW(Utils::GetSaveDataAccess(key), GameAssertion);
  }
}

// Publishes a small balance with one collection for each shape of entry: a single pack id, a list
// of packs, a level without packs, and an empty entry. Tests then set a player level and pack
// states and ask for the lock state.
class CollectionLockTest : public testing::RunTest {
 protected:
  void SetUp() override {
    Balance::Publish(Balance::Ref(Value(Table::Map({
        {"collections",
         Table::Map({
             {"collection_police",
              Table::Map({{"unlock_level", 5}, {"download_pack_id", "CollectionItemPack01"}})},
             {"artifact_lamp",
              Table::Map({{"unlock_level", 2},
                          {"download_pack_id", Table::List({"AmbiensPack01", "AmbiensPack02"})}})},
             {"artifact_bare", Table::Map({{"unlock_level", 1}})},
             {"collection_free", Table::New()},
         })},
    }))));
    downloads_ = std::make_shared<services::LocalDownloads>("");
    // The fixture keeps its own pointer to the installed service, so a state set through
    // downloads_ is what the lock check sees.
    services::Install(downloads_);
    Dlc::Set(Table::Map({{"downloads", Table::Map({{"loc_village", Table::New()}})}}));
  }
  // Replaces the whole experience table of a save. The level is a Value and not a number, so that
  // a case can also store text such as "high".
  void Level(const TableRef& save, Value level) {
    save->Set("experience", Table::Map({{"level", level}}));
  }
  std::shared_ptr<services::LocalDownloads> downloads_;
};

struct LockCase {
  const char* name;
  const char* collection;
  Value level;  // of the player of the key
  const char* key;
  bool downloads_enabled;
  // Packs not named here are put to None before the case runs, which the lock check reports as
  // LOADING.
  std::map<std::string, DownloadState> packs;
  ObjectLockState state;
};

// The level is checked before the packs. At level 4, collection_police (unlock level 5) gives
// LEVEL although its pack is missing too. From level 5 on, the packs are walked in list order and
// the first one not completed decides: Completed then Paused gives PAUSED, while Failed then
// Paused gives ERROR.
TEST_F(CollectionLockTest, LevelFirstThenThePacksInOrder) {
  const std::vector<LockCase> cases = {
      {"below the level, pack missing",
       "collection_police",
       4,
       "user",
       true,
       {},
       ObjectLockState::LEVEL},
      {"level reached, pack there",
       "collection_police",
       5,
       "user",
       true,
       {{"CollectionItemPack01", DownloadState::Completed}},
       ObjectLockState::OPEN},
      {"pack not yet asked for",
       "collection_police",
       5,
       "user",
       true,
       {},
       ObjectLockState::LOADING},
      {"pack downloading",
       "collection_police",
       7,
       "user",
       true,
       {{"CollectionItemPack01", DownloadState::Downloading}},
       ObjectLockState::LOADING},
      {"pack failed",
       "collection_police",
       5,
       "user",
       true,
       {{"CollectionItemPack01", DownloadState::Failed}},
       ObjectLockState::ERROR},
      {"first of two downloaded, second paused",
       "artifact_lamp",
       2,
       "user",
       true,
       {{"AmbiensPack01", DownloadState::Completed}, {"AmbiensPack02", DownloadState::Paused}},
       ObjectLockState::PAUSED},
      {"first failed stops the walk",
       "artifact_lamp",
       2,
       "user",
       true,
       {{"AmbiensPack01", DownloadState::Failed}, {"AmbiensPack02", DownloadState::Paused}},
       ObjectLockState::ERROR},
      {"both artifact packs there",
       "artifact_lamp",
       3,
       "user",
       true,
       {{"AmbiensPack01", DownloadState::Completed}, {"AmbiensPack02", DownloadState::Completed}},
       ObjectLockState::OPEN},
      {"artifact without packs", "artifact_bare", 1, "user", true, {}, ObjectLockState::OPEN},
      {"downloads not enabled", "collection_police", 5, "user", false, {}, ObjectLockState::OPEN},
      {"no unlock level: 1", "collection_free", 1, "user", true, {}, ObjectLockState::OPEN},
      {"no balance entry", "collection_unknown", 1, "user", true, {}, ObjectLockState::OPEN},
      {"unreadable level", "collection_free", "high", "user", true, {}, ObjectLockState::LEVEL},
      {"friend below the level",
       "collection_police",
       3,
       "friend",
       true,
       {{"CollectionItemPack01", DownloadState::Completed}},
       ObjectLockState::LEVEL},
      {"friend at the level",
       "collection_police",
       6,
       "friend",
       true,
       {{"CollectionItemPack01", DownloadState::Completed}},
       ObjectLockState::OPEN},
  };
  for (const auto& c : cases) {
    // Starts from the current device profile and changes one switch, so the rest of the profile
    // stays as it was.
    engine::DeviceProfile profile = engine::Device();
    profile.downloads_enabled = c.downloads_enabled;
    engine::SetDevice(profile);
    Level(Utils::GetSaveDataTable(c.key), c.level);
    // The other save stays at level 1, so only the key's save can decide.
    Level(Utils::GetSaveDataTable(std::string(c.key) == "user" ? "friend" : "user"), 1);
    // The download service lives through the whole loop, so states left by the previous case must
    // be cleared before this case sets its own.
    for (const char* pack : {"CollectionItemPack01", "AmbiensPack01", "AmbiensPack02"})
      downloads_->SetState(pack, DownloadState::None);
    for (const auto& [pack, state] : c.packs) downloads_->SetState(pack, state);
    EXPECT_EQ(Utils::GetCollectionLockState(c.collection, c.key), c.state) << c.name;
  }
}

// Level 4 is below the unlock level 5 and level 9 is above it, so the answer LEVEL can come only
// from the player's save.
TEST_F(CollectionLockTest, TheDefaultKeyIsThePlayer) {
  Level(UserSaves::Data(), 4);
  Level(FriendSaves::Data(), 9);
  EXPECT_EQ(Utils::GetCollectionLockState("collection_police"), ObjectLockState::LEVEL);
  EXPECT_THROW(Utils::GetCollectionLockState("collection_police", "nobody"), GameAssertion);
}

}  // namespace
}  // namespace qm
