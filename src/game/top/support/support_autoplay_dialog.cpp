// The collection autoplay's dialog: its start buttons, the give steps, the log and the driver the
// state machine acts through on the town map.
#include "game/top/support/support_autoplay_dialog.h"

#include <utility>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_owner.h"
#include "game/ui/collections/collections_dialog.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};
// The open slide comes down from this far above.
constexpr double kSlideFrom = -768;

// The list must match the kind throughout a run: WalkedIds counts positions in it, and the next
// start step reads the same list again.
TableRef DatabaseOf(SupportAutoplay::Kind kind) {
  return kind == SupportAutoplay::Kind::Artifact ? ArtifactsItemsBase::ArtifactsDataBase()
                                                 : CollectionsItemsBase::CollectionsDataBase();
}

std::string_view TabOf(SupportAutoplay::Kind kind) {
  return kind == SupportAutoplay::Kind::Artifact ? CollectionsDialog::Tabs::Artifacts
                                                 : CollectionsDialog::Tabs::Collections;
}

// A missing layout entry throws with its id in the message, so callers can use the result without
// a null check.
TableRef Entry(const TableRef& desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_autoplay_dlg_desc has no entry ") + id);
  return entry;
}

}  // namespace

std::shared_ptr<SupportAutoplayDialog> SupportAutoplayDialog::Make(SupportOwner& owner) {
  return engine::MakeDialog<SupportAutoplayDialog>(std::string(kDialogId), &owner);
}

SupportAutoplayDialog::SupportAutoplayDialog(std::string id, SupportOwner* owner)
    : ScriptBaseDialog(std::move(id)), owner_(owner) {
  // The owner is kept as a plain pointer and used without further checks, so it must outlive this
  // dialog.
  Assert(owner != nullptr);
  SetOrder(kOrder);
}

void SupportAutoplayDialog::Create() {
  ScriptBaseDialog::Create();
  // The slide moves only vertically, from 768 above to the resting place; the close transform
  // below runs the same path backwards.
  SetOpenTransform({engine::KeyFrame{0, 0, kSlideFrom}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, 0, kSlideFrom}},
                    kDesignCentre);
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
  // The folder comes before the file that goes into it. Both are made with the dialog, so the log
  // is there before a button can start a run.
  log_.CreateLogFolder();
  log_.CreateLogFile();
}

void SupportAutoplayDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  // The background takes the full screen size, whatever the screen's proportions.
  back_img->SetRect(engine::Rect{0, 0, UI::GetScreenSize().width, UI::GetScreenSize().height});

  using Handler = void (SupportAutoplayDialog::*)();
  const std::pair<const char*, Handler> buttons[] = {
      {"complete_collection_btn", &SupportAutoplayDialog::OnCompleteCollectionBtnClick},
      {"complete_artifact_btn", &SupportAutoplayDialog::OnCompleteArtifactBtnClick},
      {"complete_quest_btn", &SupportAutoplayDialog::OnCompleteQuestBtnClick},
  };
  const TableRef list = Entry(desc, "buttons");
  for (const auto& [id, handler] : buttons) {
    const TableRef entry = Entry(list, id);
    engine::Button* button = GUICreator::KeepAsField(*this, GUICreator::AddButton(this, id, entry));
    button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
    button->SetEnabled(!IsFalse(entry->Get("enable")));
    // The init-capture copies the member pointer, since the loop's binding is gone by the time of
    // a click. The lifetime argument ties the handler to this dialog.
    button->OnClick([this, handler = handler](const engine::Event&) { (this->*handler)(); },
                    &lifetime());
  }

  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  // Unlike the start buttons, this one is placed from the right edge of the screen, so it follows
  // the screen's width.
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->OnClick([this](const engine::Event&) { OnCloseBtnClick(); }, &lifetime());
}

// ---------------------------------------------------------------- the buttons

void SupportAutoplayDialog::OnCompleteCollectionBtnClick() {
  Start(SupportAutoplay::Kind::Collection);
}

void SupportAutoplayDialog::OnCompleteArtifactBtnClick() {
  Start(SupportAutoplay::Kind::Artifact);
}

void SupportAutoplayDialog::OnCompleteQuestBtnClick() {}

void SupportAutoplayDialog::OnCloseBtnClick() {
  // The check matters beyond double presses: Start comes through here for each later set too, when
  // the dialog is normally closed already.
  if (IsOpen()) Close();
}

void SupportAutoplayDialog::OnCancelBtnClick(bool /*back_key*/) {
  OnCloseBtnClick();
}

// Works as both lookup and guard. Off the town map it records the notice, logs a warning, shows
// the message and returns null, so callers just stop on null.
User::CertainObjectsScreen* SupportAutoplayDialog::Map() {
  const TesterView& view = owner_->view();
  if (view.kind == TesterView::Kind::TownMap) return view.drops;
  notice_ = kMapOnly;
  engine::LogWarning(std::string("[support.autoplay] ") + kMapOnly);
  DebugMessage(notice_, 2);
  return nullptr;
}

// One start step, used by the buttons and, through StartNext, after each compiled set. It takes
// the next position, gives the set's tools and items, and ends by recording the go-to action; the
// dialog events that follow carry the run on. The position is shared by both kinds, so a run
// begins wherever the last one stopped.
void SupportAutoplayDialog::Start(SupportAutoplay::Kind kind) {
  // Tested before TakeNextSet, so a press on another screen neither switches the run on nor moves
  // the position.
  if (!Map()) return;
  notice_.clear();
  OnCloseBtnClick();
  const std::optional<SupportAutoplay::Step> step =
      SupportAutoplay::TakeNextSet(SupportAutoplay::WalkedIds(DatabaseOf(kind)), *this);
  // No step means the list is finished; TakeNextSet has by then ended the run and OnRunEnded has
  // closed the log.
  if (!step) return;
  // Stored before the go-to action, because OpenCollectionDialog and both compile methods read the
  // set from this field when later events arrive.
  collection_id_ = step->id;
  log_.LogToHtml(step->id + " No" + std::to_string(step->position), "red", 4);
  if (kind == SupportAutoplay::Kind::Artifact) {
    AddArtifactTools(step->id);
    AddArtifactItems(step->id);
    // Comes last, so that tools and items are handed out before any event can open the collections
    // dialog for this set.
    GoToArtifactDialog();
  } else {
    AddCollectionTools(step->id);
    AddICollectiontems(step->id);
    GoToCollectionDialog();
  }
}

// ---------------------------------------------------------------- the give steps

void SupportAutoplayDialog::AddTools(const std::string& id) {
  // A set without a tool list is passed over quietly; its items are still given by the next step.
  if (!Balance::HasCollectionToolList(id)) return;
  for (const Balance::Ref& tool : Balance::getCollectionToolList(id)) {
    const std::optional<std::string> tool_id = tool.Get(Value("item_id")).String();
    if (!tool_id) continue;
    // The amount is looked up by set and tool together, so the same tool can come in different
    // quantities for different sets. It is logged just before it is given.
    const double quantity = Balance::getCollectionToolQuantity(id, *tool_id);
    log_.LogToHtml(*tool_id + ": " + FormatNumber14(quantity), "blue", 3);
    User::AddItem(*tool_id, quantity, std::string(KalvoLogCause::SUPPORT));
  }
}

// Collects one of each item of the set and hands them to the town map in a single drop. A null
// set, as from an id with no data, gives nothing.
void SupportAutoplayDialog::AddItems(const TableRef& set) {
  User::CertainObjectsScreen* map = Map();
  if (!map || !set) return;
  std::vector<User::FoundItem> found;
  for (const std::string& item_id : CollectionSaveReader::ItemIds(set)) {
    log_.LogToHtml(item_id + ": 1", "black", 3);
    found.push_back({item_id, 1});
  }
  map->AddCertainObjects(0, 0, 0, found, 0, std::string(KalvoLogCause::SUPPORT));
  // Sent after the drop call, so listeners are told once for the whole set and not once per item.
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
}

void SupportAutoplayDialog::AddCollectionTools(const std::string& id) {
  AddTools(id);
}

void SupportAutoplayDialog::AddICollectiontems(const std::string& id) {
  AddItems(CollectionsItemsBase::GetCollectionData(id));
}

void SupportAutoplayDialog::AddArtifactTools(const std::string& id) {
  AddTools(id);
}

void SupportAutoplayDialog::AddArtifactItems(const std::string& id) {
  AddItems(ArtifactsItemsBase::GetArtifactData(id));
}

// ---------------------------------------------------------------- the run

int64_t SupportAutoplayDialog::GetCurrentCollectionIndex() {
  // Once a start step has taken a set, this is already the position of the next one: with set 3
  // under way it gives 4.
  return SupportAutoplay::Get().AutoCompleteCollectionIndex;
}

int64_t SupportAutoplayDialog::GetNumberOfItemsBasedOnGameVersion(const TableRef& list) {
  return SupportAutoplay::GetNumberOfItemsBasedOnGameVersion(list);
}

void SupportAutoplayDialog::GoToCollectionDialog() {
  // processAction ignores events while no run is on, so this has effect only after TakeNextSet has
  // switched the run on.
  SupportAutoplay::processAction(SupportAutoplay::AutoAction::GO_TO_COLLECTION_DIALOG_ACTION,
                                 nullptr, *this);
}

void SupportAutoplayDialog::GoToArtifactDialog() {
  SupportAutoplay::processAction(SupportAutoplay::AutoAction::GO_TO_ARTIFACT_DIALOG_ACTION, nullptr,
                                 *this);
}

void SupportAutoplayDialog::StopCollectionCompile() {
  // With a run on, this also reaches OnRunEnded, which closes the log. With none on, the event is
  // dropped and the call below is what closes it.
  SupportAutoplay::processAction(SupportAutoplay::AutoAction::STOP_COLLECTION_COMPILE, nullptr,
                                 *this);
  log_.CloseLogFile();
}

void SupportAutoplayDialog::OpenCollectionDialog(std::string_view tab) {
  // The page is looked up by the id of the set under way, not by the run position, which has moved
  // on and counts only the records that pass the version test. With no id or no index, page 1
  // opens.
  std::optional<int64_t> page;
  if (collection_id_)
    page = tab == CollectionsDialog::Tabs::Artifacts
               ? ArtifactsItemsBase::GetArtifactIndex(*collection_id_)
               : CollectionsItemsBase::GetCollectionIndex(*collection_id_);
  CollectionsDialog::OpenInstance(owner_->scene(), false, SaveAccessKey::USER, std::string(tab),
                                  static_cast<int>(page.value_or(1)));
}

void SupportAutoplayDialog::CompileCollection() {
  // Before the first start step there is no set, and nothing is compiled.
  if (collection_id_)
    CollectionsDialog::SupportCompileCollection(*owner_->scene(), *collection_id_);
}

void SupportAutoplayDialog::CompileArtifact() {
  if (collection_id_) CollectionsDialog::SupportCompileArtifact(*owner_->scene(), *collection_id_);
}

// ---------------------------------------------------------------- the driver

void SupportAutoplayDialog::CloseCurrentDialog() {
  const TesterView& view = owner_->view();
  // Goes through the game's back handling, so the topmost dialog decides for itself how to
  // respond.
  if (view.kind == TesterView::Kind::TownMap) view.game->processBackPressed();
}

bool SupportAutoplayDialog::IsDialogQueueEmpty() const {
  auto* host = dynamic_cast<DialogHostScreen*>(owner_->scene());
  // A null scene or one that is no DialogHostScreen fails the cast and counts as empty, so it does
  // not hold up the opening.
  return !host || host->GetDialogQueue().Items().empty();
}

void SupportAutoplayDialog::OpenCollectionDialog(SupportAutoplay::Kind kind) {
  OpenCollectionDialog(TabOf(kind));
}

void SupportAutoplayDialog::Compile(SupportAutoplay::Kind kind) {
  if (kind == SupportAutoplay::Kind::Artifact)
    CompileArtifact();
  else
    CompileCollection();
}

void SupportAutoplayDialog::StartNext(SupportAutoplay::Kind kind) {
  // Logged before Start, which may find the list finished and close the log file.
  log_.LogToHtmlCollectionCompiled();
  Start(kind);
}

void SupportAutoplayDialog::CloseCollectionsDialog() {
  // The scene may be null here, and then there is nothing to close.
  if (engine::Screen* screen = owner_->scene()) CollectionsDialog::CloseInstance(screen);
}

void SupportAutoplayDialog::OnRunEnded() {
  log_.CloseLogFile();
}

}  // namespace qm
