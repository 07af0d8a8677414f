// The save store (`UserSaves`): the player's whole state as one file of the save folder with a
// checksum file and a backup; loading at start (main file, else backup, each patched to the game
// version), new games, writing, deleting, the screen history and the patch handler table that
// carries old saves to the running version.
//
// Files (relative to the save folder): "data/user.tbl", "data/user.tbl.crc", "data/user.tbl.bak",
// "data/user.tbl.bak.crc". A save that exists but could not be used (bad checksum, unreadable,
// refused, not patchable) is first copied aside as "<file>.bad-<n>" (n one above the newest copy;
// its checksum file beside it as "<file>.bad-<n>.crc"), and nothing is written over it until that
// copy exists. Only what failed is kept aside, and only the newest few copies of each file, within
// a bound on their total size.
//
// A save is written by the engine's writer thread, off the game thread, as four atomic writes in
// an order that keeps a whole save loadable whenever the program stops: the backup (the previous
// save, from memory) and its checksum, then the new checksum, then the new save, whose temporary
// file is written before the new checksum takes its name. Until the last rename a load finds the
// previous save (in the main file, or in the backup while the new checksum stands beside the old
// file); from then on the new one. The store never reads back what it holds: the previous save's
// bytes are those of its load or of the last save it queued, and the checksums are made from the
// texts in memory.
//
// The game thread never waits for the disk during play. A save's text is made when it is asked
// for; the saves one frame asks for are one write, of the last of them, queued at the frame's end
// (between frames at once). A save queues behind the ones still being written, and one that the
// writer thread has not started yet gives its place to the next (which holds all it held). The
// result of a save is taken at a later frame (see SaveData); a load, a deletion and the exit wait
// for every save in progress.
//
// The live tree itself is `Data()`: the player's whole save, replaced only by a load, a new game
// or a cloud copy; until one of them, an empty table.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/data/version/in_game_version.h"
#include "game/store/save_hooks.h"

namespace qm::UserSaves {

// ---------------------------------------------------------------- the live tree

struct State {
  TableRef data;
};

// The player's whole save table (made empty on first use).
const TableRef& Data();
// Replaces the whole save table (the store's load and new-game steps, a cloud copy).
void SetData(TableRef data);

// ---------------------------------------------------------------- files

inline constexpr const char* UserFileName = "data/user.tbl";
inline constexpr std::size_t ScreenHistoryCapacity = 10;
// Suffixes of the side files.
inline constexpr const char* kCrcSuffix = ".crc";
inline constexpr const char* kBackupSuffix = ".bak";
inline constexpr const char* kKeptAsideSuffix = ".bad-";
// How many copies aside of one file are kept (the newest), and the most bytes all of them may
// take together (the newest copy of each file stays whatever its size).
inline constexpr std::size_t kKeptAsideCopies = 3;
inline constexpr std::uintmax_t kKeptAsideBytes = std::uintmax_t{64} * 1024 * 1024;

// ---------------------------------------------------------------- patch handlers

// One patch operation: called with the version key of its own version; true on success. A
// GameError / GameAssertion (or any std::exception) thrown from it is its failure.
using PatchOperation = std::function<bool(const InGameVersion& version)>;

// The three operations of one game version. An operation left empty makes the entry unusable
// (the walk leaves such an entry out).
struct PatchHandler {
  PatchOperation initialize;
  PatchOperation upgrade;
  PatchOperation downgrade;
};

// The patch table: version text ("1.10.37") → its handler. The walk orders entries by version key,
// never by text.
using PatchHandlerTable = std::map<std::string, PatchHandler, std::less<>>;

// Builds a new patch table whose operations act on the save the access key selects
// (SaveAccessKey::USER "user" → the player's save, SaveAccessKey::FRIEND "friend" → the visited
// friend's save); the operations fetch that save each time they run. Defined with the handlers
// themselves (game/profile/patches/user_data_patches.cpp).
PatchHandlerTable GetUserDataPatchHandlers(std::string_view access_key = SaveAccessKey::USER);

// The table source of the player's save for this run: by default GetUserDataPatchHandlers("user").
// A test or a tool may put another table in its place (nothing: back to the default). The sorted
// handler list is built from it on first use and kept for the run.
void SetUserDataPatchHandlers(std::optional<PatchHandlerTable> table);

// One entry of the sorted handler list.
struct PatchListEntry {
  std::string version;
  std::shared_ptr<const InGameVersion> version_key;
  PatchHandler handler;
};
// The sorted handler list of the run (built on first use). A version text that is not a version
// raises a GameError "\n\nInvalid version string: <text>".
const std::vector<PatchListEntry>& PatchHandlerList();

// The patch step of a load: carries the live tree from its `version` to the game version (upward
// with initialize + upgrade, downward with downgrade). `primary` is true for the main file.
// Returns false (after logging, the box and the analytics event) when the walk failed.
bool PatchUserData(bool primary);
// New-save marking: every patch version at or above the game version is recorded as initialised.
void MarkNewSaveVersions();

// The game version text the save is patched to (settings file, game.version).
std::string GameVersion();

// ---------------------------------------------------------------- store

// The starting values a new game writes.
struct StartingResources {
  double money = 100;
  double premium_money = 12;
  double energy = 80;
  double strength = 50;
};

// The delegates the live tree's change hooks call: coins and stamps (the root), energy and
// experience.
struct ChangeDelegates {
  SaveHooks::ChangeDelegate* money = nullptr;
  SaveHooks::ChangeDelegate* energy = nullptr;
  SaveHooks::ChangeDelegate* experience = nullptr;
};

// Outside collaborators the store asks while it loads and writes; start-up puts the friends
// service's, the profile's and the analytics' own in. What the store alone does in their place:
// the support mode's checkpoint switch (`Support::LoadingCheckPoint`), not switching players, the
// friends service's player name, no payload and no upload, no player name kept and nothing
// reported; the change hooks call delegates of the store's own that nobody listens to.
struct SaveEnvironment {
  std::function<bool()> loading_check_point;  // Support::LoadingCheckPoint
  std::function<bool()> player_changing;      // Kithaven::PlayerChanging
  std::function<std::string()> player_name;   // Kithaven::GetPlayerName
  std::function<void()> store_ingame_data;    // Kithaven::StoreIngameData
  // A save written whole: its file and the bytes it holds (Kithaven::SendUserData).
  std::function<void(const std::string& file_name, const std::shared_ptr<const std::string>& bytes)>
      send_user_data;
  // The player's name set on a new game (User::setUserName).
  std::function<void(const std::string& name)> set_user_name;
  // The balance's starting values of a new game; by default read from the published balance
  // (starting_money, starting_premium_money, starting_energy, strength_system.starting_strength),
  // each falling back to the layout's default (100, 12, 80, 50) with a log line when missing.
  std::function<StartingResources()> starting_resources;
  // The delegates the change hooks of a hooked tree call (the profile's).
  std::function<ChangeDelegates()> change_delegates;
  // After a load's patch step, which writes item records into the tree directly: what the profile
  // derived from them goes (its held-items index).
  std::function<void()> after_patching;
  // A step to another minor version after the tutorial: the screen to resume goes, so the game
  // starts on the town map (the profile's session).
  std::function<void()> forget_resumed_screen;
  // The analytics lines of a save that failed to load and of a failed patch walk ("UNKNOWN" when
  // no reason is given).
  std::function<void(bool primary, const std::optional<std::string>& reason)> load_failed;
  std::function<void(bool primary, const std::optional<std::string>& reason)> upgrade_failed;
};
SaveEnvironment& Environment();

// What the store knows of one save file on disk from its load or its last write.
struct KnownFile {
  std::shared_ptr<const std::string> bytes;  // none: missing, unreadable or not known
  std::string checksum;                      // the decimal checksum text of the bytes
  bool checksum_holds = false;               // its checksum file holds that text
};

// What waits to learn whether a save reached the disk whole (SaveDataThen).
using SaveWrittenAction = std::function<void(bool written)>;

// A save being written by the writer thread, and what its writes change once they are done.
struct SaveInProgress {
  engine::FileWriteTicket ticket;
  std::string file_name;
  std::shared_ptr<const std::string> bytes;
  std::size_t checksum_write = 0;       // the position of the new checksum among the writes
  std::uint64_t number = 0;             // the save's number in the run, from 1
  KnownFile before;                     // what the store knew of the file before this save
  std::vector<SaveWrittenAction> told;  // told the result of this save
};

// A save made in the frame that runs, whose writes are queued at the frame's end.
struct PendingSave {
  std::string file_name;
  std::shared_ptr<const std::string> text;
  std::uint64_t number = 0;
  std::vector<SaveWrittenAction> told;
};

// An action that waits for a save of the player's file that holds the tree as it stood when the
// action was given: it runs once a save numbered `number` or later is on the disk.
struct SavedAction {
  std::uint64_t number = 0;
  std::function<void()> action;
};

// A file that failed to load and still needs its copy aside before it may be overwritten.
struct PendingKeepAside {
  std::string file_name;
  std::shared_ptr<const std::string> bytes;  // none: read it again when the copy is made
};

// Store state of the run.
struct StoreState {
  TableRef default_tree;  // `Default`: the prepared default tree, no hooks
  bool prepared = false;
  bool data_found = true;
  // Set while a backup could not be read: the repeating "Error" box is up and nothing is saved.
  bool halted = false;
  int halt_box_id = 0;
  std::vector<PendingKeepAside> pending_keep_aside;
  std::map<std::string, KnownFile, std::less<>> known_files;
  std::deque<SaveInProgress> writing;    // oldest first
  std::vector<PendingSave> frame_saves;  // made in this frame, the last of each file
  std::uint64_t saves_made = 0;          // the number of the newest save made
  // The texts of the last saves made, newest last. A save's text takes the storage of one that
  // nothing else holds any more (its writes done, and no longer a file's known bytes, which the
  // next save's backup may need): a large save then writes into memory already in use.
  std::vector<std::shared_ptr<std::string>> recent_texts;
  std::vector<SavedAction> saved_actions;  // AfterDurableSave, in the order given
  // The results of SaveDataThen taken and not yet told: told once the results being taken are.
  std::vector<std::pair<SaveWrittenAction, bool>> results_to_tell;
  // Set once the player was told that progress is not being saved; a save that succeeds clears it.
  bool failure_told = false;
  bool last_write_ok = true;
  // The bounds of the copies kept aside.
  std::size_t kept_aside_copies = kKeptAsideCopies;
  std::uintmax_t kept_aside_bytes = kKeptAsideBytes;
  // The sorted handler list, built on first use.
  bool handler_list_built = false;
  std::vector<PatchListEntry> handler_list;
  std::optional<PatchHandlerTable> handler_table_override;
  bool upgrade_box_shown = false;
  SaveEnvironment environment;
  bool environment_ready = false;
  // The change delegates of the hooks while start-up connected none.
  SaveHooks::ChangeDelegate money_changes;
  SaveHooks::ChangeDelegate energy_changes;
  SaveHooks::ChangeDelegate experience_changes;
};

// `Default`: the prepared default tree (the layout's tree before Prepare).
const TableRef& Default();

// Completes the default tree (version, settings), takes `Default` from it and makes it `Data`.
void Prepare();

// Loads the main file, else its backup (file name + ".bak"); true when one of them loaded and was
// patched. `error_handler` is called when both failed although at least one of the files exists.
bool LoadUserData(const std::function<void()>& error_handler = nullptr,
                  const std::string& file_name = UserFileName, bool skip_crc_validation = false);

// Starts a new game from a fresh copy of `Default` with the balance's starting values.
void CreateNewUserData(std::optional<std::string> user_name = std::nullopt);

// Makes the save (backup and checksum included) from the tree as it stands, to be written on the
// engine's writer thread: the saves of one frame are written once, the last of them, after the
// frame; between frames the write is queued at once. False when no save is made: the save was
// never created, the store is halted, a checkpoint loads, the player changes (unless `forced`),
// there is no free space, the text cannot be made or a failed save could not be kept aside. The
// result is taken a quarter second of game time later: with virtual frame pacing at that frame,
// which waits for the writer if it must (so a session replays the same); with wall-clock pacing
// at the first frame after the writer is done, never waiting. A load, a deletion and
// FinishSaving take it at once. Then a written file is handed to the friends service (the newest
// save only), the actions of AfterDurableSave that it allows run, and a failure is logged; the
// first failure in a row tells the player that progress is not being saved (a message box) and
// reports the error at the engine's boundary.
bool SaveData(const std::string& file_name = UserFileName, bool forced = false);
// `SaveData`; when the save is made, `written` is told on the game thread, at the frame its
// result is taken, whether that save (or the later one of the same file that took its place in
// the writes) reached the disk whole. Nothing is told when no save is made (false).
bool SaveDataThen(const std::string& file_name, SaveWrittenAction written);
// True when every save and backup copy asked for is done on the writer thread, so that a load or
// a deletion takes their results without waiting: a step that polls it goes on once it holds.
// False while this frame's saves wait to be queued; with virtual pacing it otherwise waits for the
// writes and holds, so a session replays the same.
bool SavesSettled();
// Queues the writes of this frame's save at once, waits for every save being written and takes
// their results; true when the last save written succeeded. The exit calls it; tests wait for the
// writer with it.
bool FinishSaving();
// Runs `on_durable` once a save of the player's file that holds the live tree as it is now is on
// disk: the first save of it whose text is made from now on (a save's text is made when it is
// asked for), or a later one that took its place in the writes, once it is written whole (a save
// that fails hands the wait on to the next one that succeeds). It runs on the game thread when
// the store takes that save's result; it asks for no save itself. A tree put in place of the live
// one (a load, a new game, a cloud copy) drops what no save still being written holds, since no
// save of the new tree holds what the old one held. What the friends service hands over is
// confirmed to it from here, so a kill never loses it or credits it twice.
void AfterDurableSave(std::function<void()> on_durable);
// What the save file holds once the saves queued are written: the newest of them, else what the
// store learnt of the file (read from the disk the first time only); none when there is no file.
// A reader of the player's save takes it from here, so no frame reads the file or waits for it.
std::shared_ptr<const std::string> SavedText(const std::string& file_name = UserFileName);
// Copies a save whose checksum holds to its backup (relative to the current folder).
void SaveBackupData(const std::string& file_name = UserFileName);
// Removes the save file; with `do_copy` (default) `Data` becomes a fresh default tree.
bool DeleteUserData(const std::string& file_name = UserFileName, bool do_copy = true);
// Copies a file that cannot be used (and its checksum file) aside, as a damaged save is kept:
// "<file>.bad-<n>", within the bounds on the copies kept. The copy's path (empty when there is no
// file to keep); nothing when the copy failed, and then the file must not be overwritten.
std::optional<std::string> KeepFileAside(const std::string& file_name);
// True when the free space at the file's location is below 1 MB (nothing is saved then: the
// player is told as for a failed write).
bool IsThereNoFreeSpace(const std::string& file_name = UserFileName);

// True while the repeating "Error" box of an unreadable backup is up: the game goes no further
// and nothing is written.
bool IsHalted();

// `DataFound`.
bool DataFound();
void SetDataFound(bool found);

// Screen history (`screen_history` and `last_adventure` of the save).
void PushScreenHistoryData(const TableRef& screen_data);
TableRef GetPreviousScreenData();
TableRef GetLastAdventureScreenData();

// Installs the hooks on the live tree (auto-creating on ho_scenes and queue, change hooks on the
// root, energy and experience, calling the environment's change delegates); a tree lacking one of
// those tables raises a GameError and nothing is hooked.
void InitDelegates();

// RestoreInAppPurchases / RestoreInAppPurchase: game/bridges/system/purchase_restore.h.

}  // namespace qm::UserSaves
