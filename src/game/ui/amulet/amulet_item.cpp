// A cell of the amulet panel.
#include "game/ui/amulet/amulet_item.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_season_skin.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/pointer_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Runs one amulet's cell from its building to its removal. Make prepares the times and the timer
// and then builds the widgets; Deserialize brings back the saved state, and OnTick counts down
// each second. When time runs out, OnTick asks the container to remove the amulet. SetState drives
// the effects and notices: Remove leads through the completion timer and the fade to Delete, which
// erases the save record and tells the panel. The record in User is shared with the rest of the
// game, so its start time outlives the cell.
constexpr const char* kCellSprite = "amulet_panel_cell_mark_spr";
constexpr const char* kClickSound = "notebook_pages_snd";
constexpr const char* kPanelNotSet = "\n\nAmulet Panel was not set for Amulet Item.";
// In seconds: 365 * 86400 = 31,536,000.
constexpr double kYear = 365 * 86400.0;

bool IsChestOffer(std::string_view amulet_id) {
  return amulet_id == AmuletItemId::ChestOffer;
}

// The date table of a time, local.
TableRef DateOf(double seconds) {
  return Utils::DateTable(engine::LocalCalendar(seconds));
}

// An amulet without a balance time counts as lasting 1 second.
double BalanceActionTime(const std::string& amulet_id) {
  return Balance::GetAmuletActionTime(amulet_id).value_or(1);
}

}  // namespace

const char* AmuletItem::StateName(State state) {
  switch (state) {
    case State::Undefine:
      return "Undefine";
    case State::Add:
      return "Add";
    case State::New:
      return "New";
    case State::OnPanel:
      return "OnPanel";
    case State::OnPanelNew:
      return "OnPanelNew";
    case State::Remove:
      return "Remove";
    case State::Delete:
      return "Delete";
  }
  // Reached for a number outside the enum, which is possible because Deserialize casts the saved
  // state without a range check.
  return "?";
}

AmuletItem::AmuletItem(std::string amulet_id, AmuletPanel* panel)
    : engine::Widget(std::move(amulet_id)), panel_(panel) {}

std::shared_ptr<AmuletItem> AmuletItem::Make(const std::string& amulet_id, const std::string& icon,
                                             AmuletPanel* panel) {
  Assert(!amulet_id.empty());
  auto cell = engine::detail::MakeUnbuilt<AmuletItem>(amulet_id, panel);
  cell->icon_sprite_ = icon;
  cell->action_time_ = BalanceActionTime(amulet_id);
  TableRef record = User::GetAmuletData(amulet_id);
  // Only a duration amulet with a save record gets a start. It is stamped on the first build and
  // reused afterwards, so building the cell again does not restart the countdown.
  if (!Balance::GetAmuletEndDate(amulet_id) && record) {
    if (!User::GetAmuletItemStartTime(amulet_id))
      User::SetAmuletItemStartTime(amulet_id, std::floor(Utils::GetCorrectOsTime()));
    cell->start_time_ = User::GetAmuletItemStartTime(amulet_id);
  }
  TableRef timer_table = record ? User::GetAmuletRealTimeTimer(amulet_id) : Table::New();
  cell->timer_ = std::make_unique<RealTimeTimer>(timer_table, cell->UsesRealTimer());
  // The timer has to be working, because CorrectActionTimer leaves the time alone while it is
  // stopped.
  if (!cell->timer_->IsWorking()) cell->timer_->Restart();
  // Building comes last: CreateUIWithDesc ends up in UpdateActionTimer, which reads the action
  // time, the start and the timer set above.
  UI::Create(cell.get(), RequireUnit(kLayoutUnit));
  return cell;
}

bool AmuletItem::UsesRealTimer() const {
  return CommonItems::ShouldAmuletUseRealTimer(id());
}

// Attaches the emitter to the panel when there is one, not to the cell. MoveTo therefore has to
// position it by hand and OnDeleted has to delete it. The layout's effect name wins over the
// `effect` argument.
engine::ParticleEmitter* AmuletItem::PanelEmitter(const char* id, const char* effect) {
  TableRef entry = TableOrEmpty(desc_, id);
  auto emitter = engine::Make<engine::ParticleEmitter>(id);
  emitter->SetEffect(LayoutFields::TextAt(entry, "effect").value_or(effect), false);
  emitter->SetScale(LayoutFields::NumberAt(entry, "scale", 1));
  emitter->SetMouseTransparent(true);
  engine::ParticleEmitter* raw = panel_ ? panel_->Attach(emitter) : Attach(emitter);
  SetField(id, emitter);
  return raw;
}

void AmuletItem::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  // Stored before the emitters are made, since PanelEmitter reads its entries from desc_.
  desc_ = desc;
  effect_offset_ = LayoutFields::PairAt(desc, "effect_offset");
  const engine::Rect cell = LayoutFields::RectAt(TableOrEmpty(desc, "amulet_btn"));

  auto button = engine::Make<engine::Button>("amulet_btn");
  button->SetRect(cell);
  button->SetSprites(kCellSprite, kCellSprite, kCellSprite, kCellSprite, kCellSprite);
  button->OnClick([this](const engine::Event&) { OnClick(); }, &lifetime());
  button_ = Attach(button);
  SetField("amulet_btn", button);

  // The seasonal mark, between the cell mark and the icon, for an amulet of the map's skin.
  const TableRef type_entry = TableOrEmpty(desc, "type_img");
  const Value support = CommonItems::GetItemSupportType(id());
  const Value skin(EnumNumber(User::getSeasonSkin()));
  const Value mark_sprite = TableOrEmpty(type_entry, "sprites")->RawGet(skin);
  // The mark needs a numeric support type equal to the map's skin and a sprite for that skin;
  // otherwise mark_ stays null, and so does type_img().
  if (support.IsNumber() && support == skin && mark_sprite.IsString()) {
    auto mark = engine::Make<engine::Image>("type_img", mark_sprite.AsString());
    mark->SetRect(LayoutFields::RectAt(type_entry));
    mark->SetMouseTransparent(true);
    mark_ = Attach(mark);
    SetField("type_img", mark);
  }

  std::string icon = icon_sprite_;
  const std::optional<std::string> artifact =
      ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet(id());
  // A placeholder replaces the icon given to Make.
  if (std::optional<std::string> placeholder = artifact
                                                   ? ArtifactsItemsBase::GetItemDLCSprite(*artifact)
                                                   : CommonItems::GetItemDLCSprite(id()))
    icon = *placeholder;
  auto image = engine::Make<engine::Image>("amulet_img", icon);
  image->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "amulet_img")));
  image->SetMouseTransparent(true);
  icon_ = Attach(image);
  SetField("amulet_img", image);

  shining_ = PanelEmitter("shining_effect", "quest_new");
  progress_ = PanelEmitter("progress_effect", "quest_new");
  complete_ = PanelEmitter("complete_effect", "quest_complite");
  std::shared_ptr<PointerObject> pointer = PointerObject::Make(this);
  pointer_ = pointer.get();
  SetField("pointer", pointer);

  auto debug = engine::Make<engine::Label>("amulet_lbl");
  debug->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "amulet_lbl")));
  debug->SetFont(kTimerFont);
  debug->SetMouseTransparent(true);
  // Stays hidden; SetDealId fills it with the deal id and the place.
  debug->Hide();
  debug_lbl_ = Attach(debug);
  SetField("amulet_lbl", debug);

  AddTimer("complete_particle_effect_timer").SetHandler([this](engine::Timer&) {
    OnCompleteTimer();
  });
  AddTimer("action_timer").SetHandler([this](engine::Timer&) { OnTick(); });
  // The timer fires once per Run, so OnTick has to arm it again to keep the countdown going.
  GetTimer("action_timer")->Run(kTick);

  auto label = engine::Make<engine::Label>("time_left_lbl");
  label->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "time_left_lbl")));
  label->SetFont(kTimerFont);
  label->SetAlignment("CENTER|MIDDLE");
  label->SetMouseTransparent(true);
  time_lbl_ = Attach(label);
  SetField("time_left_lbl", label);
  // Has to follow the assignment of time_lbl_, because without a label it neither shows the time
  // nor tells the map.
  UpdateActionTimer();

  SetRect(cell);
  // A deal slot keeps its rect in the strip while its visible parts are hidden.
  if (IsZqOverlay(id())) {
    button_->Hide();
    icon_->Hide();
    time_lbl_->Hide();
  }
}

// ---------------------------------------------------------------- time

TableRef AmuletItem::EndDate(double now) const {
  // The chest offer and the deal slots are settled before the balance is asked. A null result
  // means the time is counted as a duration.
  if (IsChestOffer(id())) return User::GetChestOfferEndDate();
  if (IsZqOverlay(id())) return DateOf(now + kYear);
  return Balance::GetAmuletEndDate(id());
}

double AmuletItem::GetActionTime() const {
  double left = action_time_;
  const double now = timer_ ? timer_->GetCorrectOsTime() : Utils::GetCorrectOsTime();
  if (TableRef end = EndDate(now)) {
    // An end date overrides action_time_, and an end that has passed reads as 1, not 0. With the
    // end at 1000 and now at 1000.4, floor gives -1, which becomes 1; OnTick's limit of 1 still
    // catches it.
    left = std::floor(Utils::LocalDateToTime(Value(end)) - now);
    if (left <= 0) left = 1;
  }
  // Passing true turns the call into a question: false comes back only for an event forced on.
  // Such an amulet shows a steady 10 and so does not run out.
  if (!SupportOverride(id(), true)) left = 10;
  return left;
}

void AmuletItem::DecreaseActionTime(double seconds) {
  if (!UsesRealTimer()) action_time_ -= seconds;
}

void AmuletItem::CorrectActionTimer() {
  // A stopped timer blocks the correction, which OnTick relies on to keep its final 0.
  if (UsesRealTimer() || !timer_ || !timer_->IsWorking()) return;
  const double action = BalanceActionTime(id());
  // The start fixes the time left, so late or missed ticks do not add up to an error. With start
  // 1000, action 600 and now 1540.7 the result is 1000 + 600 - 1540 = 60.
  if (start_time_)
    action_time_ = std::max(*start_time_ + action - std::floor(Utils::GetCorrectOsTime()), 0.0);
  else
    action_time_ = action;
}

void AmuletItem::UpdateActionTimer() {
  CorrectActionTimer();
  if (!time_lbl_) return;
  const double left = GetActionTime();
  time_lbl_->SetText(Utils::GetActionTimeInStringValue(std::max(left, 0.0)));
  // Listeners get the text as shown on the label, not the number of seconds.
  if (MapAmuletNotices* map = Notices()) map->onChangeAmuletActionTimer()(id(), time_lbl_->text());
}

bool AmuletItem::IsTicking() const {
  // The cast is there only to call the non-const GetTimer; nothing is changed.
  const engine::Timer* timer = const_cast<AmuletItem*>(this)->GetTimer("action_timer");
  return timer && timer->IsRunning();
}

void AmuletItem::OnTick() {
  // Returning without Run ends the ticking of a cell that is on its way out.
  if (state_ == State::Remove || state_ == State::Delete) return;
  DecreaseActionTime(1);
  if (engine::Screen* screen = OwnerScreen(); screen && GetActionTime() <= 0)
    ItemInfoDialog::CloseInstance(screen, id());
  // The limit is 1 because end-dated amulets do not read lower. A duration amulet with 2 seconds
  // left drops to 1 on this tick and is removed now.
  if (GetActionTime() <= 1) {
    // The timer stops first; otherwise UpdateActionTimer would recompute a duration amulet's time
    // from its start and overwrite the 0.
    if (timer_) timer_->Stop();
    action_time_ = 0;
    UpdateActionTimer();
    Panel().container()->RemoveAmulet(id());
    if (User::IsAmuletMarketing(id())) KalvoLogActionFail(id());
    return;
  }
  UpdateActionTimer();
  GetTimer("action_timer")->Run(kTick);
}

// ---------------------------------------------------------------- save

void AmuletItem::Serialize() {
  // A cell in Delete must not write itself back after its record was removed, and an amulet
  // without a record does not get one here.
  if (state_ == State::Delete || !User::GetAmuletData(id())) return;
  User::AmuletItemSerialize(id(), index_, EnumNumber(state_), GetActionTime());
}

bool AmuletItem::Deserialize() {
  TableRef record = User::GetAmuletData(id());
  if (!record) {
    state_ = State::Undefine;
    return false;
  }
  CorrectActionTimer();
  // A duration that ended while the cell did not exist goes straight to Delete, without the
  // removal effect. The result is still true, because a record was found.
  if (GetActionTime() <= 0) {
    action_time_ = 0;
    User::SetAmuletElapsedTime(id(), 0);
    User::SetAmuletItemActionTime(id(), 0);
    SetState(State::Delete);
    return true;
  }
  // The saved state is entered through SetState, so its effects run: a saved Remove starts the
  // completion effect again and the interrupted removal finishes. A saved New does not shine, as a
  // fresh cell comes from Undefine and not from Add.
  if (std::optional<double> state = record->RawGet("state").Number())
    SetState(static_cast<State>(static_cast<int>(*state)));
  if (std::optional<double> index = record->RawGet("index").Number())
    SetIndex(static_cast<int>(*index));
  // The start has priority over the saved time, which is used only when there is no start.
  if (!UsesRealTimer()) {
    if (start_time_)
      action_time_ = std::max(
          *start_time_ + BalanceActionTime(id()) - std::floor(Utils::GetCorrectOsTime()), 0.0);
    else
      action_time_ = User::GetAmuletItemActionTime(id()).value_or(action_time_);
  }
  return true;
}

bool AmuletItem::IsAmuletFinished(const std::string& amulet_id, const TableRef& record) {
  const double now = std::floor(Utils::GetCorrectOsTime());
  TableRef end;
  bool ended = false;
  // A chest offer that is not ready gets now as its end, which counts as finished below.
  if (IsChestOffer(amulet_id))
    end = User::IsChestOfferReady() ? User::GetChestOfferEndDate() : DateOf(now);
  else if (IsZqOverlay(amulet_id))
    end = DateOf(now + kYear);
  else
    end = Balance::GetAmuletEndDate(amulet_id);
  if (end) {
    // Uses the same limit of 1 second as OnTick, while durations below end at 0.
    ended = Utils::LocalDateToTime(Value(end)) - now <= 1;
  } else {
    if (record && !record->RawGet("start_time").IsNumber()) {
      // The start is set back by the time already used: 120 seconds elapsed at now 5000 store
      // 4880, which leaves a 600 second amulet 480 seconds.
      const double elapsed = record->RawGet("elapsed_time").Number().value_or(0);
      User::SetAmuletItemStartTime(amulet_id, now - elapsed);
    }
    // Without a record the start is now, so the full balance time is still ahead.
    const double start = record ? record->RawGet("start_time").Number().value_or(now) : now;
    ended = start + BalanceActionTime(amulet_id) - now <= 0;
  }
  return SupportOverride(amulet_id, ended);
}

bool AmuletItem::SupportOverride(std::string_view amulet_id, bool result) {
  std::optional<SelectorSkins> event = Balance::GetAmuletEvent(amulet_id);
  if (event && IsTrue(Support::EventEnabled()->RawGet(Value(EnumNumber(*event))))) return false;
  return result;
}

bool AmuletItem::IsZqOverlay(std::string_view amulet_id) {
  for (std::string_view slot :
       {AmuletItemId::ZqOverlay_0, AmuletItemId::ZqOverlay_1, AmuletItemId::ZqOverlay_2,
        AmuletItemId::ZqOverlay_3, AmuletItemId::ZqOverlay_4})
    if (slot == amulet_id) return true;
  return false;
}

// ---------------------------------------------------------------- places and deals

void AmuletItem::SetDealId(int deal_id) {
  deal_id_ = deal_id;
  // Written as deal id, then place, such as "7 2". SetIndex does not refresh this text.
  if (debug_lbl_) debug_lbl_->SetText(std::to_string(deal_id_) + " " + std::to_string(index_));
  MoveDeal({x(), y()});
}

void AmuletItem::MoveDeal(engine::Point /*position*/) {
  // The local deals overlay draws nothing; a slot only keeps its place in the strip.
}

void AmuletItem::MoveTo(engine::Point position) {
  SetPosition(position.x, position.y);
  // The emitters are normally the panel's children and do not follow the cell, so each is placed
  // at the cell's new position plus the layout's offset.
  const engine::Point at{position.x + effect_offset_.x, position.y + effect_offset_.y};
  for (engine::ParticleEmitter* emitter : {shining_, progress_, complete_})
    if (emitter) emitter->SetPosition(at.x, at.y);
  if (pointer_ && icon_) pointer_->MoveTo(icon_->rect());
  MoveDeal(position);
}

// Moves the cell back by one panel step at once, without animation. Going through MoveTo takes the
// effects along: from y 200 with a step of 80 the cell lands at 120.
void AmuletItem::ShiftUpNotTransform() {
  const engine::Point step = Panel().ItemsOffset();
  MoveTo({x() - step.x, y() - step.y});
}

void AmuletItem::ShiftDownNotTransform() {
  const engine::Point step = Panel().ItemsOffset();
  MoveTo({x() + step.x, y() + step.y});
}

// ---------------------------------------------------------------- states and effects

engine::Screen* AmuletItem::OwnerScreen() const {
  AmuletContainer* container = panel_ ? panel_->container() : nullptr;
  return container ? container->screen() : nullptr;
}

// For calls that cannot do without a panel: it asserts, while Notices and OwnerScreen return null.
AmuletPanel& AmuletItem::Panel() const {
  Assert(panel_ != nullptr, kPanelNotSet);
  return *panel_;
}

MapAmuletNotices* AmuletItem::Notices() const {
  return panel_ ? panel_->container() : nullptr;
}

void AmuletItem::Notify() {
  MapAmuletNotices* map = Notices();
  if (!map) return;
  const std::string state = StateName(state_);
  // One notice goes out for each type of the amulet, so an amulet with two types is reported
  // twice.
  for (const std::string& kind : CommonItems::GetAmuletTypeTable(id()))
    map->onChangeAmuletInPanel()(kind, Value(state), id());
}

// Setting the current state again is not filtered out and repeats its effects and notices.
// SetStateField changes the value without them.
void AmuletItem::SetState(State state) {
  const State previous = state_;
  state_ = state;
  switch (state) {
    case State::Undefine:
    case State::OnPanelNew:
      break;
    case State::Add:
      // Of these states only Add saves the cell; the cell then stays hidden until New shows it.
      Serialize();
      Hide();
      break;
    case State::New:
      Show();
      // The arrival effect belongs to the step from Add to New, hence the saved `previous`.
      if (previous == State::Add) StartAddAmuletEffect();
      break;
    case State::OnPanel:
      Show();
      break;
    case State::Remove:
      // The record stays in the save during the effect; Delete erases it.
      StartCompleteEffect();
      break;
    case State::Delete:
      // The tick stops before the record goes. The panel drops the cell first, then the type
      // notices and the panel's own notice follow; the return keeps the shared Notify below from
      // sending a second one.
      GetTimer("action_timer")->Stop();
      User::RemoveAmuletUseData(id());
      Hide();
      Panel().OnAmuletItemDeleted(*this);
      Notify();
      Panel().onChangeAmuletPanel();
      return;
  }
  Notify();
}

void AmuletItem::StartAddAmuletEffect() {
  if (shining_) shining_->Start();
  StartHandAnimation();
}

void AmuletItem::StartCompleteEffect() {
  // The hand starts at once, while the particles and the fade wait for kEffectDuration.
  GetTimer("complete_particle_effect_timer")->Run(kEffectDuration);
  StartHandAnimation();
}

void AmuletItem::OnCompleteTimer() {
  if (complete_) complete_->Start();
  engine::KeyFrameTransform fade;
  // The last column drops from 1 to 0 between 1000 and 1200, and the cell then stays faded until
  // 2000. The particles belong to the panel, so the cell's fade does not take them along. Only the
  // end of the run leads to Delete.
  fade.frames = {{0, 0, 0, 1, 1, 0, 1},
                 {1000, 0, 0, 1, 1, 0, 1},
                 {1200, 0, 0, 1, 1, 0, 0},
                 {2000, 0, 0, 1, 1, 0, 0}};
  fade.on_finish = [this](engine::Widget&) { OnRemoveFadeCompleted(); };
  RunTransform(std::move(fade));
}

void AmuletItem::OnRemoveFadeCompleted() {
  StopHandAnimation();
  SetState(State::Delete);
}

void AmuletItem::StartHandAnimation() {
  if (!pointer_ || !icon_) return;
  pointer_->Initialize(icon_->rect(), PointerObject::right);
  pointer_->StartAni();
}

void AmuletItem::StopHandAnimation() {
  if (pointer_) pointer_->StopAni();
}

void AmuletItem::OnClick() {
  if (panel_ && panel_->TakesTaps()) {
    // Two separate checks let the first tap on a New amulet do both: it becomes OnPanel and the
    // container handles the click right away. Other states ignore the tap apart from the sound.
    if (state_ == State::New) SetState(State::OnPanel);
    if (state_ == State::OnPanel) Panel().container()->OnAmuletItemClick(id());
  }
  engine::PlaySound(kClickSound);
}

std::string AmuletItem::Describe() const {
  return std::string("amulet ") + StateName(state_) + " place " + std::to_string(index_) +
         " left " + FormatNumber14(GetActionTime());
}

void AmuletItem::OnDeleted() {
  // Emitters on the panel would outlive the cell, so they are deleted here; one attached to the
  // cell itself is left to the base class.
  for (engine::ParticleEmitter* emitter : {shining_, progress_, complete_})
    if (emitter && panel_ && emitter->parent() == panel_) emitter->Delete();
  engine::Widget::OnDeleted();
}

}  // namespace qm
