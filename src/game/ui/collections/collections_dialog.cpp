// The collections dialog.
#include "game/ui/collections/collections_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/utils/badge_counter.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_delegates.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/collections/collection_item_view.h"
#include "game/ui/collections/collection_lock_container.h"
#include "game/ui/collections/collection_row.h"
#include "game/ui/collections/collection_tool_bar_view.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/collections/wishlist_container.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Keeps one dialog per screen, bound to one access key. Openings, scrolls and compiles go through
// CreateInstance, which may build the dialog, while updating, enabling and unloading only touch an
// instance that already exists. Two list views lie side by side and current_tab_ picks the one
// that filters and updates work on; SwitchTab keeps views, tab fonts and filter bar in step. A
// page chosen before the opening survives it through page_set_, because resetting the filter sends
// the list back to its first row. Unload has to run before the instance is deleted, since the user
// delegate holds a callback into it.
CollectionsDialog::State& DialogState() {
  return Run().Get<CollectionsDialog::State>();
}

// The fonts of one tab button in its two states, each paired with its shadow font so that
// SetTabFont switches both together.
struct TabFonts {
  const char* active;
  const char* active_shadow;
  const char* inactive;
  const char* inactive_shadow;
};
constexpr TabFonts kCollectionsFonts{"collections_active_lbl_fnt", "collections_active_lbl_fnt_shd",
                                     "collections_inactive_lbl_fnt",
                                     "collections_inactive_lbl_fnt_shd"};
constexpr TabFonts kArtifactsFonts{"artifacts_active_lbl_fnt", "artifacts_active_lbl_fnt_shd",
                                   "artifacts_inactive_lbl_fnt", "artifacts_inactive_lbl_fnt_shd"};

void SetTabFont(engine::Button* button, const TabFonts& fonts, bool active) {
  button->SetFont(active ? fonts.active : fonts.inactive,
                  active ? fonts.active_shadow : fonts.inactive_shadow, {1, 1});
}

}  // namespace

CollectionsDialog::CollectionsDialog(std::string id)
    : ScriptBaseDialog(std::move(id)), access_key_(DialogState().next_access_key) {
  // Any key but the user's own makes the dialog view-only: it then neither listens for the user's
  // ready counts nor shows them on the badges.
  view_only_ = !CollectionSaveReader::IsUser(access_key_);
  SetDoSerialize(false);
}

// ---- the module ----

CollectionsDialog* CollectionsDialog::CreateInstance(engine::Screen* screen,
                                                     std::string_view access_key) {
  Assert(screen != nullptr);
  Assert(!access_key.empty());
  // The key of an instance is set once, in the constructor, so a matching instance is reused and
  // one with another key is torn down before its successor is made.
  if (CollectionsDialog* dialog = GetInstance(screen)) {
    if (dialog->access_key_ == access_key) return dialog;
    UnloadInstance(screen);
  }
  // The constructor receives only an id and reads the key from this shared state, so the key must
  // be in place before the base call builds the dialog.
  DialogState().next_access_key = std::string(access_key);
  CollectionsDialog* dialog = DialogInstance<CollectionsDialog>::CreateInstance(screen);
  // Put back at once, so that an instance made without naming a key is built for the user's save
  // and not for the town viewed last.
  DialogState().next_access_key = std::string(SaveAccessKey::USER);
  return dialog;
}

void CollectionsDialog::OpenInstance(engine::Screen* screen, bool open_on_top,
                                     std::string_view access_key, std::optional<std::string> tab,
                                     std::optional<int> page) {
  CollectionsDialog* dialog = CreateInstance(screen, access_key);
  // Both values are needed; a tab without a page is ignored. This comes before Open so that
  // page_set_ is already true when OnOpening looks at it.
  if (tab && page) dialog->SetScrollPage(page, *tab);
  dialog->Open(open_on_top);
}

void CollectionsDialog::UpdateInstace(engine::Screen* screen, bool tools_only) {
  Assert(screen != nullptr);
  // Without an instance there is nothing to refresh, and none is made for it.
  if (CollectionsDialog* dialog = GetInstance(screen)) dialog->Update(tools_only);
}

void CollectionsDialog::EnableInstance(engine::Screen* screen, std::optional<bool> enabled) {
  Assert(screen != nullptr);
  CollectionsDialog* dialog = GetInstance(screen);
  if (!dialog) return;
  // An absent value counts as false, so it blocks input.
  dialog->input_enabled_ = enabled.value_or(false);
  dialog->input_blocker_->SetVisible(!dialog->input_enabled_);
}

void CollectionsDialog::UnloadInstance(engine::Screen* screen) {
  Assert(screen != nullptr);
  CollectionsDialog* dialog = GetInstance(screen);
  if (!dialog) return;
  // Detaches the delegates first, while the lists they belong to still exist; the deletion comes
  // last.
  dialog->Unload();
  screen->RemoveField(Key());
  dialog->Delete();
}

void CollectionsDialog::ScrollToCollection(engine::Screen* screen, std::string_view item_id,
                                           std::string_view access_key) {
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  CollectionsDialog* dialog = CreateInstance(screen, access_key);
  // An unknown item gives no collection, and the page then falls back to 1: the dialog still
  // opens, on the first row and without the pointer.
  const std::optional<std::string> collection =
      CollectionsItemsBase::GetCollectionIdByItemId(item_id);
  const std::optional<int64_t> page =
      collection ? CollectionsItemsBase::GetCollectionIndex(*collection) : std::nullopt;
  dialog->SetScrollPage(static_cast<int>(page.value_or(1)), Tabs::Collections);
  dialog->Open(true);
  if (collection) dialog->ShowFinger(*collection, std::string(item_id));
}

void CollectionsDialog::AdviserGoToCollection(engine::Screen* screen,
                                              std::string_view collection_id,
                                              std::string_view access_key) {
  Assert(screen != nullptr);
  Assert(!collection_id.empty());
  CollectionsDialog* dialog = CreateInstance(screen, access_key);
  const std::optional<int64_t> page = CollectionsItemsBase::GetCollectionIndex(collection_id);
  // The list is turned before the pointer is set, because ShowFinger finds only rows that are
  // bound at that moment. Unlike ScrollToCollection, this does not open the dialog.
  dialog->SetScrollPage(static_cast<int>(page.value_or(1)), Tabs::Collections);
  dialog->ShowFinger(collection_id, std::nullopt);
}

bool CollectionsDialog::IsInstanceOpen(engine::Screen* screen) {
  Assert(screen != nullptr);
  CollectionsDialog* dialog = GetInstance(screen);
  return dialog && (dialog->IsOpened() || dialog->GetViewState() == engine::ViewState::Opening);
}

bool CollectionsDialog::TutorialIsInstanceOpen(engine::Screen* screen) {
  Assert(screen != nullptr);
  CollectionsDialog* dialog = GetInstance(screen);
  // is_open_ is set in OnOpening and cleared in OnClosed, so this also holds while the dialog is
  // closing.
  return dialog && dialog->is_open_;
}

void CollectionsDialog::TutorialCompileCollection(engine::Screen* screen,
                                                  std::string_view collection_id) {
  // Works on a dialog that is not open: the rows are bound during construction.
  CreateInstance(screen, SaveAccessKey::USER)->CompileCollection(collection_id);
}

void CollectionsDialog::ShowCollectionsTab() {
  SwitchTab(Tabs::Collections);
}

void CollectionsDialog::ShowCollectionRow(int row) {
  // Rows count from 1. The list exists only after the UI has been built.
  if (collections_view_) collections_view_->SetRow(row);
}

std::string CollectionsDialog::GetAskFriendButtonPath() {
  return Adviser::kAskFriendButtonPath;
}

void CollectionsDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, true, SaveAccessKey::USER);
}

void CollectionsDialog::SupportCompileCollection(engine::Screen& screen,
                                                 std::string_view collection_id) {
  Assert(!collection_id.empty(), "No collection given");
  CreateInstance(&screen, SaveAccessKey::USER)->CompileCollection(collection_id);
}

void CollectionsDialog::SupportCompileArtifact(engine::Screen& screen,
                                               std::string_view artifact_id) {
  Assert(!artifact_id.empty(), "No artifact given");
  CreateInstance(&screen, SaveAccessKey::USER)->CompileArtifact(artifact_id);
}

// ---- construction ----

void CollectionsDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit));
}

void CollectionsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because ShowFinger reads the pointer offsets from the layout later on.
  desc_t_ = desc;
  // Only noted here; the widgets are placed without it and the whole dialog is moved by it at the
  // end.
  offset_ = UI::GetAlignmentOffset(desc);
  MessageDialogParts::AddBackground(*this, "collections_dlg_back", TableOrEmpty(desc, "background"),
                                    "background");
  engine::Label* title = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc, "title_lbl")));
  title->SetAlignment("CENTER|MIDDLE");
  title->SetText(GetString("collections", "collection_title_lbl"));
  title->SetMouseTransparent(true);

  std::shared_ptr<WishlistContainer> strip = WishlistContainer::Make(
      [this](const std::string&) {
        // The strip is made before the list, so a change reported that early finds no list to
        // update.
        if (collections_view_) collections_view_->Update(false);
      },
      view_only_);
  wishlist_ = Attach(strip);
  SetField(WishlistContainer::kId, strip);

  for (const char* id : {"footer_decorate_left", "footer_decorate_right", "tabs_back_img"})
    GUICreator::KeepAsField(*this, GUICreator::AddImage(this, id, TableOrEmpty(desc, id)))
        ->SetMouseTransparent(true);
  tabs_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "tabs_img", TableOrEmpty(desc, "tabs_img")));
  tabs_img_->SetMouseTransparent(true);
  collections_tab_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "collections_tab_btn", TableOrEmpty(desc, "collections_tab_btn"),
                            [this](engine::Widget*, const engine::Event&) {
                              engine::PlaySound(kClickSound);
                              onTabClick(Tabs::Collections);
                            }));
  artifacts_tab_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "artifacts_tab_btn", TableOrEmpty(desc, "artifacts_tab_btn"),
                            [this](engine::Widget*, const engine::Event&) {
                              engine::PlaySound(kClickSound);
                              onTabClick(Tabs::Artifacts);
                            }));
  collections_tab_btn_->SetText(GetString("collections", "collections_lbl"));
  artifacts_tab_btn_->SetText(GetString("artifacts", "artifacts_lbl"));
  collections_tab_btn_->SetAlignment("CENTER|MIDDLE");
  artifacts_tab_btn_->SetAlignment("CENTER|MIDDLE");

  // Captures desc by reference, which holds because the lambda is called only within this method
  // and never stored.
  auto counter = [this, &desc](const char* id) {
    std::shared_ptr<BadgeCounter> badge =
        BadgeCounter::Make(id, BadgeCounter::kReadyCollectionsLayout);
    badge->SetCheckUpdateCallback([] { return true; });
    const engine::Point at = PairAt(TableOrEmpty(desc, id), "pos");
    // The layout gives a position relative to the dialog, so the dialog's own corner is added.
    badge->SetPos(x() + at.x, y() + at.y);
    SetField(id, badge);
    return Attach(badge);
  };
  collections_counter_ = counter("collections_counter");
  artifacts_counter_ = counter("artifacts_counter");
  // Matches the initial current_tab_, Collections; onTabClick swaps the two badges afterwards.
  artifacts_counter_->MakeDark(true);
  if (!view_only_)
    User::GetDelegates().OnCollectionReadyQuantityChanged.Add(
        this, [this](const Value&) { UpdateCounters(); });

  // Both tabs use the same view class and differ in their type and in the function that supplies
  // the listing.
  std::shared_ptr<CollectionsView> collections = CollectionsView::Make(
      std::string(Tabs::Collections), [] { return CollectionsItemsBase::Listing(); }, access_key_);
  collections_view_ = Attach(collections);
  SetField("_collections_view", collections);
  SetField("scroll_collections_cnt", collections);
  std::shared_ptr<CollectionsView> artifacts = CollectionsView::Make(
      std::string(Tabs::Artifacts), [] { return ArtifactsItemsBase::Listing(); }, access_key_);
  artifacts_view_ = Attach(artifacts);
  SetField("_artifacts_view", artifacts);

  UI::CreateFreeSkin(this, desc);

  const TableRef close = TableOrEmpty(desc, "close_btn");
  TableRef close_entry = Table::New();
  // Copied entry by entry, so that the changed rect below is not written into the layout table
  // itself.
  for (const auto& [key, value] : close->Entries()) close_entry->RawSet(key, value);
  // The widescreen rect applies only when the side offset is at least half the button's width. For
  // a button 60 wide, an offset of 30 takes it and 29 keeps the normal rect.
  if (offset_.x >= RectAt(close).w / 2 && close->RawGet("widescreen_rect").IsTable())
    close_entry->RawSet("rect", close->RawGet("widescreen_rect"));
  MessageDialogParts::AddRoundCloseButton(*this, close_entry, [this] { OnCloseBtnClick(); });

  std::shared_ptr<PointerObject> pointer = PointerObject::Make(this);
  pointer_ = pointer.get();
  SetField("pointer", pointer);

  std::shared_ptr<CollectionSortPanel> panel = CollectionSortPanel::Make();
  // Each SetFilter on the panel ends in onFilterChanged, which works on a view, so both views are
  // made before the callback is set.
  panel->SetCallback([this](CollectionSortFilter filter) { onFilterChanged(filter); });
  sort_panel_ = Attach(panel);
  SetField(CollectionSortPanel::kId, panel);

  auto blocker = engine::Make<engine::Button>("input_blocker");
  blocker->SetSprites("nill_spr", "nill_spr", "nill_spr", "nill_spr", "nill_spr");
  const UI::ScreenSize screen = UI::GetScreenSize();
  blocker->SetRect(0, 0, screen.width, screen.height);
  // Lies above the other controls when shown, and stays hidden until EnableInstance turns input
  // off.
  blocker->SetZ(1000);
  blocker->Hide();
  input_blocker_ = Attach(blocker);

  // Has to wait until here: it uses the filter panel, the tab image, both tab buttons and both
  // views.
  SwitchTab(current_tab_);
  Move(offset_.x, offset_.y);
  // The Move above carried the blocker along with the dialog; it goes back to the corner to cover
  // the full screen.
  input_blocker_->SetPosition(0, 0);
}

CollectionsView* CollectionsDialog::view_of(std::string_view tab) const {
  // Any name other than Artifacts gives the collections list; the names are checked in SwitchTab,
  // not here.
  return tab == Tabs::Artifacts ? artifacts_view_ : collections_view_;
}

// ---- tabs, pages, filters ----

void CollectionsDialog::SwitchTab(std::string_view tab) {
  Assert(tab == Tabs::Collections || tab == Tabs::Artifacts, "no such collections tab");
  // Runs while current_tab_ still names the old tab, so the callback clears the filter of the list
  // being left. After the assignment below, it would reach the new list instead and leave the
  // hidden one filtered.
  sort_panel_->SetFilter(CollectionSortFilter::ALL);
  const bool artifacts = tab == Tabs::Artifacts;
  tabs_img_->SetVisible(artifacts);
  SetTabFont(collections_tab_btn_, kCollectionsFonts, !artifacts);
  SetTabFont(artifacts_tab_btn_, kArtifactsFonts, artifacts);
  CollectionsView* closing = artifacts ? collections_view_ : artifacts_view_;
  CollectionsView* opening = artifacts ? artifacts_view_ : collections_view_;
  closing->Hide();
  opening->Show();
  opening->SetRow(1);
  // SetRow binds only slots whose position changes, so a list that already stood at the top needs
  // this to pick up current data.
  opening->UpdateRowViews();
  current_tab_ = std::string(tab);
}

void CollectionsDialog::onFilterChanged(CollectionSortFilter filter) {
  CollectionsView* view = view_of(current_tab_);
  // Goes to the top first, so the scroll position cannot lie past the end of a list that the
  // filter makes shorter.
  view->SetRow(1);
  view->SetFilter(filter);
  view->Reset();
  // Asks the model for its slots again, now for the filtered list. Their positions may be the same
  // as before although the records differ, which is why a full rebind follows.
  view->SetRow(1);
  view->UpdateRowViews();
}

void CollectionsDialog::onTabClick(std::string_view tab) {
  SwitchTab(tab);
  const bool artifacts = tab == Tabs::Artifacts;
  // The badge of the tab that is not open is the dark one.
  collections_counter_->MakeDark(artifacts);
  artifacts_counter_->MakeDark(!artifacts);
  view_of(tab)->Update(false);
  UpdateCounters();
}

void CollectionsDialog::SetScrollPage(std::optional<int> page, std::string_view tab) {
  Assert(page.has_value());
  // Comes before SetRow because switching tabs sends the list to row 1 and would undo the page.
  SwitchTab(tab);
  view_of(tab)->SetRow(*page);
  // Tells OnOpening to leave the filter alone, as resetting it would turn the list back to row 1.
  page_set_ = true;
}

void CollectionsDialog::UpdateCounters() {
  // The quantities below are the user's own and say nothing about another player's sets.
  if (view_only_) return;
  collections_counter_->Update(User::GetCollectionsReadyQuantity());
  artifacts_counter_->Update(User::GetArtifactsReadyQuantity());
}

void CollectionsDialog::ShowFinger(std::string_view collection_id,
                                   std::optional<std::string> item_id) {
  Assert(!collection_id.empty());
  // Finds only visible rows in the list's slots, so the caller must scroll to the collection
  // first; otherwise no pointer appears.
  CollectionRow* row = collections_view_->GetRowView(std::string(collection_id));
  if (!row) return;
  const engine::Rect list = collections_view_->scroll_view()->rect();
  engine::Rect target;
  if (item_id) {
    CollectionItemView* item = row->GetItemView(*item_id);
    if (!item) return;
    const engine::Rect b = item->info_btn()->rect();
    const engine::Point p = PairAt(TableOrEmpty(desc_t_, "pointer"), "offset");
    // The x comes from the button, but the y from the top of the list. With a button centre at x
    // 400, the list at y 100 and an offset of (10, 50), the target is at (410, 150).
    target = {b.Center().x + p.x, list.y + p.y, b.w, b.h};
  } else {
    if (!row->tool_bar()) return;
    const engine::Rect b = row->tool_bar()->buy_tools_btn()->rect();
    const engine::Point p = PairAt(TableOrEmpty(desc_t_, "buy_pointer"), "offset");
    const engine::Point d = PairAt(TableOrEmpty(desc_t_, "dialog"), "offset");
    // Here the x offset is subtracted, and the dialog's own y offset is added to the list's top.
    target = {b.Center().x - p.x, list.y + p.y + d.y, b.w, b.h};
  }
  pointer_->SetPosDelta(-20);
  pointer_->Initialize(target, PointerObject::left);
  pointer_->StartAni();
}

void CollectionsDialog::CompileCollection(std::string_view collection_id) {
  Assert(!collection_id.empty(), "No collection given");
  // A set that is locked or scrolled out of the slots counts as not found, even though it exists.
  if (CollectionRow* row = collections_view_->GetRowView(std::string(collection_id))) {
    row->CompileCollection();
    // Sent only when a row took the compile; the artifact counterpart sends the tutorial nothing.
    Tutorial::processAction("Action_CollectionCompiled");
  } else {
    SupportSeams::ProcessAction("STOP_COLLECTION_COMPILE");
  }
}

void CollectionsDialog::CompileArtifact(std::string_view artifact_id) {
  Assert(!artifact_id.empty(), "No artifact given");
  if (CollectionRow* row = artifacts_view_->GetRowView(std::string(artifact_id)))
    row->CompileCollection();
  else
    SupportSeams::ProcessAction("STOP_COLLECTION_COMPILE");
}

void CollectionsDialog::Update(bool tools_only) {
  UpdateCounters();
  // Only the open tab's list is refreshed; the other one is brought up to date when a tap switches
  // to it.
  view_of(current_tab_)->Update(tools_only);
  wishlist_->Update();
}

void CollectionsDialog::Unload() {
  collections_view_->Unload();
  // The listener was added under this same pointer; left in place, it would call into a deleted
  // dialog.
  User::GetDelegates().OnCollectionReadyQuantityChanged.Remove(this);
}

void CollectionsDialog::OnCloseBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

// ---- hooks ----

void CollectionsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound("int_dialog_open_snd");
  is_open_ = true;
  // Without a chosen page the list goes back to row 1 as well, even if the filter already was ALL,
  // since the panel calls back every time.
  if (!page_set_) sort_panel_->SetFilter(CollectionSortFilter::ALL);
  // The request counts for one opening.
  page_set_ = false;
  artifacts_view_->EnableSpritesBackgroundLoad(true);
  // The instance outlives a closing, so its badges, rows and wishlist may be behind the current
  // state.
  Update(false);
  Adviser::processAction("CollectionsDialogOpened", Table::New(), GetScreen(), this);
  Tutorial::processAction("Action_CollectionsDialogOpened");
  KalvoSetModeTickId("collections");
  SupportSeams::ProcessAction("COLLECTION_DIALOG_OPENED_ACTION");
}

void CollectionsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  KalvoSetModeTickId("map");
}

void CollectionsDialog::OnClosed() {
  Adviser::processAction("Action_CollectionsDialogClosed", Table::New(), GetScreen(), this);
  ScriptBaseDialog::OnClosed();
  // Cleared before the tutorial hears of the closing, so TutorialIsInstanceOpen already answers
  // false to whatever reacts to it.
  is_open_ = false;
  Tutorial::processAction("Action_CollectionsDialogClosed");
  // The marks for new collections go only now, so they stay visible for the whole visit.
  collections_view_->MarkNewAsShown();
  collections_view_->EnableSpritesBackgroundLoad(false);
  artifacts_view_->EnableSpritesBackgroundLoad(false);
  // Drops a page set while the dialog was already open, which would otherwise keep the next
  // opening from resetting the filter.
  page_set_ = false;
}

}  // namespace qm
