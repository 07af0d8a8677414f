// The item pictures of the catalogue: an item's own sprite, and the placeholder of a collection
// item while its collection's content pack is missing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

using services::DownloadState;

// The run comes first in the body, so the items are added while it lives and it is destroyed only
// when the test ends.
TEST(ItemSprite, TheRecordsSpriteAndNothingForAnUnknownItem) {
  qm::testing::TestRun run;
  testing::AddCatalogueItem("other", "key_item_gear", {{"sprite", "gear_spr"}});
  testing::AddCatalogueItem("other", "key_item_bare", {{"item_name", "bare_lbl"}});
  EXPECT_EQ(CommonItems::GetItemSprite("key_item_gear"), "gear_spr");
  // An item that is registered but has no sprite field gives nullopt, as an unknown id does, so
  // the empty answer alone does not tell a caller whether the item exists.
  EXPECT_EQ(CommonItems::GetItemSprite("key_item_bare"), std::nullopt);
  // An id from outside that no registry knows is refused with a log line, never an assertion.
  EXPECT_EQ(CommonItems::GetItemSprite("key_item_from_a_newer_build"), std::nullopt);
  EXPECT_TRUE(engine::LogContains("unknown item 'key_item_from_a_newer_build'"));
  // The call must throw, so ADD_FAILURE is reached only if it returns. The catch takes
  // GameAssertion alone, and any other exception leaves the body and fails the test.
  try {
    CommonItems::GetItemSprite("");
    ADD_FAILURE() << "an empty id is a programming error";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), kNilValuePassed);
  }
}

class DLCSpriteTest : public testing::RunTest {
 protected:
  // The parts are tied together by their ids: the balance gives collection_police the pack
  // PolicePack, the collections put police_badge and police_cap into it, and the download table
  // lists that same pack. A change to one id has to be made in all of them.
  void SetUp() override {
    Balance::Publish(Balance::Ref(Value(Table::Map({
        {"collections",
         Table::Map({{"collection_police", Table::Map({{"download_pack_id", "PolicePack"}})},
                     {"collection_free", Table::New()}})},
    }))));
    testing::InstallCollections({{"collection_police", {"police_badge"}, "police_cap"},
                                 {"collection_free", {"free_coin"}, "free_final"}});
    downloads_ = std::make_shared<services::LocalDownloads>("");
    services::Install(downloads_);
    Dlc::Set(Table::Map({{"downloads", Table::Map({{"PolicePack", Table::New()}})}}));
  }
  // The fixture keeps its own pointer to the service it installs, so a test can change a pack's
  // state after SetUp.
  std::shared_ptr<services::LocalDownloads> downloads_;
};

TEST_F(DLCSpriteTest, PlaceholderOnlyWhileTheCollectionsPackIsMissing) {
  struct Case {
    const char* name;
    const char* item;
    bool downloads_enabled;
    DownloadState state;
    std::optional<std::string> sprite;
  };
  // Every row that expects a picture expects this one, whichever collection item is asked for.
  const std::optional<std::string> placeholder = "icon_quest_default_spr";
  const std::vector<Case> cases = {
      {"item, pack not asked for", "police_badge", true, DownloadState::None, placeholder},
      {"final item, pack downloading", "police_cap", true, DownloadState::Downloading, placeholder},
      {"pack failed", "police_badge", true, DownloadState::Failed, placeholder},
      {"pack complete", "police_badge", true, DownloadState::Completed, std::nullopt},
      {"downloads off on this build", "police_badge", false, DownloadState::None, std::nullopt},
      {"collection without a pack", "free_coin", true, DownloadState::None, std::nullopt},
      {"not a collection item", "key_item_gear", true, DownloadState::None, std::nullopt},
      {"no id", "", true, DownloadState::None, std::nullopt},
  };
  for (const Case& c : cases) {
    // Changes one field on a copy of the current profile, so the rest of the device stays as it
    // was. Each row sets both the switch and the pack state, so no row depends on the one before
    // it.
    engine::DeviceProfile profile = engine::Device();
    profile.downloads_enabled = c.downloads_enabled;
    engine::SetDevice(profile);
    downloads_->SetState("PolicePack", c.state);
    EXPECT_EQ(CollectionsItemsBase::GetItemDLCSprite(c.item), c.sprite) << c.name;
  }
}

TEST_F(DLCSpriteTest, NoPlaceholderWhileNoPackIsListedForTheBuild) {
  // Replaces the table from SetUp. The collection still names PolicePack, yet without an entry
  // under downloads there is no placeholder.
  Dlc::Set(Table::New());
  EXPECT_EQ(CollectionsItemsBase::GetItemDLCSprite("police_badge"), std::nullopt);
}

}  // namespace
}  // namespace qm
