// The daily friend-visit reward: each friend once a day, and on one day at most as many friends
// as the player's reputation level (`VisitFriendsReward`), and its dialog
// (`VisitFriendsRewardDialog`), which shows the reward of the reputation level and pays it when
// the player accepts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/screen.h"
#include "game/balance/balance_features.h"
#include "game/base/back_key_dialog.h"
#include "game/base/dialog_instance.h"
#include "game/constants/game_constants.h"
#include "game/kithaven/friends_dialog.h"

namespace qm {

namespace VisitFriendsReward {

enum class Decision {
  Nothing,       // this friend paid today already
  Reward,        // the reward is due: the friend now counts for the day
  QuotaReached,  // as many friends paid today as the reputation level allows
};
struct Due {
  Decision decision = Decision::Nothing;
  // How many more friends can pay a reward today after this one.
  int64_t amount = 0;
};

// Starts a new day's list when a later calendar day of the corrected clock has begun, then decides
// for the friend and, when the reward is due, counts the friend for the day.
Due Check(const std::string& friend_id);
// Pays the reward of the current reputation level into the save (reason "friend_visit") and
// answers what it paid.
Balance::RewardRecord Pay();
// The reward's text: its non-zero amounts and item, joined by commas.
std::string Describe(const Balance::RewardRecord& reward);

}  // namespace VisitFriendsReward

class VisitFriendsRewardDialog : public FriendsDialog,
                                 public DialogInstance<VisitFriendsRewardDialog>,
                                 public BackKeyOkDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::VisitFriendsRewardDialog;
  // How the acceptance pays: the friend's town pays outside the visit, so that a refused visit
  // keeps the reward.
  using Payer = std::function<void(const std::function<void()>& pay)>;

  // The friends still to be rewarded today after this one, and how to pay.
  void SetOpenArguments(int64_t amount, Payer payer = {});
  // Decides for the friend of the town and opens the reward or the quota notice.
  static void IfNeedOpenInstance(engine::Screen* screen, const std::string& friend_id,
                                 Payer payer);
  // The reward with amount 0; the list of the day is not touched.
  static void SupportOpenInstance(engine::Screen& screen);

  // Pays, closes and plays the click.
  void onOkButtonClick() override;
  void onCloseRoundButtonClick() override { onOkButtonClick(); }
  // The back key accepts as well.
  void onOkBtnClick(bool /*back_key*/) override { onOkButtonClick(); }

  int64_t amount() const { return amount_; }

 protected:
  using FriendsDialog::FriendsDialog;
  void Create() override;
  void OnOpening() override;

 private:
  int64_t amount_ = 0;
  Payer payer_;
  bool paid_ = false;
};

}  // namespace qm
