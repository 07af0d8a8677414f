// The daily friend-visit reward and its dialog.
#include "game/ui/selectors/visit_friends_reward.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/quest/reward_container.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace VisitFriendsReward {

// Decides whether a visit to a friend earns the daily reward, pays it, and runs the dialog between
// the two. `IfNeedOpenInstance` calls `Check`, which counts the friend at once, before the player
// has accepted anything. The dialog then shows the reward, and `onOkBtnClick` posts, pays through
// the payer or directly, saves and closes. `SetOpenArguments` clears `paid_`, so each set of
// arguments allows one payment.
Due Check(const std::string& friend_id) {
  Assert(!friend_id.empty());
  const TableRef today = User::DailyAwardToday();
  // The reset has to come before the tests below; otherwise yesterday's friends would still be
  // refused and would still use up today's quota.
  if (User::IsFriendDailyAwardNewDay(Value(today))) {
    User::CleanListFriendsVisited();
    User::SetFriendDailyAwardDate(today);
  }
  // A friend already counted gets `Nothing` even when the quota is full, so a second visit does
  // not bring up the quota notice.
  if (User::InListFriendsVisited(friend_id)) return {};
  const int64_t level = User::GetReputationLevel();
  // With level 3 and two friends counted, 2 >= 3 fails, the friend becomes the third and `amount`
  // is 3 - 3 = 0. The next new friend finds 3 >= 3 and gets `QuotaReached`.
  if (User::SizeListFriendsVisited() >= level) return {Decision::QuotaReached, 0};
  User::AddToListFriendsVisited(friend_id);
  // The size is read after the friend was added, so the amount leaves this friend out.
  return {Decision::Reward, level - User::SizeListFriendsVisited()};
}

// Looks the reward up by the level at the moment of payment. The item is added on its own; energy,
// money, premium and experience are announced and logged one by one, then added together by the
// single call at the end.
Balance::RewardRecord Pay() {
  const Balance::RewardRecord reward =
      Balance::GetVisitFriendUserReward(User::GetReputationLevel());
  const std::string reason(KalvoLogCause::DAILY_FRIEND_VISIT);
  if (reward.item.id && !reward.item.id->empty() && reward.item.quantity > 0)
    User::AddItem(*reward.item.id, reward.item.quantity, reason);
  if (reward.energy > 0) {
    User::AddCommonResourceInfo("energy", 0, reward.energy, 0, 0);
    // The save has not received the reward yet, so the new total is worked out here: 20 energy and
    // a reward of 5 log a change of 5 and a total of 25. The logs below do the same, and they
    // would count the reward twice if moved after `AddResourcesInUserSave`.
    KalvoLogCeResourceChange("energy", reward.energy, User::GetValueEnergy() + reward.energy,
                             reason);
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
  // A zero amount is passed as absent rather than as a change of 0.
  auto given = [](double v) { return v != 0 ? std::optional<double>(v) : std::nullopt; };
  User::AddResourcesInUserSave(given(reward.energy), given(reward.money), given(reward.premium),
                               given(reward.experience), reason);
  return reward;
}

}  // namespace VisitFriendsReward

namespace {

using LayoutFields::TableOrEmpty;

// What the reward paid, shown falling onto the screen when it can show it.
void DropOnScreen(engine::Screen* screen, const Balance::RewardRecord& reward) {
  // The cast gives null both for a null screen and for one that is no `ItemInSceneTarget`; the
  // reward is then paid without the falling items.
  auto* target = dynamic_cast<ItemInSceneTarget*>(screen);
  if (!target) return;
  // Stays null when the reward has no item, under the same test that `Pay` uses for adding it.
  TableRef items;
  if (reward.item.id && !reward.item.id->empty() && reward.item.quantity > 0)
    items = Table::List(
        {Value(Table::Map({{"id", *reward.item.id}, {"quantity", reward.item.quantity}}))});
  target->AddItemInScene(reward.energy, reward.money, reward.premium, reward.experience, items);
}

}  // namespace

VisitFriendsRewardDialog::VisitFriendsRewardDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void VisitFriendsRewardDialog::SetOpenArguments(int64_t amount, Payer payer) {
  amount_ = amount;
  payer_ = std::move(payer);
  // A dialog opened again with new arguments can pay again.
  paid_ = false;
}

void VisitFriendsRewardDialog::IfNeedOpenInstance(engine::Screen* screen,
                                                  const std::string& friend_id, Payer payer) {
  Assert(screen != nullptr);
  // `Nothing` opens no dialog at all; the friend has already been counted today.
  const VisitFriendsReward::Due due = VisitFriendsReward::Check(friend_id);
  if (due.decision == VisitFriendsReward::Decision::Reward)
    OpenInstance(screen, due.amount, std::move(payer));
  else if (due.decision == VisitFriendsReward::Decision::QuotaReached)
    SelectorNotAvailableDialog::OpenInstance(screen,
                                             SelectorNotAvailableDialog::Mode::VisitFriends);
}

void VisitFriendsRewardDialog::SupportOpenInstance(engine::Screen& screen) {
  // The zero amount hides the amount label, and since no payer is given, accepting calls `Pay`
  // directly.
  OpenInstance(&screen, int64_t{0});
}

void VisitFriendsRewardDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void VisitFriendsRewardDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  MessageDialogParts::AddBackground(*this, "quest_dialog_back", entry("background"))->SetType(1);
  for (const char* id : {"title_lbl", "info_lbl", "hint_lbl", "amount_lbl"}) {
    engine::Label* label = GUICreator::AddLabel(this, id, entry(id));
    label->SetAlignment("CENTER|MIDDLE");
    SetField(id, label->shared_from_this());
    if (std::string_view(id) == "amount_lbl") amount_lbl_ = label;
  }
  // The layout's text is the format for the number. It is kept here because `OnOpening` overwrites
  // the label's text with the finished line.
  amount_format_ = amount_lbl_->text();
  engine::Button* ok = GUICreator::AddButton(
      this, "ok_btn",
      Table::Map(
          {{"text", GetString("btn_menu_ok")},
           {"fonts", entry("ok_btn")->Get("fonts")},
           {"rect", entry("ok_btn")->Get("rect")},
           {"sprites",
            Table::List({Value("medium_green_btn_up_spr"), Value("medium_green_btn_over_spr"),
                         Value("medium_green_btn_down_spr"), Value("medium_green_btn_up_spr"),
                         Value("medium_green_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); });
  ok->SetAlignment("CENTER|MIDDLE");
  SetField("ok_btn", ok->shared_from_this());
  skin_ = Attach(DynamicSkinObject::Make("visit_friends_reward_dlg", entry("dynamic_skin")));
  MessageDialogParts::AddRoundCloseButton(
      *this, entry("cancel_btn"), [this] { onOkBtnClick(); }, "cancel_btn");
  reward_cnt_ = Attach(RewardContainer::Make("reward_cnt"));
  SetField("reward_cnt", reward_cnt_->shared_from_this());
  reward_cnt_->SetCallback([this](const std::string& item) {
    if (engine::Screen* screen = GetScreen()) ItemInfoDialog::OpenInstance(screen, item);
  });
  social_web_ = GUICreator::AddSocialWeb(this, "social_web", entry("social_web"));
  SetField("social_web", social_web_->shared_from_this());
  social_web_cover_ = GUICreator::AddImage(this, "social_web_cover", entry("social_web_cover"));
  SetField("social_web_cover", social_web_cover_->shared_from_this());
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void VisitFriendsRewardDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound("int_dialog_open_snd");
  // This lookup is for display; `Pay` makes its own when the player accepts.
  const Balance::RewardRecord reward =
      Balance::GetVisitFriendUserReward(User::GetReputationLevel());
  const TableRef reward_entry = TableOrEmpty(desc_t_, "reward_cnt");
  reward_cnt_->SetBigIconsMode(IsTrue(reward_entry->RawGet("big_icons")));
  reward_cnt_->initialize(reward);
  const bool social = User::isSocialWebEnabled();
  const engine::Point align = UI::GetAlignmentOffset(desc_t_);
  // The sideways shift applies only with the social block shown; without it the cover takes the
  // block's place and the dialog stays centred.
  const double shift = social ? LayoutFields::NumberAt(desc_t_, "social_offset_x", 0) : 0;
  social_web_->SetVisible(social);
  social_web_cover_->SetVisible(!social);
  // The block is placed where the dialog stands centred, then moves with the dialog's shift.
  SetPosition(align.x, align.y);
  if (social) social_web_->initialize(true);
  SetPosition(align.x + shift, align.y);
  amount_lbl_->SetVisible(amount_ > 0);
  if (amount_ > 0)
    amount_lbl_->SetText(SafeFormat(amount_format_, {Value(static_cast<double>(amount_))}));
  const engine::Rect at = LayoutFields::RectAt(reward_entry);
  // The row gets its place from the layout entry plus the same offsets as the dialog: an entry x
  // of 100 with an alignment of 20 and a shift of 30 gives 150.
  reward_cnt_->setRect(at.x + align.x + shift, at.y + align.y, at.w, at.h);
  skin_->Update(social ? 1 : 2, true);
}

void VisitFriendsRewardDialog::onOkBtnClick() {
  // A tap that arrives while the dialog is closing would otherwise click, close and report the
  // tutorial action a second time.
  if (IsClosed() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("all_button_click_snd");
  // The reward is paid once, however the dialog is accepted; the post comes first.
  if (!paid_) {
    // Set before the post and the payer run, so a call that comes back in here from either of them
    // cannot pay again.
    paid_ = true;
    if (User::isSocialWebEnabled())
      social_web_->Post(SafeFormat(GetString("other", "social_daily_visit_friend_msg_format_lbl"),
                                   {Value(User::getUserName().value_or(""))}),
                        "daily_friend_visit", "visit_friend_reward");
    // The payer receives the payment as a callback and runs it in its own surroundings. The
    // callback uses `this`, so it must run while the dialog still exists.
    if (payer_)
      payer_([this] { DropOnScreen(GetScreen(), VisitFriendsReward::Pay()); });
    else
      DropOnScreen(GetScreen(), VisitFriendsReward::Pay());
    // Paid for good: on disk at once, whatever becomes of the visit.
    UserSaves::SaveData();
  }
  Close();
  Tutorial::processAction("Action_StartVisitFriendTutorial");
}

}  // namespace qm
