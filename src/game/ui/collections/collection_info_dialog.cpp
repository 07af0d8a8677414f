// The collection progress popup.
#include "game/ui/collections/collection_info_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/ui/collections/collections_dialog.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// The collection record of an item, none for an item of no collection.
TableRef CollectionOf(std::string_view item_id) {
  const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(item_id);
  return entry ? entry->collection : nullptr;
}

// Keeps the order of the collection, which decides the slot of each item. An entry without a
// readable id stays as an empty string and so holds its position, while an entry that is no table
// is left out. No collection gives an empty list.
std::vector<std::string> ItemsOf(const TableRef& collection) {
  std::vector<std::string> ids;
  const Value items = collection ? collection->RawGet("items") : Value();
  if (!items.IsTable()) return ids;
  for (std::size_t i = 1; i <= items.AsTable()->Length(); ++i) {
    const Value item = items.AsTable()->RawGet(static_cast<double>(i));
    if (item.IsTable()) ids.push_back(item.AsTable()->RawGet("id").String().value_or(""));
  }
  return ids;
}

}  // namespace

// The popup works in batches. SetItemId collects the received items, OpenInstance shows the
// collection of the first one with the arriving copies held back, StartAnimation adds a copy back
// to its slot, and OnClosed empties the list for the next batch.
CollectionInfoDialog::CollectionInfoDialog(std::string id) : engine::Dialog(std::move(id)) {}

// Only records the item; nothing is shown until OpenInstance is called.
void CollectionInfoDialog::SetItemId(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr && !item_id.empty());
  CreateInstance(screen)->SetGivenItem(item_id);
}

void CollectionInfoDialog::OpenInstance(engine::Screen* screen) {
  Assert(screen != nullptr);
  CollectionInfoDialog* dialog = CreateInstance(screen);
  // While the popup is up, a further call changes nothing; the sweep flag is then released by
  // OnClosed.
  if (dialog->given_items_.empty() || !dialog->IsClosed()) {
    // Nothing to show: the taps on the map's collection items are not held back.
    if (dialog->IsClosed()) TownMapModel::SetAwardSweepActive(false);
    return;
  }
  dialog->StartOpenDialog();
}

// Without an instance on the screen there is no slot to update, and the call is ignored.
void CollectionInfoDialog::StartAnimation(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr && !item_id.empty());
  if (CollectionInfoDialog* dialog = GetInstance(screen)) dialog->StartFinalAnimation(item_id);
}

void CollectionInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void CollectionInfoDialog::Create() {
  engine::Dialog::Create();
  // The map below stays usable while the popup is up.
  SetModal(false);
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void CollectionInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  slot_desc_ = UI::ChooseLayoutEx(RequireUnit(kSlotLayoutUnit));
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  const TableRef info = TableOrEmpty(desc, "info_dlg");
  const engine::Point open_from = PairAt(info, "open_offset");
  const engine::Point close_to = PairAt(info, "close_offset");
  // The popup slides in from open_offset to its own place and out from there to close_offset, each
  // within kSlideMs.
  SetOpenTransform({{0, open_from.x, open_from.y}, {kSlideMs, 0, 0}});
  SetCloseTransform({{0, 0, 0}, {kSlideMs, close_to.x, close_to.y}});

  back_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "back_img", TableOrEmpty(desc, "back_img")));
  back_img_->SetSprite("collection_info_dlg_back_spr");
  back_img_->SetMouseTransparent(true);
  collection_name_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "collection_name", TableOrEmpty(desc, "collection_name")));
  collection_name_->SetAlignment("CENTER|MIDDLE");
  collection_name_->SetMouseTransparent(true);

  // The slots stand along the items area: the first at its offset, one slot back's width apart.
  const engine::Rect area = RectAt(TableOrEmpty(slot_desc_, "collection_cnt"));
  const TableRef obj = TableOrEmpty(slot_desc_, "info_obj");
  const engine::Point first = PairAt(obj, "cnt_offset");
  const engine::Point gap = PairAt(obj, "offset");
  const engine::Rect back = RectAt(obj, "item_back_rect");
  const engine::Rect image = RectAt(obj, "item_rect");
  const TableRef quantity = TableOrEmpty(slot_desc_, "quantity_lbl");
  const engine::Point q_offset = PairAt(quantity, "offset");
  const engine::Point q_size = PairAt(quantity, "size");
  for (std::size_t i = 0; i < kSlots; ++i) {
    // With an area at 10, a first offset of 5, a gap of 4 and a back 60 wide, the slots start at
    // 15, 79 and 143. The vertical gap is added once and not per slot, so they form a single row.
    const double x = area.x + first.x + static_cast<double>(i) * (gap.x + back.w);
    const double y = area.y + first.y + gap.y;
    // Names count from 1 while the array counts from 0: slots_[0] is "item_1_object". The field of
    // that name holds the slot's image.
    const std::string name = "item_" + std::to_string(i + 1) + "_object";
    Slot& slot = slots_[i];
    slot.item_img = GUICreator::AddImage(
        this, name + "_img",
        Table::Map({{"rect", Table::List({x + image.x, y + image.y, image.w, image.h})}}));
    slot.item_img->SetMouseTransparent(true);
    slot.quantity_lbl = GUICreator::AddLabel(
        this, name + "_quantity_lbl",
        Table::Map({{"rect", Table::List({x + q_offset.x, y + q_offset.y, q_size.x, q_size.y})},
                    {"font", quantity->Get("font")}}));
    slot.quantity_lbl->SetAlignment("RIGHT|MIDDLE");
    slot.quantity_lbl->SetMouseTransparent(true);
    SetField(name, slot.item_img->shared_from_this());
  }
  GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "go_btn", TableOrEmpty(desc, "go_btn"),
                            [this](engine::Widget*, const engine::Event&) { onGoBtnClick(); }));
  // Only prepared here; OnOpening starts it at each showing.
  engine::Timer& timer = AddTimer("timer");
  timer.SetHandler([this](engine::Timer&) { onTimeElapsed(); });
  // Comes last, so that the alignment shift applies to a popup whose parts are already placed by
  // layout numbers.
  Move(offset.x, offset.y);
}

void CollectionInfoDialog::SetGivenItem(std::string_view item_id) {
  Assert(!item_id.empty(), "\n\n collection item id nil value");
  // An item is listed once however often it is given, so StartOpenDialog holds back one copy of it
  // at most.
  if (std::find(given_items_.begin(), given_items_.end(), item_id) == given_items_.end())
    given_items_.emplace_back(item_id);
}

// The index counts from 1, as in the collection data. Zero or a number above kSlots makes at()
// throw.
void CollectionInfoDialog::UpdateSlot(std::size_t index, const std::string& item_id,
                                      double arriving) {
  Slot& slot = slots_.at(index - 1);
  slot.item_id = item_id;
  std::optional<std::string> sprite = CollectionsItemsBase::GetItemDLCSprite(item_id);
  if (!sprite) sprite = CommonItems::GetItemSprite(item_id);
  slot.item_img->SetSprite(sprite.value_or("nill_spr"));
  // The quantity in the profile may already include copies that are still on their way, so these
  // are taken off: 3 held with 1 arriving shows 2. Holding 0 with 1 arriving shows 0 and not -1. A
  // slot showing 0 is dimmed.
  const double shown = std::max(0.0, User::GetItemQuantity(item_id) - arriving);
  slot.quantity_lbl->SetText(SafeFormat(GetString("item_quantity_lbl"), shown));
  slot.item_img->SetAlpha(shown > 0 ? 1 : 0.2);
}

void CollectionInfoDialog::StartOpenDialog() {
  if (given_items_.empty()) return;
  // The first item given decides which collection is shown. Items of other collections stay in the
  // list but match no slot.
  given_item_ = given_items_.front();
  const TableRef collection = CollectionOf(given_item_);
  const std::vector<std::string> items = ItemsOf(collection);
  // Stops at the shorter of the two, so items beyond kSlots are not shown.
  for (std::size_t i = 0; i < kSlots && i < items.size(); ++i) {
    const bool arriving =
        std::find(given_items_.begin(), given_items_.end(), items[i]) != given_items_.end();
    UpdateSlot(i + 1, items[i], arriving ? 1 : 0);
  }
  collection_name_->SetText(collection ? collection->RawGet("name").String().value_or("") : "");
  // The font is changed only if the record names one.
  if (collection)
    if (std::optional<std::string> font = collection->RawGet("name_font").String())
      collection_name_->SetFont(*font);
  Open();
}

void CollectionInfoDialog::OnOpening() {
  engine::Dialog::OnOpening();
  GetTimer("timer")->Run(kDisplayMs);
  // Can only be done now that StartOpenDialog has given the slots their sprites; OnClosed switches
  // it off again.
  EnableSpritesBackgroundLoad(true);
}

// Refreshes the item's slot with nothing held back, so a slot opened at 2 now shows the full 3 and
// one opened at 0 loses its dimming. An item without a position from 1 to kSlots is ignored,
// without a sound.
void CollectionInfoDialog::StartFinalAnimation(std::string_view item_id) {
  const std::optional<int64_t> index = CollectionsItemsBase::GetItemIndexInCollection(item_id);
  if (!index || *index < 1 || *index > static_cast<int64_t>(kSlots)) return;
  UpdateSlot(static_cast<std::size_t>(*index), std::string(item_id), 0);
  engine::PlaySound("collection_complete_snd");
}

// The end of the display time takes the same Close as the go button, so the cleaning up in
// OnClosed serves both.
void CollectionInfoDialog::onTimeElapsed() {
  GetTimer("timer")->Stop();
  Close();
}

void CollectionInfoDialog::onGoBtnClick() {
  // The screen and the item are taken before Close, so that the closing cannot affect where the
  // button leads.
  engine::Screen* screen = GetScreen();
  const std::string item = given_item_;
  Close();
  if (screen && !item.empty()) {
    const TableRef collection = CollectionOf(item);
    // The collection's index serves as the page to open; if the collection or its index is not
    // found, page 1 is used.
    const std::optional<int64_t> page = collection
                                            ? CollectionsItemsBase::GetCollectionIndex(
                                                  collection->RawGet("id").String().value_or(""))
                                            : std::nullopt;
    CollectionsDialog::OpenInstance(screen, false, SaveAccessKey::USER,
                                    std::string(CollectionType::COLLECTION),
                                    static_cast<int>(page.value_or(1)));
  }
  engine::PlaySound("all_button_click_snd");
}

// Releases what the showing held: the taps on the map's collection items, the background loading
// and the batch. If the list were kept, the next OpenInstance would show the old items again.
void CollectionInfoDialog::OnClosed() {
  engine::Dialog::OnClosed();
  TownMapModel::SetAwardSweepActive(false);
  EnableSpritesBackgroundLoad(false);
  given_items_.clear();
}

// Slots that have not been given a sprite are skipped, as there is no name to pass on.
void CollectionInfoDialog::EnableSpritesBackgroundLoad(bool on) {
  for (const Slot& slot : slots_)
    if (!slot.item_img->sprite().empty())
      engine::SetSpriteBackgroundLoad(slot.item_img->sprite(), on);
}

}  // namespace qm
