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
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_features.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DynamicSkinObject;
class RewardContainer;
class SocialWebObject;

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

}  // namespace VisitFriendsReward

// The dialog: the title, the text and the hint of the layout, the reward row of the reputation
// level, how many friends can still reward today, the tell-your-friends block (or its cover) and
// OK. OK, the round close button, a tap outside and the back key all accept: the post first, then
// the reward, once per opening.
//
// Layout: "assets/data/scripts/dialogs/desc/visit_friends_reward_dialog_desc".
class VisitFriendsRewardDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyOkDialog,
                                 public DialogInstance<VisitFriendsRewardDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::VisitFriendsRewardDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/visit_friends_reward_dialog_desc";
  // How the acceptance pays: the friend's town pays outside the visit, so that a refused visit
  // keeps the reward.
  using Payer = std::function<void(const std::function<void()>& pay)>;

  // The friends still to be rewarded today after this one, and how to pay.
  void SetOpenArguments(int64_t amount, Payer payer = {});
  void SetAmount(int64_t value) { amount_ = value; }
  // Decides for the friend of the town and opens the reward or the quota notice.
  static void IfNeedOpenInstance(engine::Screen* screen, const std::string& friend_id, Payer payer);
  // The reward with amount 0; the list of the day is not touched.
  static void SupportOpenInstance(engine::Screen& screen);

  // Posts, pays, closes and plays the click.
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }

  int64_t amount() const { return amount_; }
  SocialWebObject* social_web() const { return social_web_; }
  RewardContainer* reward_cnt() const { return reward_cnt_; }

 protected:
  explicit VisitFriendsRewardDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_t_;
  int64_t amount_ = 0;
  Payer payer_;
  bool paid_ = false;
  engine::Label* amount_lbl_ = nullptr;
  std::string amount_format_;  // the layout's text of the amount label: one number
  SocialWebObject* social_web_ = nullptr;
  engine::Widget* social_web_cover_ = nullptr;
  RewardContainer* reward_cnt_ = nullptr;
  DynamicSkinObject* skin_ = nullptr;
};

}  // namespace qm
