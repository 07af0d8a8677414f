// The settlement of a finished visit of a hidden-object location.
#include "game/rules/screens/results/scene_award_settlement.h"

#include <map>

#include "core/error.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/items/found_item_generator.h"
#include "game/rules/screens/results/location_mastering_reward_manager.h"
#include "game/rules/screens/results/result_scene.h"

namespace qm::SceneAwardSettlement {

namespace {

// Turns a finished visit into a stored award, a found-items list and the profile changes of a win
// or a loss. ComputeAward and StoreAward put the amounts in the visit record, and Close pays from
// them, computing them afresh if none are stored. Found items travel separately, through the
// scene, from FirstOpeningDraw to Close, which joins a friend's items to them. Order matters
// because the steps share the profile: Close raises the mastery, drops the combo reward and clears
// the visit record, so whatever depends on these is read first.
constexpr const char* kAwardValues = "award_values";

// A null table, an absent key and a value that is not a number all give 0, so an incomplete stored
// award can still be read.
double Num(const TableRef& t, const char* key) {
  return t ? t->Get(key).Number().value_or(0) : 0;
}

double ComboTotal(const TableRef& totals, const char* kind) {
  return totals ? totals->Get(kind).Number().value_or(0) : 0;
}

std::string SceneName(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  // House "a" and location "b" give "a_b"; a location without a house gives "_b".
  return (house ? house->house_id : std::string()) + "_" + std::string(location_id);
}

KalvoFoundCounts FoundPair(ResultScene& scene) {
  const double collected = scene.NumberOfCollectedItems();
  // The second number is what was left unfound: 12 listed and 9 collected items give {9, 3}.
  return {collected, scene.NumberOfSearchItems() - collected};
}

void ClearCurrentScreen() {
  // The record itself stays and just these fields become nil. Dropping the award values keeps
  // StoredAward from returning this visit's amounts for the next one.
  if (TableRef record = User::FindVisitRecord()) {
    record->Set("screen_id", Value());
    record->Set("award", Value());
    record->Set(kAwardValues, Value());
  }
}

int64_t SavedLevel(std::string_view location_id) {
  return User::GetMasteringLvlValue(location_id).value_or(0);
}

}  // namespace

ShownAward ComputeAward(std::string_view location_id, int64_t level) {
  ShownAward a;
  const Balance::LocationAward base = Balance::GetLocationAward(location_id, level);
  a.base_exp = base.experience.value_or(0);
  a.base_money = base.money.value_or(0);
  // The amulet profit is taken on the base amounts alone, so friend and combo amounts do not raise
  // it.
  a.amulet_money =
      AmuletManager::AmuletMoneyAwardGetProfit(a.base_money, {std::string(AmuletType::MONEY)});
  a.amulet_exp =
      AmuletManager::AmuletExpAwardGetProfit(a.base_exp, {std::string(AmuletType::EXPERIENCE)});
  if (User::IsLocationBoosted(location_id)) {
    const Balance::FriendAward f = Balance::GetLocationBonusAwardByFriend(location_id, level);
    a.friend_exp = f.experience.value_or(0);
    a.friend_money = f.money.value_or(0);
    a.friend_energy = f.energy.value_or(0);
    // A boosted visit gets a table even if the friend brings no items; a null table is left to
    // mean that there was no boost. The entries are deep copies, so the award does not share
    // tables with the balance.
    a.friend_items = Table::New();
    for (const Balance::Ref& item : f.items.List())
      if (TableRef entry = item.PlainTable()) a.friend_items->Append(DeepCopy(entry));
  }
  // Read from the save, so this has to run before RemoveComboReward; an absent reward counts as 0
  // in all four totals.
  const TableRef combo = User::GetComboReward(location_id);
  a.combo_exp = ComboTotal(combo, "exp");
  a.combo_money = ComboTotal(combo, "money");
  a.combo_energy = ComboTotal(combo, "energy");
  a.combo_premium = ComboTotal(combo, "premium");
  return a;
}

void StoreAward(const ShownAward& a) {
  TableRef record = User::FindVisitRecord();
  if (!record) return;
  // Replaces the whole stored award at once. A null friend_items is written as nil, which
  // StoredAward turns back into null.
  record->Set(kAwardValues,
              Table::Map({{"base_exp", a.base_exp},
                          {"base_money", a.base_money},
                          {"amulet_exp", a.amulet_exp},
                          {"amulet_money", a.amulet_money},
                          {"friend_exp", a.friend_exp},
                          {"friend_money", a.friend_money},
                          {"friend_energy", a.friend_energy},
                          {"friend_items", a.friend_items ? Value(a.friend_items) : Value()},
                          {"combo_exp", a.combo_exp},
                          {"combo_money", a.combo_money},
                          {"combo_energy", a.combo_energy},
                          {"combo_premium", a.combo_premium}}));
}

std::optional<ShownAward> StoredAward() {
  TableRef record = User::FindVisitRecord();
  Value stored = record ? record->Get(kAwardValues) : Value();
  if (!stored.IsTable()) return std::nullopt;
  const TableRef& t = stored.AsTable();
  ShownAward a;
  a.base_exp = Num(t, "base_exp");
  a.base_money = Num(t, "base_money");
  a.amulet_exp = Num(t, "amulet_exp");
  a.amulet_money = Num(t, "amulet_money");
  a.friend_exp = Num(t, "friend_exp");
  a.friend_money = Num(t, "friend_money");
  a.friend_energy = Num(t, "friend_energy");
  if (Value items = t->Get("friend_items"); items.IsTable()) a.friend_items = items.AsTable();
  a.combo_exp = Num(t, "combo_exp");
  a.combo_money = Num(t, "combo_money");
  a.combo_energy = Num(t, "combo_energy");
  a.combo_premium = Num(t, "combo_premium");
  return a;
}

MasteryPreview PreviewMastery(std::string_view location_id, double points) {
  const int64_t level = SavedLevel(location_id);
  const double sub = User::GetMasteringSubLevel(location_id);
  const double count = Balance::GetNumberOfMasteringSubLevels(location_id, level).value_or(0);
  const int64_t final_level = Balance::GetFinalMasteringLevel(location_id);
  MasteryPreview p{level, sub};
  // A sub-level already above the count is returned as it stands, without the points.
  if (!(sub <= count)) return p;
  p.sub_level = sub + points;
  // With a count of 5, sub-level 4 and 2 points make 6, so the level goes up by one and 1 is
  // carried over. On the final level the level stays and the sub-level still drops to 1. The
  // subtraction happens once, so a preview crosses one level at most.
  if (level <= final_level && count > 0 && p.sub_level >= count) {
    p.sub_level -= count;
    if (level < final_level) p.level = level + 1;
  }
  return p;
}

TableRef SumDuplicateItems(const TableRef& items) {
  TableRef out = Table::New();
  if (!items) return out;
  std::map<std::string, TableRef> by_id;
  for (const Value& v : items->ListPart()) {
    const Table* entry = v.TablePtr();
    if (!entry) continue;
    const std::optional<std::string> id = entry->RawGet("id").String();
    if (!id || id->empty()) continue;
    // An entry without a quantity counts as one piece.
    const double quantity = entry->RawGet("quantity").Number().value_or(1);
    // A friend's avatar stands for one friend each: never merged.
    if (*id != SpecialItemId::AvatarTemplate) {
      if (auto it = by_id.find(*id); it != by_id.end()) {
        it->second->Set("quantity", it->second->Get("quantity").Number().value_or(0) + quantity);
        continue;
      }
    }
    // The copy keeps the caller's entries unchanged. The output and the map hold the same copy, so
    // a later duplicate adds to the entry already in the output: A 1, B 2, A 3 come out as A 4, B
    // 2.
    TableRef copy = DeepCopy(v.AsTable());
    copy->Set("quantity", quantity);
    out->Append(copy);
    by_id[*id] = copy;
  }
  return out;
}

void OpeningResets(std::string_view location_id) {
  User::SetFirstRewardGivenStatus(location_id, false);
  User::SetFinalRewardUnlockedStatus(location_id, false);
  User::SetHoModeIceInstant(false);
}

TableRef FirstOpeningDraw(ResultScene& scene, double points) {
  // Any list, even an empty one, means that the draw is done. This check keeps a reopening from
  // counting the completion again or moving the reward cycle on.
  if (Value list = scene.FoundItems(); list.IsTable()) return list.AsTable();
  const std::string location = scene.ResultLocationId();
  User::HalloweenEventIncreaseLocationCompleteParam(1);
  User::IncreaseLocationCompletedTimes(location);
  const std::vector<std::string> cats =
      User::GetCatPieceFoundAndNotGain(location, scene.CatPieces());
  TableRef found = FoundItemGenerator::GenerateFoundItems(location);
  // One entry of quantity 1, however many cat pieces were newly found.
  if (!cats.empty()) found->Append(Table::Map({{"id", KeyItemId::BlackCat}, {"quantity", 1}}));
  // Must come before Close, which raises the mastery: whether the reward is due is judged from the
  // saved level plus these points.
  if (std::optional<LocationMasteringRewardManager::MasteringReward> reward =
          LocationMasteringRewardManager::GetItemRewardFor(location, points))
    found->Append(
        Table::Map({{"id", Value(reward->item_id)}, {"quantity", reward->item_quantity}}));
  // The mastery reward can have the same id as a drawn item, so merging waits until everything is
  // appended.
  found = SumDuplicateItems(found);
  scene.SetFoundItems(Value(found));
  return found;
}

void FailureScoreReset(ResultScene& scene) {
  scene.ResetComboValue();
}

void FailureBookkeeping(ResultScene& scene, bool time_up) {
  const std::string location = scene.ResultLocationId();
  // Leaving by hand adds no failure and triggers no offer, but the combo reward is dropped either
  // way.
  if (time_up) {
    User::IncreaseNumberOfFailedLocations(1);
    KalvoOfferManager::ProcessOffer("on_the_city_map_fail_scene");
  }
  User::RemoveComboReward(location);
}

void ComboShutdown(ResultScene& scene) {
  User::setComboStatus(scene.ResultLocationId(), false);
  scene.ResetComboSystem();
}

void ReportFailure(ResultScene& scene, bool time_up) {
  const std::string location = scene.ResultLocationId();
  const char* result = time_up ? "time_limit" : "exit";
  KalvoLogMissionEnd(SceneName(location), false, result);
  // The timer is stopped first so that the elapsed time logged next is final.
  scene.StopGameQuantumTimer();
  KalvoLogGameQuantumEnd(location, false, scene.GameQuantumElapsedTime());
  // Time up is logged with 0 seconds left, whatever the scene's search time holds; a leave logs
  // the real remainder.
  KalvoLogCEMissionEnd(location, false, result, User::GetHoModeTextValue(location),
                       time_up ? 0 : scene.SearchTime(), FoundPair(scene));
}

void CountFinalLevel(std::string_view location_id) {
  User::IncreaseGoldMasteringCounter(location_id);
  KalvoLogLocationMastering(location_id, User::GetGoldMasteringCounter(location_id) + 1);
  KalvoLogCEReachLocationMasteringLevelDuringEvent(location_id);
}

void Close(ResultScene& scene, bool success, bool manual_exit, const VisitCircumstances& visit) {
  const std::string location = scene.ResultLocationId();
  const KalvoFoundCounts found_pair = FoundPair(scene);
  // Mode text and level are taken now because a success changes both below, while the log and the
  // award need the values the visit was played with.
  const std::string mode_text = User::GetHoModeTextValue(location);
  const int64_t played_level = SavedLevel(location);
  User::SetMaximumComboAchievedValue(0);
  if (success) {
    User::UpdateHOModeIndex(location);
    User::MasteringLvlUpdate(location);
    KalvoLogMissionEnd(SceneName(location), true, "win");
    scene.StopGameQuantumTimer();
    KalvoLogGameQuantumEnd(location, true, scene.GameQuantumElapsedTime());
    User::IncreaseLocationGameQuantum(location);
    KalvoLogCEMissionEnd(location, true, "win", mode_text, scene.SearchTime(), found_pair);
    FoundItemGenerator::AddFoundItemInHouse(location);
    // The fallback is computed even when a stored award exists, and is then discarded. It needs
    // the boost and the combo reward, so this line stays ahead of the calls that clear them.
    const ShownAward a = StoredAward().value_or(ComputeAward(location, played_level));
    const double stamps =
        static_cast<double>(User::GetStampPieceFoundAndNotGain(location, scene.StampPieces()));
    User::IncreaseStampsFoundValue(stamps);
    TableRef items = scene.FoundItems().IsTable() ? scene.FoundItems().AsTable() : Table::New();
    // Friend items join the found ones here, and the merge below sums equal ids while avatars stay
    // separate.
    if (a.friend_items)
      for (const Value& entry : a.friend_items->ListPart()) items->Append(entry);
    User::SceneAward award;
    // Base 100, amulet 10, friend 20 and combo 5 pay 135.
    award.exp = a.base_exp + a.bonus_exp() + a.combo_exp;
    award.money = a.base_money + a.bonus_money() + a.combo_money;
    // Each new stamp pays one unit of premium money: 2 stamps and a combo premium of 3 give 5.
    award.premium_money = stamps + a.combo_premium;
    award.energy = a.combo_energy + a.friend_energy;
    award.found_items = SumDuplicateItems(items);
    User::SetLocationBoost(location, false);
    // The level is read again after MasteringLvlUpdate, so the award is filed under the updated
    // level although its amounts come from the played one.
    User::SetAward(location, visit.regime, visit.modes, SavedLevel(location), award);
    User::IncreaseNumberOfLocationsCompleted(1);
    User::increaseBonusTutorialHOWaitTimePast();
    KalvoOfferManager::ProcessOffer("on_the_city_map_win_scene");
    AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode(location);
    User::SetComboRewardType(location, std::nullopt);
  } else if (!manual_exit) {
    User::SetLocationBoost(location, false);
  }
  scene.ResetComboValue();
  scene.ShowComboValueInstant();
  User::SetNumberOfMisclicks(0);
  User::RemoveComboReward(location);
  scene.StopSceneClock();
  // Has to follow the payment, since it erases the stored award that the success branch reads.
  ClearCurrentScreen();
}

}  // namespace qm::SceneAwardSettlement
