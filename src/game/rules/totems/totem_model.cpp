// The rules of the house totems on the profile's records.
#include "game/rules/totems/totem_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/clock.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items_data/totem_award.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::TotemModel {

namespace {

// Takes a house totem from charging to full to collected, with the state in the user's save and
// only the id and the pause flag in the object. Activate prepares the records and names the totems
// to build; after that Tick turns a record full once its time has come, and Collect pays or holds
// back the award and empties the record. Decide, MayShow, SecondsLeft and ProgressPercent work on
// plain values that the HouseTotem methods read from the save.
constexpr int64_t kBronze = EnumNumber(TotemMastering::Bronze);
constexpr int64_t kGold = EnumNumber(TotemMastering::Gold);
constexpr const char* kHeldAward = "held_award";
constexpr const char* kCause = "totem_award";

bool HasOpenLocation(std::string_view house_id) {
  for (const std::string& location : Locations::AllLocationsInHouse(house_id))
    if (User::GetLocationState(location) == LocationLockState::OPEN) return true;
  return false;
}

TableRef TotemsSection() {
  return UserRecords::Require(UserSaves::Data(), "totems", "");
}

// AwardFromRecord reads back these same keys, so a field added to one must be added to the other
// or it is lost while the award is held.
TableRef AwardRecord(const TotemItemsFunc::Award& award) {
  return Table::Map({{"money", award.money},
                     {"premium_money", award.premium_money},
                     {"experience", award.experience},
                     {"energy", award.energy},
                     {"items", AwardItemsTable(award)}});
}

TotemItemsFunc::Award AwardFromRecord(Table& record) {
  auto number = [&](const char* key) {
    return UserRecords::Number(record, key, "totems.held_award").value_or(0);
  };
  TotemItemsFunc::Award award;
  award.money = number("money");
  award.premium_money = number("premium_money");
  award.experience = number("experience");
  award.energy = number("energy");
  const Value items = record.RawGet("items");
  if (items.IsTable())
    for (const Value& item : items.AsTable()->ListPart()) {
      // An entry without a string id and a numeric quantity is dropped; the rest of the award
      // still counts.
      if (!item.IsTable()) continue;
      const Value id = item.AsTable()->RawGet("id");
      const Value quantity = item.AsTable()->RawGet("quantity");
      if (id.IsString() && quantity.IsNumber())
        award.given_items.push_back({id.AsString(), quantity.AsNumber()});
    }
  return award;
}

// Pays the award into the save and onto the screen, as a collection does.
void Grant(const TotemItemsFunc::Award& award, User::CertainObjectsScreen* grants) {
  User::AddReceivedStampsValue(Table::Map({{"totem", award.premium_money}}));
  User::AddReceivedCoinsValue(Table::Map({{"totem", award.money}}));
  KalvoLogGaveResourcesTotemAward(award.money, award.premium_money, award.experience, award.energy);
  // The found items travel only through the screen's object; the save call below takes just the
  // four amounts.
  if (grants) {
    std::vector<User::FoundItem> items;
    for (const auto& item : award.given_items) items.push_back({item.item_id, item.quantity});
    grants->AddCertainObjects(award.money, award.premium_money, award.experience, items,
                              award.energy, kCause);
  }
  User::AddResourcesInUserSave(award.energy, award.money, award.premium_money, award.experience,
                               kCause);
}

}  // namespace

// The order of the tests is the rule: pause hides everything, so a time that passes during it is
// noticed by the first step after it ends. A respawn time equal to now counts as reached, and a
// totem without one keeps charging.
ChargeStep Decide(bool paused, bool full, double now, std::optional<double> respawn_time) {
  if (paused) return ChargeStep::Paused;
  if (full) return ChargeStep::Full;
  if (respawn_time && now >= *respawn_time) return ChargeStep::BecameFull;
  return ChargeStep::Charging;
}

// An absent announcement value counts as not shown, which hides a Bronze totem but not a higher
// one that was earned by upgrading.
bool MayShow(int64_t level, std::optional<bool> announcement_shown, bool instantly_upgraded) {
  return announcement_shown == std::optional<bool>(true) ||
         (level > kBronze && !instantly_upgraded);
}

double SecondsLeft(std::optional<double> respawn_time, double now) {
  if (!respawn_time) return 0;
  return std::max(0.0, *respawn_time - now);
}

int64_t ProgressPercent(double progress, double span) {
  // The negated comparisons also catch NaN: a NaN span gives 100, a NaN percent 0.
  if (!(span > 0)) return 100;
  // Rounded down so that 100 appears only when the span is complete: 199 of 200 gives 99.
  const double percent = std::floor(progress / span * 100);
  if (!(percent > 0)) return 0;
  // The cap comes before the cast, because converting a double beyond the range of int64_t is
  // undefined.
  return static_cast<int64_t>(std::min(percent, 100.0));
}

std::vector<std::string> Activate() {
  const std::vector<std::string>& ids = TotemItems::Ids();
  for (const std::string& id : ids) {
    if (!TotemItemsFunc::DoCreateTotem(id)) continue;
    if (!HasOpenLocation(TotemItemsFunc::GetTotemHouseId(id))) continue;
    User::InitTotem(id);
    User::SetTotemActive(id);
    User::CheckMasteringUpdated(id);
  }
  // Runs after the loop above, so it works on freshly re-evaluated levels, and it covers inactive
  // totems too.
  if (User::IsNeedToUpdateTotemsDialogs()) {
    for (const std::string& id : ids) {
      User::InitTotem(id);
      for (int64_t level = kBronze; level <= kGold; ++level)
        if (User::IsTotemDialogReady(id, level)) User::SetTotemDialogShown(id, level);
    }
    User::SetUpdateTotemsDialogsStatus(std::nullopt);
  }
  std::vector<std::string> due;
  // Asks the records, not the first loop, so a totem activated earlier is returned even when its
  // conditions no longer hold.
  for (const std::string& id : ids) {
    User::InitTotem(id);
    if (User::isTotemActive(id) && User::GetTotemMasteringLevel(id) > 0) due.push_back(id);
  }
  return due;
}

bool StartPaused() {
  // An unset skip flag counts as not skipped.
  return User::isTutorialSkip() != std::optional<bool>(true) && !User::IsTotemTutorialFinished();
}

std::optional<TotemItemsFunc::Award> TakeHeldBackAward() {
  TableRef totems = TotemsSection();
  TableRef record = UserRecords::Child(totems, kHeldAward, "totems");
  if (!record) return std::nullopt;
  // Read out before the key is cleared; from then on the caller has the only copy and must pay it.
  TotemItemsFunc::Award award = AwardFromRecord(*record);
  totems->Set(kHeldAward, Value());
  return award;
}

TableRef AwardItemsTable(const TotemItemsFunc::Award& award) {
  TableRef items = Table::New();
  for (const auto& item : award.given_items)
    items->Append(Table::Map({{"id", Value(item.item_id)}, {"quantity", item.quantity}}));
  return items;
}

HouseTotem::HouseTotem(std::string totem_id) : id_(std::move(totem_id)) {
  Assert(!id_.empty());
}

int64_t HouseTotem::Level() const {
  return User::GetTotemMasteringLevel(id_);
}

bool HouseTotem::IsFull() const {
  return User::isTotemFull(id_);
}

bool HouseTotem::IsBoosted() const {
  return User::IsTotemBoosted(id_);
}

bool HouseTotem::MayShow() const {
  const int64_t level = Level();
  // A level outside Bronze to Gold has no announcement to ask about; below Bronze the result is
  // therefore false.
  const std::optional<bool> shown =
      level >= kBronze && level <= kGold ? User::IsTotemDialogShown(id_, level) : std::nullopt;
  return TotemModel::MayShow(level, shown, TotemItemsFunc::IsTotemInstantlyUpgraded(id_));
}

std::optional<int64_t> HouseTotem::TakePendingAnnouncement() {
  const int64_t level = Level();
  if (level < kBronze || level > kGold || !User::IsTotemDialogReady(id_, level))
    return std::nullopt;
  User::SetTotemDialogShown(id_, level);
  return level;
}

void HouseTotem::InitRespawnTime() {
  User::InitRespawnTime(id_);
}

ChargeStep HouseTotem::Tick() {
  // Time is cut to whole seconds here and in SecondsLeft alike, so the countdown reaches 0 on the
  // very step that fills the totem: with a respawn time of 100, a clock of 99.9 leaves 1 second
  // and still charges.
  const ChargeStep step =
      Decide(pause_, IsFull(), std::floor(engine::DeviceTime()), User::getTotemRespawnTime(id_));
  if (step == ChargeStep::BecameFull) User::SetTotemFull(id_, true);
  return step;
}

void HouseTotem::SetFull() {
  User::SetTotemFull(id_, true);
}

double HouseTotem::SecondsLeft() const {
  return TotemModel::SecondsLeft(User::getTotemRespawnTime(id_), std::floor(engine::DeviceTime()));
}

std::optional<Collection> HouseTotem::Collect(ItemInSceneTarget* drops,
                                              User::CertainObjectsScreen* grants) {
  // Full is cleared further down, so a second tap on the same charge pays nothing.
  if (!IsFull()) return std::nullopt;
  // Raised before the award is drawn, so whatever the tutorial changes in response is in place
  // when the delay flag is read.
  Tutorial::processAction(Tutorial::Action_OnChargedTotemClicked);
  // Must come before the boost is cleared below, since the draw depends on it.
  Collection collection{TotemItemsFunc::GetTotemAwardData(id_), User::TotemAwardGiveDelayed()};
  const TotemItemsFunc::Award& award = collection.award;
  if (collection.held_back) {
    // There is one slot: a new held award replaces an older one. Nothing is credited on this path.
    TotemsSection()->Set(kHeldAward, AwardRecord(award));
    if (drops)
      drops->AddItemInScene(award.energy, award.money, award.premium_money, award.experience,
                            AwardItemsTable(award));
  } else {
    Grant(award, grants);
  }
  Tutorial::processAction(Tutorial::Action_TotemRewardCollected);
  User::SetTotemFull(id_, false);
  if (IsBoosted()) User::SetTotemBoost(id_, false);
  if (!pause_) User::ResetTotemRespawnTime(id_);
  return collection;
}

}  // namespace qm::TotemModel
