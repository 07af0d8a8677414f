// The event items exchange dialog.
#include "game/ui/selectors/event_items_exchange_dialog.h"

#include <cmath>

#include "core/error.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_events.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_season_skin.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/selectors/event_dialog_base.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Looked up by the current map skin, not by the event the dialog was opened for. A skin that is
// not listed gives an empty info text, and the last four entries share one string.
constexpr KeyedId<SelectorSkins, std::string_view> kInfoTexts[] = {
    {SelectorSkins::WINTER_2014, "winter_exchange_info_lbl"},
    {SelectorSkins::SPRING, "spring_exchange_info_lbl"},
    {SelectorSkins::CIRCUS, "circus_exchange_info_lbl"},
    {SelectorSkins::SUMMER, "summer_exchange_info_lbl"},
    {SelectorSkins::HARVEST, "event_exchange_dlg_info_lbl"},
    {SelectorSkins::HALLOWEEN, "event_exchange_dlg_info_lbl"},
    {SelectorSkins::WINTER, "event_exchange_dlg_info_lbl"},
    {SelectorSkins::FESTIVAL, "event_exchange_dlg_info_lbl"},
};

// Keeps one entry per item, in order of first appearance. Two records that give 3 and 4 of the
// same item end up as a single entry of 7, so the item is handed out once with the full amount.
void AddTo(std::vector<std::pair<std::string, double>>& list, const std::string& item_id,
           double amount) {
  for (auto& [id, total] : list)
    if (id == item_id) {
      total += amount;
      return;
    }
  list.emplace_back(item_id, amount);
}

// One record of the exchange list, when it is well formed.
struct ExchangeRecord {
  std::string removed;
  std::string added;
  // Units of the added item for one unit of the removed item; the product is rounded down when the
  // exchange is calculated.
  double rate = 0;
};

// Keeps the order of the balance list, which matters because an earlier record has the first claim
// on a stock. An event without skin settings gives an empty list, and a record with a missing or
// empty item id or without a rate is left out.
std::vector<ExchangeRecord> ExchangeRecords(SelectorSkins event_id) {
  std::vector<ExchangeRecord> records;
  if (!Balance::GetEventSkinSettings(event_id).IsTable()) return records;
  for (const Balance::Ref& record : Balance::GetEventExchangeInfo(event_id).List()) {
    const std::optional<std::string> removed = record.Get(Value("removed_item")).String();
    const std::optional<std::string> added = record.Get(Value("added_item")).String();
    const std::optional<double> rate = record.Get(Value("rate")).Number();
    if (removed && added && rate && !removed->empty() && !added->empty())
      records.push_back({*removed, *added, *rate});
  }
  return records;
}

}  // namespace

EventItemsExchangeDialog::EventItemsExchangeDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(true);
  SetWaitQueueFree(true);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

void EventItemsExchangeDialog::Create() {
  ScriptBaseDialog::Create();
  // The callback given to the shade ends in onOkBtnClick like the buttons do, so leaving the
  // dialog this way performs the exchange as well.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void EventItemsExchangeDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  MessageDialogParts::AddBackground(*this, "event_items_exchange_dlg_back",
                                    TableOrEmpty(desc, "background"));
  UI::CreateFreeSkin(this, desc);

  engine::Button* close =
      GUICreator::AddButton(this, "close_btn", TableOrEmpty(desc, "close_btn"),
                            [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); });
  SeasonButton::ApplySettings(close, TableOrEmpty(desc, "close_btn"));
  SetField("close_btn", close->shared_from_this());

  for (const char* id : {"title_lbl", "exchange_lbl"}) {
    engine::Label* label = GUICreator::AddLabel(this, id, TableOrEmpty(desc, id));
    label->SetText(EventLayoutText(TableOrEmpty(desc, id)));
    SetField(id, label->shared_from_this());
  }
  engine::Label* info = GUICreator::AddLabel(this, "info_lbl", TableOrEmpty(desc, "info_lbl"));
  // The text is chosen while the widgets are built, and OnOpening does not choose it again.
  info->SetText(GetInfoText());
  SetField("info_lbl", info->shared_from_this());

  AddEventButton(this, "ok_btn", TableOrEmpty(desc, "ok_btn"), [this] { onOkBtnClick(); });

  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void EventItemsExchangeDialog::IfActiveOpenInstance(engine::Screen* screen,
                                                    SelectorSkins event_id) {
  Assert(screen != nullptr);
  // The activity test comes first, so the player's stocks are only looked at for an active event.
  if (User::IsEventActive(event_id) && ShouldOpen(event_id)) OpenInstance(screen, event_id);
}

bool EventItemsExchangeDialog::ShouldOpen(SelectorSkins event_id) {
  return User::ExchangeDialogEnabled(event_id) && ShouldGiveItems(event_id);
}

bool EventItemsExchangeDialog::ShouldGiveItems(SelectorSkins event_id) {
  // Looking at the removed list is enough: an item enters it only together with a given amount
  // above zero.
  return !CalculateExchangeItemsQuantity(event_id).remove_items_list.empty();
}

// Only reads the stocks and changes nothing, so it can be called for a test, for the cells and
// again for the exchange itself. Amounts follow what the player holds at the moment of the call.
ExchangeResult EventItemsExchangeDialog::CalculateExchangeItemsQuantity(SelectorSkins event_id) {
  ExchangeResult result;
  for (const ExchangeRecord& record : ExchangeRecords(event_id)) {
    if (result.Removed(record.removed)) continue;  // that stock is converted already
    const double held = User::GetItemQuantity(record.removed);
    // Written as a negated comparison so that a quantity that is not a number is skipped along
    // with zero and negative ones.
    if (!(held > 0)) continue;
    // The whole stock is taken even when the rounding loses a part. With 5 held and a rate of 0.5,
    // floor(2.5) gives 2 and all 5 go. With 1 held, floor(0.5) gives 0, the stock is not marked as
    // removed and a later record can still claim it.
    const double given = std::floor(held * record.rate);
    if (!(given > 0)) continue;  // nothing for it here: a later record may convert it
    result.remove_items_list.emplace_back(record.removed, held);
    AddTo(result.add_items_list, record.added, given);
  }
  return result;
}

ExchangeResult EventItemsExchangeDialog::CalculateExchangeItemsQuantity() const {
  return CalculateExchangeItemsQuantity(event_id_);
}

void EventItemsExchangeDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, SelectorSkins::WINTER);
}

// Depends on the map skin alone, so event_id_ has no influence on the text.
std::string EventItemsExchangeDialog::GetInfoText() const {
  if (auto id = FindKeyedId(kInfoTexts, User::getSeasonSkin())) return GetString("other", *id);
  return {};
}

TableRef EventItemsExchangeDialog::GetItemDescTable(int index, bool is_added) const {
  const TableRef items = LayoutFields::TableAt(desc_t_, "items");
  const TableRef list = LayoutFields::TableAt(items, is_added ? "added_item" : "removed_item");
  const TableRef cell = LayoutFields::TableAt(list, index);
  Assert(cell != nullptr, kNoCellLayout);
  return cell;
}

void EventItemsExchangeDialog::AddCell(const std::string& item_id, const TableRef& cell_desc) {
  // The cell receives a function instead of a finished result, so whenever it asks it gets amounts
  // that match the stocks of that moment.
  auto cell = ExchangeDlgItemContainer::Make(item_id, cell_desc,
                                             [this] { return CalculateExchangeItemsQuantity(); });
  cells_.push_back(Attach(cell));
  // Registered under the cell's own id, the same key OnOpening uses to take the field away again.
  SetField(cell->id(), cell);
}

void EventItemsExchangeDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // An instance can be opened more than once, so the cells of the last opening go first. The field
  // is removed before Delete because its key is read from the cell.
  for (ExchangeDlgItemContainer* cell : cells_) {
    RemoveField(cell->id());
    cell->Delete();
  }
  cells_.clear();
  const ExchangeResult result = CalculateExchangeItemsQuantity();
  for (const ExchangeRecord& record : ExchangeRecords(event_id_)) {
    if (!result.Removed(record.removed)) continue;
    AddCell(record.removed, GetItemDescTable(1, false));
    // An item that is exchanged for itself gets one cell instead of two with the same item.
    if (record.added != record.removed) AddCell(record.added, GetItemDescTable(1, true));
    break;
  }
}

void EventItemsExchangeDialog::onOkBtnClick() {
  // The exchange runs once per opening: taps during the close change nothing.
  const engine::ViewState state = GetViewState();
  if (state != engine::ViewState::Opening && state != engine::ViewState::Opened) return;
  // Calculated anew, since the stocks may have changed while the dialog was open, and before
  // anything is removed, since the removals below change the quantities it reads.
  const ExchangeResult result = CalculateExchangeItemsQuantity();
  for (const auto& [item_id, amount] : result.remove_items_list)
    User::RemoveItem(item_id, amount, std::string(KalvoLogCause::CONVERTION));
  std::vector<User::FoundItem> given;
  // Both lists were fixed before the first removal, so an item that is taken and also given loses
  // its whole old stock and gains just the calculated amount.
  for (const auto& [item_id, amount] : result.add_items_list)
    if (amount != 0) given.push_back({item_id, amount});
  const std::string cause(KalvoLogCause::CONVERSION);
  // A screen that offers the map slice receives the new items as drops. On any other screen they
  // are added to the player's items directly, under the same cause.
  if (auto* drops = MapSliceOf<User::CertainObjectsScreen>(*this)) {
    drops->AddCertainObjects(0, 0, 0, given, 0, cause);
  } else {
    for (const User::FoundItem& item : given) User::AddItem(item.item_id, item.quantity, cause);
  }
  Close();
  const std::string_view name = EventManager::EventName(event_id_);
  // An event without a name is left out of the log, but its exchange is carried out all the same.
  if (!name.empty()) KalvoLogActionDialog(name, "sweets_exchange");
  // ShouldOpen reads this switch, so from here on the dialog no longer opens through
  // IfActiveOpenInstance, even if the player comes to hold such items again.
  User::EnableExchangeDialog(event_id_, false);
}

}  // namespace qm
