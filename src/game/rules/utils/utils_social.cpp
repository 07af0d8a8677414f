// Social-network awards in stamps.
#include "game/rules/utils/utils_social.h"

#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/balance/balance_access.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_visit_events.h"

namespace qm::Utils {
namespace {

// Works out the stamps due for a social action and pays them through one routine shared by two
// networks. Each public function hands its constant record of balance keys, reason text and User
// accessors to AddAward, which picks the login award while the login flag is unset and otherwise
// consults the post check. A positive amount is booked, logged, counted and shown first, and the
// money itself is added last, through User::PayOutsideVisit. Nothing is kept here between calls.
struct Network {
  const char* login_award_key;
  const char* post_award_key;
  const char* reason;
  bool (*login_paid)();
  void (*set_login_paid)(bool);
  bool (*post_rewarded_today)();
};

constexpr Network kFacebook{"on_facebook_login",
                            "on_facebook_post_reward",
                            "facebook_post",
                            &User::getFacebookLoginRewardStatus,
                            &User::setFacebookLoginRewardStatus,
                            &User::getFacebookPostStatus};
constexpr Network kTwitter{"on_twitter_login",
                           "on_twitter_post_reward",
                           "twitter_post",
                           &User::getTwitterLoginRewardStatus,
                           &User::setTwitterLoginRewardStatus,
                           &User::getTwitterPostStatus};

// A key that is missing or not a number reads as 0, which AddAward treats as no award.
double BalanceAmount(const char* key) {
  return Balance::Key(key).Number().value_or(0);
}

void DropOnScreen(double stamps) {
  // A capability hook of whichever screen shows when the network's answer arrives.
  auto* target = dynamic_cast<ItemInSceneTarget*>(engine::CurrentScreen());
  // The cast also gives null for a null screen, so both cases end in a warning, and the caller
  // still goes on to pay.
  if (!target) {
    engine::LogWarning("[social] the current screen shows no award drops");
    return;
  }
  target->AddItemInScene(0, 0, stamps, 0, nullptr);
}

void AddAward(const Network& network) {
  double award = 0;
  if (!network.login_paid()) {
    award = BalanceAmount(network.login_award_key);
    network.set_login_paid(true);
  } else if (network.post_rewarded_today()) {
    award = BalanceAmount(network.post_award_key);
  }
  // Written as a negated test so that NaN is turned away along with zero and negative amounts.
  if (!(award > 0)) return;
  User::AddCommonResourceInfo(User::kPremiumName, 0, 0, 0, award);
  // The money is added only in the last step, so the resulting balance is computed here: 40 held
  // and an award of 5 are reported as 45.
  KalvoLogCeResourceChange(User::kPremiumName, award, User::GetPremiumValue() + award,
                           network.reason);
  User::AddReceivedStampsValue(Table::Map({{"social_post", award}}));
  DropOnScreen(award);
  // Paid once: a friend's visit that the service refuses keeps it.
  User::PayOutsideVisit([award] { User::addPremiumMoney(award); });
}

}  // namespace

void addFacebookAward() {
  AddAward(kFacebook);
}

void addTwitterAward() {
  AddAward(kTwitter);
}

}  // namespace qm::Utils
