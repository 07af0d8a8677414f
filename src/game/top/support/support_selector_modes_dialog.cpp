// The support mode's map modes and event tools.
#include "game/top/support/support_selector_modes_dialog.h"

#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_events.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_season_skin.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_owner.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"

namespace qm {

namespace {

using Info = SupportSelectorModesDialog::Info;

// Only SeasonOf reads this table. The same seven keys stand again in kActions with their own
// handlers, so a new season needs a row in both. AUTUMN has no row, which is why SeasonOf gives
// none for "default".
constexpr std::pair<std::string_view, SelectorSkins> kSeasons[] = {
    {"winter", SelectorSkins::WINTER},    {"spring", SelectorSkins::SPRING},
    {"summer", SelectorSkins::SUMMER},    {"circus", SelectorSkins::CIRCUS},
    {"harvest", SelectorSkins::HARVEST},  {"halloween", SelectorSkins::HALLOWEEN},
    {"festival", SelectorSkins::FESTIVAL}};

// The skin is stored before the fade starts, so the screen that loads next already finds AUTUMN as
// the current one. The events set by ForceEvent are not touched here.
void OnDefaultBtnClick(const Info&) {
  User::SetCurrentSelectorSkin(SelectorSkins::AUTUMN);
  ScreenManager::Fade(LocationsId::SelectorReloadScreen);
}

// The map is checked before anything else, so off the town map no event is forced and no
// announcement opens.
void OnSeasonBtnClick(SelectorSkins event_id, const Info& info) {
  engine::Screen* map = info.dialog->Map();
  if (!map) return;
  EventIsComingDialog::OpenInstance(map, event_id);
  SupportSelectorModesDialog::ForceEvent(event_id);
}

// An Action is a plain function pointer and cannot carry a captured event, so the event becomes a
// template argument and each season gets a function of its own to put in kActions.
template <SelectorSkins E>
void OnSeason(const Info& info) {
  OnSeasonBtnClick(E, info);
}

// All six exchange keys share this handler. What tells them apart is the `event_id` of the layout
// entry, not the key: an entry without that number only leaves a line in the log.
void OnExchangeBtnClick(const Info& info) {
  engine::Screen* map = info.dialog->Map();
  if (!map) return;
  if (!info.event_id) {
    engine::WriteLog("[support] an exchange button names no event");
    return;
  }
  EventItemsExchangeDialog::OpenInstance(map, *info.event_id);
}

// Acts on the event running now, whatever `event_id` the button's entry has, and does nothing if
// none is running. `task` counts from 1 and must not exceed kTaskCount.
void CompleteEventTask(const Info& info, int task) {
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  engine::Screen* map = info.dialog->Map();
  if (!event || !map) return;
  std::array<bool, EventMainDialog::kTaskCount> completed{};
  // Tasks count from 1 and the array from 0: task 2 sets completed[1] and leaves the other flags
  // false.
  completed[static_cast<std::size_t>(task - 1)] = true;
  EventMainDialog::SupportOpenInstanceCompleteEventTask(map, *event, completed);
}

// The items dropped on the map as awards, with the support mode's cause.
void Give(const Info& info, std::vector<User::FoundItem> items) {
  // Drops() is null off the town map, so there, or with an empty list, nothing is given and the
  // profile stays as it was.
  User::CertainObjectsScreen* map = info.dialog->Drops();
  if (!map || items.empty()) return;
  map->AddCertainObjects(0, 0, 0, items, 0, std::string(KalvoLogCause::SUPPORT));
}

// The keys are views and own no text, so they have to point at storage that lives as long as the
// table, as the string literals below do.
struct KeyedAction {
  std::string_view key;
  SupportSelectorModesDialog::Action action;
};

// The keys must match those of the layout's `mode_buttons` letter for letter, odd spellings
// included, because ActionOf compares them exactly.
const KeyedAction kActions[] = {
    {"default", &OnDefaultBtnClick},
    {"winter", &OnSeason<SelectorSkins::WINTER>},
    {"spring", &OnSeason<SelectorSkins::SPRING>},
    {"summer", &OnSeason<SelectorSkins::SUMMER>},
    {"circus", &OnSeason<SelectorSkins::CIRCUS>},
    {"harvest", &OnSeason<SelectorSkins::HARVEST>},
    {"halloween", &OnSeason<SelectorSkins::HALLOWEEN>},
    {"festival", &OnSeason<SelectorSkins::FESTIVAL>},
    {"event_task_1_complete", &SupportSelectorModesDialog::OnCompleteEventTask1},
    {"event_task_2_complete", &SupportSelectorModesDialog::OnCompleteEventTask2},
    {"event_task_3_complete", &SupportSelectorModesDialog::OnCompleteEventTask3},
    {"give_candies", &SupportSelectorModesDialog::OnGiveCandiesBtnClick},
    {"give_butterflies", &SupportSelectorModesDialog::OnGiveButterfliesBtnClick},
    {"give_chrismas_candie", &SupportSelectorModesDialog::OnGiveXmasCandiesBtnClick},
    {"remove_chrismas_candie", &SupportSelectorModesDialog::OnRemoveXmasCandiesBtnClick},
    {"give_talisman", &SupportSelectorModesDialog::OnGiveTalismanBtnClick},
    {"winter_exchange_dlg", &OnExchangeBtnClick},
    {"spring_exchange_dlg", &OnExchangeBtnClick},
    {"circus_exchange_dlg", &OnExchangeBtnClick},
    {"summer_exchange_dlg", &OnExchangeBtnClick},
    {"harvest_exchange_dlg", &OnExchangeBtnClick},
    {"halloween_exchange_dlg", &OnExchangeBtnClick},
};

}  // namespace

// A linear search in which the first match wins. A null result is a normal answer that
// AddModeButton's tap handler checks for.
SupportSelectorModesDialog::Action SupportSelectorModesDialog::ActionOf(std::string_view key) {
  for (const KeyedAction& keyed : kActions)
    if (keyed.key == key) return keyed.action;
  return nullptr;
}

std::optional<SelectorSkins> SupportSelectorModesDialog::SeasonOf(std::string_view key) {
  for (const auto& [season, event] : kSeasons)
    if (season == key) return event;
  return std::nullopt;
}

// Off the town map the result is null, so the caller has to test it before opening the panel. The
// same text goes to the log with a prefix and to the tester without one.
std::shared_ptr<SupportSelectorModesDialog> SupportSelectorModesDialog::Make(SupportOwner& owner) {
  if (owner.view().kind != TesterView::Kind::TownMap) {
    engine::WriteLog(std::string("[support] ") + kOnlyOnTheMap);
    DebugMessage(kOnlyOnTheMap);
    return nullptr;
  }
  return engine::MakeDialog<SupportSelectorModesDialog>(std::string(kDialogId), &owner);
}

TableRef SupportSelectorModesDialog::GetUIDesc() {
  // The caller gets a deep copy, so changes made to the returned table do not reach the unit's own
  // table.
  return DeepCopy(RequireUnit(kLayoutUnit));
}

// The back key closes the panel as its close button does, the tutorial running or not.
SupportSelectorModesDialog::SupportSelectorModesDialog(std::string id, SupportOwner* owner)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags().Order(kOrder).BackKeyCloses()),
      owner_(owner) {
  // Map, Drops and CloseSupportMainDialog use owner_ without a test of their own and rely on this
  // check. The pointer does not own the overlay, which therefore has to outlive the panel.
  Assert(owner != nullptr);
}

// Each call reads the layout afresh and replaces desc_t_, so desc_t() shows the table handed out
// last.
TableRef SupportSelectorModesDialog::Layout() {
  desc_t_ = GetUIDesc();
  return desc_t_;
}

void SupportSelectorModesDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  SlideIn(desc, "support_main_dlg", kDesignCentre);

  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetSprite("support_back_spr");
  // Taps pass through the band instead of stopping at it, so a tap between the buttons still
  // counts as one beside them.
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  const TableRef buttons = Entry(desc, "mode_buttons");
  // The order of the entries does not matter, since each brings its own rect. An entry whose key
  // is not a string or whose value is not a table is skipped, and the rest are still built.
  for (const auto& [key, value] : buttons->Entries()) {
    const TableRef entry = LayoutFields::TableOf(value);
    if (key.IsString() && entry) AddModeButton(key.AsString(), entry);
  }

  const TableRef close = Entry(desc, "close_btn");
  close_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
  close_btn_->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn_->SetSprites("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr", "nill_spr",
                         "close_btn_up_spr");
}

// Turns one layout entry into a button. The key gives both the action and the widget's id
// ("winter" becomes "winter_btn"), and the action is looked up once here, not at each tap.
void SupportSelectorModesDialog::AddModeButton(const std::string& key, const TableRef& entry) {
  Info info{this, std::nullopt};
  // Without a numeric `event_id` the field stays empty, which only the exchange handler minds. The
  // number is cast straight to the enum, so the layout has to hold the enum's own value.
  if (const Value event = entry->Get("event_id"); event.IsNumber())
    info.event_id = static_cast<SelectorSkins>(static_cast<int>(event.AsNumber()));
  const Action action = ActionOf(key);
  // The button is built from a table holding the rect alone, so the entry's `text` and `event_id`
  // are not passed on to AddButton. Both are handled here instead.
  TableRef rect = Table::New();
  rect->Set("rect", entry->Get("rect"));
  // The handler keeps `action` and `info` by value, because both are locals that end with this
  // call while the button lives on.
  engine::Button* button = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, key + "_btn", rect,
                                   [this, action, info](engine::Widget*, const engine::Event&) {
                                     // A key without an action gives a button that does nothing.
                                     if (action) Run(action, info);
                                   }));
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button->SetAlignment("CENTER|MIDDLE");
  // An entry without a text shows its key, so "give_candies" would be the label of such a button.
  button->SetText(LayoutFields::TextAt(entry, "text").value_or(key));
}

// Asks Map() first, so a drop target in the view counts only while the town map is the screen.
User::CertainObjectsScreen* SupportSelectorModesDialog::Drops() const {
  return Map() ? owner_->view().drops : nullptr;
}

// Reads the owner's view at every call instead of keeping a pointer, so the answer follows the
// view as it is at that moment.
engine::Screen* SupportSelectorModesDialog::Map() const {
  const TesterView& view = owner_->view();
  return view.kind == TesterView::Kind::TownMap ? view.screen : nullptr;
}

// Both dialogs close before the action, so what it opens does not share the screen with them. The
// action still reaches this panel through info.dialog, and `info` lives in the tapped button's
// handler, so closing must not destroy either before the action returns.
void SupportSelectorModesDialog::Run(Action action, const Info& info) {
  onCloseBtnClick();
  CloseSupportMainDialog();
  action(info);
}

void SupportSelectorModesDialog::CloseSupportMainDialog() {
  owner_->CloseTool(SupportTool::Main);
}

// Builds a new table with a single entry, keyed by the event's number and not by its name. Forcing
// SPRING after WINTER therefore hands over a table with SPRING alone.
void SupportSelectorModesDialog::ForceEvent(SelectorSkins event_id) {
  TableRef forced = Table::New();
  forced->RawSet(Value(EnumNumber(event_id)), Value(true));
  Support::SetEventEnabled(std::move(forced));
  engine::WriteLog("[support] the event " + std::to_string(EnumNumber(event_id)) +
                   " is forced for the rest of the run");
}

void SupportSelectorModesDialog::OnCompleteEventTask1(const Info& info) {
  CompleteEventTask(info, 1);
}

void SupportSelectorModesDialog::OnCompleteEventTask2(const Info& info) {
  CompleteEventTask(info, 2);
}

void SupportSelectorModesDialog::OnCompleteEventTask3(const Info& info) {
  CompleteEventTask(info, 3);
}

// Makes one drop of kCandies for each Halloween record that has a `price_id`. With three records,
// one of them without it, the map gets two drops of 500; with none, Give does nothing.
void SupportSelectorModesDialog::OnGiveCandiesBtnClick(const Info& info) {
  std::vector<User::FoundItem> items;
  for (const Balance::Ref& record : Balance::GetHalloweenComplectsInfo().List())
    if (std::optional<std::string> price = record.Get(Value("price_id")).String())
      items.push_back(User::FoundItem{*price, kCandies});
  Give(info, std::move(items));
}

// The item's id comes from the balance by event, so a change of the event's currency there needs
// no change here.
void SupportSelectorModesDialog::OnGiveButterfliesBtnClick(const Info& info) {
  Give(info, {User::FoundItem{Balance::GetEventDropItemId(SelectorSkins::SPRING), kEventDrops}});
}

void SupportSelectorModesDialog::OnGiveXmasCandiesBtnClick(const Info& info) {
  Give(info, {User::FoundItem{Balance::GetEventDropItemId(SelectorSkins::WINTER), kEventDrops}});
}

// Works on the profile directly and needs no map, unlike the give buttons. The quantity is read at
// the tap, so the whole stock goes: 130 held means 130 removed.
void SupportSelectorModesDialog::OnRemoveXmasCandiesBtnClick(const Info&) {
  const std::string item = Balance::GetEventDropItemId(SelectorSkins::WINTER);
  User::RemoveItem(item, User::GetItemQuantity(item), std::string(KalvoLogCause::SUPPORT));
}

void SupportSelectorModesDialog::OnGiveTalismanBtnClick(const Info& info) {
  Give(info, {User::FoundItem{kTalisman, 1}});
}

}  // namespace qm
