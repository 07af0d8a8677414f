// A row of a collections list.
#include "game/ui/collections/collection_row.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_events.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/collections/collection_final_item_view.h"
#include "game/ui/collections/collection_item_view.h"
#include "game/ui/collections/collection_tool_bar_view.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

// Stands in when a record has no string "name_font". Rows are reused, so UpdateView always sets
// some font, or the one from the previous record would stay.
constexpr const char* kDefaultTitleFont = "collection_name_item_lbl_fnt";

}  // namespace

// view_only_ is worked out from the member access_key_, not from the parameter, which has already
// been moved from. This relies on access_key_ being declared before view_only_ in the class.
CollectionRow::CollectionRow(std::string type, std::string access_key)
    : Widget(kId),
      type_(std::move(type)),
      access_key_(std::move(access_key)),
      view_only_(!CollectionSaveReader::IsUser(access_key_)) {}

// Construction and building are two steps: until Build has run, cnt_, items_ and the other child
// pointers are null. Go through Make so that no caller sees a row in that state.
std::shared_ptr<CollectionRow> CollectionRow::Make(std::string type, std::string access_key) {
  auto row = engine::detail::MakeUnbuilt<CollectionRow>(std::move(type), std::move(access_key));
  row->Build();
  return row;
}

// Creates the children once. What depends on a record is filled in later by UpdateView, which may
// run many times on the same row. The members are plain pointers, while the shared ones go to
// Attach and to the named fields.
void CollectionRow::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const engine::Rect size = LayoutFields::RectAt(TableOrEmpty(desc_, "row"));
  // Only the size comes from the layout; the row keeps the position it already has. The children
  // moved below add x() and y() to their layout offsets for the same reason.
  engine::Widget::SetRect(x(), y(), size.w, size.h);
  cnt_ = GUICreator::KeepAsField(*this, Attach(engine::Make<engine::Widget>("cnt")));
  cnt_->SetRect(x(), y(), size.w, size.h);
  GUICreator::AddImage(cnt_, "back_img", TableOrEmpty(desc_, "back_img"))
      ->SetMouseTransparent(true);
  title_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(cnt_, "title_lbl", TableOrEmpty(desc_, "title_lbl")));
  title_lbl_->SetAlignment("LEFT|MIDDLE");
  title_lbl_->SetMouseTransparent(true);
  // reward_ and tool_bar_ are made only for the player's own row and stay null in a friend's, so
  // later code must test both before use.
  if (!view_only_) {
    engine::Label* caption =
        GUICreator::AddLabel(cnt_, "reward_lbl", TableOrEmpty(desc_, "reward_lbl"));
    caption->SetText(GetString("collections", "collection_reward_text_lbl"));
    caption->SetAlignment("RIGHT|MIDDLE");
    caption->SetMouseTransparent(true);
    std::shared_ptr<CollectionCompileReward> strip = CollectionCompileReward::Make(true);
    reward_ = cnt_->Attach(strip);
    SetField(CollectionCompileReward::kId, strip);
    const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc_, "reward"));
    reward_->SetRect(x() + r.x, y() + r.y, r.w, r.h);
  }
  const TableRef items = TableOrEmpty(desc_, "items");
  const engine::Point first = PairAt(items, "pos");
  const engine::Point step = PairAt(items, "step");
  const engine::Point panel_at = PairAt(TableOrEmpty(desc_, "purhcase_panel"), "pos");
  std::vector<engine::WidgetRef> list;
  for (std::size_t k = 0; k < kItems; ++k) {
    std::shared_ptr<CollectionItemView> view = CollectionItemView::Make(access_key_, type_);
    // Places run in a straight line from the first one. With a first x of 10 and a step x of 100,
    // the item at k = 2 lands at x() + 210.
    view->Move(x() + first.x + step.x * static_cast<double>(k),
               y() + first.y + step.y * static_cast<double>(k));
    // Both conditions matter: a row of another type, or a friend's row, has items without a panel,
    // and UpdateView therefore checks purchase_pnl() for null.
    if (type_ == CollectionType::COLLECTION && !view_only_)
      view->AttachPurchasePanel(CollectionItemPurchasePanel::Make(), panel_at);
    items_[k] = cnt_->Attach(view);
    list.push_back(view);
  }
  SetFieldList("items", std::move(list));
  const engine::Point final_at = PairAt(TableOrEmpty(desc_, "final_item"), "offset");
  if (!view_only_) {
    std::shared_ptr<CollectionToolBarView> bar = CollectionToolBarView::Make(type_);
    const engine::Rect cover = LayoutFields::RectAt(TableOrEmpty(desc_, "toolbar_cover_img"));
    bar->Move(x() + cover.x, y() + cover.y);
    bar->SetOnCompileCallback([this] { onCompile(); });
    // The row's on_update_ is looked up when the bar reports, not now, so SubscribeToUpdate may be
    // called after Build. With no subscriber the report is dropped.
    bar->SubscribeToUpdate([this](bool tools_only) {
      if (on_update_) on_update_(tools_only);
    });
    tool_bar_ = cnt_->Attach(bar);
    SetField("tool_bar", bar);
    // final_item_ is still null here, as the final view is attached further down; the lambda reads
    // the member at click time and counts a null one as not busy.
    bar->SetCompileGuard([this] { return final_item_ && final_item_->in_effect(); });
  } else {
    GUICreator::AddImage(cnt_, "toolbar_cover_img", TableOrEmpty(desc_, "toolbar_cover_img"))
        ->SetMouseTransparent(true);
  }
  std::shared_ptr<CollectionFinalItemView> final_view = CollectionFinalItemView::Make(access_key_);
  final_view->Move(x() + final_at.x, y() + final_at.y);
  final_item_ = cnt_->Attach(final_view);
  SetField("final_item", final_view);
  // Only the rectangle is passed on, because the picture depends on the running event. UpdateView
  // picks it from the "sprites" table of the same layout entry, which is one reason desc_ is kept.
  const TableRef type = TableOrEmpty(desc_, "type_img");
  type_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(cnt_, "type_img", Table::Map({{"rect", type->Get("rect")}})));
  type_img_->SetMouseTransparent(true);
  type_img_->Hide();
  new_mark_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(cnt_, "new_collection_mark",
                                  TableOrEmpty(desc_, "new_collection_mark")));
  new_mark_->SetMouseTransparent(true);
  new_mark_->Hide();
}

// Only stores the record; nothing on screen changes until UpdateView is called. The same holds for
// SetIndex.
void CollectionRow::SetViewData(const TableRef& record) {
  Assert(record != nullptr);
  record_ = record;
}

void CollectionRow::SetIndex(int index) {
  Assert(index >= 1);
  index_ = index;
}

// Redraws the whole row from record_ and index_. Each branch must also undo what an earlier record
// left behind, since the same widgets serve one record after another.
void CollectionRow::UpdateView() {
  if (!record_) return;
  const std::string id = CollectionSaveReader::SetId(record_);
  if (!view_only_ && User::DoShowNewCollectionFlag(id) &&
      CollectionSaveReader::IsOfCurrentVersion(record_)) {
    new_mark_->Show();
    // Raised on each UpdateView that shows the mark, not once per set, so a listener can get the
    // same id repeatedly.
    onNewMarkShowDelegate(id, index_);
  } else {
    new_mark_->Hide();
  }
  const Value font = record_->RawGet("name_font");
  title_lbl_->SetFont(font.IsString() ? font.AsString() : std::string(kDefaultTitleFont));
  const Value name = record_->RawGet("name");
  // Index 3 and the name "Stars" give "3. Stars"; a record without a string name gives "3. ".
  title_lbl_->SetText(SafeFormat("%s. %s", index_, name.IsString() ? name : Value("")));
  const std::optional<std::string> final_id = CollectionSaveReader::FinalItemId(record_);
  if (reward_ && final_id) reward_->Initialize(*final_id);
  const std::vector<TableRef> records = CollectionSaveReader::Items(record_);
  for (std::size_t k = 0; k < kItems; ++k) {
    // A record with three items fills places 0 to 2 and hands null to places 3 and 4, which clears
    // out the previous record's items. Items past the fifth are not shown.
    const TableRef item = k < records.size() ? records[k] : nullptr;
    items_[k]->SetViewData(item);
    if (CollectionItemPurchasePanel* panel = items_[k]->purchase_pnl(); panel && item)
      panel->SetItemId(item->RawGet("id").String().value_or(std::string()));
  }
  if (tool_bar_) {
    // The bar's SetViewData hides it for a null record but never shows it again, so the row does
    // that itself.
    tool_bar_->Show();
    tool_bar_->SetViewData(record_);
  }
  const Value final_record = record_->RawGet("final_item");
  final_item_->SetViewData(final_record.IsTable() ? final_record.AsTable() : nullptr);
  // Hidden first, so that a set with no matching event does not keep the symbol of the set shown
  // before.
  type_img_->Hide();
  const Value support = record_->RawGet("support_type");
  const std::optional<SelectorSkins> running = User::GetCurrentEventId();
  // The symbol needs an own row, a numeric support_type and a running event with that same number.
  // The number is then the key into "sprites"; without a string there, the symbol stays hidden.
  if (!view_only_ && support.IsNumber() && running &&
      EnumNumber(*running) == static_cast<int>(support.AsNumber())) {
    const TableRef sprites = TableOrEmpty(TableOrEmpty(desc_, "type_img"), "sprites");
    if (std::optional<std::string> sprite = sprites->RawGet(support).String()) {
      type_img_->SetSprite(*sprite);
      type_img_->Show();
    }
  }
}

// Passes the call on to views that already hold their data. The title, new mark, reward and event
// symbol are untouched; those need UpdateView.
void CollectionRow::Refresh() {
  for (CollectionItemView* view : items_) view->Refresh();
  if (tool_bar_) tool_bar_->Refresh();
  final_item_->Refresh();
}

// Reached through the callback given to the tool bar, which passes it on to CollectionCompile. The
// compile guard set in Build asks this same final item whether its effect is running.
void CollectionRow::onCompile() {
  for (CollectionItemView* view : items_) view->StartItemEffect();
  final_item_->StartEffect();
}

// Takes the same path as a click on the button, so the bar's record check and compile guard apply
// here too. In a friend's row it does nothing.
void CollectionRow::CompileCollection() {
  if (tool_bar_) tool_bar_->OnCompileCollectionBtnClick();
}

// Returns the first view with a matching id, or null if there is none. The row still owns the
// view, and a later UpdateView may give it another item.
CollectionItemView* CollectionRow::GetItemView(const std::string& item_id) const {
  for (CollectionItemView* view : items_)
    if (view->item_id() == item_id) return view;
  return nullptr;
}

void CollectionRow::DebugHide(bool hide) {
  for (CollectionItemView* view : items_) view->DebugHide(hide);
  if (reward_) reward_->DebugHide(hide);
  final_item_->DebugHide(hide);
  if (tool_bar_) tool_bar_->DebugHide(hide);
}

}  // namespace qm
