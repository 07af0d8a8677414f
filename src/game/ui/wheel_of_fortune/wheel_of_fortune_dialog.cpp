// The town map's wheel of fortune dialog.
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

#include <memory>
#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/animation/complex_animation.h"
#include "game/kit/system/display_settings.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/wheel_dialog_parts.h"
#include "game/ui/tutorial/tutorial_initializers.h"
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"
#include "game/ui/wheel_of_fortune/timer_tokens.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
using State = WheelOfFortune::State;
namespace Parts = WheelDialogParts;
namespace Wheel = WheelOfFortuneLogic;

}  // namespace

WheelOfFortuneDialog::WheelOfFortuneDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetBackButtonClose(false);
}

void WheelOfFortuneDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

// Pays out a spin that has drawn its slot but not yet come to rest. Without an open dialog or a
// held slot it does nothing.
void WheelOfFortuneDialog::RewardItem(engine::Screen* screen) {
  Assert(screen != nullptr);
  WheelOfFortuneDialog* dialog = GetInstance(screen);
  if (dialog && dialog->wheel_->index_reward()) Wheel::GrantSpinPrize(screen);
}

// The tutorial calls this for both steps: at rest it starts the spin, and in the tutorial's
// constant run it stops the disc. The lock is shown first, so the player cannot press anything in
// between; TutorialRefresh takes it away again.
void WheelOfFortuneDialog::TutorialSpin(engine::Screen* screen) {
  WheelOfFortuneDialog* dialog = CreateInstance(screen);
  dialog->ui_lock_btn_->Show();
  dialog->TutorialDoSpin();
}

void WheelOfFortuneDialog::TutorialRefresh(engine::Screen* screen) {
  WheelOfFortuneDialog* dialog = CreateInstance(screen);
  dialog->ui_lock_btn_->Hide();
  dialog->Refresh();
}

void WheelOfFortuneDialog::Unload(engine::Screen* screen) {
  Assert(screen != nullptr);
  // This drops every listener of the token event and not just the one added in Create.
  Wheel::GetDelegates().onGenerateToken.RemoveAll();
  if (screen->GetField(Key()) != nullptr) screen->RemoveField(Key());
}

void WheelOfFortuneDialog::Create() {
  ScriptBaseDialog::Create();
  // The shaded area beside the dialog does nothing: it closes only by its buttons at rest.
  CreateShaded(RequireUnit(kLayoutUnit), [](engine::Dialog&) {});
  // The handler holds a plain `this`, so it checks the weak pointer first and does nothing once
  // the dialog is gone.
  std::weak_ptr<engine::Widget> self = weak_from_this();
  Wheel::GetDelegates().onGenerateToken.Add(this, [this, self] {
    if (!self.expired()) Refresh();
  });
}

// Builds the controls in the dialog's place before alignment and moves the whole dialog at the
// end. The layout is kept in `desc_` because each refresh reads texts and button variants from it
// again.
void WheelOfFortuneDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  desc_ = desc;
  // The motion data lies beside the dialog's description in the layout unit and not inside `desc`,
  // so it is fetched from the unit itself.
  const TableRef data = LayoutFields::TableAt(RequireUnit(kLayoutUnit), "data");
  Assert(data != nullptr);
  MessageDialogParts::AddBackground(*this, "wheel_of_fortune_dlg_back",
                                    TableOrEmpty(desc, "background"), "background");
  engine::Label* title = Parts::AddLabel(*this, desc, "title_lbl");
  title->SetText(Parts::OtherText(TableOrEmpty(desc, "title_lbl")));
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { DoClose(); });
  ok_btn_ = Parts::AddButton(*this, desc, "ok_btn", [this] { DoClose(); });
  ok_btn_->SetText(GetString("btn_menu_ok"));
  counter_lbl_ = Parts::AddLabel(*this, desc, "counter_lbl");
  timer_ = TimerTokens::Make(this, "timer_cnt", TableOrEmpty(desc, "timer_cnt"));
  SetField("timer_cnt", timer_->shared_from_this());
  wheel_ = WheelOfFortune::Make(this, TableOrEmpty(desc, "wheel_cnt"), data);
  SetField("wheel_cnt", wheel_->shared_from_this());
  // The first three callbacks mark a change of phase, which leaves the number of tokens alone, so
  // the counter is not rewritten. The last one comes when the disc is at rest and pays the prize.
  wheel_->SetCallbacks([this] { RefreshWithoutCounterTokens(); },
                       [this] { RefreshWithoutCounterTokens(); },
                       [this] { RefreshWithoutCounterTokens(); }, [this] { OnStopWheel(); });
  Parts::AddImage(*this, desc, "arrow_img");
  spin_btn_ = Parts::AddButton(*this, desc, "spin_btn", [this] { DoSpin(); });
  cost_lbl_ = Parts::AddLabel(*this, desc, "cost_lbl");
  icon_cost_img_ = Parts::AddImage(*this, desc, "icon_cost_img");
  icon_cost_img_->SetSprite(Wheel::GetSpriteToken());
  if (const TableRef ani = LayoutFields::TableAt(desc, "icon_counter_ani")) {
    // The position is written into a copy. Changing the layout's own entry would add the dialog's
    // position again at the next build from it. For a dialog at (200, 100), an entry at (10, 20)
    // becomes (210, 120).
    TableRef part = DeepCopy(ani);
    const engine::Rect r = LayoutFields::RectAt(part);
    part->Set("rect", LayoutFields::ListOf(engine::Rect{x() + r.x, y() + r.y, r.w, r.h}));
    if (part->Get("id").IsNil()) part->Set("id", "icon_counter_ani");
    auto animation = engine::Make<ComplexAnimation>(Value(part));
    icon_counter_ani_ = Attach(animation);
    SetField("icon_counter_ani", animation);
    animation->Stop();
  }
  dialog_effect_ = Parts::AddEmitter(*this, desc, "dialog_effect");
  center_effect_ = Parts::AddEmitter(*this, desc, "center_effect");
  button_spin_effect_ = Parts::AddEmitter(*this, desc, "button_spin_effect");
  button_buy_effect_ = Parts::AddEmitter(*this, desc, "button_buy_effect");
  sector_prize_effect_ = Parts::AddEmitter(*this, desc, "sector_prize_effect");
  auto lock = engine::Make<engine::Button>("ui_lock_btn");
  // With empty sprites the lock cannot be seen, yet as a button over the whole screen, with a high
  // z, it takes the clicks meant for the controls below.
  lock->SetSprites(engine::kEmptySprite, engine::kEmptySprite, engine::kEmptySprite,
                   engine::kEmptySprite, engine::kEmptySprite);
  lock->SetRect(Settings::GetScreenRect());
  lock->SetZ(1000);
  ui_lock_btn_ = Attach(lock);
  SetField("ui_lock_btn", lock);
  ui_lock_btn_->Hide();
  const engine::Point align = UI::GetAlignmentOffset(desc);
  Move(align.x, align.y);
  // Moving the dialog takes its children along, so the lock is laid over the whole screen once
  // more.
  ui_lock_btn_->SetRect(Settings::GetScreenRect());
}

// The tutorial hears of the opening last, when the timer runs and the controls already show the
// present state.
void WheelOfFortuneDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  dialog_effect_->Start();
  timer_->Show();
  Refresh();
  engine::PlaySound(kOpenSound);
  Tutorial::InitializeWheelOfFortuneBuyTokenTutorial();
  Tutorial::processAction(Tutorial::Action_WheelOfFortuneDialogOpened);
}

void WheelOfFortuneDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  timer_->Hide();
  dialog_effect_->Stop();
  engine::PlaySound(kCloseSound);
}

// The wheel goes first because it draws the slot that is then saved. Reading the slot back from
// the wheel serves both kinds of spin, as TutorialSpin returns none. The full refresh follows,
// since the cost has changed the token count.
void WheelOfFortuneDialog::StartSpin(bool tutorial) {
  if (tutorial) {
    wheel_->TutorialSpin();
  } else {
    wheel_->Spin();
  }
  // The drawn prize is kept in the save with the spin's cost taken.
  if (wheel_->index_reward()) Wheel::StartSpin(*wheel_->index_reward());
  Refresh();
}

// One button both starts and stops the wheel. At rest it spins, or offers tokens when some are
// missing; in the constant run it begins the slow-down. In the other phases a press has no effect
// beyond the sound.
void WheelOfFortuneDialog::DoSpin() {
  engine::PlaySound(kClickSound);
  switch (wheel_->GetState()) {
    case State::Stop:
      if (Wheel::GetNotEnoughTokensToSpin() <= 0) {
        StartSpin(false);
      } else {
        BuyTokenDialog::OpenInstance(GetScreen(), [this] { Refresh(); });
      }
      break;
    case State::Move:
      wheel_->Stop();
      break;
    default:
      break;
  }
}

// The tutorial's spin needs its tokens too, and it is stopped in TutorialMove, a state in which
// DoSpin does nothing.
void WheelOfFortuneDialog::TutorialDoSpin() {
  switch (wheel_->GetState()) {
    case State::Stop:
      if (Wheel::GetNotEnoughTokensToSpin() <= 0) {
        StartSpin(true);
      } else {
        BuyTokenDialog::OpenInstance(GetScreen(), [this] { Refresh(); });
      }
      break;
    case State::TutorialMove:
      wheel_->TutorialStop();
      break;
    default:
      break;
  }
}

void WheelOfFortuneDialog::DoClose() {
  // The dialog stays open until the disc rests, because the prize is paid and shown from the
  // wheel's last callback.
  if (wheel_->GetState() != State::Stop) return;
  Close();
  engine::PlaySound(kClickSound);
}

void WheelOfFortuneDialog::OnStopWheel() {
  // The prize is read while the wheel still holds the slot, which it drops as soon as this
  // callback returns.
  const Wheel::Prize prize = wheel_->GetReward();
  // Paid once: nothing when the map's exit has already granted it.
  Wheel::GrantSpinPrize(GetScreen());
  ResultSpinDialog::OpenInstance(GetScreen(), prize.item_id, prize.amount);
  // The prize may have been a token, so the counter is written again after the grant.
  Refresh();
}

void WheelOfFortuneDialog::Refresh() {
  RefreshWithoutCounterTokens();
  counter_lbl_->SetText(
      SafeFormat(Parts::OtherText(TableOrEmpty(desc_, "counter_lbl")), Wheel::GetAmountTokens()));
}

// Dresses the spin button from the `spin_btn` sub-entry named by the variant: "spin", "buy" or
// "stop". A missing sprite becomes the empty one and a missing text an empty caption, so nothing
// of the former variant remains.
void WheelOfFortuneDialog::ApplyVariant(const std::string& variant) {
  variant_ = variant;
  const TableRef entry = TableOrEmpty(TableOrEmpty(desc_, "spin_btn"), variant);
  auto sprite = [&](const char* key) {
    return LayoutFields::TextAt(entry, key).value_or(engine::kEmptySprite);
  };
  // This enables the button whatever the phase, so the caller has to set the final enabled state
  // afterwards.
  spin_btn_->SetEnabled(true);
  spin_btn_->SetSprites(sprite("sprite_up"), sprite("sprite_over"), sprite("sprite_down"),
                        sprite("sprite_disable"), sprite("sprite_up"));
  const std::optional<std::string> text = LayoutFields::TextAt(entry, "text");
  spin_btn_->SetText(text ? GetString("other", *text) : std::string());
  const engine::Point offset = LayoutFields::PairAt(entry, "offset");
  spin_btn_->SetCaptionOffset(offset.x, offset.y);
}

// Derives the look of the controls from the wheel's state alone, so it can be called at any time
// and repeated.
void WheelOfFortuneDialog::RefreshWithoutCounterTokens() {
  const State state = wheel_->GetState();
  std::string variant = "stop";
  std::string cost;
  bool cost_icon = false;
  // The phase effects are all stopped first, and the state below starts its own again; otherwise
  // those of the former phase would play on.
  for (engine::ParticleEmitter* e :
       {center_effect_, button_spin_effect_, button_buy_effect_, sector_prize_effect_})
    e->Stop();
  const std::string cost_format = Parts::OtherText(TableOrEmpty(desc_, "cost_lbl"));
  const double price = Balance::GetCostSpinTokens().value_or(0);
  switch (state) {
    case State::Stop: {
      // With a price of 3 and 2 tokens missing, the button reads "buy" and the cost shows 2. With
      // none missing, it is "spin" and the full 3.
      const double missing = Wheel::GetNotEnoughTokensToSpin();
      variant = missing > 0 ? "buy" : "spin";
      cost = SafeFormat(cost_format, missing > 0 ? missing : price);
      cost_icon = true;
      center_effect_->Start();
      (missing > 0 ? button_buy_effect_ : button_spin_effect_)->Start();
      break;
    }
    case State::Boost:
    case State::Slows:
    case State::Delay:
      variant = "spin";
      cost = SafeFormat(cost_format, price);
      cost_icon = true;
      if (state == State::Delay) sector_prize_effect_->Start();
      break;
    // The "stop" variant set at the top stays, with no cost and no icon, because the spin is
    // already paid for.
    case State::Move:
    case State::TutorialBoost:
    case State::TutorialMove:
      break;
  }
  cost_lbl_->SetText(cost);
  icon_cost_img_->SetVisible(cost_icon);
  ApplyVariant(variant);
  // This has to come after ApplyVariant, which enables the button. In TutorialBoost the "stop"
  // variant is shown but cannot be pressed yet.
  spin_btn_->SetEnabled(state == State::Stop || state == State::Move ||
                        state == State::TutorialMove);
  close_btn_->SetEnabled(state == State::Stop);
  ok_btn_->SetEnabled(state == State::Stop);
  // The layout may leave this animation out. With at least one token it runs; with none it plays
  // its sequence to the end before stopping.
  if (icon_counter_ani_) {
    if (Wheel::GetAmountTokens() >= 1) {
      icon_counter_ani_->Resume();
    } else {
      icon_counter_ani_->StopOnFinishSequence();
    }
  }
}

}  // namespace qm
