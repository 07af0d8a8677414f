// The rules of a visit to a friend's town: acceptance and payment of visit actions, the record of
// the visit's changes, and the way home.
#include "game/rules/selectors/friend_visit.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_visit_events.h"

namespace qm {

namespace {

// Judges each action tried in a friend's town, pays the accepted ones into the profile at once,
// and settles those gains when the player leaves. AddVisitAction runs the refusals and hands a
// passing action to Pay, which notes it in actions_ and new_actions_ and draws a piece through
// DrawPieces. GoHome either ends the visit directly or sends new_actions_, and then OnSent must
// bring the answer that lets End keep or revert the gains. leaving_ and ended_ only ever turn on,
// so one object serves one visit.
constexpr const char* kItemCause = "HelpFriend";

// The collections a piece can come from: known to this game version and unlocked at the level.
std::vector<TableRef> DrawableCollections(int64_t player_level) {
  std::vector<TableRef> fit;
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  for (std::size_t i = 1; i <= database->Length(); ++i) {
    const Value entry = database->RawGet(Value(static_cast<double>(i)));
    if (!entry.IsTable()) continue;
    const TableRef& record = entry.AsTable();
    const Value update_ver = record->RawGet("update_ver");
    // A record without update_ver suits every version, a string must pass the version check below,
    // and a value of another type drops the record.
    if (!update_ver.IsNil() && !update_ver.IsString()) continue;
    if (update_ver.IsString() && !Balance::IsProperVersion(update_ver.AsString())) continue;
    const std::optional<std::string> id = record->RawGet("id").String();
    if (!id || Balance::GetCollectionUnLockLevel(*id) > player_level) continue;
    const Value items = record->RawGet("items");
    // An empty collection is left out here because DrawPieces picks an index from 1 to the length
    // and needs at least one piece.
    if (items.IsTable() && items.AsTable()->Length() > 0) fit.push_back(record);
  }
  return fit;
}

}  // namespace

FriendVisit::FriendVisit(std::string friend_id, bool is_friend)
    : friend_id_(std::move(friend_id)), is_friend_(is_friend) {}

void FriendVisit::Begin(std::vector<std::string> known_actions) {
  if (!is_friend_) return;
  // The service's list replaces the old one, then the loop adds back what it lacks: a list of A
  // and B with own actions B and C gives A, B, C, so B costs one action point, not two.
  actions_ = std::move(known_actions);
  // This visit's own actions stay known whatever the service listed.
  for (const std::string& action : new_actions_)
    if (!IsActionDone(action)) actions_.push_back(action);
}

bool FriendVisit::IsActionDone(const std::string& action) const {
  return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
}

// The size is cast to a signed type because the result may fall below zero: 5 points with 6 known
// actions give -1, which AddVisitAction tells apart from 0.
int64_t FriendVisit::GetActionPointsLeft() const {
  return Balance::GetActionPoints(User::GetReputationLevel()) -
         static_cast<int64_t>(actions_.size());
}

FriendVisit::Verdict FriendVisit::AddVisitAction(const std::string& action) {
  Assert(!action.empty());
  if (!is_friend_) return Verdict::NotFriend;
  if (leaving_) return Verdict::Leaving;
  Verdict verdict = Verdict::Accepted;
  if (IsActionDone(action)) {
    // A repeated action is caught before the points and the strength are looked at, so it costs
    // nothing, but the points left are still reported below.
    verdict = Verdict::AlreadyDone;
  } else if (const int64_t left = GetActionPointsLeft(); left <= 0) {
    verdict = left == 0 ? Verdict::NoActionPoints : Verdict::OverActionPoints;
    // Reached with 5 points and 5 known actions; with 6 known actions the verdict is
    // OverActionPoints and this notice stays silent.
    if (left == 0 && notices_.no_action_points) notices_.no_action_points();
  } else if (!User::TryDecreaseStrength(Balance::GetStrengthActionCost())) {
    verdict = Verdict::NoStrength;
  } else {
    const Payment payment = Pay(action);
    if (notices_.paid) notices_.paid(payment);
  }
  if (notices_.points_left) notices_.points_left(GetActionPointsLeft());
  return verdict;
}

// Expects the strength to be taken already by AddVisitAction; the cost is read again here only to
// be recorded and logged.
FriendVisit::Payment FriendVisit::Pay(const std::string& action) {
  // The experience goes unreported; the help is the cause of all of it.
  const User::ChangeCause help(kItemCause);
  const double cost = Balance::GetStrengthActionCost();
  // Both lists grow together: actions_ uses up an action point and blocks a repeat, while
  // new_actions_ is what GoHome sends.
  actions_.push_back(action);
  new_actions_.push_back(action);
  User::AddCommonResourceInfo("strength", cost, 0, 0, 0);
  KalvoLogCEResourceChangeStrengthbyAction(action, -cost, User::GetStrengthValue());
  User::IncreaseAchievementActionsOnFriend(1);

  Payment payment;
  payment.reputation = Balance::GetFriendReputationReward().value_or(0);
  User::AddReputationExperience(payment.reputation);

  // Read before the experience is added, so a level gained from this payment changes neither the
  // experience test nor the draw of pieces.
  const int64_t level = User::GetUserLevel().value_or(1);
  const double experience_limit = Balance::GetFriendExperienceRewardLevelLimit().value_or(0);
  // The limit is a minimum level and is itself included: with a limit of 5, level 4 gets 0 and
  // level 5 gets the reward. An absent limit counts as 0.
  payment.experience = static_cast<double>(level) >= experience_limit
                           ? Balance::GetFriendExperienceReward().value_or(0)
                           : 0;
  User::addExperience(payment.experience);

  payment.coins = Balance::GetFriendCoinsReward().value_or(0);
  User::addMoney(payment.coins);
  KalvoLogCeResourceChange("gold", payment.coins, User::GetMoneyValue(), kItemCause);

  payment.pieces = DrawPieces(level);
  for (const std::string& piece : payment.pieces) User::AddItem(piece, 1, std::string(kItemCause));
  return payment;
}

std::vector<std::string> FriendVisit::DrawPieces(int64_t player_level) {
  const double level_limit = Balance::GetFriendItemRewardDropLevelLimit().value_or(0);
  if (static_cast<double>(player_level) < level_limit) return {};
  const double chance = Balance::GetFriendItemRewardDropChance().value_or(0);
  // The roll must not exceed the chance, so a chance of 30 lets the rolls 0 to 30 through.
  if (static_cast<double>(Random::NextInt(0, 100)) > chance) return {};
  const std::vector<TableRef> collections = DrawableCollections(player_level);
  if (collections.empty()) return {};
  const int64_t count = static_cast<int64_t>(collections.size());
  // The draw runs from 1 to count while the vector starts at 0, hence the minus one; the table of
  // items below counts from 1 and takes its pick unchanged.
  const TableRef& collection = collections[static_cast<std::size_t>(Random::NextInt(1, count) - 1)];
  const TableRef items = collection->RawGet("items").AsTable();
  const int64_t pick = Random::NextInt(1, static_cast<int64_t>(items->Length()));
  const Value item = items->RawGet(Value(static_cast<double>(pick)));
  const std::optional<std::string> id =
      item.IsTable() ? item.AsTable()->RawGet("id").String() : std::nullopt;
  // A malformed item yields no piece, even though the roll was won; there is no second draw.
  if (!id || id->empty()) return {};
  return {*id};
}

void FriendVisit::RecordEvent(std::string_view event_id, const std::vector<Value>& args) {
  TableRef list = Table::New();
  for (const Value& v : args) list->Append(v);
  User::GetVisitFriendEventsStack()->Append(
      Table::Map({{"id", Value(std::string(event_id))}, {"args", Value(list)}}));
}

void FriendVisit::PayOutsideVisit(const std::function<void()>& pay) {
  User::PayOutsideVisit(pay);
}

FriendVisit::Departure FriendVisit::GoHome() {
  if (leaving_ || ended_) return Departure::Ignored;
  // Set before the send, so that an answer arriving during the call is accepted by OnSent, and so
  // that no further action joins the list being sent.
  leaving_ = true;
  Kithaven::ActivateFriendTab(friend_id_);
  if (new_actions_.empty() || !is_friend_) {
    End(true);
    return Departure::Completed;
  }
  Kithaven::SendVisitActions(friend_id_, new_actions_);
  return Departure::Sent;
}

void FriendVisit::OnSent(bool success) {
  // End sets ended_, so a second answer stops here and cannot settle the gains twice.
  if (!leaving_ || ended_) {
    engine::WriteLog("[friend visit] an answer to no outstanding send is ignored");
    return;
  }
  End(success);
}

void FriendVisit::End(bool success) {
  ended_ = true;
  if (success) {
    User::ApplyStatisticsVisitFriend();
    User::ClearVisitFriendEventsStack();
  } else {
    // The gains were paid as the actions were accepted, so a failed send has to take them back.
    User::RevertFriendEvents();
  }
  // Told last, when the gains are already kept or reverted, so the screen reads settled values.
  if (notices_.ended) notices_.ended(success);
}

}  // namespace qm
