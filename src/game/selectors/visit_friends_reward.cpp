// The daily friend-visit reward and its dialog.
#include "game/selectors/visit_friends_reward.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/balance/balance_visits.h"
#include "game/items_data/common_items.h"
#include "game/selectors/selector_not_available_dialog.h"
#include "game/social/social_web_object.h"
#include "game/system/kalvo_log.h"
#include "game/system/user_saves.h"
#include "game/user/user_daily_award.h"
#include "game/user/user_energy.h"
#include "game/user/user_experience.h"
#include "game/user/user_items.h"
#include "game/user/user_resources.h"
#include "game/user/user_session.h"
#include "game/user/user_social.h"
#include "game/utils/strings.h"

namespace qm {

namespace VisitFriendsReward {

namespace {

// Rounds down, so 2.9 gives "2". The cast to an integer matters too: std::to_string on a double
// would print six decimals.
std::string Whole(double v) {
  return std::to_string(static_cast<long long>(std::floor(v)));
}

}  // namespace

// This is not a plain query: a Reward answer has already counted the friend, so asking again the
// same day gives Nothing. At reputation level 3, three different friends get Reward with amounts
// 2, 1 and 0, and a fourth gets QuotaReached.
Due Check(const std::string& friend_id) {
  Assert(!friend_id.empty());
  const TableRef today = User::DailyAwardToday();
  // The day's change comes first, so that yesterday's friends neither block a friend nor fill the
  // quota. List and date change together; without the new date the list would be emptied on each
  // call.
  if (User::IsFriendDailyAwardNewDay(Value(today))) {
    User::CleanListFriendsVisited();
    User::SetFriendDailyAwardDate(today);
  }
  // Tested before the quota, so a friend already counted gets no quota notice when the day is
  // full.
  if (User::InListFriendsVisited(friend_id)) return {};
  const int64_t level = User::GetReputationLevel();
  if (User::SizeListFriendsVisited() >= level) return {Decision::QuotaReached, 0};
  User::AddToListFriendsVisited(friend_id);
  // The size is read after the friend was added, so the amount leaves this friend out.
  return {Decision::Reward, level - User::SizeListFriendsVisited()};
}

// The item is added on its own, while the four amounts are first logged and then added in one call
// at the end. Each log entry states the balance to come as the current value plus the reward: 100
// gold and a reward of 20 log 120. The logging therefore has to stay ahead of
// AddResourcesInUserSave, or the reward would be counted twice in the log.
Balance::RewardRecord Pay() {
  const Balance::RewardRecord reward = Balance::GetVisitFriendUserReward(User::GetReputationLevel());
  const std::string reason(KalvoLogCause::DAILY_FRIEND_VISIT);
  if (reward.item.id && !reward.item.id->empty() && reward.item.quantity > 0)
    User::AddItem(*reward.item.id, reward.item.quantity, reason);
  if (reward.energy > 0) {
    User::AddCommonResourceInfo("energy", 0, reward.energy, 0, 0);
    KalvoLogCeResourceChange("energy", reward.energy, User::GetValueEnergy() + reward.energy, reason);
  }
  if (reward.money > 0) {
    User::AddCommonResourceInfo("gold", 0, reward.money, 0, 0);
    KalvoLogCeResourceChange("gold", reward.money, User::GetMoneyValue() + reward.money, reason);
  }
  if (reward.premium > 0) {
    User::AddCommonResourceInfo("stamps", 0, reward.premium, 0, 0);
    KalvoLogCeResourceChange("stamps", reward.premium, User::GetPremiumValue() + reward.premium,
                             reason);
  }
  if (reward.experience > 0)
    KalvoLogCeResourceChange("experience_player", reward.experience,
                             User::getExperienceValue() + reward.experience, reason);
  // A zero amount is passed as an empty optional, so the save call can tell "not given" from a
  // number.
  auto given = [](double v) { return v != 0 ? std::optional<double>(v) : std::nullopt; };
  User::AddResourcesInUserSave(given(reward.energy), given(reward.money), given(reward.premium),
                               given(reward.experience));
  return reward;
}

// The order is money, premium, experience, energy, item. The comma depends on the text so far, so
// skipped zero amounts leave no stray separators: money 50 and energy 2 give two parts and one
// comma.
std::string Describe(const Balance::RewardRecord& reward) {
  std::string text;
  auto add = [&](double amount, const std::string& name) {
    if (amount == 0) return;
    if (!text.empty()) text += ", ";
    text += Whole(amount) + " " + name;
  };
  add(reward.money, GetString("other", "visit_friends_reward_coins_lbl"));
  add(reward.premium, GetString("other", "visit_friends_reward_stamps_lbl"));
  add(reward.experience, GetString("other", "visit_friends_reward_experience_lbl"));
  add(reward.energy, GetString("other", "visit_friends_reward_energy_lbl"));
  // An item without a name is shown by its id.
  if (reward.item.id && reward.item.quantity > 0)
    add(reward.item.quantity, CommonItems::GetItemName(*reward.item.id).value_or(*reward.item.id));
  return text;
}

}  // namespace VisitFriendsReward

// Clearing the paid flag lets a newly opened dialog pay again, so this belongs to an opening and
// not to one already showing.
void VisitFriendsRewardDialog::SetOpenArguments(int64_t amount, Payer payer) {
  amount_ = amount;
  payer_ = std::move(payer);
  paid_ = false;
}

// The friend is counted for the day by Check, before the player accepts anything. A Nothing
// decision opens no dialog at all.
void VisitFriendsRewardDialog::IfNeedOpenInstance(engine::Screen* screen,
                                                  const std::string& friend_id, Payer payer) {
  Assert(screen != nullptr);
  const VisitFriendsReward::Due due = VisitFriendsReward::Check(friend_id);
  if (due.decision == VisitFriendsReward::Decision::Reward)
    OpenInstance(screen, due.amount, std::move(payer));
  else if (due.decision == VisitFriendsReward::Decision::QuotaReached)
    SelectorNotAvailableDialog::OpenInstance(screen, SelectorNotAvailableDialog::Mode::VisitFriends);
}

// Amount 0 leaves out the line about further friends. No payer is given either, so accepting calls
// Pay directly and really changes the save.
void VisitFriendsRewardDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, int64_t{0});
}

void VisitFriendsRewardDialog::Create() {
  FriendsDialog::Create();
  SetDoSerialize(false);
  SetTitleText(GetString("other", "visit_friends_reward_title_lbl"));
  SetOkButtonText(GetString("btn_menu_ok"));
  AddSocialBlock();
}

// The reward is looked up by the current reputation level, as Pay does again on acceptance; the
// record shown here is not kept.
void VisitFriendsRewardDialog::OnOpening() {
  FriendsDialog::OnOpening();
  const Balance::RewardRecord reward =
      Balance::GetVisitFriendUserReward(User::GetReputationLevel());
  std::string info = SafeFormat(GetString("other", "visit_friends_reward_info_lbl"),
                                {Value(VisitFriendsReward::Describe(reward))});
  if (amount_ > 0)
    info += " " + SafeFormat(GetString("other", "visit_friends_reward_amount_lbl"),
                             {Value(static_cast<double>(amount_))});
  SetInfoText(info);
  ShowSocialBlock(User::isSocialWebEnabled());
}

void VisitFriendsRewardDialog::onOkButtonClick() {
  engine::PlaySound("all_button_click_snd");
  // The reward is paid once, however the dialog is accepted; the post comes first.
  if (!paid_) {
    // Set before the post and the payer run, so a second acceptance, from whichever button or the
    // back key, skips straight to Close. A payer should run its callback before it returns,
    // because the save to disk follows at once.
    paid_ = true;
    if (User::isSocialWebEnabled())
      social_web()->Post(SafeFormat(GetString("other", "social_daily_visit_friend_msg_format_lbl"),
                                    {Value(User::getUserName().value_or(""))}),
                         "daily_friend_visit", "visit_friend_reward");
    if (payer_)
      payer_([] { VisitFriendsReward::Pay(); });
    else
      VisitFriendsReward::Pay();
    // Paid for good: on disk at once, whatever becomes of the visit.
    UserSaves::SaveData();
  }
  // Outside the paid check, so the dialog also closes when the reward was paid earlier.
  Close();
}

}  // namespace qm
