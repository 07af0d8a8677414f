// The collection and artifact registries: registration in the item registry, the phone offsets,
// an artifact's parts seen from both registries, the event marks, the placeholder of a missing
// content pack and the amulet link.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/device.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using services::DownloadState;

// Two collections of five and an artifact of their two final items and three more.
constexpr const char* kSets = R"(return {
  collections = {
    { id = "collection_toys", name = "Toys", event_type = 8,
      final_item = { id = "collection_toys_final", sprite = "toys_final_spr",
                     offset_in_collection = { 1, 1 }, offset_in_collection_iphone = { 5, 5 } },
      items = {
        { id = "collection_toys_car", offset_in_collection = { 2, 0 },
          offset_in_collection_iphone = { 1, 0 } },
        { id = "collection_toys_doll" }, { id = "collection_toys_ball" },
        { id = "collection_toys_kite" }, { id = "collection_toys_drum" },
      } },
    { id = "collection_winter", name = "Winter", support_type = 1, update_ver = "1.6",
      final_item = { id = "collection_winter_final" },
      items = {
        { id = "collection_winter_a" }, { id = "collection_winter_b" },
        { id = "collection_winter_c" }, { id = "collection_winter_d" },
        { id = "collection_winter_e", update_ver = "9.9" },
      } },
  },
  artifacts = {
    { id = "artifact_01", name = "Playroom",
      final_item = { id = "artifact_01_final", amulet_id = "amulet_playroom" },
      items = {
        { id = "collection_toys_final", offset_in_collection = { -8, 6 },
          offset_in_collection_iphone = { -4, 3 } },
        { id = "collection_winter_final", offset_in_collection = { 8, 6 } },
      } },
  },
})";

// Shared setup for tests of the collection and artifact registries. Loading is left to the tests
// rather than done in SetUp, because the device class has to be chosen first and some tests load
// other data or load once per case.
class CollectionsRegistryTest : public RunTest {
 protected:
  void SetUp() override { Constants::Initialize(); }

  // Puts the sets into the current run as a tablet or a phone would see them. The device profile
  // is changed before the loads, so code that asks for the device while loading or later gets the
  // same answer. Collections go in before artifacts, whose parts here are the collections' final
  // items.
  void LoadSets(bool phone) {
    engine::DeviceProfile profile = engine::Device();
    profile.device_class = phone ? engine::kSmartphoneClass : engine::kTabletClass;
    engine::SetDevice(profile);
    DataReadResult read = ReadDataText(kSets, "sets.tbl");
    // The table is used right below, so a text that can't be read must end the helper here.
    // ASSERT_TRUE returns from LoadSets only; the calling test goes on after it, already marked as
    // failed.
    ASSERT_TRUE(read) << read.error;
    CollectionsItemsBase::Load(read.table->RawGet("collections").AsTable());
    ArtifactsItemsBase::Load(read.table->RawGet("artifacts").AsTable());
  }
};

// Checks one item of each sort. collection_winter_e is the fifth item of the second collection,
// hence slot 5 and collection index 2; both count from 1. A final item belongs to its collection
// but takes no slot, and an artifact's final item has neither number.
TEST_F(CollectionsRegistryTest, ItemsGoIntoTheItemRegistryUnderTheirKinds) {
  LoadSets(false);
  const struct {
    const char* id;
    const char* kind;
    bool collection_item;
    // Position among the collection's items, empty for final items.
    std::optional<int64_t> slot;
    std::optional<int64_t> collection_index;
  } cases[] = {
      {"collection_toys_car", "collections", true, 1, 1},
      {"collection_winter_e", "collections", true, 5, 2},
      {"collection_toys_final", "final_item", true, std::nullopt, 1},
      {"artifact_01_final", "artifact_item", false, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CommonItems::GetItemType(c.id), c.kind);
    EXPECT_EQ(CollectionsItemsBase::isCollectionItem(c.id), c.collection_item);
    EXPECT_EQ(CollectionsItemsBase::GetItemIndexInCollection(c.id), c.slot);
    EXPECT_EQ(CollectionsItemsBase::GetCollectionIndexByItemId(c.id), c.collection_index);
  }
  EXPECT_EQ(CommonItems::GetCollectionIdByItemId("collection_toys_doll"), "collection_toys");
  // The lookup by item isn't limited to collections: for an artifact's final item it answers with
  // the artifact's id.
  EXPECT_EQ(CommonItems::GetCollectionIdByItemId("artifact_01_final"), "artifact_01");
  EXPECT_EQ(CollectionsItemsBase::GetCollectionFinalItemId("collection_toys_kite"),
            "collection_toys_final");
  EXPECT_EQ(CollectionsItemsBase::GetFinalItemIdByCollectionId("collection_winter"),
            "collection_winter_final");
  EXPECT_EQ(CollectionsItemsBase::GetCollectionIndex("collection_winter"), 2);
  // An id that isn't registered is no error: the index comes back empty and the data null.
  EXPECT_EQ(CollectionsItemsBase::GetCollectionIndex("collection_none"), std::nullopt);
  EXPECT_EQ(CollectionsItemsBase::GetCollectionData("collection_none"), nullptr);
  EXPECT_FALSE(CollectionsItemsBase::isCollectionItem(""));
  EXPECT_THROW(CollectionsItemsBase::GetCollectionIndex(""), GameAssertion);
}

// The event marks are read through the items, though the data sets them on the collection.
// collection_winter_e carries version 9.9 of its own and must still report the collection's 1.6.
TEST_F(CollectionsRegistryTest, TheCollectionsFieldsReplaceItsItemsOwn) {
  LoadSets(false);
  // The winter collection is an event collection from 1.6; its item's own version goes.
  EXPECT_EQ(CommonItems::GetItemUpdateVersion("collection_winter_e"), "1.6");
  EXPECT_EQ(CommonItems::GetItemSupportType("collection_winter_a"), Value(1));
  // The toys count for an event without belonging to it.
  EXPECT_EQ(CommonItems::GetItemEventType("collection_toys_car"), Value(8));
  // The toys have event_type 8 but no support_type, so the two marks have to stay independent: one
  // answers 8, the other nil, by item and by collection alike.
  EXPECT_TRUE(CommonItems::GetItemSupportType("collection_toys_car").IsNil());
  EXPECT_TRUE(CollectionsItemsBase::GetCollectionSupportType("collection_toys").IsNil());
  EXPECT_EQ(CollectionsItemsBase::GetCollectionEventType("collection_toys"), Value(8));
  EXPECT_EQ(CommonItems::GetItemUpdateVersion("artifact_01_final"), std::nullopt);
}

// collection_toys_final has offsets in two places: as the final item of its collection and as a
// part of artifact_01. On a tablet the item registry gives {1, 1} and the artifact registry {-8,
// 6}; on a phone they give {5, 5} and {-4, 3}. Neither load may overwrite the other's view.
TEST_F(CollectionsRegistryTest, OffsetsOnTabletsAndPhonesAndAPartsTwoViews) {
  const struct {
    const char* name;
    bool phone;
    CommonItems::SpriteOffset car, final_in_collection, final_in_artifact;
  } cases[] = {
      {"tablet", false, {2, 0}, {1, 1}, {-8, 6}},
      {"phone", true, {1, 0}, {5, 5}, {-4, 3}},
  };
  for (const auto& c : cases) {
    // Each case loads the same ids, so it gets a run of its own. SetUp ran before this run
    // existed, which is why the constants are set up again.
    ScopedRun run;
    Constants::Initialize();
    LoadSets(c.phone);
    EXPECT_EQ(CommonItems::GetItemSpriteOffset("collection_toys_car"), c.car) << c.name;
    EXPECT_EQ(CommonItems::GetItemSpriteOffset("collection_toys_final"), c.final_in_collection)
        << c.name;
    EXPECT_EQ(ArtifactsItemsBase::GetItemSpriteOffset("collection_toys_final"), c.final_in_artifact)
        << c.name;
    // Being a part is enough for IsArtifact, while the kind in the item registry stays the one the
    // collection gave.
    EXPECT_TRUE(ArtifactsItemsBase::IsArtifact("collection_toys_final")) << c.name;
    EXPECT_EQ(CommonItems::GetItemType("collection_toys_final"), "final_item") << c.name;
  }
}

TEST_F(CollectionsRegistryTest, TheAmuletLinkAndDescriptions) {
  LoadSets(false);
  // The link is stored as amulet_id on the artifact's final item, and the lookup goes backwards
  // from the amulet to that item.
  EXPECT_EQ(ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet("amulet_playroom"),
            "artifact_01_final");
  EXPECT_EQ(ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet("amulet_other"), std::nullopt);
  EXPECT_THROW(ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet(""), GameAssertion);
  EXPECT_EQ(ArtifactsItemsBase::GetArtifactIdByFinalItemId("artifact_01_final"), "artifact_01");
  // This item is a final item, but of a collection; in the artifact it is only a part, so no
  // artifact id comes back.
  EXPECT_EQ(ArtifactsItemsBase::GetArtifactIdByFinalItemId("collection_toys_final"), std::nullopt);
  // Without a string table the templates are their ids; each item's text names its collection.
  EXPECT_EQ(CommonItems::GetItemDescription("collection_toys_doll"),
            "collection_item_template_lbl");
  // The name is found from an item's id, not only from the collection's.
  EXPECT_EQ(CollectionsItemsBase::GetCollectionName("collection_toys_doll"), "Toys");
}

// A reload registers ids that are already present, and this must not trip the check that stops a
// duplicate within one load. The record taken beforehand must equal the one returned afterwards.
TEST_F(CollectionsRegistryTest, AReloadRegistersTheSameListsAgain) {
  LoadSets(false);
  const TableRef car = CommonItems::GetItemData("collection_toys_car");
  CollectionsItemsBase::Reload();
  ArtifactsItemsBase::Reload();
  EXPECT_EQ(CommonItems::GetItemData("collection_toys_car"), car);
  EXPECT_EQ(CollectionsItemsBase::GetItemIndexInCollection("collection_toys_car"), 1);
  EXPECT_TRUE(ArtifactsItemsBase::IsArtifact("collection_winter_final"));
}

// Both items of the one collection have the id x_1, so registering the second must throw.
TEST_F(CollectionsRegistryTest, ASecondItemOfAnIdStopsTheLoading) {
  TableRef twice = Table::List({Table::Map(
      {{"id", "collection_x"},
       {"final_item", Table::Map({{"id", "collection_x_final"}})},
       {"items", Table::List({Table::Map({{"id", "x_1"}}), Table::Map({{"id", "x_1"}})})}})});
  try {
    CollectionsItemsBase::Load(twice);
    // Reached only if Load returns without throwing, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE() << "a duplicate item";
  } catch (const GameAssertion& e) {
    // The whole message is compared, including its two leading line breaks and the id at the end.
    EXPECT_EQ(std::string(e.what()), "\n\nThe item with such id already exists: x_1");
  }
}

// ---- the placeholder of a missing content pack

class PackPlaceholderTest : public CollectionsRegistryTest {
 protected:
  // Adds to the loaded sets a download service and a table that knows the three packs. The tests
  // then choose which pack a set needs through Packs and how far each download has come through
  // downloads_.
  void SetUp() override {
    CollectionsRegistryTest::SetUp();
    LoadSets(false);
    downloads_ = std::make_shared<services::LocalDownloads>("");
    services::Install(downloads_);
    Dlc::Set(Table::Map({{"downloads", Table::Map({{"ToysPack", Table::New()},
                                                   {"PlayPackA", Table::New()},
                                                   {"PlayPackB", Table::New()}})}}));
  }
  // Publishes a balance that ties the toys and the artifact to their packs. The artifact's record
  // stands under "collections" too. A value may be a list of pack ids, and nil means that the set
  // needs no pack.
  void Packs(Value toys, Value playroom) {
    Balance::Publish(Balance::Ref(Value(Table::Map(
        {{"collections",
          Table::Map({{"collection_toys", Table::Map({{"download_pack_id", toys}})},
                      {"artifact_01", Table::Map({{"download_pack_id", playroom}})}})}}))));
  }
  // Shared with the installed service, so a state set here is what the code under test sees.
  std::shared_ptr<services::LocalDownloads> downloads_;
};

// One pack that isn't Completed is enough for the placeholder, wherever it stands in the list, and
// Failed counts as missing just like None.
TEST_F(PackPlaceholderTest, ArtifactsShowItAtTheirFirstMissingPack) {
  const struct {
    const char* name;
    DownloadState a, b;
    bool placeholder;
  } cases[] = {
      {"both complete", DownloadState::Completed, DownloadState::Completed, false},
      {"only the second missing", DownloadState::Completed, DownloadState::None, true},
      {"the first missing", DownloadState::Failed, DownloadState::Completed, true},
  };
  // The toys get no pack of their own, so a placeholder on collection_toys_final can come only
  // from the artifact's list.
  Packs(Value(), Value(Table::List({"PlayPackA", "PlayPackB"})));
  for (const auto& c : cases) {
    downloads_->SetState("PlayPackA", c.a);
    downloads_->SetState("PlayPackB", c.b);
    // A part tests the artifact's packs, not its own collection's.
    for (const char* id : {"artifact_01_final", "collection_toys_final"})
      EXPECT_EQ(ArtifactsItemsBase::GetItemDLCSprite(id).has_value(), c.placeholder)
          << c.name << " " << id;
  }
  // PlayPackA is still Failed from the last case. The answer is empty because the artifact no
  // longer names a pack, not because the downloads are complete.
  Packs(Value(), Value());
  EXPECT_EQ(ArtifactsItemsBase::GetItemDLCSprite("artifact_01_final"), std::nullopt);
}

}  // namespace
}  // namespace qm::testing
