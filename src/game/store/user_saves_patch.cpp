// The patch walk of the save store: the sorted handler list, carrying a loaded save from its
// version to the game version (upward: initialize once per save, then upgrade; downward:
// downgrade), and the marking of a new save.
#include <algorithm>
#include <exception>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "game/store/user_saves.h"
#include "game/store/user_saves_log.h"

namespace qm::UserSaves {

namespace {

using StoreLog::Log;
using StoreLog::LogBad;
using StoreLog::S;

// Carries a loaded save to the version of the running game. PatchUserData compares the two
// versions and picks one of two walks over the sorted handler list, which PatchHandlerList builds
// at first use and keeps in the store state until SetUserDataPatchHandlers drops it. The walks
// change the live tree in place, so the loaded save must already be the current data. The first
// failing step ends a walk, and the steps done before it stay in the tree.
constexpr const char* kUpgradeFailedText =
    "Failed to upgrade saved game. Please wait for game update or contact support.";

using VersionKey = std::shared_ptr<const InGameVersion>;

// Null for a stored version that is not a text; PatchUserData then refuses the save.
VersionKey KeyOf(const Value& v) {
  if (!v.IsString()) return nullptr;
  return InGameVersion::Create(std::string_view(v.AsString()));
}

// The position of the first entry whose key equals the version; none when there is none.
std::optional<std::size_t> PositionOf(const std::vector<PatchListEntry>& list,
                                      const InGameVersion& version) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (*list[i].version_key == version) return i;
  return std::nullopt;
}

// Throws instead of creating the table. LoadOneFile adds an empty one to a save that has none, and
// the default tree carries one.
TableRef InitializedVersions() {
  Value v = Data()->Get("initialized_versions");
  if (!v.IsTable()) throw GameError("initialized_versions of the save is not a table");
  return v.AsTable();
}

bool ListsText(const Table& list, const std::string& text) {
  bool found = false;
  list.ForEach([&](const Value&, const Value& v) {
    if (v.IsString() && v.AsString() == text) found = true;
  });
  return found;
}

// The walk's failure text, or nothing when the step succeeded.
using Failure = std::optional<std::string>;

// Turns a false result and a thrown std::exception into the same kind of failure text. The
// exception's own message goes to the log only, not into the returned text.
Failure RunOperation(const PatchOperation& op, const InGameVersion& from,
                     const PatchListEntry& entry) {
  const std::string span = from.ToString() + " to " + entry.version_key->ToString();
  std::string failure;
  try {
    if (op(*entry.version_key)) return std::nullopt;
    failure = "Patcher failed, from " + span;
  } catch (const std::exception& e) {
    failure = "Patcher exception, from " + span;
    LogBad(failure + ": " + e.what());
    return failure;
  }
  LogBad(failure);
  return failure;
}

// After the tutorial, a step to another minor version starts the game on the town map.
void ApplyScreenRule(const InGameVersion& from, const InGameVersion& to) {
  Value tutorial = Data()->Get("tutorial");
  Value active = tutorial.IsTable() ? tutorial.TablePtr()->Get("is_active") : Value();
  const bool done =
      IsTrue(Data()->Get("tutorial_is_completed")) || IsTrue(Data()->Get("skip_tutorial"));
  // Only the minor numbers are compared: a step from 1.9 to 1.10 forgets the resumed screen once
  // the tutorial is over.
  if (IsTrue(active) || !done || from.minor == to.minor) return;
  Environment().forget_resumed_screen();
}

void StepDone(VersionKey& current, const PatchListEntry& entry) {
  // The screen rule needs the version before the step, so it runs before current moves on.
  ApplyScreenRule(*current, *entry.version_key);
  current = entry.version_key;
  // Written after each step, so when a later step fails the tree names the last version it
  // reached.
  Data()->Set("version", entry.version);
}

std::string NoHandlerText(const InGameVersion& game) {
  return "No patch handler was found for current version (" + game.ToString() + ")";
}

// Runs the handlers above the save's version in rising order, ending with the game's own entry,
// which must be in the list. With entries 1.1, 1.2 and 1.3, a save of 1.1 and a game of 1.3, it
// skips 1.1, then runs 1.2 and 1.3.
Failure UpgradeWalk(const VersionKey& save, const VersionKey& game) {
  const std::vector<PatchListEntry>& list = PatchHandlerList();
  std::optional<std::size_t> p = PositionOf(list, *game);
  if (!p) return NoHandlerText(*game);
  VersionKey current = save;
  for (std::size_t i = 0; i <= *p; ++i) {
    const PatchListEntry& entry = list[i];
    if (!(*entry.version_key > *current)) continue;
    TableRef marks = InitializedVersions();
    if (!ListsText(*marks, entry.version)) {
      if (Failure f = RunOperation(entry.handler.initialize, *current, entry)) return f;
      // The list is fetched again after the handler ran, so the mark lands in the table the save
      // holds now. It is set before upgrade runs, so a failing upgrade leaves the version marked.
      InitializedVersions()->Append(entry.version);
    }
    if (Failure f = RunOperation(entry.handler.upgrade, *current, entry)) return f;
    StepDone(current, entry);
  }
  return std::nullopt;
}

// A downgrade handler belongs to the version it arrives at. With entries 1.1, 1.2 and 1.3, a save
// of 1.3 and a game of 1.1, it skips 1.3, then runs 1.2 and 1.1. The walk itself leaves the
// initialize marks alone.
Failure DowngradeWalk(const VersionKey& save, const VersionKey& game) {
  const std::vector<PatchListEntry>& list = PatchHandlerList();
  std::optional<std::size_t> p = PositionOf(list, *game);
  if (!p) return NoHandlerText(*game);
  VersionKey current = save;
  // The index drops after the comparison: with three entries and *p at 0 the body sees 2, 1 and 0.
  for (std::size_t i = list.size(); i-- > *p;) {
    const PatchListEntry& entry = list[i];
    if (!(*entry.version_key < *current)) continue;
    if (Failure f = RunOperation(entry.handler.downgrade, *current, entry)) return f;
    StepDone(current, entry);
  }
  return std::nullopt;
}

// Returns a copy, so PatchHandlerList can move the handlers out of it without emptying the stored
// override.
PatchHandlerTable CurrentTable() {
  StoreState& s = S();
  if (s.handler_table_override) return *s.handler_table_override;
  return GetUserDataPatchHandlers(SaveAccessKey::USER);
}

}  // namespace

// Without a table the game's own one is used again. The built list is cleared, so this must not be
// called while a walk is using it.
void SetUserDataPatchHandlers(std::optional<PatchHandlerTable> table) {
  StoreState& s = S();
  s.handler_table_override = std::move(table);
  s.handler_list_built = false;
  s.handler_list.clear();
}

const std::vector<PatchListEntry>& PatchHandlerList() {
  StoreState& s = S();
  if (s.handler_list_built) return s.handler_list;
  PatchHandlerTable table = CurrentTable();
  if (table.empty()) Log("user_data_patch_handlers table is empty");
  std::vector<PatchListEntry> list;
  for (auto& [text, handler] : table) {
    VersionKey key = InGameVersion::Create(std::string_view(text));
    if (!key) throw GameError("\n\nInvalid version string: " + text);
    // An entry lacking one of the three operations is left out, as if its version had no handler.
    if (!handler.initialize || !handler.upgrade || !handler.downgrade) {
      LogBad("Patcher function is undefined: " + text);
      continue;
    }
    list.push_back({text, std::move(key), std::move(handler)});
  }
  // Both walks rely on rising version order. Sorted as plain texts, 1.10 would come before 1.9.
  std::stable_sort(list.begin(), list.end(), [](const PatchListEntry& a, const PatchListEntry& b) {
    return *a.version_key < *b.version_key;
  });
  s.handler_list = std::move(list);
  // Set last, so a throw on a bad version text leaves the list unbuilt and the next call tries
  // again.
  s.handler_list_built = true;
  return s.handler_list;
}

bool PatchUserData(bool primary) {
  const Value stored = Data()->Get("version");
  VersionKey save = KeyOf(stored);
  VersionKey game = InGameVersion::Create(std::string_view(GameVersion()));
  if (!save || !game) {
    // Without both keys no walk can be chosen: the save is not used.
    const std::string failure =
        !game ? "The game version '" + GameVersion() + "' is not a version"
              : std::string("The saved game has no version (") + stored.TypeName() +
                    (stored.IsString() ? " '" + stored.AsString() + "'" : std::string()) + ")";
    LogBad("[upgrade] " + failure);
    Environment().upgrade_failed(primary, failure);
    return false;
  }
  // Equal versions need no walk, so this works even when the list has no entry for the game
  // version.
  if (*game == *save) return true;
  const bool upward = *game > *save;
  const std::string tag = upward ? "[upgrade]" : "[downgrade]";
  const std::string span = save->ToString() + " to " + game->ToString();
  Failure failure;
  try {
    failure = upward ? UpgradeWalk(save, game) : DowngradeWalk(save, game);
  } catch (const std::exception& e) {
    LogBad(tag + " patcher exception, from " + span + ": " + e.what());
    // Reached by exceptions from outside the handlers, such as a bad version text in the table; it
    // gives no reason and shows no box.
    if (upward) Environment().upgrade_failed(primary, std::nullopt);
    return false;
  }
  if (!failure) return true;
  LogBad(tag + " patcher failed, from " + span);
  engine::ShowMessageBox("Error", std::string(kUpgradeFailedText) + "\nReason : " + *failure,
                         {"ok"});
  if (upward) Environment().upgrade_failed(primary, *failure);
  return false;
}

// Marks the game's version and the later ones in the list, so UpgradeWalk will run only their
// upgrade on this save. With a game of 1.2 and entries 1.1, 1.2 and 1.3, it marks 1.2 and 1.3.
void MarkNewSaveVersions() {
  VersionKey game = InGameVersion::Create(std::string_view(GameVersion()));
  if (!game) return;
  TableRef marks = InitializedVersions();
  for (const PatchListEntry& entry : PatchHandlerList())
    if (!(*entry.version_key < *game) && !ListsText(*marks, entry.version))
      marks->Append(entry.version);
}

}  // namespace qm::UserSaves
