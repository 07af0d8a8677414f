// The collection autoplay's state machine.
#include "game/top/support/support_autoplay.h"

#include "core/run.h"
#include "game/data/items_data/item_sets.h"

namespace qm::SupportAutoplay {

namespace {

// Moves an autoplay run from set to set by reacting to dialog events. A start step takes a set and
// records a go-to action; while that action stands, opened dialogs are closed, and a closed one
// leads to the collections dialog once the queue is empty. The opened collections dialog clears
// the action and compiles, and the compile notice starts the next set. The state is shared through
// Get, and the Driver does all the work on screen.
bool IsGoing() {
  const std::string& action = Get().AutoCurrentAction;
  return action == AutoAction::GO_TO_COLLECTION_DIALOG_ACTION ||
         action == AutoAction::GO_TO_ARTIFACT_DIALOG_ACTION;
}

// Idle also reads as Collection, so check IsGoing before relying on the answer.
Kind GoingKind() {
  return Get().AutoCurrentAction == AutoAction::GO_TO_ARTIFACT_DIALOG_ACTION ? Kind::Artifact
                                                                             : Kind::Collection;
}

}  // namespace

State& Get() {
  return Run().Get<State>();
}

std::string_view GoToAction(Kind kind) {
  return kind == Kind::Artifact ? AutoAction::GO_TO_ARTIFACT_DIALOG_ACTION
                                : AutoAction::GO_TO_COLLECTION_DIALOG_ACTION;
}

void processHostedAction(std::string_view action_id, SupportSeams::CompiledSetNotice* sender) {
  // Checked before the host is asked, so that with no run on the autoplay dialog is not fetched or
  // built.
  if (!Get().AutoCollectionCompileEnabled) return;
  // What other screens' dialogs tell a run waits for the town map.
  if (const std::shared_ptr<Host> host = Get().map_host.lock())
    processAction(action_id, sender, host->AutoplayDriver());
}

void processAction(std::string_view action_id, SupportSeams::CompiledSetNotice* sender,
                   Driver& driver) {
  if (!Get().AutoCollectionCompileEnabled) return;
  if (action_id == AutoAction::GO_TO_COLLECTION_DIALOG_ACTION ||
      action_id == AutoAction::GO_TO_ARTIFACT_DIALOG_ACTION) {
    // A second go-to event is ignored while one stands, so the kind under way cannot change
    // midway.
    if (!IsGoing()) SetAutoCurrentAction(action_id);
  } else if (action_id == AutoAction::COLLECTION_DIALOG_OPENED_ACTION) {
    if (!IsGoing()) return;
    if (GoingKind() == Kind::Artifact)
      CompileArtifact(driver);
    else
      CompileCollection(driver);
  } else if (action_id == AutoAction::DIALOG_OPENED) {
    if (IsGoing()) CloseCurrentDialog(driver);
  } else if (action_id == AutoAction::DIALOG_CLOSED) {
    if (IsGoing()) TryOpenCollectionDialog(driver);
  } else if (action_id == AutoAction::COLLECTION_COMPILED) {
    if (sender) OnCollectionCompiled(*sender, driver);
  } else if (action_id == AutoAction::STOP_COLLECTION_COMPILE) {
    StopCollectionCompile(driver);
  }
}

void SetAutoCurrentAction(std::string_view action_id) {
  Get().AutoCurrentAction = std::string(action_id);
}

void CompileCollection(Driver& driver) {
  // Cleared before compiling: while a go-to action stands, a dialog opened by the compile would be
  // closed and its COLLECTION_COMPILED event ignored.
  SetAutoCurrentAction("");
  driver.Compile(Kind::Collection);
}

void CompileArtifact(Driver& driver) {
  SetAutoCurrentAction("");
  driver.Compile(Kind::Artifact);
}

void CloseCurrentDialog(Driver& driver) {
  driver.CloseCurrentDialog();
}

void TryOpenCollectionDialog(Driver& driver) {
  // Dialogs still queued postpone the opening; the next DIALOG_CLOSED event tries again.
  if (!driver.IsDialogQueueEmpty()) return;
  driver.OpenCollectionDialog(GoingKind());
}

void OnCollectionCompiled(SupportSeams::CompiledSetNotice& sender, Driver& driver) {
  // A compile notice that comes while the next set is already being approached is dropped, so no
  // set is skipped.
  if (IsGoing()) return;
  // The next set starts before the notice closes, so the go-to action already stands when closing
  // it raises events.
  driver.StartNext(sender.IsArtifact() ? Kind::Artifact : Kind::Collection);
  sender.CloseNotice();
  driver.CloseCollectionsDialog();
}

void StopCollectionCompile(Driver& driver) {
  State& state = Get();
  // Remembered before the reset, so a repeated stop does not tell the driver twice.
  const bool was_on = state.AutoCollectionCompileEnabled;
  state.AutoCurrentAction.clear();
  state.AutoCollectionCompileEnabled = false;
  if (was_on) driver.OnRunEnded();
}

std::vector<std::string> WalkedIds(const TableRef& database) {
  std::vector<std::string> ids;
  if (!database) return ids;
  // Stored positions count from 1. With records A, B and C where B fails the version test, the
  // result is A, C, and run position 2 means C.
  for (std::size_t i = 1; i <= database->Length(); ++i) {
    const Value record = database->RawGet(static_cast<double>(i));
    if (!record.IsTable() || !ItemSets::IsProperVersion(record.AsTable())) continue;
    if (std::optional<std::string> id = record.TablePtr()->RawGet("id").String())
      ids.push_back(*id);
  }
  return ids;
}

int64_t GetNumberOfItemsBasedOnGameVersion(const TableRef& database) {
  return static_cast<int64_t>(WalkedIds(database).size());
}

std::optional<Step> TakeNextSet(const std::vector<std::string>& ids, Driver& driver) {
  State& state = Get();
  // Switched on even if no set is left, because StopCollectionCompile tells the driver of the end
  // only when the run was on.
  state.AutoCollectionCompileEnabled = true;
  const int64_t position = state.AutoCompleteCollectionIndex;
  // With three ids, position 3 gives ids[2] and stores 4; the next call finds 4 > 3, resets to 1
  // and ends the run. An empty list ends at once.
  if (position < 1 || position > static_cast<int64_t>(ids.size())) {
    state.AutoCompleteCollectionIndex = 1;
    StopCollectionCompile(driver);
    return std::nullopt;
  }
  state.AutoCompleteCollectionIndex = position + 1;
  return Step{ids[static_cast<std::size_t>(position - 1)], position};
}

}  // namespace qm::SupportAutoplay
