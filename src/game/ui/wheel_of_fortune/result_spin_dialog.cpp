// What a spin of the wheel brought.
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/wheel_dialog_parts.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
namespace Parts = WheelDialogParts;

}  // namespace

ResultSpinDialog::ResultSpinDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void ResultSpinDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::nullopt, std::nullopt);
}

void ResultSpinDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  for (const Balance::Ref& slot : WheelOfFortuneLogic::GetListRewards().List()) {
    const std::optional<std::string> item = slot.Get(Value("item_id")).String();
    if (item && *item != Balance::GetTokenId()) {
      OpenInstance(&screen, item, 5.0);
      return;
    }
  }
  SupportOpenInstance(screen);
}

void ResultSpinDialog::TutorialCloseInstance(engine::Screen* screen) {
  if (ResultSpinDialog* dialog = GetInstance(screen)) dialog->DoClose();
}

bool ResultSpinDialog::IsSocialEnabled() const {
  return !User::isTutorialActive().value_or(false) && User::isSocialWebEnabled();
}

void ResultSpinDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { DoClose(); });
}

void ResultSpinDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  desc_ = desc;
  back_effect_ = Parts::AddEmitter(*this, desc, "back_effect");
  MessageDialogParts::AddBackground(*this, "result_spin_dlg_back", TableOrEmpty(desc, "back"),
                                    "back");
  head_symbol_effect_ = Parts::AddEmitter(*this, desc, "head_symbol_effect");
  title_lbl_ = Parts::AddLabel(*this, desc, "title_lbl");
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { DoClose(); });
  engine::Button* ok = Parts::AddButton(*this, desc, "ok_btn", [this] { DoOk(); });
  ok->SetText(GetString("btn_menu_ok"));
  desc_lbl_ = Parts::AddLabel(*this, desc, "desc_lbl");
  MessageDialogParts::AddBackground(*this, "result_spin_reward_back",
                                    TableOrEmpty(desc, "reward_back"), "reward_back");
  Parts::AddImage(*this, desc, "reward_decoration_left_img");
  Parts::AddImage(*this, desc, "reward_decoration_right_img");
  reward_icon_effect_ = Parts::AddEmitter(*this, desc, "reward_icon_effect");
  reward_icon_img_ = Parts::AddImage(*this, desc, "reward_icon_img");
  reward_count_lbl_ = Parts::AddLabel(*this, desc, "reward_count_lbl");
  const TableRef social = TableOrEmpty(desc, "social_web");
  social_web_ =
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", social->Get("rect")},
                                           {"facebook_offset", social->Get("facebook_offset")},
                                           {"twitter_offset", social->Get("twitter_offset")}}));
  GUICreator::KeepAsField(*this, static_cast<engine::Widget*>(social_web_));
  social_web_->Hide();
  icon_empty_img_ = Parts::AddImage(*this, desc, "icon_empty_img");
  icon_empty_img_->SetSprite(WheelOfFortuneLogic::GetSpriteEmpty());
  try_lbl_ = Parts::AddLabel(*this, desc, "try_lbl");
  const engine::Point align = UI::GetAlignmentOffset(desc);
  Move(align.x, align.y);
  SwitchToLoss();
}

std::string ResultSpinDialog::LayoutText(const char* key) const {
  const std::optional<std::string> id = LayoutFields::TextAt(desc_, key);
  return id ? GetString("other", *id) : std::string();
}

void ResultSpinDialog::SetReward(const std::optional<std::string>& item_id,
                                 std::optional<double> amount) {
  if (item_id && amount) {
    SwitchToWin(*item_id, *amount);
  } else {
    SwitchToLoss();
  }
}

void ResultSpinDialog::SwitchToWin(const std::string& item_id, double amount) {
  if (item_id == Balance::GetTokenId()) {
    state_ = State::WinToken;
    social_web_->Hide();
    try_lbl_->SetText(LayoutText("text_try_token"));
    try_lbl_->Show();
  } else {
    state_ = State::WinItem;
    social_post_ =
        SafeFormat(GetString("other", "social_wheel_of_fortune_msg_format"),
                   User::getUserName().value_or(""), WheelOfFortuneLogic::GetPrizeName(item_id));
    if (IsSocialEnabled()) {
      const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc_, "social_web"));
      social_web_->setRect(x() + r.x, y() + r.y, r.w, r.h);
      social_web_->Show();
      social_web_->initialize();
    }
    try_lbl_->Hide();
  }
  icon_empty_img_->Hide();
  title_lbl_->SetText(LayoutText("text_title_win"));
  desc_lbl_->SetText(LayoutText("text_desc_win"));
  reward_icon_img_->SetSprite(WheelOfFortuneLogic::GetPrizeSprite(item_id));
  reward_count_lbl_->SetText(
      amount > 1 ? SafeFormat(Parts::OtherText(TableOrEmpty(desc_, "reward_count_lbl")), amount)
                 : std::string());
  reward_icon_img_->Show();
  reward_count_lbl_->Show();
  back_effect_->Start();
  head_symbol_effect_->Start();
}

void ResultSpinDialog::SwitchToLoss() {
  state_ = State::Loss;
  reward_icon_img_->Hide();
  reward_count_lbl_->Hide();
  social_web_->Hide();
  title_lbl_->SetText(LayoutText("text_title_loss"));
  desc_lbl_->SetText(LayoutText("text_desc_loss"));
  icon_empty_img_->Show();
  try_lbl_->SetText(LayoutText("text_try_loos"));
  try_lbl_->Show();
}

void ResultSpinDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(state_ == State::Loss ? kLossSound : kWinSound);
  Tutorial::processAction(Tutorial::Action_WheelOfFortuneResultSpinDialogOpened);
}

void ResultSpinDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  if (state_ != State::Loss) reward_icon_effect_->Start();
}

void ResultSpinDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  back_effect_->Stop();
  reward_icon_effect_->Stop();
  head_symbol_effect_->Stop();
  Tutorial::InitializeWheelOfFortuneBuyTokenTutorial();
  Tutorial::processAction(Tutorial::Action_WheelOfFortuneResultSpinDialogClosed);
}

void ResultSpinDialog::DoClose() {
  if (!IsOpened()) return;
  Close();
  engine::PlaySound(kClickSound);
}

void ResultSpinDialog::DoOk() {
  if (!IsOpened()) return;
  // The post goes first: it hands control to the social network before anything else changes.
  if (IsSocialEnabled() && state_ == State::WinItem && social_web_)
    social_web_->Post(social_post_, kPostPicture, kPostKind);
  DoClose();
}

void ResultSpinDialog::OnCancelBtnClick(bool) {
  DoClose();
}

}  // namespace qm
