// The collections dialog's lists on a tester's town map follow the game version the tester
// chooses in the support menu at the next opening, and a catalogue taken anew; the listing they
// read is kept between openings otherwise.
#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "game/common/support/support_values.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/support/support_versions.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/collections_view.h"

namespace qm::testing {
namespace {

class CollectionsVersionsTest : public SupportMapTest {
 protected:
  struct Counts {
    int collections = 0;
    int artifacts = 0;
  };
  // Opens the dialog from the map, reads its lists' counts and closes it with its button.
  Counts OpenAndCount() {
    CollectionsDialog::OpenInstance(map_);
    Frames(600);
    CollectionsDialog* dialog = CollectionsDialog::GetInstance(map_);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return {};
    const Counts counts{dialog->collections_view()->model().ItemCount(),
                        dialog->artifacts_view()->model().ItemCount()};
    dialog->OnCloseBtnClick();
    Frames(600);
    EXPECT_FALSE(CollectionsDialog::IsInstanceOpen(map_));
    return counts;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(CollectionsVersionsTest, EachOpeningCountsTheSetsOfTheVersionTheTesterChose) {
  map_ = StartSuperUser();
  ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  // The game is 1.10.60: every shipped set is of its version or older.
  Counts counts = OpenAndCount();
  EXPECT_EQ(counts.collections, 10);
  EXPECT_EQ(counts.artifacts, 2);
  const auto kept = CollectionsItemsBase::Listing();
  OpenAndCount();
  EXPECT_EQ(CollectionsItemsBase::Listing(), kept) << "read once for openings alike";

  // Three shipped collections are of 1.4, 1.6 and 1.9, the two artifacts of 1.4 and 1.9. The
  // version switch goes from the game's own version to 3.0, then from 1.0 up.
  const struct {
    const char* version;
    int collections;
    int artifacts;
  } steps[] = {{"3.0", 10, 2}, {"1.0", 7, 0}, {"1.1", 7, 0}, {"1.2", 7, 0},
               {"1.3", 7, 0},  {"1.4", 8, 1}, {"1.5", 8, 1}, {"1.6", 9, 1},
               {"1.7", 9, 1},  {"1.8", 9, 1}, {"1.9", 10, 2}};
  for (const auto& step : steps) {
    SupportMainDialog* menu = SupportMainDialog::OpenInstance(*Overlay());
    Frames(300);
    ASSERT_NE(menu, nullptr);
    menu->game_ver_btn()->Dispatch(engine::kEventClick);
    ASSERT_EQ(Support::getGameVersion(), step.version);
    menu->onCloseBtnClick();
    Frames(300);
    counts = OpenAndCount();
    EXPECT_EQ(counts.collections, step.collections) << step.version;
    // The artifacts' listing follows the chosen version too.
    EXPECT_EQ(2 - ArtifactsItemsBase::Listing()->newer_count, step.artifacts) << step.version;
  }
  EXPECT_TRUE(Support::CollectionVersionOverride());
}

TEST_F(CollectionsVersionsTest, ACatalogueTakenAnewIsListedAnew) {
  map_ = StartSuperUser();
  ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  EXPECT_EQ(OpenAndCount().collections, 10);
  const auto before = CollectionsItemsBase::Listing();

  // A set appended to the list and registered again.
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  const TableRef copy = DeepCopy(database->RawGet(1.0).AsTable());
  copy->RawSet("id", "collection_home_return_again");
  for (const Value& item : copy->RawGet("items").AsTable()->ListPart())
    item.AsTable()->RawSet("id", item.AsTable()->RawGet("id").AsString() + "_again");
  copy->RawGet("final_item")
      .AsTable()
      ->RawSet("id", copy->RawGet("final_item").AsTable()->RawGet("id").AsString() + "_again");
  database->RawSet(static_cast<double>(database->Length() + 1), Value(copy));
  CollectionsItemsBase::Reload();
  EXPECT_EQ(OpenAndCount().collections, 11);
  EXPECT_NE(CollectionsItemsBase::Listing(), before);

  // The shipped module read again.
  CollectionsItemsBase::Load();
  EXPECT_EQ(OpenAndCount().collections, 10);
}

}  // namespace
}  // namespace qm::testing
