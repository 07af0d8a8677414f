// The one-time save changes of versions 1.1.0 to 1.4.0.
#include <string>

#include "game/profile/patches/user_data_patches.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_statistics.h"

namespace qm::UserDataPatches {

namespace {

// Alters a save in place for the four earliest version changes. The steps drop location records,
// reset sections and raise flags on the save root that nothing here reads back. The 1.3.0 change
// also renames amulets in the held items, the panel and the user levels, where the order of moves
// matters because one id is both source and destination. The 1.3.0 and 1.4.0 changes pass the
// profile access on to `UpgradeQuestItems`.
constexpr const char* kCornucopiaSmall = "amulet_item_cornucopia_small";
constexpr const char* kCornucopiaBig = "amulet_item_cornucopia_big";
constexpr const char* kHorseshoeSmall = "amulet_item_horseshoe_small";
constexpr const char* kHorseshoeBig = "amulet_item_horseshoe_big";
constexpr const char* kCloverSmall = "amulet_item_clover_small";
constexpr const char* kCloverBig = "amulet_item_clover_big";

// The entry under `from` moves to `to` (replacing what was there); nothing when `from` has none.
void MoveEntry(Table& table, const char* from, const char* to) {
  Value entry = table.Get(from);
  // Returning here keeps an existing entry under `to`; writing the nil on would erase it.
  if (entry.IsNil()) return;
  table.Set(to, entry);
  table.Set(from, Value());
}

// The amulet ids change places: horseshoe becomes cornucopia, clover becomes horseshoe.
void ExchangeAmuletIds(const TableRef& save) {
  TableRef items = RequireTable(save, "items", "items");
  TableRef held = RequireTable(items, "amulets", "items.amulets");
  // `copy_quantity` dereferences these six records untested, so each must exist first.
  for (const char* id :
       {kCornucopiaSmall, kCornucopiaBig, kHorseshoeSmall, kHorseshoeBig, kCloverSmall, kCloverBig})
    EnsureTable(held, id, std::string("items.amulets.") + id);

  TableRef amulets = RequireTable(save, "amulets", "amulets");
  TableRef panel = RequireTable(amulets, "in_panel", "amulets.in_panel");
  // Unlike the panel, the level section may be absent; its moves are then skipped.
  TableRef user_level = TableOrNull(amulets, "user_level");
  auto move_all = [&](const char* from, const char* to) {
    MoveEntry(*panel, from, to);
    if (user_level) MoveEntry(*user_level, from, to);
  };
  // The panel and the level records are separate tables: each move is done in both.
  move_all(kHorseshoeSmall, kCornucopiaSmall);
  // Horseshoe must leave before clover arrives: in the other order the clover entry would
  // overwrite the horseshoe one and then travel on to cornucopia.
  move_all(kHorseshoeBig, kCornucopiaBig);
  move_all(kCloverBig, kHorseshoeBig);
  move_all(kCloverSmall, kHorseshoeSmall);

  auto copy_quantity = [&](const char* to, const char* from) {
    Value quantity = held->Get(from).TablePtr()->Get("quantity");
    held->Get(to).TablePtr()->Set("quantity", quantity);  // an absent quantity stays absent
  };
  // Same order as the moves. With 5 small cornucopias, 3 horseshoes and 2 clovers, the save ends
  // with 3 cornucopias and 2 horseshoes; the 5 is overwritten.
  copy_quantity(kCornucopiaSmall, kHorseshoeSmall);
  copy_quantity(kCornucopiaBig, kHorseshoeBig);
  copy_quantity(kHorseshoeSmall, kCloverSmall);
  copy_quantity(kHorseshoeBig, kCloverBig);
  // The clover records go last, since the copies above still read them.
  held->Set(kCloverSmall, Value());
  held->Set(kCloverBig, Value());
}

}  // namespace

void Initialize_1_1_0(PatchTarget& target) {
  const TableRef& save = target.save;
  User::SetEventComingDialogShownIn(save, SelectorSkins::WINTER_2014, false);
  RemoveKey(save, "winter_start_date");
  RemoveLocationRecords(
      save, {"GasStationLocation", "GarageLocation", "WorkroomLocation", "StationCafeLocation"});
  save->Set("marketing_quests_need_update", true);
  User::clearKalvoOffersIn(save);
}

void Initialize_1_2_0(PatchTarget& target) {
  const TableRef& save = target.save;
  RemoveLocationRecords(
      save, {"HospitalLocation", "AvenueLocation", "LaboratoryLocation", "VaultLocation"});
  // Replaces the whole bonus section, so earlier entries in it are lost.
  RequireTable(save, "tutorial", "tutorial")->Set("bonuses", Table::New());
  RemoveKey(save, "notebook");
}

void Initialize_1_3_0(PatchTarget& target) {
  const TableRef& save = target.save;
  save->Set("on_update_give_amulets", true);
  save->Set("marketing_quests_need_update", true);
  RemoveKey(save, "notebook");
  save->Set("remove_daily_quest_from_panel", true);
  UpgradeQuestItems(save, *target.access);
  // Overwrites whatever the key held; the message count starts at zero.
  save->Set("kithaven", Table::Map({{"message_count", 0}}));
  ExchangeAmuletIds(save);
}

void Initialize_1_4_0(PatchTarget& target) {
  const TableRef& save = target.save;
  UpgradeQuestItems(save, *target.access);
  save->Set("update_mastering", true);
  RemoveLocationRecords(save, {"SinisterMansionLocation", "DiningRoomLocation", "BathroomLocation",
                               "DungeonLocation", "WinecellarLocation"});
}

}  // namespace qm::UserDataPatches
