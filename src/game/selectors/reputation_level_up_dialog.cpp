// The reputation level-up dialog and the level-up refill of strength.
#include "game/selectors/reputation_level_up_dialog.h"

#include "core/safe_format.h"
#include "game/balance/balance_visits.h"
#include "game/user/user_energy.h"
#include "game/social/social_web_object.h"
#include "game/user/user_experience.h"
#include "game/user/user_session.h"
#include "game/user/user_social.h"
#include "game/utils/strings.h"

namespace qm {

ReputationLevelUpDialog::DialogTypes ReputationLevelUpDialog::TypeFor(bool social_web_enabled) {
  return social_web_enabled ? DialogTypes::full : DialogTypes::no_social_web;
}

// Adds just the experience missing to the next level: with a threshold of 100 and 70 already
// earned it adds 30. A negative difference becomes 0, so experience is never taken away.
void ReputationLevelUpDialog::SupportOpenInstance(engine::Screen& /*screen*/) {
  const int64_t level = User::GetReputationLevel();
  const double needed =
      Balance::GetLevelUpNecessaryReputation(level + 1) - User::GetReputationExperience();
  User::AddReputationExperience(needed > 0 ? needed : 0);
}

// The gain is measured round the upgrade and not computed: strength 8 before and 10 after answers
// 2.
double ReputationLevelUpDialog::UpdateStrengthOnLevelUp() {
  const double before = User::GetStrengthValue();
  User::UpgradeStrength();
  return User::GetStrengthValue() - before;
}

// The social block is added whatever the settings are; OnOpening decides whether it shows.
void ReputationLevelUpDialog::Create() {
  FriendsDialog::Create();
  SetDoSerialize(false);
  SetTitleText(GetString("other", "reputation_level_up_title_lbl"));
  SetOkButtonText(GetString("btn_menu_ok"));
  AddSocialBlock();
}

// Level and type are fixed at opening, so the later post names the same level as the text on
// screen, even if the reputation has risen since.
void ReputationLevelUpDialog::OnOpening() {
  FriendsDialog::OnOpening();
  level_ = User::GetReputationLevel();
  type_ = TypeFor(User::isSocialWebEnabled());
  SetInfoText(SafeFormat(GetString("other", "reputation_level_up_info_lbl"),
                         {Value(static_cast<double>(level_))}));
  ShowSocialBlock(type_ == DialogTypes::full);
}

// Posting needs the block shown at opening and the social features still on at the click. The
// closed and closing checks stop a second click during the closing from posting again. The base
// handler runs in each case, after the post, because those checks look at the state before it.
void ReputationLevelUpDialog::onOkButtonClick() {
  if (type_ == DialogTypes::full && User::isSocialWebEnabled() && !IsClosed() &&
      GetViewState() != engine::ViewState::Closing)
    social_web()->Post(SafeFormat(GetString("social_reputation_level_up"),
                                  {Value(User::getUserName().value_or("")),
                                   Value(static_cast<double>(level_))}),
                       "reputation_level_up", "reputation_level_up");
  FriendsDialog::onOkButtonClick();
}

}  // namespace qm
