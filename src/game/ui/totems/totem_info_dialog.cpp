// The totem info dialog and its two panels.
#include "game/ui/totems/totem_info_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_totems.h"
#include "game/rules/items_data/totem_award.h"
#include "game/rules/totems/totem_model.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/dialogs/wheel_dialog_parts.h"
#include "game/ui/totems/totem_receive_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
namespace Parts = WheelDialogParts;

// Shows one totem's progress to its next level, its coming award and the time left until that
// award. The dialog builds two panels when it is created and fills them at each opening from the
// balance and the player's profile. The level panel turns house medals into a percentage and a
// bar; the award panel shows the main award, an optional boost award and the timer text. Once the
// dialog is open, the bar starts to fill and a repeating timer updates the time, closing the
// dialog when none is left.
constexpr const char* kNoLayout = "\n\nUI description was not set.";

std::string QuantityText(double quantity) {
  // A quantity of 3 gives "x3"; 1 or less gives no text, and the callers hide the label in that
  // case as well.
  return quantity > 1 ? SafeFormat("x%s", FormatNumber14(quantity)) : std::string();
}

}  // namespace

// ---------------------------------------------------------------- level panel

TotemSkillLevelContainer::Values TotemSkillLevelContainer::ValuesOf(std::string_view totem_id) {
  // Measures progress within the current totem level only, in medals. Suppose the house has 5
  // locations, the current level asks for house rank 2 and the level before asked for 1. The span
  // is 5 * (2 - 1) = 5 medals, and with 7 medals the progress is 7 - 5 * 1 = 2 of 5.
  Values v;
  const int64_t level = User::GetTotemMasteringLevel(totem_id);
  const std::string house = TotemItemsFunc::GetTotemHouseId(totem_id);
  v.maximum = Balance::GetTotemHouseMastering(totem_id, level);
  // Capped, so a house that is ahead of the totem does not report more than the wanted rank.
  v.current = std::min(User::GetHouseBadgeMasteringLevel(house), v.maximum);
  const double locations = static_cast<double>(Locations::GetMaximumHouseMasteringLevel(house));
  // Level 0 has no level before it, so its count starts from zero medals.
  const double reached =
      level > 0 ? static_cast<double>(Balance::GetTotemHouseMastering(totem_id, level - 1)) : 0;
  v.span = locations * (static_cast<double>(v.maximum) - reached);
  // The second test catches a span that is zero or negative, for example when the house has no
  // locations or two levels ask for the same rank. It keeps ProgressPercent below from receiving
  // such a span.
  v.at_maximum = v.current >= v.maximum || !(v.span > 0);
  if (v.at_maximum) {
    v.progress = v.span;
    v.percent = 100;
    return v;
  }
  const double medals = static_cast<double>(User::CalculateTotalMedalsValue(house));
  // Fewer medals than the earlier level stands for give 0, and a surplus stops at the span, so the
  // bar never leaves its range.
  v.progress = std::clamp(medals - locations * reached, 0.0, v.span);
  v.percent = TotemModel::ProgressPercent(v.progress, v.span);
  return v;
}

TotemSkillLevelContainer::BarFill TotemSkillLevelContainer::BarFillOf(const Values& values,
                                                                      double reroll_percent) {
  if (values.at_maximum) return {};
  const double replay = std::ceil(values.progress * reroll_percent / 100);
  // The lower limit matters for a percentage above 100, which would otherwise start the bar below
  // zero.
  return {values.span, std::max(0.0, values.progress - replay), values.progress};
}

std::shared_ptr<TotemSkillLevelContainer> TotemSkillLevelContainer::Make() {
  auto panel = engine::detail::MakeUnbuilt<TotemSkillLevelContainer>();
  panel->Build();
  return panel;
}

TotemSkillLevelContainer::TotemSkillLevelContainer() : engine::Widget(kId) {}

void TotemSkillLevelContainer::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  // Read once here; a value changed in the balance later does not reach a panel that is already
  // built.
  scale_ = Balance::GetTotemProgressBarFillTime();
  Parts::AddImage(*this, desc_, "award_counter_pb_back_img");
  bar_ =
      GUICreator::AddProgressBar(this, "award_counter_pb", TableOrEmpty(desc_, "award_counter_pb"));
  // Initialize finds the bar by its id with GetField, so it has to be registered like the images
  // and labels.
  GUICreator::KeepAsField(*this, static_cast<engine::Widget*>(bar_));
  Parts::AddImage(*this, desc_, "award_counter_pb_frame_img");
  title_lbl_ = Parts::AddLabel(*this, desc_, "title_lbl");
  bar_lbl_ = Parts::AddLabel(*this, desc_, "award_counter_pb_lbl");
  info_lbl_ = Parts::AddLabel(*this, desc_, "info_lbl");
  for (engine::Label* label : {title_lbl_, bar_lbl_, info_lbl_})
    label->SetAlignment("CENTER|MIDDLE");
}

// Only remembers the rectangle. Initialize applies it through SetRect, so this must be called
// first.
void TotemSkillLevelContainer::setRect(double x, double y, double width, double height) {
  rect_ = {x, y, width, height};
}

void TotemSkillLevelContainer::Initialize() {
  Assert(desc_ != nullptr, kNoLayout);
  // The alignment offset is added only when enabled; a parent that shifts its children itself must
  // disable it, or the shift counts twice.
  const engine::Point align = offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  SetRect(rect_.x + align.x, rect_.y + align.y, rect_.w, rect_.h);
  const double back_w = LayoutFields::RectAt(TableOrEmpty(desc_, "award_counter_pb_back_img")).w;
  // The bar pieces are centred by the width of their back picture: a panel 400 wide with a back
  // 300 wide moves them 50 to the right.
  const double centring = (rect_.w - back_w) / 2;
  for (const char* id : {"title_lbl", "award_counter_pb", "award_counter_pb_back_img",
                         "award_counter_pb_frame_img", "award_counter_pb_lbl", "info_lbl"}) {
    const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc_, id));
    // The prefix picks the bar, its back, its frame and its percentage label, which must move
    // together. The title and the info label keep their layout position.
    const bool bar_part = std::string_view(id).starts_with("award_counter_pb");
    if (engine::Widget* w = GetField(id))
      w->SetRect(x() + r.x + (bar_part ? centring : 0), y() + r.y, r.w, r.h);
  }
}

void TotemSkillLevelContainer::SetItemId(const std::string& totem_id) {
  Assert(!totem_id.empty());
  totem_id_ = totem_id;
}

// Needs SetItemId first. It prepares the texts and the bar's start but does not set the bar
// moving; FillProgressbar does that.
void TotemSkillLevelContainer::Update() {
  Assert(!totem_id_.empty());
  values_ = ValuesOf(totem_id_);
  const std::string house = TotemItemsFunc::GetTotemHouseId(totem_id_);
  title_lbl_->SetText(GetString("items", "totem_mastering_lvl_lbl"));
  // At the maximum the text names the totem itself; below it, the house rank to reach and the
  // house.
  if (values_.at_maximum) {
    info_lbl_->SetText(SafeFormat(GetString("items", "totem_final_lvl_lbl"),
                                  TotemItemsFunc::GetTotemItemName(totem_id_)));
  } else {
    info_lbl_->SetText(
        SafeFormat(GetString("items", "totem_next_lvl_lbl"),
                   HouseMastering::LocationRankName(static_cast<double>(values_.maximum)),
                   Locations::GetHouseName(house)));
  }
  bar_lbl_->SetText(std::to_string(values_.percent) + "%");
  const BarFill fill = BarFillOf(values_, Balance::GetTotemProgressBarRerollValue());
  // The panel is reused between openings, so a fill still running from before must stop before new
  // values are set.
  bar_->StopFill();
  // Range, start and end are multiplied by the same factor, so the proportions stay the same and
  // only the distance the fill covers grows. With a factor of 2, a fill from 4 to 7 of 10 becomes
  // 8 to 14 of 20.
  bar_->SetMaxValue(fill.range * scale_);
  bar_->SetValue(fill.start * scale_);
  fill_to_ = fill.end * scale_;
}

// Kept apart from Update so that the movement begins when the dialog is fully open.
void TotemSkillLevelContainer::FillProgressbar() {
  bar_->FillTo(fill_to_);
}

// ---------------------------------------------------------------- award panel

std::shared_ptr<TotemAwardTimerContainer> TotemAwardTimerContainer::Make() {
  auto panel = engine::detail::MakeUnbuilt<TotemAwardTimerContainer>();
  panel->Build();
  return panel;
}

TotemAwardTimerContainer::TotemAwardTimerContainer() : engine::Widget(kId) {}

void TotemAwardTimerContainer::Build() {
  // Works on a deep copy, so choosing the layout cannot alter the table that RequireUnit returned.
  desc_ = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kLayoutUnit)));
  engine::Label* title = Parts::AddLabel(*this, desc_, "title_lbl");
  title->SetText(GetString("items", "totem_reward_lbl"));
  title->SetAlignment("CENTER|MIDDLE");
  timer_lbl_ = Parts::AddLabel(*this, desc_, "award_timer_info_lbl");
  timer_lbl_->SetAlignment("CENTER|MIDDLE");
  award_back_img_ = Parts::AddImage(*this, desc_, "totem_award_back_img");
  award_img_ = Parts::AddImage(*this, desc_, "totem_award_img");
  question_img_ = Parts::AddImage(*this, desc_, "totem_award_question_img");
  award_quantity_lbl_ = Parts::AddLabel(*this, desc_, "award_quantity_lbl");
  plus_lbl_ = Parts::AddLabel(*this, desc_, "plus_symbol_lbl");
  plus_lbl_->SetText("+");
  plus_lbl_->SetAlignment("CENTER|MIDDLE");
  boost_back_img_ = Parts::AddImage(*this, desc_, "boost_award_back_img");
  boost_img_ = Parts::AddImage(*this, desc_, "boost_award_img");
  boost_quantity_lbl_ = Parts::AddLabel(*this, desc_, "boost_quantity_lbl");
  for (engine::Label* label : {award_quantity_lbl_, boost_quantity_lbl_})
    label->SetAlignment("RIGHT|MIDDLE");
  // Gives the label a text until the first opening supplies the real time.
  UpdateTimer(0);
}

// Decides how an award is drawn. A valid item id wins over the type: it takes the table's
// "default" entry and brings its own sprite. Without one, the entry named by the type supplies the
// back picture, and no item sprite is returned.
TotemAwardTimerContainer::AwardLook TotemAwardTimerContainer::LookOf(const std::string& type,
                                                                     const Value& id,
                                                                     const char* table) const {
  AwardLook look;
  const bool item = id.IsString() && CommonItems::CheckItemValid(id.AsString());
  const TableRef entry = TableOrEmpty(TableOrEmpty(desc_, table), item ? "default" : type);
  look.back_sprite = LayoutFields::TextAt(entry, "sprite").value_or("");
  look.question = IsTrue(entry->RawGet("question"));
  if (item) look.item_sprite = CommonItems::GetItemSprite(id.AsString());
  return look;
}

// Works out the place from the stored position, not from the panel's own x() and y(), so the
// dialog's position has no part in it.
void TotemAwardTimerContainer::Place(engine::Widget* widget, const char* entry) {
  const engine::Point align = offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc_, entry));
  widget->SetRect(pos_.x + align.x + r.x, pos_.y + align.y + r.y, r.w, r.h);
}

// Runs at each opening because the boost may have changed since the last one. It decides the
// places only; Update decides what is visible.
void TotemAwardTimerContainer::Initialize(bool boosted) {
  Assert(desc_ != nullptr, kNoLayout);
  Place(GetField("title_lbl"), "title_lbl");
  // A boosted totem shows a second award, so the timer label uses the shorter of its two layout
  // entries.
  Place(timer_lbl_, boosted ? "award_timer_info_short_lbl" : "award_timer_info_lbl");
  Place(award_back_img_, "totem_award_back_img");
  Place(award_img_, "totem_award_img");
  Place(question_img_, "totem_award_question_img");
  Place(award_quantity_lbl_, "award_quantity_lbl");
  // The boost widgets may stay unplaced, since Update hides them when there is no boost.
  if (!boosted) return;
  Place(plus_lbl_, "plus_symbol_lbl");
  Place(boost_back_img_, "boost_award_back_img");
  Place(boost_img_, "boost_award_img");
  Place(boost_quantity_lbl_, "boost_quantity_lbl");
}

// Reads the award fields that the setters store, so these must be set before it is called.
void TotemAwardTimerContainer::Update(double seconds_left, bool boosted) {
  const AwardLook main = LookOf(award_type_, award_id_, "award_img");
  award_back_img_->SetSprite(main.back_sprite);
  question_img_->SetVisible(main.question);
  // An award without an item hides the picture, whose earlier sprite stays set but unseen.
  award_img_->SetVisible(main.item_sprite.has_value());
  if (main.item_sprite) award_img_->SetSprite(*main.item_sprite);
  award_quantity_lbl_->SetText(QuantityText(award_quantity_));
  award_quantity_lbl_->SetVisible(award_quantity_ > 1);
  for (engine::Widget* w :
       {static_cast<engine::Widget*>(plus_lbl_), static_cast<engine::Widget*>(boost_back_img_),
        static_cast<engine::Widget*>(boost_img_),
        static_cast<engine::Widget*>(boost_quantity_lbl_)})
    w->SetVisible(boosted);
  if (boosted) {
    const AwardLook boost = LookOf(boost_type_, boost_id_, "boost_img");
    boost_back_img_->SetSprite(boost.back_sprite);
    boost_img_->SetVisible(boost.item_sprite.has_value());
    if (boost.item_sprite) boost_img_->SetSprite(*boost.item_sprite);
    boost_quantity_lbl_->SetText(QuantityText(boost_quantity_));
    boost_quantity_lbl_->SetVisible(boost_quantity_ > 1);
  }
  UpdateTimer(seconds_left);
}

void TotemAwardTimerContainer::UpdateTimer(double seconds_left) {
  timer_lbl_->SetText(SafeFormat(GetString("items", "totem_timer_lbl"),
                                 Utils::GetActionTimeInStringValue(seconds_left)));
}

// ---------------------------------------------------------------- dialog

TotemInfoDialog::TotemInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void TotemInfoDialog::SetOpenArguments(const std::string& totem_id) {
  Assert(!totem_id.empty());
  totem_id_ = totem_id;
}

namespace {

// The railway station's totem readied to be shown: at Bronze at least, charging.
std::string ReadySampleTotem() {
  // Writes to the player's real totem record. A level of 1 or more is kept, and only a lower one
  // is raised to 1.
  const std::string id(TotemItemId::RailwayStation);
  User::InitTotem(id);
  if (User::GetTotemMasteringLevel(id) < 1) User::SetTotemMasteringLevel(id, 1);
  User::InitRespawnTime(id);
  return id;
}

}  // namespace

void TotemInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, ReadySampleTotem());
}

void TotemInfoDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  const std::string id = ReadySampleTotem();
  // The boost makes the award panel show its second award as well.
  User::SetTotemBoost(id, true);
  OpenInstance(&screen, id);
}

std::string TotemInfoDialog::TitleId(int64_t level) {
  return TotemReceiveDialog::DialogNameId(level);
}

void TotemInfoDialog::Create() {
  ScriptBaseDialog::Create();
  // A tap outside closes directly, without the click sound and the opened check of DoClose.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { Close(); });
  // The handler is set once here; StartTimer and OnCountdown run the timer by asking for the same
  // name, so the three names must agree.
  AddTimer("timer").SetHandler([this](engine::Timer&) { OnCountdown(); });
}

void TotemInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  MessageDialogParts::AddBackground(*this, "totem_info_dlg_dynamic_back",
                                    TableOrEmpty(desc, "background"))
      ->EnableOffset(false);
  title_lbl_ = Parts::AddLabel(*this, desc, "title_lbl");
  Parts::AddImage(*this, desc, "totem_light_back");
  totem_img_ = Parts::AddImage(*this, desc, "totem_img");
  info_lbl_ = Parts::AddLabel(*this, desc, "totem_info_lbl");
  for (engine::Label* label : {title_lbl_, info_lbl_}) label->SetAlignment("CENTER|MIDDLE");

  // The level panel is placed once, here. Its own offset is off because the Move at the end
  // already carries it along with the dialog.
  std::shared_ptr<TotemSkillLevelContainer> level = TotemSkillLevelContainer::Make();
  const engine::Point align = UI::GetAlignmentOffset(desc);
  const engine::Rect at = LayoutFields::RectAt(TableOrEmpty(desc, "totem_skill_level_cnt"));
  level->setRect(at.x, at.y, at.w, at.h);
  level->EnableOffset(false);
  level->Initialize();
  skill_level_ = Attach(level);
  SetField(TotemSkillLevelContainer::kId, level);

  std::shared_ptr<TotemAwardTimerContainer> award = TotemAwardTimerContainer::Make();
  const engine::Point pos =
      LayoutFields::PairAt(TableOrEmpty(desc, "totem_award_timer_cnt"), "pos");
  award->SetPos(pos.x, pos.y);
  // The offset is on here, since this panel computes its places at each opening, after the Move.
  // Initialize waits until then, because the boost is not known yet.
  award->EnableOffset(true);
  award_timer_ = Attach(award);
  SetField(TotemAwardTimerContainer::kId, award);

  engine::Button* ok = Parts::AddButton(*this, desc, "ok_btn", [this] { DoClose(); });
  ok->SetText(GetString("btn_menu_ok"));
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { DoClose(); });
  // The award panel places its widgets with the alignment at each opening.
  Move(align.x, align.y);
}

double TotemInfoDialog::GetTotemRespawnTime() const {
  // Asked from the model every time and not counted down here, so a late timer tick does not make
  // the shown time drift.
  return TotemModel::HouseTotem(totem_id_).SecondsLeft();
}

void TotemInfoDialog::StartTimer() {
  // A full totem has nothing to count down. Starting the timer could find no time left and close
  // the dialog at once.
  if (User::isTotemFull(totem_id_)) return;
  AddTimer("timer").Run(kCountdownMs);
}

void TotemInfoDialog::OnCountdown() {
  const double left = GetTotemRespawnTime();
  // The timer is started again after each tick while time remains; the tick that finds none closes
  // the dialog, and the label is still updated once more.
  if (left > 0)
    AddTimer("timer").Run(kCountdownMs);
  else
    Close();
  award_timer_->UpdateTimer(left);
}

// Fills both panels before the dialog is seen. The award setters come before the panel's Update
// and SetItemId before the level panel's, as both updates read the stored values.
void TotemInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  Assert(!totem_id_.empty());
  Tutorial::processAction(Tutorial::Action_TotemInfoDialogOpening);
  // The totem shown is expected at 1 to 3.
  const int64_t level = std::clamp<int64_t>(User::GetTotemMasteringLevel(totem_id_), 1, 3);
  title_lbl_->SetText(GetString("items", TitleId(level)));
  totem_img_->SetSprite(TotemItemsFunc::GetTotemSprite(totem_id_, level));
  info_lbl_->SetText(TotemItemsFunc::GetTotemInfo(totem_id_));
  skill_level_->SetItemId(totem_id_);
  skill_level_->Update();
  award_timer_->SetAwardType(Balance::GetTotemAwardType(totem_id_, level).value_or(""));
  // Passed on as a raw value because the id need not be a string; LookOf tests that before
  // treating it as an item.
  award_timer_->SetAwardId(Balance::GetTotemAwardId(totem_id_, level).Raw());
  award_timer_->SetAwardQuantity(Balance::GetTotemAwardQuantity(totem_id_, level));
  award_timer_->SetBoostType(Balance::GetTotemBoostAwardType(totem_id_, level).value_or(""));
  award_timer_->SetBoostId(Balance::GetTotemBoostAwardId(totem_id_, level).Raw());
  award_timer_->SetBoostQuantity(Balance::GetTotemBoostAwardQuantity(totem_id_, level));
  const bool boosted = User::IsTotemBoosted(totem_id_);
  award_timer_->Initialize(boosted);
  award_timer_->Update(GetTotemRespawnTime(), boosted);
}

// The countdown and the bar wait for this point, so neither runs during the opening animation.
void TotemInfoDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  StartTimer();
  skill_level_->FillProgressbar();
}

void TotemInfoDialog::DoClose() {
  // Taps while the dialog is still opening or already closing are dropped, which also prevents a
  // second click sound.
  if (!IsOpened()) return;
  engine::PlaySound(kClickSound);
  Close();
}

void TotemInfoDialog::OnCancelBtnClick(bool /*back_key*/) {
  DoClose();
}

}  // namespace qm
