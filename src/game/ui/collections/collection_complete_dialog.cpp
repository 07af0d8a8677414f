// The collection complete dialog.
#include "game/ui/collections/collection_complete_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

// Decides whether received items deserve a collection notice, then shows the notices one at a
// time. SetItemInfoAndOpen tests the rule and, through SetItemInfo, pushes the item id under
// kItemKey. When a showing begins, OnOpening has Initialize copy the first waiting id into
// shown_item_ and fill the widgets that CreateUIWithDesc built. OnClosing pops that id, so pushes
// and closings must stay paired for the next showing to get its own item.
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kOpenSound = "sel_achievement_receive_snd";

// The id does double duty: it names the widget and is also the key of its entry in the layout.
// Labels whose text depends on the item are made with the default empty text and filled by
// Initialize.
engine::Label* CentredLabel(engine::Widget& dialog, const char* id, const TableRef& desc,
                            std::string text = {}) {
  engine::Label* label = MessageDialogParts::AddCentredLabel(dialog, id, TableOrEmpty(desc, id));
  label->SetText(std::move(text));
  return label;
}

}  // namespace

CollectionCompleteDialog::CollectionCompleteDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  // Closing pops the item in OnClosing, so a mere loss of focus must not count as a closing.
  SetCloseOnFocusLost(false);
}

void CollectionCompleteDialog::Create() {
  ScriptBaseDialog::Create();
  // Announcements still waiting when the game stopped went with their batch.
  SetStartVariable(kItemKey, Value());
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCancelBtnClick(); });
}

void CollectionCompleteDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because Initialize reads the image offset and the reward places from the layout again at
  // each showing.
  desc_t_ = desc;
  MessageDialogParts::AddBackground(*this, "collection_complete_dlg_back",
                                    TableOrEmpty(desc, "background"), "background");
  CentredLabel(*this, "title_lbl", desc, GetString("collections", "collection_complete_lbl"));
  info_lbl_ = CentredLabel(*this, "info_lbl", desc);
  item_img_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "item_img",
                           Table::Map({{"rect", TableOrEmpty(desc, "item_img")->Get("rect")}})));
  item_name_lbl_ = CentredLabel(*this, "item_name_lbl", desc);
  CentredLabel(*this, "reward_lbl", desc, GetString("collections", "collection_reward_lbl"));

  // The shared pointer goes to the field and to Attach, while compile_reward_ is a plain pointer
  // that owns nothing and serves Initialize.
  std::shared_ptr<CollectionCompileReward> strip = CollectionCompileReward::Make();
  SetField(CollectionCompileReward::kId, strip);
  compile_reward_ = Attach(strip);

  MessageDialogParts::AddColouredButton(*this, "ok_btn", TableOrEmpty(desc, "ok_btn"), "green",
                                        "btn_menu_ok", [this] { onOkBtnClick(); });
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { OnCancelBtnClick(); });
  // The shift comes after the parts are built from layout numbers. Code that places a part later,
  // as Initialize does, has to add the dialog's own position to those numbers.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Walks the item list of the collection and stops at the first item the player has none of. With
// quantities 2, 1, 0 the third item gives false. An unknown item, a record without an item list or
// an entry without an id also gives false, while an empty list gives true.
bool CollectionCompleteDialog::checkIfCollectionComplete(std::string_view item_id) {
  const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(item_id);
  if (!entry || !entry->collection) return false;
  const Value items = entry->collection->RawGet("items");
  if (!items.IsTable()) return false;
  // The list counts from 1, so the last index is Length itself.
  for (std::size_t i = 1; i <= items.AsTable()->Length(); ++i) {
    const Value item = items.AsTable()->RawGet(static_cast<double>(i));
    const std::optional<std::string> id =
        item.IsTable() ? item.AsTable()->RawGet("id").String() : std::nullopt;
    if (!id || User::GetItemQuantity(*id) == 0) return false;
  }
  return true;
}

// Returns true only after the item has been queued and the collection marked; each refusal leaves
// both untouched.
bool CollectionCompleteDialog::SetItemInfoAndOpen(std::string_view item_id, double received) {
  Assert(!item_id.empty());
  const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(item_id);
  // The item may belong to another kind of set, and those get no notice.
  if (!entry || entry->type != "collections") return false;
  const std::string collection = entry->collection->RawGet("id").String().value_or("");
  engine::Screen* screen = GetScreen();
  // The quantity already includes the batch, so equality means that none was held before.
  // Receiving 2 and holding 2 passes; receiving 2 and holding 3 means one was there earlier and
  // fails. A count of zero fails as well.
  const bool first_copies = received > 0 && User::GetItemQuantity(item_id) == received;
  // When the last two items of a collection arrive together, both pass the first two tests. The
  // status check lets only the first one through, because that one sets the mark below.
  if (!first_copies || !checkIfCollectionComplete(item_id) ||
      (screen && CollectionsDialog::IsInstanceOpen(screen)) ||
      User::getCollectionCompleteDialogStatus(collection))
    return false;
  User::setCollectionCompleteDialogStatus(collection, true);
  SetItemInfo(item_id);
  return true;
}

void CollectionCompleteDialog::SetItemInfo(std::string_view item_id) {
  Assert(!item_id.empty());
  PushStartVariable(kItemKey, Value(std::string(item_id)));
}

std::optional<std::string> CollectionCompleteDialog::item_id() const {
  if (!shown_item_.empty()) return shown_item_;
  return TopStartVariable(kItemKey).String();
}

// Skips the rule and the mark. The id must be pushed before Open, since the opening fills the
// widgets from it.
void CollectionCompleteDialog::TutorialOpenInstance(engine::Screen* screen,
                                                    std::string_view item_id) {
  Assert(screen != nullptr && !item_id.empty());
  CollectionCompleteDialog* dialog = CreateInstance(screen);
  dialog->SetItemInfo(item_id);
  dialog->Open();
}

// Uses GetInstance, so a screen that has no such dialog simply answers false.
bool CollectionCompleteDialog::TutorialIsInstanceOpen(engine::Screen* screen) {
  CollectionCompleteDialog* dialog = GetInstance(screen);
  return dialog != nullptr && dialog->is_open_;
}

void CollectionCompleteDialog::TutorialOnOkButtonClick(engine::Screen* screen) {
  if (CollectionCompleteDialog* dialog = GetInstance(screen)) dialog->onOkBtnClick();
}

// Unlike the other tutorial queries this one goes through CreateInstance, so a control can be
// asked for before a first showing. It finds what was stored as a field, for example "item_img".
engine::Widget* CollectionCompleteDialog::TutorialGetControl(engine::Screen* screen,
                                                             std::string_view control_id) {
  CollectionCompleteDialog* dialog = CreateInstance(screen);
  if (control_id.empty()) return nullptr;
  return dialog->GetField(control_id);
}

// Takes the ordinary way through the rule with the default count of 1, so nothing is queued unless
// the profile holds exactly one of the item and the rest of its collection.
void CollectionCompleteDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, kSupportItem);
}

void CollectionCompleteDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  TutorialOpenInstance(&screen, kSupportItem);
}

void CollectionCompleteDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  // Must run before the tutorial part below, which looks up the collection by shown_item_.
  Initialize();
  is_open_ = true;
  // The first notice of the tutorial's collection moves the tutorial to the compile it leads.
  if (!User::IsCollectionCompleteTutorialShown()) {
    const CollectionsItemsBase::Entry* entry =
        CollectionsItemsBase::GetCollectionItemData(shown_item_);
    if (entry && entry->collection)
      Tutorial::InitializeCollectionCompileTutorial(entry->collection->RawGet("id").String());
  }
  // Reported last, when the widgets are filled and is_open_ is set, so a tutorial step that asks
  // TutorialIsInstanceOpen in response gets true.
  Tutorial::processAction("Action_CollectionCompleteDialogOpening");
}

void CollectionCompleteDialog::Initialize() {
  // Reads the first waiting id without removing it; the removal is left to OnClosing.
  shown_item_ = TopStartVariable(kItemKey).String().value_or("");
  const CollectionsItemsBase::Entry* entry =
      CollectionsItemsBase::GetCollectionItemData(shown_item_);
  // Without a record the widgets keep their previous content and the opening still goes on.
  if (!entry) {
    engine::LogError("[collections] the complete dialog has no item to show");
    return;
  }
  const TableRef collection = entry->collection;
  const std::string name = collection->RawGet("name").String().value_or("");
  const TableRef final_record = TableOrEmpty(collection, "final_item");
  const std::string final_item = final_record->RawGet("id").String().value_or("");
  const engine::Point at{x(), y()};

  // The sprite is chosen in three steps: the one GetItemDLCSprite gives for the received item,
  // then the one in the final item's record, then "nill_spr".
  std::optional<std::string> sprite = CollectionsItemsBase::GetItemDLCSprite(shown_item_);
  if (!sprite) sprite = final_record->RawGet("sprite").String();
  const TableRef img = TableOrEmpty(desc_t_, "item_img");
  const engine::Point base = PairAt(img, "offset");
  const engine::Point shift = PairAt(final_record, "offset_in_collection");
  const engine::Rect size = RectAt(img);
  // Position is the dialog's place plus the layout offset plus the final item's own shift: 100, 20
  // and -5 give x = 115. The size comes from the layout alone. The sum is built afresh, so
  // repeated showings do not add up.
  item_img_->SetRect(at.x + base.x + shift.x, at.y + base.y + shift.y, size.w, size.h);
  item_img_->SetSprite(sprite.value_or("nill_spr"));
  info_lbl_->SetText(SafeFormat(GetString("collections", "collection_completed_lbl"), name));
  item_name_lbl_->SetText(final_record->RawGet("item_name").String().value_or(""));

  // The number of rewards is the key into the layout's places: a final item with 3 rewards takes
  // the place stored under 3. If there is none, the error is logged and an empty table stands in,
  // so the showing continues.
  const int64_t rewards = Balance::getCollectionCompileRewardsQuantity(final_item);
  const TableRef place = TableAt(TableOrEmpty(desc_t_, "compile_reward"), Value(rewards));
  if (!place)
    engine::LogError("[collections] the complete dialog has no reward place for " +
                     std::to_string(rewards) + " rewards");
  const engine::Rect strip = RectAt(place ? place : Table::New()).Moved(at);
  compile_reward_->SetRect(strip.x, strip.y, strip.w, strip.h);
  compile_reward_->Initialize(final_item);
}

void CollectionCompleteDialog::OnClosing() {
  is_open_ = false;
  ScriptBaseDialog::OnClosing();
  // Drops the item just announced; without this the next showing would announce it again.
  PopStartVariable(kItemKey);
  Tutorial::processAction("Action_CollectionCompleteDialogClosing");
}

// Closes first and opens the collections dialog afterwards, and only if this showing had an item.
void CollectionCompleteDialog::onOkBtnClick() {
  engine::PlaySound(kClickSound);
  const std::string item = shown_item_;
  Close();
  if (!item.empty()) GoToCollectionDialog();
}

// The back key is treated as a refusal: it closes the notice without leading to the collections
// dialog.
void CollectionCompleteDialog::onOkBtnClick(bool /*back_key*/) {
  OnCancelBtnClick();
}

void CollectionCompleteDialog::GoToCollectionDialog() {
  if (engine::Screen* screen = GetScreen())
    CollectionsDialog::ScrollToCollection(screen, shown_item_, std::string(SaveAccessKey::USER));
}

// Ends in the same Close as OK, so the item is popped and the notice does not come back for it.
void CollectionCompleteDialog::OnCancelBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
