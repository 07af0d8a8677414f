// The save changes of versions 1.8.0 to 1.10.60.
#include <string>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_visits.h"
#include "game/profile/patches/user_data_patches.h"
#include "game/profile/user/user_season_skin.h"
#include "services/downloads.h"

namespace qm::UserDataPatches {

namespace {

// Brings a save through the changes from 1.8.0 onwards, writing sections and flags directly and
// going through `PatchAccess` where the profile's own view is needed. The 1.8.0 change is the
// heaviest: it filters the motor ship's item list and ends by renumbering the quest panel. Later
// changes mostly create empty sections, reset the selector skin or bring a location back into
// play. `Upgrade_1_8_0` differs from the others in that it can run many times on one save, so it
// writes nothing that accumulates.
void Log(const std::string& text) {
  engine::WriteLog(text);
}

void SetSkin(const TableRef& save, SelectorSkins skin) {
  User::SetCurrentSelectorSkinIn(save, skin);
}

// Removes an entry of `house_mastering` when the save has that section.
void RemoveHouseMastering(const TableRef& save, const char* house) {
  // A nil value removes the entry; a save without the section is left without it.
  if (TableRef mastering = TableOrNull(save, "house_mastering")) mastering->Set(house, Value());
}

void EnsureSkins(const TableRef& save, std::initializer_list<const char*> names) {
  TableRef skins = RequireTable(save, "skins", "skins");
  // Skin records already present are kept, so progress stored in them survives.
  for (const char* name : names) EnsureTable(skins, name, std::string("skins.") + name);
}

// The motor ship's quest items that are sought nowhere leave its list, once per save.
void FixMotorShipQuestItems(const TableRef& save) {
  constexpr const char* kMarker = "dynamic_fix_alarm_motor_ship_quest_item";
  // The marker lives in the save itself, so a second call leaves the list untouched.
  if (Truthy(save->Get(kMarker))) return;
  TableRef houses = TableOrNull(save, "house_data");
  TableRef ship = houses ? TableOrNull(houses, "motor_ship") : nullptr;
  TableRef list = ship ? TableOrNull(ship, "item_for_obtain") : nullptr;
  if (list) {
    // Walks from the end because `RemoveAt` shifts later entries down. If entry 2 of 3 goes, the
    // old entry 3 lands on position 2, which has already been checked. Positions count from 1,
    // while `ListPart` is indexed from 0; an empty list skips the loop.
    for (std::size_t position = list->Length(); position >= 1; --position) {
      Value entry = list->ListPart()[position - 1];
      if (!entry.IsTable()) continue;
      Table& item = *entry.TablePtr();
      Value type = item.Get("remove_type");
      // An entry stays if it names a scene, or if its removal type is missing or is not the quest
      // type.
      if (!item.Get("scene").IsNil() || !type.IsString() ||
          type.AsString() != HouseItemType::QUEST_TYPE)
        continue;
      Value id = item.Get("id");
      Log("# balance dynamic fix quest item remove " + (id.IsString() ? id.AsString() : ""));
      list->RemoveAt(position);
    }
  }
  // Set even when there was no ship or no list, so such a save is not examined again either.
  save->Set(kMarker, true);
}

// The quest panel maps quest id to panel record. Ids left at list positions by older versions are
// not records: daily quests among them are dropped as before, and so is any other one, since the
// panel cannot place it; then the records are numbered 0, 1, 2 ... without gaps.
void RenumberQuestPanel(const TableRef& save) {
  TableRef quests = RequireTable(save, "quests", "quests");
  TableRef panel = RequireTable(quests, "in_panel", "quests.in_panel");
  // First pass: daily quest ids are removed under their own log line. It runs backwards, as
  // removal shifts the positions after it.
  for (std::size_t position = panel->Length(); position >= 1; --position) {
    Value id = panel->ListPart()[position - 1];
    if (id.IsString() && id.AsString().find("DailyQuest") != std::string::npos) {
      Log("#[user.data] DailyQuest is found: " + id.AsString());
      panel->RemoveAt(position);
    }
  }
  // Second pass: whatever is left in the list part is removed, so that part ends empty and the
  // panel keeps only keyed entries.
  for (std::size_t position = panel->Length(); position >= 1; --position) {
    Value id = panel->ListPart()[position - 1];
    Log("#[user.data] Quest without a panel record is left out: " +
        (id.IsString() ? id.AsString() : std::string(id.TypeName())));
    panel->RemoveAt(position);
  }
  double index = 0;
  // Numbers follow the order in which the entries are walked; the old index is not consulted.
  // Records holding 2, 5 and 9 end up with 0, 1 and 2 in that walking order.
  for (const auto& [quest_id, record] : panel->KeyedEntries()) {
    // A keyed entry that is no table cannot take an index, so the whole 1.8.0 operation fails
    // here.
    if (!record.IsTable())
      throw GameError("[user.data] the panel record of a quest is " +
                      std::string(record.TypeName()) + ", not a table");
    record.TablePtr()->Set("index", index);
    index += 1;
  }
}

// A location held out of play comes back at mastery level 1 at least.
void ShowLocation(PatchAccess& access, const char* location) {
  access.SetLocationHidden(location, false);
  // A location at level 0 is raised to 1; one at level 3, say, keeps its 3.
  if (access.GetLocationMasteringLevel(location) == 0)
    access.SetLocationMasteringLevel(location, 1);
}

}  // namespace

void Initialize_1_8_0(PatchTarget& target) {
  const TableRef& save = target.save;
  PatchAccess& access = *target.access;
  TableRef items = RequireTable(save, "items", "items");
  RequireTable(items, "collections", "items.collections")
      ->Set("collection_entertainments", Value());
  RemoveLocationRecords(save, {"EasterLocation"});
  // Replaces the section, so timers stored by earlier versions are dropped.
  save->Set("real_time_timer_data", Table::New());
  EnsureSkins(save, {"circus", "summer"});
  SetSkin(save, SelectorSkins::AUTUMN);
  RemoveLocationRecords(save, {"MatchBookPuzzle", "DesolatePlaceLocation", "PostmanRoomLocation",
                               "KithavenLocation", "RoofsLocation"});
  RemoveHouseMastering(save, "abandoned_district");
  DisableSpringTutorial(save, access);
  save->Set("support_real_timer_enabled", true);
  FixMotorShipQuestItems(save);
  RequireTable(items, "other", "items.other")->Set("other_item_default", Value());
  // Deletion comes before renumbering, so that the indexes count just the quests that remain and
  // show no gaps.
  DeleteUnusedQuestsFromPreviousVersions(save);
  RenumberQuestPanel(save);
}

void Upgrade_1_8_0(PatchTarget& target) {
  PatchAccess& access = *target.access;
  // Summer is asked first and wins if both event amulets are active. With neither active the
  // current skin stays as it is.
  if (access.IsEventAmuletActive(SelectorSkins::SUMMER)) {
    SetSkin(target.save, SelectorSkins::SUMMER);
  } else if (access.IsEventAmuletActive(SelectorSkins::CIRCUS)) {
    SetSkin(target.save, SelectorSkins::CIRCUS);
  }
  target.save->Set("support_real_timer_enabled", true);
}

void Initialize_1_9_0(PatchTarget& target) {
  const TableRef& save = target.save;
  PatchAccess& access = *target.access;
  SetSkin(save, SelectorSkins::AUTUMN);
  save->Set("wheel_of_fortune", Table::Map({{"data_timer_token", Table::New()}}));
  RemoveLocationRecords(save, {"PzlDiffFarm", "SawmillLocation", "AtticLocation",
                               "JobbingPlantLocation", "FarmLocation"});
  RemoveHouseMastering(save, "farm");
  save->Set("reputation", Table::Map({{"value", 0}, {"level", 1}}));
  // Read once and stored as both value and maximum, so strength starts full: a balance figure of
  // 50 would give 50 of 50.
  const double strength = Balance::GetStartingStrength();
  save->Set("strength",
            Table::Map({{"value", strength}, {"max_value", strength}, {"timer", Table::New()}}));
  EnsureSkins(save, {"harvest", "halloween_2015"});
  UnlockVisitedEventLocations(save, access);
  DisableSummerTutorial(save, access);
  DisableCircusTutorial(save, access);
  save->Set("game_quantum_timer_data", Table::New());
}

void Initialize_1_10_0(PatchTarget& target) {
  const TableRef& save = target.save;
  SetSkin(save, SelectorSkins::AUTUMN);
  RemoveLocationRecords(save, {"SeasonPuzzle"});
  // The puzzle whose record was just removed is named here as the single entry of the list,
  // replacing any earlier list.
  save->Set("upgrade_house_mastering_by_puzzles", Table::List({"SeasonPuzzle"}));
}

void Initialize_1_10_1(PatchTarget& target) {
  const TableRef& save = target.save;
  PatchAccess& access = *target.access;
  // `JobbingPlantLocation` was already in the 1.9.0 list; a record created since then is removed
  // again.
  RemoveLocationRecords(
      save, {"Street17Location", "MarqueeLocation2", "JobbingPlantLocation", "RanchLocation3"});
  RemoveHouseMastering(save, "apartment");
  EnsureSkins(save, {"winter_2015", "festival"});
  DisableHarvestTutorial(save, access);
  DisableHalloweenTutorial(save, access);
  save->Set("visit_friend_events_stack", Table::New());
}

void Initialize_1_10_2(PatchTarget& target) {
  // The 1.9.0 change removed this location's record; here it becomes visible with at least a
  // starting level.
  ShowLocation(*target.access, "FarmLocation");
}

void Initialize_1_10_4(PatchTarget& target) {
  target.save->Set("collections_ready_quantity", 0);
  target.save->Set("artifacts_ready_quantity", 0);
  target.save->Set("friend_daily_award", Table::New());
}

void Initialize_1_10_6(PatchTarget& target) {
  target.save->Set("visit_friend_guests_list", Table::New());
}

void Initialize_1_10_37(PatchTarget& target) {
  SetSkin(target.save, SelectorSkins::AUTUMN);
  // The 1.10.1 change dropped this location's record, much as 1.9.0 did for the farm.
  ShowLocation(*target.access, "Street17Location");
}

void Initialize_1_10_39(PatchTarget& target) {
  DisableWinterTutorial(target.save, *target.access);
}

void Initialize_1_10_40(PatchTarget& target) {
  DisableFestivalTutorial(target.save, *target.access);
}

void Initialize_1_10_55(PatchTarget& target) {
  // Like the similar one-line changes around it, this overwrites the key with an empty table,
  // discarding any content already there.
  target.save->Set("khvl_popups", Table::New());
}

void Initialize_1_10_56(PatchTarget& target) {
  target.save->Set("delayed_items", Table::New());
}

void Initialize_1_10_59(PatchTarget& target) {
  target.save->Set("khvl_tabs", Table::New());
}

void Initialize_1_10_60(PatchTarget& target) {
  // The whole section is replaced, so a confirmation given earlier is forgotten and the state is
  // back to needed.
  target.save->Set(
      "download_data",
      Table::Map({{"download_confirmation_state", services::kDownloadConfirmationNeeded}}));
}

}  // namespace qm::UserDataPatches
