// `SupportAutoplay`: the state machine of the support mode's collection autoplay, which compiles
// every collection (or every artifact set) one after the other. The dialogs of the game tell it
// when they open and close and when a set has compiled; it answers by closing the notices that
// open on the way, opening the collections dialog at the set's page, compiling the set there and
// going on with the next one. What it acts on is the narrow `Driver`, which the autoplay dialog
// implements on the town map; the machine itself holds no widget.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/kit/support/support_seams.h"

namespace qm::SupportAutoplay {

// `AutoAction`: the event ids, each equal to its name.
namespace AutoAction {
inline constexpr std::string_view GO_TO_COLLECTION_DIALOG_ACTION = "GO_TO_COLLECTION_DIALOG_ACTION";
inline constexpr std::string_view GO_TO_ARTIFACT_DIALOG_ACTION = "GO_TO_ARTIFACT_DIALOG_ACTION";
inline constexpr std::string_view COLLECTION_DIALOG_OPENED_ACTION =
    "COLLECTION_DIALOG_OPENED_ACTION";
inline constexpr std::string_view DIALOG_OPENED = "DIALOG_OPENED";
inline constexpr std::string_view DIALOG_CLOSED = "DIALOG_CLOSED";
inline constexpr std::string_view COLLECTION_COMPILED = "COLLECTION_COMPILED";
inline constexpr std::string_view STOP_COLLECTION_COMPILE = "STOP_COLLECTION_COMPILE";
}  // namespace AutoAction

// The list a run walks.
enum class Kind { Collection, Artifact };

// The run's state, for the run of the game, never saved. One position serves both kinds.
class Host;

struct State {
  int64_t AutoCompleteCollectionIndex = 1;
  std::string AutoCurrentAction;  // empty when idle, else one of the two go-to ids
  bool AutoCollectionCompileEnabled = false;
  // The town map's support overlay while it stands: the dialogs' events reach the run through it.
  std::weak_ptr<Host> map_host;
};
State& Get();

// What a run drives on the screen it runs on.
class Driver {
 public:
  virtual ~Driver() = default;
  // The screen's back handling: the dialog that has just opened on top closes when it allows it.
  virtual void CloseCurrentDialog() = 0;
  // Whether the screen's dialog queue has no top item.
  virtual bool IsDialogQueueEmpty() const = 0;
  // Opens the collections dialog on the kind's tab, at the page of the set under way.
  virtual void OpenCollectionDialog(Kind kind) = 0;
  // Compiles the set under way through its row of the collections dialog.
  virtual void Compile(Kind kind) = 0;
  // A set has compiled: logs it and starts the next set of the kind.
  virtual void StartNext(Kind kind) = 0;
  // Closes the screen's collections dialog.
  virtual void CloseCollectionsDialog() = 0;
  // The run has ended: the log gets its page foot.
  virtual void OnRunEnded() = 0;
};

// What holds a run's driver on the town map: the map's support overlay registers itself as the
// run's host when it is built there, and gives its autoplay dialog (built when missing).
class Host {
 public:
  virtual ~Host() = default;
  virtual Driver& AutoplayDriver() = 0;
};

// One event for the run, handed to the town map's host when it stands; nothing happens elsewhere.
void processHostedAction(std::string_view action_id, SupportSeams::CompiledSetNotice* sender);

// One event. `sender` comes only with "COLLECTION_COMPILED": the notice of the compile. Nothing
// happens while no run is on.
void processAction(std::string_view action_id, SupportSeams::CompiledSetNotice* sender,
                   Driver& driver);

// ---- the transitions ----
void SetAutoCurrentAction(std::string_view action_id);
void CompileCollection(Driver& driver);
void CompileArtifact(Driver& driver);
void CloseCurrentDialog(Driver& driver);
void TryOpenCollectionDialog(Driver& driver);
void OnCollectionCompiled(SupportSeams::CompiledSetNotice& sender, Driver& driver);
// The run ends: idle and switched off; the position stays. The driver hears it once per run.
void StopCollectionCompile(Driver& driver);

// ---- the start step's bookkeeping ----

// The set a start step gives: its id and its position in the walked list.
struct Step {
  std::string id;
  int64_t position = 0;
};
// The ids of the records of a list (in stored order) that pass the version test the collections
// dialog shows its rows by: the list a run walks and counts.
std::vector<std::string> WalkedIds(const TableRef& database);
// `GetNumberOfItemsBasedOnGameVersion`: how many records of the list the run walks.
int64_t GetNumberOfItemsBasedOnGameVersion(const TableRef& database);
// Switches the run on and takes the set at the position of the walked ids, moving the position on
// by one. Past the last set the run ends instead (the position goes back to 1, the driver hears
// the end) and nothing is taken.
std::optional<Step> TakeNextSet(const std::vector<std::string>& ids, Driver& driver);
// The go-to id of a kind.
std::string_view GoToAction(Kind kind);

}  // namespace qm::SupportAutoplay
