// The one-time save changes of versions 1.5.0 to 1.7.0.
#include <exception>
#include <string>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_locations.h"
#include "game/profile/patches/user_data_patches.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_totems.h"

namespace qm::UserDataPatches {

namespace {

// Converts a save for versions 1.5.0 to 1.7.0, where old data is carried over into new forms as
// well as reset. The 1.5.0 change turns tools into other items, moves an unfinished tutorial back
// to a house entry and recomputes the Porch's mastery. The later two create the skin, timer and
// flag sections that following versions build on, and they rely on sections left by their
// predecessors: both require the `skins` table that 1.5.0 writes. An error ends the operation,
// except in the winter quest cleanup of 1.7.0, which is logged and passed over.
constexpr const char* kPlatform = "PlatformLocation";
constexpr const char* kPorch = "PorchLocation";

// Tools become other items. A tool the player also holds as an other item is handed out with the
// pending scene award; any other tool becomes that other item with the tool's quantity.
void GiveToolsBack(const TableRef& save, PatchAccess& access) {
  TableRef items = RequireTable(save, "items", "items");
  TableRef tools = TableOrNull(items, "tools");
  // A save without tools needs no conversion, and its other sections are not even required to
  // exist.
  if (!tools) return;
  TableRef other = RequireTable(items, "other", "items.other");
  for (const auto& [id, tool] : tools->Entries()) {
    if (!id.IsString() || !tool.IsTable())
      throw GameError("[user.data] a record of items.tools is not a tool record");
    Value quantity = tool.TablePtr()->Get("quantity");
    // Example: with 3 of a tool and 2 of the same id among the other items, the 2 stays and an
    // award entry of 3 is added. Without such an other item, a new record with quantity 3 is made.
    if (!other->Get(id).IsNil()) {
      TableRef award = RequireTable(save, "location_awards", "location_awards");
      // A pending award keeps its own items, energy and location, and the tool is simply added to
      // it.
      if (!access.IsHasAward()) {
        // A cleared award keeps the items and energy it paid out last; they must not be paid
        // again with this one.
        award->Set("found_items", Table::New());
        award->Set("energy", Value());
        award->Set("location_id", kPlatform);
      }
      // A zero or missing quantity adds no award entry, yet the tool record is still removed
      // below.
      if (quantity.IsNumber() && quantity.AsNumber() != 0) {
        EnsureTable(award, "found_items", "location_awards.found_items")
            ->Append(Table::Map({{"id", id}, {"quantity", quantity}}));
      }
    } else {
      // The record has to be created first, because the next line requires it to exist before
      // setting its quantity.
      access.ItemInitialize(ItemType::OTHER, id.AsString());
      RequireTable(other, id, "items.other." + id.AsString())->Set("quantity", quantity);
    }
    // Removing the tool after its conversion keeps it from being handed out a second time.
    tools->Set(id, Value());
  }
}

// Locations already played stay open.
void KeepPlayedLocationsOpen(PatchAccess& access) {
  for (const char* location : {kPlatform, "MagicShopLocation"}) {
    std::optional<int64_t> level = access.GetMasteringLvlValue(location);
    // A location with no level, or with level 0, has not been played and is left as it was.
    if (level && *level >= 1) access.SetLocationPurchase(location);
  }
}

// The first tutorial scenes changed: a cursor inside one goes back to that house's entry.
void RollBackTutorial(PatchAccess& access, int first, int last, int entry_stage) {
  Value stage = access.GetCurrentTutorialStage();
  const bool running = Truthy(access.isTutorialActive()) || !Truthy(access.isTutorialCompleted()) ||
                       !Truthy(access.isTutorialSkip());
  // Both bounds are inclusive. For the range 2 to 6, a cursor on 4 goes back to stage 1, while one
  // on 7 is left alone.
  if (!running || !stage.IsNumber() || stage.AsNumber() < first || stage.AsNumber() > last) return;
  // The stored screen is dropped together with the cursor, so the save does not keep a screen that
  // belongs to the stage being left.
  RemoveKey(access.save(), "current_screen");
  access.setTutorialActive(true);
  access.SetCurrentTutorialStage(entry_stage);
}

// The Porch's first level now needs fewer points: the surplus moves to level 2.
void CompensatePorchMastery(PatchAccess& access) {
  std::optional<int64_t> level = access.GetMasteringLvlValue(kPorch);
  // Other levels, and a Porch without a level, are not touched.
  if (!level || *level != 1) return;
  const double points = access.GetMasteringSubLevel(kPorch);
  std::optional<double> need = Balance::GetNumberOfMasteringSubLevels(kPorch, *level);
  if (!need) throw GameError("[user.data] the balance gives no mastery points for the Porch");
  // Needs a real surplus: with a need of 100, 100 points stay at level 1, while 120 become level 2
  // with 20 points.
  if (points <= *need) return;
  access.SetMasteringSubLevel(kPorch, points - *need);
  access.SetLocationMasteringLevel(kPorch, 2);
}

}  // namespace

void Initialize_1_5_0(PatchTarget& target) {
  const TableRef& save = target.save;
  PatchAccess& access = *target.access;
  // Replaces the section with one holding just the Halloween skin. Versions 1.6.0 and 1.7.0 add
  // theirs to this table and fail if it is missing.
  save->Set("skins", Table::Map({{"halloween", Table::New()}}));
  RemoveKey(save, "notebook");
  GiveToolsBack(save, access);
  RemoveLocationRecords(save, {"HavenotLocation", "KitchenLocation", "FridgeLocation"});
  KeepPlayedLocationsOpen(access);
  // Must precede `CompensatePorchMastery`, which acts at level 1 only: a Porch raised here from 0
  // can then have its surplus points moved as well.
  if (std::optional<int64_t> porch = access.GetMasteringLvlValue(kPorch); porch && *porch == 0)
    access.SetLocationMasteringLevel(kPorch, 1);
  RollBackTutorial(access, 2, 6, Tutorial::Stage_EnterFirstHouse);
  RequireTable(save, "tutorial", "tutorial")->Set("do_give_ho_award", true);
  // The two ranges do not overlap, and the first call leaves the cursor on stage 1, outside 11 to
  // 15, so at most one of the calls moves it.
  RollBackTutorial(access, 11, 15, Tutorial::Stage_EnterSecondHouse);
  CompensatePorchMastery(access);
  UpgradeQuestItems(save, access);
}

void Initialize_1_6_0(PatchTarget& target) {
  const TableRef& save = target.save;
  PatchAccess& access = *target.access;
  // Adds to the existing section, so the skin record made by 1.5.0 stays.
  RequireTable(save, "skins", "skins")->Set("winter", Table::New());
  RemoveLocationRecords(save, {"JunkLocation", "OldCarLocation", "JunkyardLocation"});
  save->Set("support_real_timer_enabled", true);
  RequireTable(save, "tutorial", "tutorial")->Set("do_show_house_mastering_tutorial", true);
  access.TotemsSystemReload();
  User::SetUpdateTotemsDialogsStatusIn(save, true);
  save->Set("remove_daily_quest_from_panel", true);

  TableRef items = TableOrNull(save, "items");
  TableRef collections = items ? TableOrNull(items, "collections") : nullptr;
  TableRef winter = collections ? TableOrNull(collections, "collection_winter_event") : nullptr;
  // The collection item is renamed from candy to candle. A missing section at any depth, or no
  // candy record, skips the step; an existing candle record is replaced.
  if (winter && !winter->Get("collection_winter_event_candy").IsNil()) {
    // A deep copy gives the new key a record of its own before the old key is cleared.
    winter->Set("collection_winter_event_candle",
                DeepCopy(winter->Get("collection_winter_event_candy")));
    winter->Set("collection_winter_event_candy", Value());
  }

  User::SetEventComingDialogShownIn(save, SelectorSkins::WINTER_2014, false);
  TableRef mastering = RequireTable(save, "house_mastering", "house_mastering");
  Value tree = GetPath(mastering, {"amusement_park", "effects", "selector_christmas_tree_spr"});
  // The tree is changed only where the save has that effect record; nothing is created for it.
  if (tree.IsTable()) tree.TablePtr()->Set("remove", false);
  User::SetCurrentSelectorSkinIn(save, SelectorSkins::AUTUMN);
  UpgradeQuestItems(save, access);
  UpgradeItemsSaveExchange(save);
  // Starts the timers empty. Version 1.7.0 merely ensures this section, so timers stored in
  // between survive that change.
  save->Set("real_time_timer_data", Table::New());
  ChestOfferConvertion(save);
}

void Initialize_1_7_0(PatchTarget& target) {
  const TableRef& save = target.save;
  PatchAccess& access = *target.access;
  RemoveLocationRecords(save, {"HallLocation", "LibraryLocation", "CafeLocation",
                               "RearYardLocation", "StorageLocation"});
  save->Set("remove_daily_quest_from_panel", true);
  RequireTable(save, "tutorial", "tutorial")->Set("do_more_house_mastering_tutorial", true);
  // The sections from here to the spring skin are created where missing and otherwise keep their
  // contents.
  TableRef collections = EnsureTable(save, "collections", "collections");
  EnsureTable(collections, "new_collection_flag", "collections.new_collection_flag");
  TableRef artifacts = EnsureTable(save, "artifacts", "artifacts");
  EnsureTable(artifacts, "new_artifact_flag", "artifacts.new_artifact_flag");
  EnsureTable(save, "real_time_timer_data", "real_time_timer_data");
  EnsureTable(RequireTable(save, "skins", "skins"), "spring", "skins.spring");

  TableRef items = RequireTable(save, "items", "items");
  TableRef amulets = RequireTable(items, "amulets", "items.amulets");
  TableRef other = RequireTable(items, "other", "items.other");
  // Sets the quantity to 0 but keeps the record, and creates none for an item the player never
  // had.
  auto empty = [](const TableRef& kind, const char* id) {
    if (TableRef record = TableOrNull(kind, id)) record->Set("quantity", 0);
  };
  empty(amulets, "amulet_sweet_basket");
  empty(amulets, "amulet_halloween");
  empty(other, "other_item_time_event_halloween_1");
  empty(other, "other_item_time_event_halloween_2");
  empty(other, "other_item_time_event_halloween_3");

  if (TableRef visibility = TableOrNull(save, "house_visibility"))
    if (TableRef motor_ship = TableOrNull(visibility, "motor_ship"))
      motor_ship->Set("hidden", false);
  User::SetFirstSessionTimeIn(save, -1);
  // Bonuses still running at this point are dropped; the rest of the section stays.
  RequireTable(save, "bonuses", "bonuses")->Set("active_bonuses", Table::New());
  User::SetCurrentSelectorSkinIn(save, SelectorSkins::AUTUMN);
  UpgradeDailyQuestsData(save);
  access.TotemsSystemInit();
  // A failed cleanup must not cost the save its remaining steps: the error is logged and the
  // mastery and quest changes below still run. Whatever the cleanup altered before failing remains
  // altered.
  try {
    CleanUpWinterActionQuests(save, access);
  } catch (const std::exception& e) {
    engine::WriteLog("# __cleanUpWinterActionQuests failed");
    engine::WriteLog(std::string("# ") + e.what());
  }
  UpdateLocationMastering(save);
  save->Set("upgrade_puzzle_mastering", true);
  RequireTable(save, "quests", "quests")->Set("update_quests_with_missing_tasks", true);
}

}  // namespace qm::UserDataPatches
