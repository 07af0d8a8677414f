// The daily award dialog.
#include "game/ui/daily_award/daily_award_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/font_metrics.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/daily_award/daily_award_info_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/downloads/download_dialogs.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kCellSound = "sel_quest_new_appear_snd";
constexpr const char* kItemCellSound = "sel_achievement_receive_snd";
constexpr const char* kGainSprite = "daily_award_dlg_award_gain_spr";
constexpr const char* kFaultSprite = "daily_award_dlg_award_faulted_spr";
constexpr const char* kEmptySprite = "nill_spr";
constexpr const char* kWalletQuest = "StoryLineQuest_FoundWallet";
constexpr double kDimmed = 0.3;

// The font is written into a deep copy of the layout entry, so the shared table, which is kept in
// desc_ and read again later, stays as loaded.
engine::Label* Label(engine::Widget& dialog, const char* id, const TableRef& desc, const char* font,
                     const std::string& text) {
  TableRef entry = DeepCopy(TableOrEmpty(desc, id));
  entry->Set("font", font);
  engine::Label* label = MessageDialogParts::AddCentredLabel(dialog, id, entry);
  label->SetText(text);
  return label;
}

// The picture is transparent to the mouse, so it does not take taps meant for what lies beneath.
// It is also stored as a field under its id, and the raw pointer returned is valid only while the
// dialog holds the image.
engine::Image* Image(engine::Widget& dialog, const std::string& id, const engine::Rect& r,
                     const std::string& sprite) {
  auto image = engine::Make<engine::Image>(id, sprite);
  image->SetRect(r);
  image->SetMouseTransparent(true);
  engine::Image* raw = dialog.Attach(image);
  dialog.SetField(id, image);
  return raw;
}

engine::Button* LongButton(engine::Widget& dialog, const char* id, const TableRef& desc,
                           const char* colour, std::function<void()> action) {
  // The colour completes the sprite names: "red" gives "long_red_btn_up_spr". The last two slots
  // reuse the up sprite, so these buttons have no separate look for those states.
  const std::string prefix = std::string("long_") + colour + "_btn_";
  engine::Button* button = GUICreator::KeepAsField(
      dialog, GUICreator::AddButton(&dialog, id, TableOrEmpty(desc, id),
                                    [action = std::move(action)](
                                        engine::Widget*, const engine::Event&) { action(); }));
  button->SetSprites({prefix + "up_spr", prefix + "over_spr", prefix + "down_spr",
                      prefix + "up_spr", prefix + "up_spr"});
  button->SetAlignment("CENTER|MIDDLE");
  return button;
}

// A rectangle of the given size fitted into the frame, proportions kept, centred.
engine::Rect FitInto(double w, double h, const engine::Rect& frame) {
  // A missing or empty source size would lead to a division by zero below, so the whole frame is
  // used instead.
  if (w <= 0 || h <= 0) return frame;
  // The smaller ratio wins, so neither side overflows. A 100 by 50 picture in a 60 by 60 frame
  // gets min(0.6, 1.2) = 0.6, becomes 60 by 30 and is moved down by 15.
  const double scale = std::min(frame.w / w, frame.h / h);
  const double fw = w * scale, fh = h * scale;
  return {frame.x + (frame.w - fw) / 2, frame.y + (frame.h - fh) / 2, fw, fh};
}

}  // namespace

// The order is the order of the parts: part p sits at index p - 1. The first string is both widget
// id and layout key, and with "_spr" added it is the sprite name; the second is the item granted
// for finishing that part.
const std::array<DailyAwardDialog::AmuletPart, 5> DailyAwardDialog::Amulet = {{
    {"daily_award_dialog_item_dove", "other_items_daily_amulet_part_1"},
    {"daily_award_dialog_item_letter", "other_items_daily_amulet_part_2"},
    {"daily_award_dialog_item_print", "other_items_daily_amulet_part_3"},
    {"daily_award_dialog_item_pendant", "other_items_daily_amulet_part_4"},
    {"daily_award_dialog_item_sash", "other_items_daily_amulet_part_5"},
}};

DailyAwardDialog::DailyAwardDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetBackButtonClose(true);
}

// Takes any day number, not just today's; UpdateCells calls it for each cell. The first kind found
// in the balance row wins, in the order money, premium, item, and a row with none of them gives a
// default award.
DailyAwardDialog::DayAward DailyAwardDialog::GetAwardOnCurrentDay(int day) {
  DayAward award;
  const Balance::Ref row = Balance::Key("daily_awards").Get(Value(day));
  if (std::optional<double> coins = row.Get(Value("money")).Number()) {
    award = {*coins, GetString("award_value_money_lbl"), std::string("money"), std::nullopt};
  } else if (std::optional<double> stamps = row.Get(Value("premium")).Number()) {
    award = {*stamps, GetString("award_value_premium_lbl"), std::string("premium"), std::nullopt};
  } else if (std::optional<std::string> item = row.Get(Value("item")).String()) {
    // An item award leaves the type unset. Callers recognise it by the item field, and
    // StartEffects skips the check mark's emitter because of the missing type.
    award.item = *item;
  }
  return award;
}

void DailyAwardDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit));
}

engine::Rect DailyAwardDialog::WithWideOffset(engine::Rect r) const {
  return r;
}

void DailyAwardDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The layout is kept because the update methods and StartEffects read positions from it again
  // long after creation.
  desc_ = desc;
  MessageDialogParts::AddBackground(*this, "quest_dialog_back", TableOrEmpty(desc, "background"));
  Label(*this, "daily_award_dlg_title", desc, "daily_award_dlg_title_lbl_fnt",
        GetString("daily_award_dlg_title_lbl"));
  Label(*this, "daily_award_dlg_welcome_lbl", desc, "daily_award_welcome_lbl_fnt",
        GetString("daily_award_welcome_lbl"));
  Label(*this, "daily_award_dlg_description_lbl", desc, "daily_award_dlg_description_lbl_fnt",
        SafeFormat(GetString("daily_award_dlg_description_lbl"),
                   Balance::GetAmuletUseValue(amulet_id, "increase_money")));

  const engine::Rect back = LayoutFields::RectAt(TableOrEmpty(desc, "daily_award_dlg_back"));
  // Cell and check mark offsets in the layout count from the top left corner of this back panel,
  // not from the dialog's corner.
  origin_ = {back.x, back.y};
  const TableRef cell = TableOrEmpty(desc, "daily_award");
  cell_offset_ = LayoutFields::PairAt(cell, "offset");
  cell_width_ = LayoutFields::NumberAt(cell, "width");
  const TableRef check = TableOrEmpty(desc, "checkbox");
  check_offset_ = LayoutFields::PairAt(check, "offset");
  check_width_ = LayoutFields::NumberAt(check, "width");
  const TableRef cell_desc = TableOrEmpty(desc, "day_cell");
  // The sizes 64 and 45 apply when the layout names none. The check size is also used for the mark
  // on the amulet part further down.
  const double icon = LayoutFields::NumberAt(cell_desc, "icon_size", 64);
  const double mark = LayoutFields::NumberAt(cell_desc, "check_size", 45);
  const engine::Rect day_lbl = LayoutFields::RectAt(TableOrEmpty(cell_desc, "number_of_day_lbl"));
  const engine::Rect value_lbl = LayoutFields::RectAt(TableOrEmpty(cell_desc, "award_value_lbl"));
  const engine::Point lang =
      LayoutFields::PairAt(TableOrEmpty(cell_desc, "award_name_lbl"), "lang_offset");
  // The number of cells follows the balance table, while the rules for finishing a part test for
  // day 5 by number. Changing the table's length alone does not move that day.
  const int rows = static_cast<int>(Balance::Key("daily_awards").Length());
  for (int i = 1; i <= rows; ++i) {
    // Days count from 1, so the first cell gets no shift. With a cell width of 80, day 3 stands
    // 160 to the right of day 1. The check marks repeat this with an offset and a step of their
    // own.
    const double x = origin_.x + cell_offset_.x + cell_width_ * (i - 1);
    const double y = origin_.y + cell_offset_.y;
    const std::string n = std::to_string(i);
    // Starts blank; UpdateCells chooses the sprite at each opening. The vectors filled in this
    // loop run in day order, so day d is at index d - 1.
    day_icons_.push_back(Image(*this, "award_img_" + n, {x, y, icon, icon}, kEmptySprite));
    auto day = engine::Make<engine::Label>("number_of_day_lbl_" + n);
    day->SetRect(x + day_lbl.x, y + day_lbl.y, day_lbl.w, day_lbl.h);
    day->SetFont("number_of_day_lbl_fnt");
    day->SetAlignment("CENTER|MIDDLE");
    day->SetText(SafeFormat(GetString("number_of_day_lbl"), i));
    day->SetMouseTransparent(true);
    Attach(day);
    auto value = engine::Make<engine::Label>("award_value_lbl_" + n);
    // Only the award value is shifted by the language offset; the day number above keeps its plain
    // layout place.
    value->SetRect(x + value_lbl.x + lang.x, y + value_lbl.y + lang.y, value_lbl.w, value_lbl.h);
    value->SetFont("award_value_lbl_fnt");
    value->SetAlignment("CENTER|MIDDLE");
    value->SetMouseTransparent(true);
    // The value label is remembered because its text is rewritten later. The day number is final
    // here, so no pointer to it is kept.
    day_values_.push_back(Attach(value));
    const double cx = origin_.x + check_offset_.x + check_width_ * (i - 1);
    const double cy = origin_.y + check_offset_.y;
    checks_.push_back(Image(*this, "check_box_object_" + n, {cx, cy, mark, mark}, kEmptySprite));
  }

  for (std::size_t k = 0; k < Amulet.size(); ++k) {
    const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc, Amulet[k].image));
    // Pushed in the order of the Amulet array, which lets UpdateCells treat index k as part k + 1.
    parts_.push_back(Image(*this, Amulet[k].image, r, std::string(Amulet[k].image) + "_spr"));
  }
  for (const char* sign :
       {"daily_award_dlg_plus_1", "daily_award_dlg_plus_2", "daily_award_dlg_plus_3"})
    Image(*this, sign, LayoutFields::RectAt(TableOrEmpty(desc, sign)), "daily_award_dlg_plus_spr");
  Image(*this, "daily_award_dlg_equally",
        LayoutFields::RectAt(TableOrEmpty(desc, "daily_award_dlg_equally")),
        "daily_award_dlg_equally_spr");
  amulet_img_ = Image(*this, "daily_award_dialog_item_amulet",
                      LayoutFields::RectAt(TableOrEmpty(desc, "daily_award_dialog_item_amulet")),
                      "daily_award_dlg_talisman_give_spr");
  // The part being collected now gets its sprite and its fitted rectangle in UpdateCells.
  current_part_img_ =
      Image(*this, "daily_award_item_amulet_part",
            LayoutFields::RectAt(TableOrEmpty(desc, "daily_award_item_amulet_part")), kEmptySprite);
  const engine::Point part_check =
      LayoutFields::PairAt(TableOrEmpty(desc, "award_part_checkbox"), "pos");
  current_part_check_ =
      Image(*this, "award_part_checkbox", {part_check.x, part_check.y, mark, mark}, kEmptySprite);
  Label(*this, "powerful_amulet_lbl", desc, "powerful_amulet_lbl_fnt",
        "\"" + CommonItems::GetItemName(amulet_id).value_or(std::string()) + "\"");

  buy_info_lbl_ = Label(*this, "buy_info_lbl", desc, "daily_award_buy_info_lbl_fnt",
                        GetString("other", "daily_revard_monetization_lbl"));
  buy_info_line_2_lbl_ =
      Label(*this, "buy_info_line_2_lbl", desc, "daily_award_buy_info_lbl_fnt", "");
  const TableRef price = TableOrEmpty(desc, "item_price_obj");
  const engine::Point price_pos = LayoutFields::PairAt(price, "pos");
  const double price_size = LayoutFields::NumberAt(price, "size", 24);
  price_icon_ = Image(*this, "item_price_obj", {price_pos.x, price_pos.y, price_size, price_size},
                      kEmptySprite);

  skin_ = Attach(DynamicSkinObject::Make("daily_award", TableOrEmpty(desc, "dynamic_skin")));
  UI::CreateFreeSkin(this, desc);
  // The round button goes through ResetDailyAward, so in fail mode closing with it resets the
  // award progress just as the red button does; otherwise it simply closes.
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { OnCancelBtnClick(false); });
  cancel_btn_ = LongButton(*this, "cancel_btn", desc, "red", [this] {
    engine::PlaySound(kClickSound);
    ResetDailyAward();
  });
  cancel_btn_->SetText(GetString("back_to_the_beginning_lbl"));
  cancel_btn_->Hide();
  thanks_btn_ = LongButton(*this, "thanks_btn", desc, "green", [this] { onOkBtnClick(); });
  // The alignment shift is applied once, after the controls are in place. Code that later sets a
  // rectangle straight from desc_ has to add the same offset itself.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// ---------------------------------------------------------------- the mode

void DailyAwardDialog::SetFailModeValue(bool fail_mode) {
  // The mode lives in the user's profile, not in the dialog, so it outlasts this window. The focus
  // setting is changed along with it: in fail mode a tap outside must not dismiss the choice
  // between paying and starting over.
  User::SetDailyAwardFailMode(fail_mode);
  SetCloseOnFocusLost(!fail_mode);
}

bool DailyAwardDialog::GetFailModeValue() const {
  return User::GetDailyAwardFailMode();
}

// ---------------------------------------------------------------- opening

void DailyAwardDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The dialog can open more than once, so the payment guard is cleared for each opening.
  paid_ = false;
  // Part and day are captured here and used until the payout. ProcessReward therefore grants what
  // the cells showed, even though it also advances the profile's counters.
  current_part_ = User::DailyAwardGetCurrentAmuletPart();
  current_day_ = User::DailyAwardGetCurrentDayThisPart();
  // A gap before a part's first day has nothing to restore.
  if (current_day_ == 1) SetFailModeValue(false);
  // The mode may have been set in the profile before this opening, in which case SetFailModeValue
  // has not run here and the focus setting must be brought in line.
  SetCloseOnFocusLost(!GetFailModeValue());
  // Cleared while the dialog is being dealt with; ProcessReward sets it again from the new day
  // count.
  User::DailyAwardSetPostNotification(false);
  UpdateRestoreControls();
  UpdateButtons();
  UpdateCells();
  UpdateChecks();
}

void DailyAwardDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  // In fail mode there is nothing to celebrate yet; onOkBtnClick starts the effects itself once
  // the restore is paid.
  if (!GetFailModeValue()) StartEffects();
}

void DailyAwardDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  StopEffects();
}

void DailyAwardDialog::StartEffects() {
  // Running emitters are removed first. Otherwise a second call would overwrite their pointers and
  // leave them with nobody to stop them.
  StopEffects();
  const DayAward award = GetAwardOnCurrentDay(current_day_);
  const TableRef check = TableOrEmpty(desc_, "award_part_checkbox_effect");
  const char* kind =
      award.type == std::optional<std::string>("premium") ? "stamp_effect" : "effect";
  // The range test keeps the check mark lookup within the cells that were built, should the day
  // fall outside the balance table.
  if (award.type && current_day_ >= 1 && current_day_ <= static_cast<int>(checks_.size())) {
    // This position comes from the live mark, so only the effect's own offset is added. The part
    // effect below starts from raw layout coordinates and therefore needs the dialog's alignment
    // offset.
    const engine::Rect mark = check_mark(current_day_)->rect();
    const engine::Point offset = LayoutFields::PairAt(check, "offset");
    TableRef entry = Table::Map({{"effect", check->Get(kind)}, {"scale", check->Get("scale")}});
    check_effect_ = GUICreator::AddEmitter(this, "award_part_checkbox_effect", entry);
    check_effect_->SetPosition(mark.x + offset.x, mark.y + offset.y);
    check_effect_->Start();
  }
  // Day 5 completes an amulet part, whatever the day's own award is, so this effect is independent
  // of the one above.
  if (current_day_ == 5) {
    const TableRef part = TableOrEmpty(desc_, "award_part_effect");
    const engine::Point at = LayoutFields::PairAt(part, "pos");
    const engine::Point offset = UI::GetAlignmentOffset(desc_);
    TableRef entry = Table::Map({{"effect", part->Get("effect")}, {"scale", part->Get("scale")}});
    part_effect_ = GUICreator::AddEmitter(this, "award_part_effect", entry);
    part_effect_->SetPosition(at.x + offset.x, at.y + offset.y);
    part_effect_->Start();
  }
}

void DailyAwardDialog::StopEffects() {
  // Iterating over the addresses of the members lets the loop reset them. A cleared pointer is
  // skipped next time, so repeated calls do nothing.
  for (engine::ParticleEmitter** effect : {&check_effect_, &part_effect_}) {
    if (!*effect) continue;
    (*effect)->Stop();
    (*effect)->Delete();
    *effect = nullptr;
  }
}

// Raises a button that reaches below the safe area, but by 7 at most. With the safe bottom at 760,
// a button ending at 764 moves up 4, and one ending at 780 moves up only 7.
void DailyAwardDialog::LiftAboveSafeArea(engine::Button& button) {
  constexpr double kMostLift = 7;
  const engine::DeviceRect& safe = engine::Display().safe_area;
  const engine::Rect r = button.rect();
  const double below = r.Bottom() - (safe.y + safe.h);
  if (below > 0) button.SetRect(r.x, r.y - std::min(below, kMostLift), r.w, r.h);
}

// Shows the price of restoring a missed day. A day without a price gives an empty amount and no
// icon, while the two text lines depend on the mode alone.
void DailyAwardDialog::UpdateRestoreControls() {
  const Balance::DailyAwardPrice price = Balance::GetDailyAwardFailPriceByDay(current_day_);
  const bool fail = GetFailModeValue();
  const std::string amount = price.price ? FormatNumber14(*price.price) : std::string();
  buy_info_line_2_lbl_->SetText(
      SafeFormat(GetString("other", "daily_revard_monetization_2_lbl"), amount));
  buy_info_lbl_->SetVisible(fail);
  buy_info_line_2_lbl_->SetVisible(fail);
  if (price.price && fail) {
    price_icon_->SetSprite(price.type == std::optional<std::string>("premium")
                               ? "stamp_icon_big_spr"
                               : "money_object_ico_spr");
    // The icon follows the centred price text, its middle on the text's middle.
    const engine::Rect line = buy_info_line_2_lbl_->rect();
    const engine::Rect icon = price_icon_->rect();
    // The label's rectangle is wider than its text, so the text itself is measured to find where
    // it ends.
    const double text_width =
        engine::MeasureText(buy_info_line_2_lbl_->text(), buy_info_line_2_lbl_->font()).width;
    // The text's right edge is the label's left plus half of label width and text width together.
    // For a label at 100, 200 wide, with text 80 wide and an icon of 24, the icon starts at 100 +
    // 140 + 6 = 246.
    price_icon_->SetRect(line.x + (line.w + text_width) / 2 + icon.w / 4,
                         line.y + (line.h - icon.h) / 2, icon.w, icon.h);
    price_icon_->Show();
  } else {
    price_icon_->Hide();
  }
}

void DailyAwardDialog::UpdateButtons() {
  const bool fail = GetFailModeValue();
  const engine::Rect rect = LayoutFields::RectAt(TableOrEmpty(desc_, "thanks_btn"));
  // A layout without "center_rect" falls back to the ordinary rectangle, so the button then keeps
  // one place in both modes.
  const engine::Rect centre =
      LayoutFields::RectAt(TableOrEmpty(desc_, "thanks_btn"), "center_rect", rect);
  const engine::Point offset = UI::GetAlignmentOffset(desc_);
  // Fail mode shows two buttons, each in its own place; otherwise the cancel button is hidden and
  // the remaining one takes the centre.
  const engine::Rect at = fail ? rect : centre;
  thanks_btn_->SetRect(at.x + offset.x, at.y + offset.y, at.w, at.h);
  thanks_btn_->SetText(fail ? GetString("other", "daily_reward_ok_btn_lbl")
                            : GetString("btn_menu_ok"));
  const engine::Rect cancel = LayoutFields::RectAt(TableOrEmpty(desc_, "cancel_btn"));
  cancel_btn_->SetRect(cancel.x + offset.x, cancel.y + offset.y, cancel.w, cancel.h);
  cancel_btn_->SetVisible(fail);
  // The lift comes after both rectangles were set afresh from the layout. Lifting without that
  // reset would add up from one refresh to the next.
  LiftAboveSafeArea(*thanks_btn_);
  LiftAboveSafeArea(*cancel_btn_);
  skin_->Update(fail ? 1 : 2, true);
}

// Redraws the cells and amulet pictures from the captured part and day. It also plays sounds, so
// it suits opening and a paid restore rather than frequent refreshing.
void DailyAwardDialog::UpdateCells() {
  const int part = current_part_;
  const int today = current_day_;
  for (std::size_t i = 0; i < day_icons_.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    const bool complete = day <= today;
    const DayAward award = GetAwardOnCurrentDay(day);
    if (award.item) {
      day_icons_[i]->SetSprite(CommonItems::GetItemSprite(*award.item).value_or(kEmptySprite));
      engine::PlaySound(kItemCellSound);
    } else if (award.type == std::optional<std::string>("premium")) {
      day_icons_[i]->SetSprite(complete ? "daily_award_dlg_stams_unlock_spr"
                                        : "daily_award_dlg_stams_lock_spr");
      if (complete) engine::PlaySound(kCellSound);
    } else {
      day_icons_[i]->SetSprite(complete ? "daily_award_dlg_coins_unlock_spr"
                                        : "daily_award_dlg_coins_lock_spr");
      if (complete) engine::PlaySound(kCellSound);
    }
    // Item awards carry no value of their own and are granted singly, hence the fixed "1".
    day_values_[i]->SetText(award.item ? std::string("1") : FormatNumber14(award.value));
  }
  // The finished amulet lights up only on the last day of the last part. On that day the five
  // parts dim instead, since AddAward exchanges them for it.
  const bool amulet_today = part == 5 && today == 5;
  amulet_img_->SetAlpha(amulet_today ? 1 : kDimmed);
  for (std::size_t k = 0; k < parts_.size(); ++k) {
    const int p = static_cast<int>(k) + 1;
    // In part 3 on day 2, parts 1 and 2 are shown in full and parts 3 to 5 dimmed. On day 5 part 3
    // lights up as well.
    const bool received = p < part || (p == part && today == 5);
    parts_[k]->SetAlpha(amulet_today ? kDimmed : (received ? 1 : kDimmed));
  }
  // The index is part - 1 with no range check, so the profile must supply a part from 1 to 5;
  // AddAward relies on the same on day 5.
  const std::string image = Amulet[static_cast<std::size_t>(part - 1)].image;
  const engine::Rect source = LayoutFields::RectAt(TableOrEmpty(desc_, image));
  const engine::Rect frame =
      LayoutFields::RectAt(TableOrEmpty(desc_, "daily_award_item_amulet_part"));
  const engine::Point offset = UI::GetAlignmentOffset(desc_);
  // The source rectangle lends only its proportions; position and greatest size come from the
  // frame.
  engine::Rect fitted = FitInto(source.w, source.h, frame);
  current_part_img_->SetSprite(image + "_spr");
  current_part_img_->SetRect(fitted.x + offset.x, fitted.y + offset.y, fitted.w, fitted.h);
}

void DailyAwardDialog::UpdateChecks() {
  const bool fail = GetFailModeValue();
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const bool marked = static_cast<int>(i) + 1 <= current_day_;
    // On day 3 the first three cells are marked and the rest stay blank. In fail mode those three
    // carry the faulted sprite until the restore is paid.
    checks_[i]->SetSprite(marked ? (fail ? kFaultSprite : kGainSprite) : kEmptySprite);
  }
  // The part's mark is left alone in fail mode; the refresh after payment comes here with the mode
  // cleared and sets it.
  if (!fail) current_part_check_->SetSprite(current_day_ == 5 ? kGainSprite : kEmptySprite);
}

// ---------------------------------------------------------------- buttons

void DailyAwardDialog::onOkBtnClick() {
  engine::PlaySound(kClickSound);
  // Taps during the opening or closing animation are heard but do nothing, so a double tap cannot
  // withdraw the price twice on the way out.
  if (!IsOpened()) return;
  if (!GetFailModeValue()) {
    Close();
    return;
  }
  const Balance::DailyAwardPrice price = Balance::GetDailyAwardFailPriceByDay(current_day_);
  // Without a price for this day there is nothing to buy, and the dialog stays in fail mode.
  if (!price.price) return;
  bool paid = false;
  if (price.type == std::optional<std::string>("money")) {
    paid = User::withdrawMoney(*price.price, std::string_view("daily_award"), 1);
    if (paid) {
      // Spending goes into the first amount and earnings into the last, as in AddAward. The
      // balance is read after the withdrawal, so the log gets the reduced sum with a negative
      // change.
      User::AddCommonResourceInfo("gold", *price.price, 0, 0, 0);
      KalvoLogCeResourceChange("gold", -*price.price, User::GetMoneyValue(), "daily_award");
    }
  } else {
    paid = User::withdrawPremiumMoney(*price.price, std::string_view("daily_award"), 1);
    if (paid) {
      User::AddCommonResourceInfo("stamps", *price.price, 0, 0, 0);
      KalvoLogCeResourceChange("stamps", -*price.price, User::GetPremiumValue(), "daily_award");
    }
  }
  // A refused withdrawal changes nothing here: fail mode stays, and the player can try again or
  // start over.
  if (!paid) return;
  // The mode is cleared before the refreshes because each of them, apart from the cells, reads it
  // to choose its look.
  SetFailModeValue(false);
  UpdateChecks();
  UpdateCells();
  UpdateButtons();
  UpdateRestoreControls();
  StartEffects();
}

// In fail mode the progress is reset before closing. Outside it this is an ordinary close, and the
// award is paid through OnClosing.
void DailyAwardDialog::ResetDailyAward() {
  if (!IsOpened()) return;
  if (GetFailModeValue()) User::DailyAwardResetAward();
  Close();
}

void DailyAwardDialog::OnCancelBtnClick(bool /*back_key*/) {
  engine::PlaySound(kClickSound);
  ResetDailyAward();
}

// ---------------------------------------------------------------- closing and payment

void DailyAwardDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The award hangs on closing itself rather than on a button, so OK, the round button and a loss
  // of focus all lead to it. Closing while the profile is in fail mode pays nothing.
  if (!GetFailModeValue()) ProcessReward();
}

void DailyAwardDialog::FocusLost() {
  // Keeps the dialog from being dismissed by a loss of focus before it is fully open or while the
  // restore choice is pending.
  if (!IsOpened() || GetFailModeValue()) return;
  ScriptBaseDialog::FocusLost();
}

void DailyAwardDialog::ProcessReward() {
  // One payment per opening, however many ways of closing arrive.
  if (paid_) return;
  // Set before any of the work below, so a closing that arrives again from inside one of these
  // calls finds it set.
  paid_ = true;
  engine::Screen* screen = GetScreen();
  // The hud, the quest column and the screen can each be absent, so every use below is tested; the
  // award itself does not depend on them.
  MapHud* hud = MapSliceOf<MapHud>(*this);
  MapQuestColumn* quests = MapSliceOf<MapQuestColumn>(*this);
  // An unknown tutorial state counts as not completed. The first reward taken in that state
  // completes the tutorial and may bring up the download request.
  if (!User::isTutorialCompleted().value_or(false)) {
    KalvoLogTutorialStageComplete(std::string("ce_tutorial_tap_on_take_daily_reward"));
    User::SetTutorialCompleted(true);
    if (hud) hud->ProcessKHVLNotifications(true);
    if (DownloadTriggers::IsDownloadRequestNeeded() && screen)
      DownloadNeedContentDownloadDialog::OpenInstance(screen, std::string("app_init"), false);
  }
  Tutorial::processAction("Action_DailyAwardGained");
  // The award is given before the day counter moves on. The notification flag afterwards compares
  // the updated day with the balance minimum, not the day just paid.
  AddAward();
  User::DailyAwardUpdateDaysPlayedCounter();
  User::DailyAwardSetPostNotification(User::DailyAwardGetCurrentDayThisPart() >=
                                      Balance::getDailyAwardMinDaysToNotif());
  if (quests) quests->AssignQuest(kWalletQuest);
}

void DailyAwardDialog::AddAward() {
  const int part = current_part_;
  const int day = current_day_;
  const DayAward award = GetAwardOnCurrentDay(day);
  // The award has one type at most, so at least one of the two sums is zero, and on an item day
  // both are.
  const double coins = award.type == std::optional<std::string>("money") ? award.value : 0;
  const double stamps = award.type == std::optional<std::string>("premium") ? award.value : 0;
  std::vector<User::FoundItem> items;
  if (award.item) items.push_back({*award.item, 1});
  // On day 5 the part's item comes on top of the day's own award. In part 2 that adds
  // "other_items_daily_amulet_part_2"; in part 5 it adds the fifth piece and then the whole
  // amulet.
  if (day == 5) items.push_back({Amulet[static_cast<std::size_t>(part - 1)].item, 1});
  const bool amulet_complete = part == 5 && day == 5;
  if (amulet_complete) items.push_back({amulet_id, 1});
  if (coins > 0) {
    User::AddCommonResourceInfo("gold", 0, 0, 0, coins);
    // The coins have not been handed over at this point, so the resulting balance is worked out as
    // the current sum plus the award. The stamps below are treated alike.
    KalvoLogCeResourceChange("gold", coins, User::GetMoneyValue() + coins,
                             KalvoLogCause::EARNED_DAILYAWARD);
    User::AddReceivedCoinsValue(Table::Map({{"dailyreward", coins}}));
  }
  if (stamps > 0) {
    User::AddCommonResourceInfo("stamps", 0, 0, 0, stamps);
    KalvoLogCeResourceChange("stamps", stamps, User::GetPremiumValue() + stamps,
                             KalvoLogCause::EARNED_DAILYAWARD);
    User::AddReceivedStampsValue(Table::Map({{"dailyreward", stamps}}));
  }
  // A map that can show drops receives coins, stamps and items together. Without one the items are
  // added directly, one by one. The resource call that follows runs in both cases and carries no
  // items.
  if (auto* drops = MapSliceOf<User::CertainObjectsScreen>(*this))
    drops->AddCertainObjects(coins, stamps, 0, items, 0, std::string(KalvoLogCause::DAILYAWARD));
  else
    for (const User::FoundItem& item : items)
      User::AddItem(item.item_id, item.quantity, std::string(KalvoLogCause::DAILYAWARD));
  User::AddResourcesInUserSave(std::nullopt, coins, stamps, std::nullopt,
                               KalvoLogCause::EARNED_DAILYAWARD);
  // One of each piece is taken back in exchange for the amulet. This must follow the hand-over
  // above, because the fifth piece is granted in this same call.
  if (amulet_complete) {
    for (const AmuletPart& piece : Amulet)
      User::RemoveItem(piece.item, 1, std::string(KalvoLogCause::CONVERTION));
    if (GetScreen()) DailyAwardInfoDialog::OpenInstance(GetScreen(), amulet_id);
  }
}

}  // namespace qm
