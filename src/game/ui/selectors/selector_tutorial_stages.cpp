// The town map's tutorial presenter.
#include "game/ui/selectors/selector_tutorial_stages.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/device.h"
#include "engine/field_path.h"
#include "engine/image.h"
#include "engine/zoom_view.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/ui.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_dialog_queue.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/items_data/totem_award.h"
#include "game/rules/totems/totem_model.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/collections/collection_complete_dialog.h"
#include "game/ui/collections/collection_row.h"
#include "game/ui/collections/collection_tool_bar_view.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/tutorial/adviser_builders.h"
#include "game/ui/tutorial/tutorial_intro_dialog.h"
#include "game/ui/tutorial/tutorial_new_mastering_dialog.h"
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

namespace qm {

namespace {

// Runs the town map's tutorial as a chain of steps. A step reads a hint record from the tutorial
// settings, finds the places to light through the slices in map_, and opens a hint dialog whose
// callback does the click's work and often starts the next step. Steps that move the map wait on a
// timer before going on to the next method. Progress is kept through User, and finished steps are
// reported with Tutorial::processAction. A record that is missing opens no hint, and the chain
// then stops there.
constexpr double kFogMs = 10;
constexpr double kFirstHouseDelayMs = 400;
constexpr double kFogInMs = 1000;
constexpr double kFogOutMs = 1300;
// The time the level-up dialog's effects get before the close-up stage reports that it is
// finished.
constexpr double kCloseUpEffectsMs = 1000;

// Anything that is not a table, nil included, becomes null, so callers test one pointer for a
// missing or malformed record.
TableRef RecordOf(const Value& record) {
  return record.IsTable() ? record.AsTable() : nullptr;
}

// A missing record, a missing key and a value that is not text all give an empty string, and
// callers treat the three alike.
std::string TextOf(const Value& record, const char* key) {
  TableRef t = RecordOf(record);
  return t ? t->Get(key).String().value_or("") : std::string();
}

// Hint `number` of the cursor's stage, a copy for the layout in use; nil when there is none.
Value Hint(int number) {
  return Tutorial::HintForLayout(Tutorial::getHintDialogSettings(number));
}

// The widget a record names under `key` inside a dialog the stage opened (`owner`): a dotted path
// or a field; none for none.
engine::Widget* Named(engine::Widget* owner, const Value& record, const char* key) {
  const std::string name = TextOf(record, key);
  // The owner is null when the dialog is not open. The caller then gets an empty place instead of
  // a failed lookup.
  if (!owner || name.empty()) return nullptr;
  return engine::ResolveFieldPath(owner, name);
}

// The place of that widget.
ControlPlace NamedPlace(engine::Widget* owner, const Value& record, const char* key) {
  return ControlPlace::Of(Named(owner, record, key));
}

// A copy of the record with its `offset` moved by `shift`.
Value Shifted(const Value& record, engine::Point shift) {
  TableRef t = RecordOf(record);
  // Nil passes on through ShowHint, which ignores it, so shifting a missing hint is harmless.
  if (!t) return Value();
  // The copy keeps the caller's record as it was. Moving the offset in place would add the shift
  // again each time the same record was shifted.
  TableRef copy = DeepCopy(t);
  const engine::Point offset = LayoutFields::PairAt(copy, "offset");
  // An offset of {100, 40} with a shift of {30, 0} becomes {130, 40}.
  copy->Set("offset",
            Value(LayoutFields::ListOf(engine::Point{offset.x + shift.x, offset.y + shift.y})));
  return Value(copy);
}

// A copy of the record whose spot stands on the centre of the button it forwards to, where the
// screen shows it; the record as given when there is no button.
Value CentredOn(const Value& record, const ControlPlace& button) {
  TableRef t = RecordOf(record);
  // The rectangle is absent when the button was not found, and the record then keeps the offset
  // from the settings.
  const std::optional<engine::Rect> at = button.rect();
  if (!t || !at) return record;
  TableRef copy = DeepCopy(t);
  const engine::Rect r = *at;
  // A button at {200, 300} that is 80 wide and 40 high puts the spot at {240, 320}.
  copy->Set("offset", Value(LayoutFields::ListOf(engine::Point{r.x + r.w / 2, r.y + r.h / 2})));
  return Value(copy);
}

// Writes the record's text `key` (an id of the string table's tutorial section) formatted with
// the names, in place.
void FillText(const TableRef& record, const char* key, const std::vector<Value>& names) {
  // The formatted text replaces the id under the same key. A second call on the same record would
  // look up the finished text as if it were an id, so fill each record once.
  const std::string id = record->Get(key).String().value_or("");
  if (id.empty()) return;
  record->Set(key, Value(SafeFormat(GetString("tutorial", id), names)));
}

// The location of an event hint: its record's, else the event's own.
std::string EventLocation(const Value& record, SelectorSkins event) {
  std::string location = TextOf(record, "location_id");
  // Still empty when neither the record nor the balance names a location.
  if (location.empty()) location = Balance::GetEventLocationId(event).value_or("");
  return location;
}

// Empty for a location that belongs to no house; callers test for that before they use a house.
std::string HouseOf(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  return home ? home->house_id : std::string();
}

// Falls back to the item's id when it has no name, so the hint's text still names something.
std::string DropItemName(SelectorSkins event) {
  const std::string item = Balance::GetEventDropItemId(event);
  return CommonItems::GetItemName(item).value_or(item);
}

}  // namespace

// The object has to be owned by a shared_ptr, because ShowInterfaceHint calls weak_from_this.
// Without such an owner that reference would be expired from the start and the postponed hint
// would not open.
std::shared_ptr<TutorialStages> TutorialStages::Make(const Map& map, ScriptBaseScreen* screen) {
  if (!screen) throw GameError("No screen given");
  return std::shared_ptr<TutorialStages>(new TutorialStages(map, screen));
}

TutorialStages::TutorialStages(const Map& map, ScriptBaseScreen* screen)
    : engine::Widget(kId), map_(map), screen_(screen) {
  // The slices are tested once here, which lets the steps below use them without testing them
  // again. A map lacking one of them throws before any timer is made.
  if (!screen_ || !map_.quests || !map_.zoom || !map_.houses || !map_.totems || !map_.hud ||
      !map_.award || !map_.cover)
    throw GameError("No screen given");
  fog_timer_ = &AddTimer("fog_timer");
  fog_timer_->SetHandler([this](engine::Timer&) { onFogFinished(); });
  // Serves two purposes: the pause before the first house's zoom, and the wait after the totem and
  // event zooms. Each use installs its own handler first.
  zoom_delay_timer_ = &AddTimer("zoom_delay_timer");
  zoom_delay_timer_->SetHandler([this](engine::Timer&) { onFirstBuildingTutorialDelayfinished(); });
  // Gets no handler here, since ZoomThen and onZoomHouse2Finished set one before each run.
  zoom_timer_ = &AddTimer("zoom_timer");
  // Only a definite true counts; an unset optional leaves the flag alone. showFog and
  // ShowLocationUpgradeHint set the same flag during a tutorial that is played.
  if (User::isTutorialSkip() == std::optional<bool>(true)) User::SetGiveHoAward(true);
}

// ---------------------------------------------------------------- shared mechanics

double TutorialStages::AlignmentX() {
  return UI::GetAlignmentOffset().x;
}

// Moves the hint along x only; y stays as the settings give it.
Value TutorialStages::ShiftedHint(int number, double extra_x) {
  return Shifted(Hint(number), {AlignmentX() + extra_x, 0});
}

void TutorialStages::TouchLock(bool on) {
  map_.cover->TouchLock(on);
}

// A null key asks for the card itself, through an empty part name. Otherwise the record's text
// under that key names the part inside the card.
ControlPlace TutorialStages::CardPlace(std::string_view location_id, const Value& record,
                                       const char* key) const {
  return map_.houses->LocationPartPlace(location_id, MapHouses::LocationPart::Card,
                                        key ? TextOf(record, key) : std::string());
}

ControlPlace TutorialStages::QuestDialogPlace(MapQuestColumn::Dialog dialog, const Value& record,
                                              const char* key) const {
  return map_.quests->QuestDialogPlace(dialog, TextOf(record, key));
}

void TutorialStages::ShowHint(const Value& record, const ControlPlace& control,
                              const ControlPlace& button, TutorialHintDialog::Callback callback) {
  // A record that is not a table opens nothing, and the callback is dropped with it, so whatever
  // step it would have started does not happen.
  if (!RecordOf(record)) return;
  TutorialHintDialog::OpenInstance(screen_, record, control, button, std::move(callback));
}

// Goes on to the given method lead seconds before the zoom ends. The next step can therefore begin
// while the map is still moving.
void TutorialStages::ZoomThen(const Value& scale_settings, double lead,
                              void (TutorialStages::*then)()) {
  TableRef zoom = RecordOf(scale_settings);
  const engine::Point point = LayoutFields::PairAt(zoom, "point");
  // Settings without a scale use the zoom view's default scale, and settings without a time use
  // one second.
  const double scale = LayoutFields::NumberAt(zoom, "scale", map_.zoom->default_scale());
  const double seconds = LayoutFields::NumberAt(zoom, "scale_time", 1);
  map_.zoom->ZoomToPointInTime(point, scale, seconds);
  zoom_timer_->SetHandler([this, then](engine::Timer&) {
    // Cleared before the next method runs, because that method may install a handler of its own.
    // onZoomHouse2Finished does so on this very timer, and clearing afterwards would wipe it out.
    zoom_timer_->SetHandler(nullptr);
    (this->*then)();
  });
  // A scale_time of 3 with a lead of 1.5 waits 1500 ms. A scale_time of 1 with the same lead would
  // give -500, which is raised to 0.
  zoom_timer_->Run(std::max(0.0, (seconds - lead) * 1000));
}

void TutorialStages::LightHouse(const Value& record, std::string_view house_id) {
  // The callback runs after this call has returned, when the text behind the string_view may be
  // gone, so it keeps its own string.
  const std::string id(house_id);
  ShowHint(record, map_.houses->HouseButtonPlace(house_id, MapHouses::HouseButton::Plate), {},
           [this, id] { map_.houses->OpenSelectorLocation(id); });
}

void TutorialStages::EnterLocation(const std::string& location_id,
                                   const std::function<void()>& on_entry) {
  // The energy shop or the missing-item notice opens on a shortage; the stage waits for the
  // player to come back with what the entry needs.
  if (!map_.houses->withdrawEnergyHO(location_id)) return;
  // Runs once the entry is paid and before the screen changes, so progress is recorded only for an
  // entry that goes ahead.
  if (on_entry) on_entry();
  if (std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id))
    map_.houses->CloseHouseDialog(home->house_id);
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_ENTER);
  ScreenManager::Fade(location_id);
}

void TutorialStages::LightCard(const Value& record, std::string_view location_id,
                               TutorialHintDialog::Callback callback) {
  // The house's dialog is made before its card is asked for, as the places of the card and its
  // button are taken from it. An empty house skips this.
  if (const std::string house = HouseOf(location_id); !house.empty())
    map_.houses->MakeHouseDialog(house);
  // A control on the event item panel takes precedence. The location's card is lit only when the
  // panel has none under that id.
  ControlPlace control = map_.hud->EventPanelPlace(TextOf(record, "control_id"));
  if (!control) control = CardPlace(location_id, record, nullptr);
  ShowHint(record, control, CardPlace(location_id, record, "click_btn_id"), std::move(callback));
}

void TutorialStages::LightCardAndEnter(int hint, std::string_view location_id) {
  // A control of the event item panel lights at the record's offset moved for a wide screen;
  // without one the card itself is lit, where it stands.
  Value record = Hint(hint);
  if (map_.hud->EventPanelPlace(TextOf(record, "control_id"))) record = ShiftedHint(hint);
  // Copied because the callback outlives the string_view it was given.
  const std::string id(location_id);
  LightCard(record, location_id, [this, id] { EnterLocation(id); });
}

// ---------------------------------------------------------------- badges and fog

void TutorialStages::hideAllBadges() {
  // The first house's steps start from this state and then bring back the one badge they need.
  for (const std::string& house : Locations::HousesListId())
    map_.houses->ShowHouseBadge(house, false);
}

// ---------------------------------------------------------------- first entry

void TutorialStages::showFog() {
  User::SetGiveHoAward(true);
  map_.cover->FadeInFog(0.75, kFogInMs);
}

// Badges go and touches are blocked before the timer starts, so the player cannot open a house in
// the moment before the intro dialog.
void TutorialStages::onFirstEnterTutorial() {
  hideAllBadges();
  TouchLock(true);
  // Set again although the constructor set it, because onFogFinished clears the handler and the
  // stage could not otherwise run a second time.
  fog_timer_->SetHandler([this](engine::Timer&) { onFogFinished(); });
  fog_timer_->Run(kFogMs);
}

void TutorialStages::onFogFinished() {
  fog_timer_->SetHandler(nullptr);
  TutorialIntroDialog::OpenInstance(screen_);
}

// ---------------------------------------------------------------- first house

void TutorialStages::HideFogImage() {
  map_.cover->FadeOutFog(kFogOutMs);
}

void TutorialStages::onFirstBuildingTutorial() {
  TouchLock(true);
  hideAllBadges();
  // A fog timer still running from the first entry would open the intro dialog in the middle of
  // this stage.
  fog_timer_->Stop();
  fog_timer_->SetHandler(nullptr);
  // onFirstBuildingTutorialDelayfinished clears this handler, and the totem and event steps
  // replace it, so it is set anew for each run.
  zoom_delay_timer_->SetHandler([this](engine::Timer&) { onFirstBuildingTutorialDelayfinished(); });
  zoom_delay_timer_->Run(kFirstHouseDelayMs);
}

void TutorialStages::onFirstBuildingTutorialDelayfinished() {
  zoom_delay_timer_->SetHandler(nullptr);
  // A lead of 1.5 seconds lets the badge appear while the map is still moving: with a scale_time
  // of 2, onZoomFinished comes after 500 ms.
  ZoomThen(Tutorial::getStageSettingsItem("scale_settings"), 1.5, &TutorialStages::onZoomFinished);
}

void TutorialStages::onZoomFinished() {
  // The continuation is handed over before the badge is shown, so it is already in place when the
  // badge appears. It opens the hint that leads into the house.
  map_.houses->TransformHouseBadge(kFirstHouse, [this] { showHintToEnterFirstHouse(); });
  map_.houses->ShowHouseBadge(kFirstHouse, true);
}

void TutorialStages::showHintToEnterFirstHouse() {
  const Value record = Hint(1);
  // The house comes from the hint's house_id, else from the house of its location_id, else it is
  // kFirstHouse.
  std::string house = TextOf(record, "house_id");
  if (house.empty())
    if (std::optional<Locations::HouseOfLocation> home =
            Locations::GetHouseId(TextOf(record, "location_id")))
      house = home->house_id;
  LightHouse(record, house.empty() ? std::string(kFirstHouse) : house);
}

void TutorialStages::OnEnterFirstHouseLocationDialogOpened() {
  // Hint 2 plays both parts here: it names the location to enter and describes the spot on its
  // card.
  LightCardAndEnter(2, TextOf(Hint(2), "location_id"));
}

// ---------------------------------------------------------------- first level-up

void TutorialStages::onWaitForFirstLevelUpDlgTutorial() {
  TouchLock(true);
  // A pending award, or one already added, means there is nothing to pay. The flag set below makes
  // a second run stop here too, so the same award is not added twice.
  if (User::IsHasAward() || User::IsFirstSceneAwardAdded()) return;
  // A save without the pending award (from an older version) reaches the level-up all the same.
  User::SetFirstSceneAwardAdded();
  // The amounts are those of the stage in which all items are found, not those of the stage now
  // running.
  const Tutorial::StageEntry* scene =
      Tutorial::Stages().Find(Value(Tutorial::Stage_WaitForAllItemFound));
  TableRef award = scene ? RecordOf(scene->level_complete_award) : nullptr;
  // A missing stage or award counts as zero, and only amounts above zero are paid out.
  const double money = LayoutFields::NumberAt(award, "money", 0);
  const double exp = LayoutFields::NumberAt(award, "exp", 0);
  if (money > 0) User::addMoney(money);
  if (exp > 0) User::addExperience(exp);
}

void TutorialStages::onFirstLevelUpDlgOpenTutorial() {
  // The result may be null when the dialog is not open; NamedPlace then gives empty places.
  auto* dialog = screen_->GetField<ExperienceLevelUpDialog>(DialogId::ExperienceLevelUpDialog);
  const Value record = Hint(1);
  ShowHint(record, NamedPlace(dialog, record, "control_id"),
           NamedPlace(dialog, record, "click_btn_id"), [this] {
             // Looked up again at the click instead of captured, because the dialog may have
             // closed while the hint was open.
             if (auto* level_up =
                     screen_->GetField<ExperienceLevelUpDialog>(DialogId::ExperienceLevelUpDialog))
               level_up->onOkBtnClick();
           });
}

// ---------------------------------------------------------------- second house close-up

void TutorialStages::onCloseUpSecondHouseTutorial() {
  ZoomThen(Tutorial::getStageSettingsItem("scale_settings"), 1,
           &TutorialStages::onZoomHouse2Finished);
}

void TutorialStages::onZoomHouse2Finished() {
  // With the dialog gone the effects are skipped, but the timer below still runs and the stage
  // still ends.
  if (auto* dialog =
          screen_->GetField<ExperienceLevelUpDialog>(DialogId::ExperienceLevelUpDialog)) {
    dialog->startEffectOnLocationUnlock();
    dialog->StartMasteringEffects();
  }
  // The zoom timer is free again at this point, since ZoomThen cleared its handler before calling
  // this method.
  zoom_timer_->SetHandler([this](engine::Timer&) { onZoomHouse2FinishedTimerElapsed(); });
  zoom_timer_->Run(kCloseUpEffectsMs);
}

void TutorialStages::onZoomHouse2FinishedTimerElapsed() {
  // Cleared before the action is processed, so a step started by that action can set this timer
  // for itself.
  zoom_timer_->SetHandler(nullptr);
  Tutorial::processAction("Action_CloseUpSecondHouseFinished", screen_);
}

// ---------------------------------------------------------------- first quest

void TutorialStages::onFirstQuestTutorial() {
  // Blocks touches on the map while the quest is put in the column and its hint is prepared.
  TouchLock(true);
  map_.quests->AddQuest();
  // The quest id comes from the stage's settings, and from hint 1 when the settings have none.
  const std::string quest =
      LayoutFields::TextAt(RecordOf(Tutorial::getStageSettingsItem("settings")), "quest_id")
          .value_or(TextOf(Hint(1), "quest_id"));
  map_.quests->StopQuestHand(quest);
  // The quest column stands right of the screen's left safe-area inset, and so does its spot.
  ShowHint(Shifted(Hint(1), {UI::GetSafeAreaMargins().left, 0}), {}, {}, [this, quest] {
    // The quest is set on the panel before its condition dialog opens.
    map_.quests->SetQuestOnPanel(quest);
    map_.quests->OpenQuestConditionDialog(quest);
  });
}

void TutorialStages::onQuestInfoDialogOpenedTutorial() {
  TouchLock(true);
  const Value record = Hint(2);
  // Both the lit control and the button are looked up in the condition dialog, which the previous
  // hint's callback opened.
  constexpr MapQuestColumn::Dialog condition = MapQuestColumn::Dialog::Condition;
  ShowHint(record, QuestDialogPlace(condition, record, "control_id"),
           QuestDialogPlace(condition, record, "click_btn_id"),
           [this] { map_.quests->CloseQuestConditionDialog(false); });
  TouchLock(false);
}

// ---------------------------------------------------------------- second house

void TutorialStages::onAnotherCloseUpSecondHouseTutorial() {
  TouchLock(true);
  ZoomThen(Value(DeepCopy(RecordOf(Tutorial::getStageSettingsItem("scale_settings")))), 1,
           &TutorialStages::onSecondBuildingTutorial);
}

void TutorialStages::onSecondBuildingTutorial() {
  LightHouse(Hint(1), kFirstHouse);
}

void TutorialStages::OnEnterSecondHouseLocationDialogOpened() {
  // The location is a constant here, while the first house's counterpart reads it from the hint.
  LightCardAndEnter(2, kSecondHouseLocation);
}

// ---------------------------------------------------------------- interface hints

void TutorialStages::ShowInterfaceHint(double coin_offsets, const char* log_id) {
  // The hint explains the counters along the top: a notice that the map's queue opened over them
  // (the medal of the visit that completed the first quest) closes first, and the hint follows.
  if (!screen_->IsDialogQueueEmpty()) {
    // The screen may call back after this object is gone. The callback therefore holds a weak
    // reference, and its own copy of the screen pointer, since screen_ could not be read through a
    // destroyed object.
    std::weak_ptr<engine::Widget> alive = weak_from_this();
    ScriptBaseScreen* screen = screen_;
    screen->SubscribeToEmptyDialogCallback(this, [this, alive, screen, coin_offsets, log_id] {
      // Unsubscribing needs this only as a key and so comes before the check that the object is
      // alive. It also lets ShowInterfaceHint subscribe afresh if another dialog has been queued
      // by then.
      screen->UnSubscribeFromEmptyDialogCallback(this);
      if (!alive.expired()) ShowInterfaceHint(coin_offsets, log_id);
    });
    // The step is not lost: the callback calls this method again once the queue is empty.
    return;
  }
  // The counters stand clear of a notch on the left, and so does the spot on them.
  double shift = UI::GetSafeAreaMargins().left;
  // The factor counts how many counter offsets the spot moves on top of the left margin. With a
  // margin of 40, an offset of 25 and a factor of 2 the shift is 90. Without the money container
  // only the margin applies.
  if (coin_offsets > 0)
    if (auto* money = screen_->GetField<MoneyUIContainer>(MoneyUIContainer::kId))
      shift += coin_offsets * money->GetOffsetBasedOnScreenSize().x;
  Value hint = Hint(1);
  // Shares its table with hint, which is already a copy of the settings, so it can be changed in
  // place.
  TableRef record = RecordOf(hint);
  if (!record) return;
  if (shift != 0) {
    const engine::Point offset = LayoutFields::PairAt(record, "offset");
    record->Set("offset", Value(LayoutFields::ListOf(engine::Point{offset.x + shift, offset.y})));
  }
  // The hint's callback keeps this string, so it does not depend on the pointer that was passed
  // in.
  const std::string log(log_id);
  // The control's id stands for the control: the spot is the record's own offset.
  ShowHint(Value(record), {}, {}, [this, log] {
    Tutorial::processAction("Action_HintDialogClosed", screen_);
    KalvoLogTutorialStageComplete(log);
  });
}

// The three interface hints differ in the factor they pass: 0 for energy, 1 for gold and 2 for
// stamps. This one is moved by the safe-area margin alone.
void TutorialStages::ShowInterfaceFirstHint() {
  ShowInterfaceHint(0, "ce_tutorial_tap_on_ok_energy_hint");
}

void TutorialStages::ShowInterfaceSecondHint() {
  ShowInterfaceHint(1, "ce_tutorial_tap_on_ok_gold_hint");
}

void TutorialStages::ShowInterfaceThirdHint() {
  ShowInterfaceHint(2, "ce_tutorial_tap_on_ok_stamps_hint");
}

// ---------------------------------------------------------------- first completed quest

void TutorialStages::onWaitForFirstQuestCompleteDlgTutorial() {
  TouchLock(true);
  // The first quest's complete dialog opens when the quest completes and its close takes the
  // quest off the panel, which starts the interface hints before this stage: a dialog that came
  // and went leaves nothing to wait for, so the stage ends at once.
  const std::optional<std::string> first = Balance::GetFirstQuestId();
  // All three tests are needed. A completed quest alone is not enough, because its dialog may
  // still be waiting in the queue or be open, and the stage must then stay until it closes.
  if (first && User::IsQuestCompleted(*first) && !User::IsQuestInDialogQueue(*first) &&
      !map_.quests->IsQuestCompleteDialogOpen())
    Tutorial::processAction(Tutorial::Action_QuestCompleteDlgClosed, screen_);
}

void TutorialStages::onFirstQuestCompleteDlgTutorial() {
  // The control and the button both lie in the quest's complete dialog, and the callback presses
  // its OK through the quest column.
  const Value record = Hint(1);
  constexpr MapQuestColumn::Dialog complete = MapQuestColumn::Dialog::Complete;
  ShowHint(record, QuestDialogPlace(complete, record, "control_id"),
           QuestDialogPlace(complete, record, "click_btn_id"),
           [this] { map_.quests->PressQuestCompleteOk(); });
}

// ---------------------------------------------------------------- daily award, stamp quest

void TutorialStages::StartDailyAward() {
  // The touch block comes off first, so that the player can use what the daily award manager
  // brings up.
  TouchLock(false);
  DailyAwardManager::Initialize(*screen_);
}

void TutorialStages::AssignStampQuest() {
  // Assigned before the action is reported, so whatever reacts to the action finds the quest
  // already there.
  map_.quests->AssignQuest(Tutorial::ShowStampCondition().quest);
  Tutorial::processAction("Action_StampQuestGiven", screen_);
}

// ---------------------------------------------------------------- location upgrade

void TutorialStages::ShowLocationUpgradeHint() {
  const Value record = Hint(1);
  engine::Widget* control =
      UpgradeHouseNotifyDialog::TutorialGetControl(screen_, TextOf(record, "control_id"));
  engine::Widget* button =
      UpgradeHouseNotifyDialog::TutorialGetControl(screen_, TextOf(record, "click_btn_id"));
  ShowHint(record, ControlPlace::Of(control), ControlPlace::Of(button), [this] {
    // The notice closes first, then the flag is set, and only then is the award asked for.
    UpgradeHouseNotifyDialog::TutorialCloseInstance(screen_);
    // The scene's award was held back for this moment.
    User::SetGiveHoAward(true);
    map_.award->AddFoundObject();
  });
}

// ---------------------------------------------------------------- collections

void TutorialStages::AddToolsIfNeededForCollection(std::string_view collection_id) {
  // A collection without a tool list needs nothing added.
  if (!Balance::HasCollectionToolList(collection_id)) return;
  for (const Balance::Ref& row : Balance::getCollectionToolList(collection_id)) {
    const std::string tool = row.Get(Value("item_id")).String().value_or("");
    if (tool.empty()) continue;
    // Only the shortfall is given: needing 3 and owning 1 adds 2, while owning 3 or more adds
    // nothing. A repeated run therefore gives no extra tools.
    const double needed = Balance::getCollectionToolQuantity(collection_id, tool);
    const double owned = User::GetItemQuantity(tool);
    if (needed > owned) User::AddItem(tool, needed - owned, std::string(KalvoLogCause::GIFT));
  }
}

void TutorialStages::ShowCollectionCompleteDialogHint() {
  const Value record = Hint(1);
  // Tested here, not left to ShowHint, because the code below may open a dialog even though no
  // hint could follow.
  if (!RecordOf(record)) return;
  const std::string collection = TextOf(record, "collection_id");
  if (!User::IsCollectionCompleteTutorialShown() &&
      !CollectionCompleteDialog::TutorialIsInstanceOpen(screen_)) {
    // A re-run after a restart: the dialog for the collection's fifth item comes back.
    TableRef data = CollectionsItemsBase::GetCollectionData(collection);
    TableRef items = data ? LayoutFields::TableAt(data, "items") : nullptr;
    // Any gap on the way, whether no collection data, no items or no fifth entry, leaves this null
    // and the dialog stays closed.
    TableRef fifth = items ? RecordOf(items->Get(Value(5))) : nullptr;
    if (fifth) CollectionCompleteDialog::TutorialOpenInstance(screen_, TextOf(Value(fifth), "id"));
  }
  // Looked up after the dialog may have been reopened above; earlier, the button might not exist.
  engine::Widget* button =
      CollectionCompleteDialog::TutorialGetControl(screen_, TextOf(record, "click_btn_id"));
  ShowHint(record, ControlPlace::Of(button), ControlPlace::Of(button), [this, collection] {
    // The tools are topped up before OK is pressed, because the next hint compiles the collection
    // with them.
    AddToolsIfNeededForCollection(collection);
    CollectionCompleteDialog::TutorialOnOkButtonClick(screen_);
    // Opened after OK was pressed on the complete dialog, since this hint looks for a row in the
    // collections dialog.
    ShowCollectionsDialogHint();
  });
}

void TutorialStages::ShowCollectionsDialogHint() {
  Value record = ShiftedHint(2);
  // Hint 2 may leave out the collection; hint 1 of the same stage then supplies it.
  const std::string collection = TextOf(record, "collection_id").empty()
                                     ? TextOf(Hint(1), "collection_id")
                                     : TextOf(record, "collection_id");
  // The spot stands on the compile button of the collection's row where the dialog shows it; the
  // hint's own callback compiles, so the button is lit but not pressed.
  CollectionsDialog* dialog = CollectionsDialog::GetInstance(screen_);
  // Each link may be missing: the dialog, its view, the row or the tool bar. Without a compile
  // button the record keeps its own offset, shifted for a wide screen.
  CollectionsView* view = dialog ? dialog->collections_view() : nullptr;
  CollectionRow* row = view ? view->GetRowView(collection) : nullptr;
  CollectionToolBarView* bar = row ? row->tool_bar() : nullptr;
  engine::Button* compile = bar ? bar->compile_collection_btn() : nullptr;
  if (compile && RecordOf(record)) {
    // A radius around a control stands at the control's corner: the offset takes it to the middle.
    TableRef copy = RecordOf(Hint(2));
    // Hint 2 is read again above to drop the wide-screen shift, which would push the spot off the
    // button. For a button 120 wide and 40 high the offset becomes {60, 20}.
    const engine::Rect r = compile->rect();
    copy->Set("offset", Value(LayoutFields::ListOf(engine::Point{r.w / 2, r.h / 2})));
    record = Value(copy);
  }
  ShowHint(record, ControlPlace::Of(compile), {}, [this, collection] {
    // The flag is set after compiling. From then on a re-run no longer reopens the complete
    // dialog, and the compiled notice's step may bring back its own dialogs instead.
    CollectionsDialog::TutorialCompileCollection(screen_, collection);
    User::SetCollectionCompleteTutorialShown();
  });
}

void TutorialStages::ShowCollectionCompiledInfoHint() {
  const Value record = Hint(1);
  // A missing hint stops the step before any dialog is reopened.
  if (!RecordOf(record)) return;
  if (User::IsCollectionCompleteTutorialShown() &&
      !CollectionsDialog::TutorialIsInstanceOpen(screen_)) {
    // A re-run after a restart: the collections and the compiled notice come back (the notice
    // itself, whose OK the hint lights, not the house upgrade a compile may announce instead).
    CollectionsDialog::OpenInstance(screen_, false, SaveAccessKey::USER);
    // A collection without a final item opens no notice, and the OK button below may then be
    // absent.
    if (std::optional<std::string> final_item =
            CollectionsItemsBase::GetFinalItemIdByCollectionId(TextOf(record, "collection_id")))
      CollectionCompiledNotifyDialog::OpenInstance(screen_, *final_item);
  }
  // Fetched after the notice may have been reopened, so that the hint gets the button now on
  // screen.
  engine::Button* ok = CollectionCompiledNotifyDialog::TutorialGetOkButton(screen_);
  ShowHint(record, ControlPlace::Of(ok), ControlPlace::Of(ok),
           [this] { CollectionCompiledNotifyDialog::TutorialOnOkButtonClick(screen_); });
}

// ---------------------------------------------------------------- the custom quest tutorial

Value TutorialStages::CustomHint(int number) const {
  // Nothing is set until ShowQuestCustomTutorial stores a stage, so until then this gives nil and
  // no hint opens. These hints are found by the stored stage number, not by the tutorial's own
  // cursor.
  if (!tutorial_custom_stage_) return Value();
  return Tutorial::HintForLayout(Tutorial::getHintDialogSettingsByName(
      Value(static_cast<double>(*tutorial_custom_stage_)), number));
}

Value TutorialStages::ShiftedCustomHint(int number) const {
  // Both coordinates of the alignment offset are applied, while ShiftedHint moves x only.
  return Shifted(CustomHint(number), UI::GetAlignmentOffset());
}

void TutorialStages::ShowQuestCustomTutorial(int64_t stage) {
  // Stored before the first CustomHint call, which depends on it.
  tutorial_custom_stage_ = stage;
  User::setTutorialActive(true);
  const Value record = CustomHint(1);
  if (!RecordOf(record)) return;
  // The hints about the quest lead to a location that is still to be bought with coins. In any
  // other state they are skipped and the map goes straight to the house.
  if (User::GetLocationState(TextOf(record, "location_id")) != LocationLockState::COINS) {
    ZoomToHouseQuestCustomTutorial();
    return;
  }
  const std::string quest = TextOf(record, "quest_id");
  // The control's id stands for the control; the spot stands on the quest's own cell, its row
  // brought into view (the record's offset only when the column has no such cell, right of the
  // screen's left safe-area inset as the column is).
  if (map_.quests && !quest.empty()) map_.quests->ShowQuestRow(quest);
  // Taken after the row was scrolled into view, since the place is where the cell stands on the
  // screen.
  const ControlPlace cell = map_.quests->QuestButtonPlace(quest);
  const Value spot =
      cell.rect() ? CentredOn(record, cell) : Shifted(record, {UI::GetSafeAreaMargins().left, 0});
  ShowHint(spot, {}, {}, [this, quest] {
    // The condition dialog has to be open before the next hint, which looks for a button inside
    // it.
    map_.quests->OpenQuestConditionDialog(quest);
    ShowQuestCustomTutorialFindButtonAdviser();
  });
}

void TutorialStages::ShowQuestCustomTutorialFindButtonAdviser() {
  // Shifted for the alignment offset, which matters only when the button is not found; otherwise
  // CentredOn replaces the offset.
  const Value record = ShiftedCustomHint(2);
  const ControlPlace find =
      QuestDialogPlace(MapQuestColumn::Dialog::Condition, record, "click_btn_id");
  // The button is passed as the place to forward the click to, not as a lit control. The spot
  // comes from the record, now centred on that button.
  ShowHint(CentredOn(record, find), {}, find, [this] {
    map_.quests->CloseQuestConditionDialog(false);
    ZoomToHouseQuestCustomTutorial();
  });
}

void TutorialStages::ZoomToHouseQuestCustomTutorial() {
  // Hint 3 gives both the zoom settings used here and, read again after the zoom, the hint on the
  // house.
  TableRef record = RecordOf(CustomHint(3));
  if (!record) return;
  ZoomThen(record->Get("scale_settings"), 1, &TutorialStages::ShowQuestCustomTutorialHouseAdviser);
}

void TutorialStages::ShowQuestCustomTutorialHouseAdviser() {
  zoom_timer_->SetHandler(nullptr);
  const Value record = CustomHint(3);
  if (!RecordOf(record)) return;
  const std::string house = TextOf(record, "house_id");
  // The lock state is read when the hint opens and kept for the click, which chooses between
  // playing the location and buying it.
  const bool open =
      User::GetLocationState(TextOf(record, "location_id")) == LocationLockState::OPEN;
  ShowHint(record, map_.houses->HouseButtonPlace(house, MapHouses::HouseButton::Plate), {},
           [this, house, open] {
             // The house's dialog opens first, because both following hints point at parts inside
             // it.
             map_.houses->OpenSelectorLocation(house);
             if (open)
               ShowQuestCustomTutorialOpenedLocationAdviser();
             else
               ShowQuestCustomTutorialMoneyLockAdviser();
           });
}

void TutorialStages::ShowQuestCustomTutorialMoneyLockAdviser() {
  const Value record = ShiftedCustomHint(4);
  if (!RecordOf(record)) return;
  const std::string location = TextOf(record, "location_id");
  const std::string quest = TextOf(record, "quest_id");
  // Coins up to the location's own price, once for the quest.
  if (std::optional<double> price = Balance::GetLocationUnlockAdditionalCost(location)) {
    // With a price of 500 and 320 coins in hand, 180 are added. A player with enough coins gets
    // none, and the quest's flag then stays unset.
    const double missing = *price - User::GetMoneyValue();
    if (missing > 0 && !User::IsCustomQuestResourceGiven(quest)) {
      // The flag follows the payment, and the test above reads it, so repeating the hint does not
      // top the player up again.
      User::addMoney(missing);
      User::SetCustomQuestResourceGiven(quest, true);
    }
  }
  // The card is brought into view before the lock's place is read; otherwise the spot would be
  // centred on the old position.
  map_.houses->ShowLocationCard(location);
  const ControlPlace buy = map_.houses->LocationPartPlace(
      location, MapHouses::LocationPart::MoneyLock, TextOf(record, "click_btn_id"));
  ShowHint(CentredOn(record, buy), {}, buy, [this, location] {
    // The lock is bought before the next hint, which points at the card's play button.
    UnlockLocationQuestCustomTutorial(location);
    ShowQuestCustomTutorialOpenedLocationAdviser();
  });
}

void TutorialStages::UnlockLocationQuestCustomTutorial(const std::string& location_id) {
  map_.houses->BuyLocationLock(location_id);
}

void TutorialStages::ShowQuestCustomTutorialOpenedLocationAdviser() {
  const Value record = ShiftedCustomHint(5);
  if (!RecordOf(record)) return;
  const std::string location = TextOf(record, "location_id");
  const std::string quest = TextOf(record, "quest_id");
  // Scrolled first for the same reason as with the money lock: the play button's place is read
  // right after.
  map_.houses->ShowLocationCard(location);
  const ControlPlace play = CardPlace(location, record, "click_btn_id");
  ShowHint(CentredOn(record, play), {}, play, [this, location, quest] {
    // Set before the entry is paid, so a shortage of energy or items still counts the tutorial as
    // finished. EnterLocation's callback, in contrast, runs only after payment.
    User::SetCustomQuestTutorialFinished(quest, true);
    // The energy shop or the missing-item notice opens on a shortage.
    if (map_.houses->withdrawEnergyHO(location)) map_.houses->FadeToLocation(location);
  });
}

// ---------------------------------------------------------------- totems

bool TutorialStages::IsAnyTotemExist() {
  // Answers through the totem slice, which the constructor requires to be present.
  return map_.totems->IsAnyTotemExist();
}

void TutorialStages::ZoomToTotem(void (TutorialStages::*then)()) {
  TableRef hint = RecordOf(Hint(1));
  // A hint that does not ask for a zoom ends the step here: the given method does not run and the
  // touch block is left as it was.
  if (!hint || !Truthy(hint->Get("zoom"))) return;
  TableRef zoom = RecordOf(hint->Get("scale_settings"));
  // The hint's own settings win, and the stage's settings are used only when the hint has none.
  if (!zoom) zoom = RecordOf(Tutorial::getStageSettingsItem("scale_settings"));
  const double seconds = LayoutFields::NumberAt(zoom, "scale_time", 0);
  TouchLock(true);
  // Settings without a scale keep the map's present scale, unlike ZoomThen, which turns to the
  // default one.
  map_.zoom->ZoomToPointInTime(LayoutFields::PairAt(zoom, "point"),
                               LayoutFields::NumberAt(zoom, "scale", map_.zoom->zoom_scale()),
                               seconds);
  // One listener at a time: a later zoom step replaces a pending continuation.
  zoom_delay_timer_->SetHandler([this, then](engine::Timer&) {
    // Cleared before the continuation runs, so that the continuation may start this timer again.
    zoom_delay_timer_->SetHandler(nullptr);
    // The block comes off before the continuation opens its hint.
    TouchLock(false);
    (this->*then)();
  });
  // Waits one second beyond the zoom: a scale_time of 2 gives 3000 ms, and a missing one gives
  // 1000 ms.
  zoom_delay_timer_->Run((seconds + 1) * 1000);
}

// Returns the hint with its offset on the totem's centre and writes the totem's id into the
// argument. When there is no hint it returns nil and the argument is left unchanged.
Value TutorialStages::TotemHint(std::string& totem_id) const {
  TableRef hint = RecordOf(Hint(1));
  if (!hint) return Value();
  totem_id = TextOf(Value(hint), "totem_id");
  const TableRef rect = TotemItemsFunc::GetTotemRect(totem_id, engine::Device().device_class);
  // The rectangle lists x, y, width and height under keys 1 to 4. For 100, 200, 60 and 80 the
  // centre is {130, 240}.
  engine::Point spot{
      LayoutFields::NumberAt(rect, Value(1)) + LayoutFields::NumberAt(rect, Value(3)) / 2,
      LayoutFields::NumberAt(rect, Value(2)) + LayoutFields::NumberAt(rect, Value(4)) / 2};
  // The rectangle is in the map's content coordinates, while the hint needs screen ones. The
  // result fits only the current zoom position, so this is called after the zoom has ended.
  spot = map_.zoom->ContentToScreen(spot);
  hint->Set("offset", Value(LayoutFields::ListOf(spot)));
  return Value(hint);
}

void TutorialStages::StartTotemTutorial() {
  // The totems are initialised before one of them is filled, so that initialising cannot undo the
  // filling.
  map_.totems->InitializeTotems();
  map_.totems->SetTotemFull(TextOf(Hint(1), "totem_id"));
  ZoomToTotem(&TutorialStages::OnTotemZoomCompleted);
}

void TutorialStages::OnTotemZoomCompleted() {
  std::string totem;
  const Value record = TotemHint(totem);
  ShowHint(record, {}, {}, [this, totem] {
    // Decided before the click, so the delay flag is already in place when the totem handles it.
    CheckIfGiveTotemAwardDelay(totem);
    map_.totems->OnTotemClick(totem);
  });
}

void TutorialStages::CheckIfGiveTotemAwardDelay(std::string_view totem_id) {
  const TotemItemsFunc::Award award = TotemItemsFunc::GetTotemAwardData(totem_id);
  const bool any = award.money > 0 || award.premium_money > 0 || award.experience > 0 ||
                   award.energy > 0 || !award.given_items.empty();
  // The award is delayed only when it holds something and its experience would bring a level-up.
  // An award of 50 coins and no experience is not delayed by this test unless zero experience
  // would itself raise the level.
  if (any && User::TestIfAddExperienceActivateLevelUp(award.experience).first)
    User::DelayTotemAwardGive(true);
}

void TutorialStages::StartTotemChargingTutorial() {
  map_.totems->InitializeTotems();
  // Unlike the first totem stage, this one does not fill the totem before zooming to it.
  ZoomToTotem(&TutorialStages::OnChargedTotemZoomCompleted);
}

void TutorialStages::OnChargedTotemZoomCompleted() {
  std::string totem;
  const Value record = TotemHint(totem);
  ShowHint(record, {}, {}, [this, totem] {
    User::SetTotemTutorialFinished();
    // The totems are resumed before the click, so that the clicked totem is no longer paused.
    map_.totems->PauseAllTotems(false);
    map_.totems->OnTotemClick(totem);
    // Comes after the click and pays whatever the first totem stage caused to be held back.
    SaveAwardOnTotemClickIfNeeded();
  });
}

void TutorialStages::SaveAwardOnTotemClickIfNeeded() {
  // Without a delayed award there is nothing to do, which is also how a second call ends.
  if (!User::TotemAwardGiveDelayed()) return;
  // Cleared before anything is paid, so a restart pays it at most once.
  User::DelayTotemAwardGive(false);
  // The flag may have been set with no award stored, and then nothing is paid.
  const std::optional<TotemItemsFunc::Award> held = TotemModel::TakeHeldBackAward();
  if (!held) return;
  const TotemItemsFunc::Award& award = *held;
  KalvoLogGaveResourcesTotemAward(award.money, award.premium_money, award.experience, award.energy);
  // Collects the same items that are added to the player's stock, so the dialog below shows
  // exactly what was given.
  TableRef items = Table::New();
  for (const TotemItemsFunc::AwardItem& item : award.given_items) {
    User::AddItem(item.item_id, item.quantity, std::string("totem_award"));
    items->Append(Value(Table::Map({{"id", item.item_id}, {"quantity", item.quantity}})));
  }
  map_.award->StartCollectionCompleteDialog(items);
  if (award.energy != 0) User::addEnergy(award.energy);
  if (award.money != 0) {
    User::addMoney(award.money);
    // The received amount is also noted under the source "totem", apart from the balance itself;
    // premium money below is handled the same way.
    User::AddReceivedCoinsValue(Table::Map({{"totem", award.money}}));
  }
  if (award.premium_money != 0) {
    User::addPremiumMoney(award.premium_money);
    User::AddReceivedStampsValue(Table::Map({{"totem", award.premium_money}}));
  }
  // Experience may bring the level-up for which the award was held back, so it is added last, when
  // the other parts are already in place.
  if (award.experience != 0) User::addExperience(award.experience);
}

// ---------------------------------------------------------------- house mastery

void TutorialStages::ShowNewMasteringTutorial() {
  // Shifted along x only, since the hint stands at its own offset and no control is looked up.
  const Value record = ShiftedHint(1);
  TableRef hint = RecordOf(record);
  if (!hint) return;
  // The map turns to the settings' point, at its present scale unless the hint zooms.
  TableRef zoom = RecordOf(hint->Get("scale_settings"));
  // The hint's settings come first and the stage's second. With neither, the map stays where it is
  // and the dialog still opens.
  if (!zoom) zoom = RecordOf(Tutorial::getStageSettingsItem("scale_settings"));
  if (zoom) {
    const double now = map_.zoom->zoom_scale();
    // With a present scale of 0.8 and a settings scale of 1.2, the map goes to 1.2 when zoom is
    // set and otherwise moves at 0.8.
    const double scale =
        IsTrue(hint->Get("zoom")) ? LayoutFields::NumberAt(zoom, "scale", now) : now;
    map_.zoom->ZoomToPointInTime(LayoutFields::PairAt(zoom, "point"), scale,
                                 LayoutFields::NumberAt(zoom, "scale_time", 1));
  }
  // The dialog and the hint are shown together. The dialog's callback closes the hint, so the hint
  // does not stay behind on its own.
  TutorialNewMasteringDialog::OpenInstance(
      screen_, [this] { TutorialHintDialog::CloseInstance(screen_); },
      TutorialNewMasteringDialog::Modes::TWO_MEDALS);
  // The callback is empty because the step has no follow-up of its own here.
  ShowHint(record, {}, {}, {});
}

// ---------------------------------------------------------------- player name and friends

void TutorialStages::ShowChangeUserNameTutorial() {
  ShowHint(Hint(1), {}, {}, [this] { ShowOpenKithavenTutorial(); });
}

void TutorialStages::ShowOpenKithavenTutorial() {
  const Value copy = Hint(2);
  if (!RecordOf(copy)) return;
  // The same place is used as the lit control and as the button, so the spot lies on what receives
  // the click.
  const ControlPlace button = map_.hud->BottomBarPlace(TextOf(copy, "click_btn_id"));
  ShowHint(copy, button, button, [this] {
    // The flag is written before the action is processed, so that anything reacting to the action
    // already sees it.
    User::SetChangeUserNameTutorialFinished();
    Tutorial::processAction("Action_ChangeUserNameTutorialFinished", screen_);
    map_.hud->onFriendsButtonClick();
    // The stage is set by hand before the finish is reported, so the processing of
    // Action_StageFinished starts from the stamp quest stage.
    User::SetCurrentTutorialStage(Tutorial::Stage_StampQuest);
    Tutorial::processAction("Action_StageFinished", screen_);
  });
}

// ---------------------------------------------------------------- the wheel of fortune

void TutorialStages::RefillWheelOfFortuneTokensIfNeeded(double least) {
  // Wanting 3 tokens and having 1 gives 2 more; having 3 or more makes this zero or negative and
  // nothing is added. The balance may also name no token, which ends the call as well.
  const double missing = least - WheelOfFortuneLogic::GetAmountTokens();
  const std::optional<std::string> token = Balance::GetTokenId();
  if (missing <= 0 || !token) return;
  User::AddItem(*token, missing, std::string(KalvoLogCause::TUTORIAL));
  // The tokens were added through User, so the wheel's delegate is told separately that the count
  // has changed.
  WheelOfFortuneLogic::GetDelegates().onChangeCountTokens();
}

void TutorialStages::ShowWheelHint(int number, engine::Widget* owner,
                                   TutorialHintDialog::Callback callback) {
  // A lit control stands where it is shown; a spot at a point moves with a wide screen.
  Value record = Hint(number);
  if (!RecordOf(record)) return;
  // The bar's controls are the bar's to find; a wheel dialog's are named inside it.
  const ControlPlace control = owner ? NamedPlace(owner, record, "control_id")
                                     : map_.hud->BottomBarPlace(TextOf(record, "control_id"));
  // Reads the hint again with the shift only when no control was found.
  if (!control) record = ShiftedHint(number);
  // A hint inside a wheel dialog gets no button, so its callback does the work. On the bottom bar
  // the click is forwarded to the named button.
  const ControlPlace button =
      owner ? ControlPlace() : map_.hud->BottomBarPlace(TextOf(record, "click_btn_id"));
  ShowHint(record, control, button, std::move(callback));
}

void TutorialStages::ShowWheelOfFortuneTutorial() {
  // A spin's cost, so that the tutorial's spin never meets the token purchase behind the lock.
  RefillWheelOfFortuneTokensIfNeeded(std::max(1.0, Balance::GetCostSpinTokens().value_or(1)));
  ShowWheelHint(1, nullptr, [this] {
    // The dialog opens before the next hint, which looks its controls up through GetInstance.
    WheelOfFortuneDialog::OpenInstance(screen_);
    showTokenTutorial();
  });
}

void TutorialStages::showTokenTutorial() {
  // Should no dialog be open, the owner is null and ShowWheelHint searches the bottom bar instead.
  ShowWheelHint(2, WheelOfFortuneDialog::GetInstance(screen_), [this] { showWheelSpinTutorial(); });
}

void TutorialStages::showWheelSpinTutorial() {
  // The click goes to TutorialSpin and no further hint is opened from here; the stop hint is a
  // separate step.
  ShowWheelHint(3, WheelOfFortuneDialog::GetInstance(screen_),
                [this] { WheelOfFortuneDialog::TutorialSpin(screen_); });
}

void TutorialStages::ShowWheelStopTutorial() {
  // Uses the same TutorialSpin call as the spin hint, this time with hint 4.
  ShowWheelHint(4, WheelOfFortuneDialog::GetInstance(screen_),
                [this] { WheelOfFortuneDialog::TutorialSpin(screen_); });
}

void TutorialStages::ShowResultSpinTutorial() {
  ShowWheelHint(5, ResultSpinDialog::GetInstance(screen_), [this] {
    ResultSpinDialog::TutorialCloseInstance(screen_);
    // Leaves the player at least one token after the tutorial's spin. It precedes TutorialRefresh,
    // so the wheel is refreshed with the final count.
    RefillWheelOfFortuneTokensIfNeeded(1);
    User::SetWheelOfFortuneTutorialFinished();
    WheelOfFortuneDialog::TutorialRefresh(screen_);
    Tutorial::processAction(Tutorial::Action_WheelOfFortuneTutorialFinished, screen_);
  });
}

void TutorialStages::ShowWheelOfFortuneTimerTutorial() {
  // These hints are for a player who has run out, so with even one token left the step does
  // nothing.
  if (WheelOfFortuneLogic::GetAmountTokens() > 0) return;
  ShowWheelHint(1, WheelOfFortuneDialog::GetInstance(screen_), [this] { showBuyTokenTutorial(); });
}

void TutorialStages::showBuyTokenTutorial() {
  ShowWheelHint(2, WheelOfFortuneDialog::GetInstance(screen_), [this] {
    // The flag is set before the action is reported, as with the other finished tutorials.
    User::SetWheelOfFortuneBuyTokenTutorialFinished();
    Tutorial::processAction(Tutorial::Action_WheelOfFortuneBuyTokenTutorialFinished, screen_);
  });
}

// ---------------------------------------------------------------- a seasonal event's scene

void TutorialStages::StartEventLocationTutorial(SelectorSkins event) {
  const Value hint = Hint(1);
  TableRef record = RecordOf(hint);
  // Without a zoom flag in the hint, neither the map nor the touch block changes and no hint
  // follows.
  if (!record || !IsTrue(record->Get("zoom"))) return;
  TableRef zoom = RecordOf(record->Get("scale_settings"));
  if (!zoom) zoom = RecordOf(Tutorial::getStageSettingsItem("scale_settings"));
  TouchLock(true);
  const double seconds = LayoutFields::NumberAt(zoom, "scale_time", 1);
  map_.zoom->ZoomToPointInTime(LayoutFields::PairAt(zoom, "point"),
                               LayoutFields::NumberAt(zoom, "scale", map_.zoom->default_scale()),
                               seconds);
  // Stops a wait left over from another step, so that only this event's continuation can fire.
  zoom_delay_timer_->Stop();
  zoom_delay_timer_->SetHandler(
      [this, event](engine::Timer&) { OnEventLocationZoomCompleted(event); });
  // The hint comes a second after the map stops: the default time of 1 second gives 2000 ms.
  zoom_delay_timer_->Run((seconds + 1) * 1000);
}

void TutorialStages::OnEventLocationZoomCompleted(SelectorSkins event) {
  // Cleared first, since the timer is shared with the totem and first-house steps.
  zoom_delay_timer_->SetHandler(nullptr);
  TouchLock(false);
  const Value hint = Hint(1);
  TableRef record = RecordOf(hint);
  if (!record) return;
  const std::string location = EventLocation(hint, event);
  const std::string house = HouseOf(location);
  if (house.empty()) return;
  // The house's position is turned into screen coordinates only now, after the zoom; taken
  // earlier, it would point at where the house used to be.
  const engine::Point spot = map_.zoom->ContentToScreen(Locations::GetHouseZoomPos(house));
  record->Set("offset", Value(LayoutFields::ListOf(spot)));
  // For WINTER_2014 the texts stay as the record gives them. For other events the location's name
  // goes into text and the house's name into hint_text.
  if (event != SelectorSkins::WINTER_2014) {
    FillText(record, "text", {Value(CommonLocations::GetLocationName(location))});
    FillText(record, "hint_text", {Value(Locations::GetHouseName(house))});
  }
  ShowHint(Value(record), {}, {}, [this, house] { map_.houses->OpenSelectorLocation(house); });
}

void TutorialStages::ShowEventLocationKeysTutorial(SelectorSkins event) {
  if (event == SelectorSkins::WINTER_2014) {
    // The short form: the keys hint lights the card, and the enter hint follows.
    const Value record = ShiftedHint(2);
    const std::string location = EventLocation(record, event);
    // Goes on with hint 3, because this short form has no separate hint for the panel.
    LightCard(record, location, [this, event] { ShowEventLocationEnterTutorial(event, 3); });
    return;
  }
  // The lit control sits on the event item panel, so the hint moves by the panel's own offset and
  // not by the screen's alignment.
  const double panel_shift = map_.hud->EventPanelShift().x;
  const Value hint = Shifted(Hint(2), {panel_shift, 0});
  // Shares its table with hint, so the texts filled in below reach ShowHint through hint.
  TableRef record = RecordOf(hint);
  if (!record) return;
  const std::string item = DropItemName(event);
  FillText(record, "text",
           {Value(item), Value(CommonLocations::GetLocationName(EventLocation(hint, event)))});
  FillText(record, "hint_text", {Value(item)});
  ShowHint(hint, map_.hud->EventPanelPlace(TextOf(hint, "control_id")), {},
           [this, event] { ShowEventLocationKeysPanelTutorial(event); });
}

void TutorialStages::ShowEventLocationKeysPanelTutorial(SelectorSkins event) {
  const Value hint = ShiftedHint(3);
  TableRef record = RecordOf(hint);
  if (!record) return;
  const std::string item = DropItemName(event);
  FillText(record, "text", {Value(item)});
  FillText(record, "hint_text", {Value(item)});
  // The long form has used hints 2 and 3 by now, so the enter hint is number 4.
  ShowHint(hint, {}, {}, [this, event] { ShowEventLocationEnterTutorial(event, 4); });
}

void TutorialStages::ShowEventLocationEnterTutorial(SelectorSkins event, int hint) {
  // The number depends on the path taken: 3 for WINTER_2014 and 4 for the others.
  const Value record = ShiftedHint(hint);
  const std::string location = EventLocation(record, event);
  LightCard(record, location, [this, event, location] {
    // Once the entry is paid: the flag first, so that no later choice picks this event again.
    EnterLocation(location, [this, event] {
      User::SetEventNewSceneTutorialFinished(event);
      Tutorial::processAction(Tutorial::EventLocationFinishAction(event), screen_);
    });
  });
}

void TutorialStages::StartSpringSearchItemsTutorial() {
  const Value hint = Hint(1);
  TableRef record = RecordOf(hint);
  if (!record) return;
  const std::string house = HouseOf(EventLocation(hint, SelectorSkins::SPRING));
  if (house.empty()) return;
  // Opens the house's dialog if needed and returns the rectangle of the event's first item in it.
  const std::optional<engine::Rect> item =
      map_.houses->OpenHouseEventItem(house, Value(static_cast<double>(SelectorSkins::SPRING)));
  // Without such an item there is nothing to point at and no hint opens, though the dialog stays
  // open.
  if (!item) return;
  // The centre is rounded down to whole units: x 101 with width 25 gives 113.5, which becomes 113.
  record->Set("offset",
              Value(LayoutFields::ListOf(engine::Point{std::floor(item->x + item->w / 2),
                                                       std::floor(item->y + item->h / 2)})));
  ShowHint(Value(record), {}, {}, [this] { StartSpringSpecialSymbolTutorial(); });
}

void TutorialStages::StartSpringSpecialSymbolTutorial() {
  ShowHint(ShiftedHint(2), {}, {}, [this] {
    // The finished flag is stored before the action is reported, so whatever the action starts
    // already finds the tutorial done.
    User::SetSpringSearchItemsTutorialFinished();
    Tutorial::processAction("Action_SpringSearchItemsTutorialFinished", screen_);
  });
}

}  // namespace qm
