// The save store: loading, new games, writing with backup and checksum, deletion, the screen
// history and the hooks of the live tree.
#include "game/store/user_saves.h"
#include "game/store/user_saves_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "core/save_text.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/file_utils.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/store/save_hooks.h"
#include "game/store/save_layout.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves_log.h"
#include "services/services.h"

namespace qm::UserSaves {

namespace {

// Which file the last load took.
struct LoadSourceState {
  bool from_main = false;
};

// The copies to the backup that SaveBackupData asked for: the numbers of the saves not yet taken
// whose own writes end with the copy, and the copies queued on their own, which the exit waits for.
struct BackupState {
  std::set<std::uint64_t> after_saves;
  std::vector<engine::FileWriteTicket> queued;
};

BackupState& Backups() {
  return Run().Get<BackupState>();
}

// Save `to` takes over the copy that save `from` was to make.
void HandBackupOn(std::uint64_t from, std::uint64_t to) {
  if (Backups().after_saves.erase(from) != 0) Backups().after_saves.insert(to);
}

using StoreLog::Log;
using StoreLog::LogBad;
using StoreLog::LogGood;
using StoreLog::S;

// How long after a save its result is taken, in game time: the writer thread has long finished by
// then, so the frame that takes it does not wait.
constexpr double kResultAfterMs = 250;
// The save texts kept for their storage (StoreState::recent_texts): the newest stays a file's
// known bytes until the next save, so the one before it is the one whose storage is free.
constexpr std::size_t kRecentTexts = 2;

constexpr const char* kLoadFailedText =
    "Failed to load saved game. Please wait for game update or contact support.";

std::string Quote(const std::string& name) {
  return "\"" + name + "\"";
}

// Makes the save folder current and goes back on every way out (to the game folder, unless a
// scope around it had the save folder current already).
class SaveFolderScope {
 public:
  SaveFolderScope() : previous_(engine::CurrentFolderKind()) { engine::SwitchToUserFolder(); }
  ~SaveFolderScope() {
    if (previous_ == engine::FolderKind::Game) engine::SwitchToGameFolder();
  }
  SaveFolderScope(const SaveFolderScope&) = delete;
  SaveFolderScope& operator=(const SaveFolderScope&) = delete;

 private:
  engine::FolderKind previous_;
};

// A missing or non-numeric balance value is the normal answer here: the layout's default serves.
double BalanceNumber(std::initializer_list<Value> path, double fallback, const char* name) {
  if (auto n = Balance::At(path).Number(); n && std::isfinite(*n)) return *n;
  Log(std::string("balance has no ") + name + ", a new game starts with " +
      std::to_string(static_cast<long long>(fallback)));
  return fallback;
}

StartingResources BalanceStartingResources() {
  StartingResources r;
  r.money = BalanceNumber({"starting_money"}, r.money, "starting_money");
  r.premium_money =
      BalanceNumber({"starting_premium_money"}, r.premium_money, "starting_premium_money");
  r.energy = BalanceNumber({"starting_energy"}, r.energy, "starting_energy");
  r.strength = BalanceNumber({"strength_system", "starting_strength"}, r.strength,
                             "strength_system.starting_strength");
  return r;
}

ChangeDelegates OwnChangeDelegates() {
  StoreState& s = S();
  return ChangeDelegates{&s.money_changes, &s.energy_changes, &s.experience_changes};
}

void FillEnvironmentDefaults(SaveEnvironment& e) {
  if (!e.loading_check_point) e.loading_check_point = [] { return Support::LoadingCheckPoint(); };
  if (!e.player_changing) e.player_changing = [] { return false; };
  if (!e.player_name) e.player_name = [] { return services::Friends().GetPlayerName(); };
  if (!e.store_ingame_data) e.store_ingame_data = [] {};
  if (!e.send_user_data)
    e.send_user_data = [](const std::string&, const std::shared_ptr<const std::string>&) {};
  if (!e.set_user_name) e.set_user_name = [](const std::string&) {};
  if (!e.starting_resources) e.starting_resources = BalanceStartingResources;
  if (!e.change_delegates) e.change_delegates = OwnChangeDelegates;
  if (!e.after_patching) e.after_patching = [] {};
  if (!e.forget_resumed_screen) e.forget_resumed_screen = [] {};
  if (!e.load_failed) e.load_failed = [](bool, const std::optional<std::string>&) {};
  if (!e.upgrade_failed) e.upgrade_failed = [](bool, const std::optional<std::string>&) {};
}

// ---------------------------------------------------------------- keeping bad saves aside

std::string FolderOf(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string NameOf(const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string AsideName(const std::string& file, int n) {
  return file + kKeptAsideSuffix + std::to_string(n);
}

// A copy aside in a folder: "<base>.bad-<n>" (its checksum file is not one).
struct AsideCopy {
  std::string base;  // the name of the file it is a copy of
  int number = 0;
};

std::optional<AsideCopy> AsAsideCopy(const std::string& name) {
  const std::size_t at = name.rfind(kKeptAsideSuffix);
  if (at == std::string::npos || at == 0) return std::nullopt;
  std::string_view digits = std::string_view(name).substr(at + std::strlen(kKeptAsideSuffix));
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size() || n <= 0) return std::nullopt;
  return AsideCopy{name.substr(0, at), n};
}

// The numbers of the copies of the file kept aside, in increasing order (the newest last).
std::vector<int> AsideNumbers(const std::string& file) {
  std::vector<int> numbers;
  const std::string base = NameOf(file);
  for (const std::string& name : engine::ListFolder(FolderOf(file)))
    if (auto copy = AsAsideCopy(name); copy && copy->base == base) numbers.push_back(copy->number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool FileHolds(const std::string& file, const std::string& bytes) {
  if (engine::FileSize(file) != std::optional<std::uintmax_t>(bytes.size())) return false;
  return engine::ReadFile(file) == bytes;
}

void RemoveCopy(const std::string& aside) {
  engine::RemoveFile(aside);
  if (engine::FileExists(aside + kCrcSuffix)) engine::RemoveFile(aside + kCrcSuffix);
  Log("Removed the old copy " + Quote(aside));
}

std::uintmax_t CopyBytes(const std::string& aside) {
  return engine::FileSize(aside).value_or(0) + engine::FileSize(aside + kCrcSuffix).value_or(0);
}

// Keeps the newest few copies of each file of the folder, and drops the oldest of the others
// while all of them together take more than the bound. The newest copy of a file always stays.
void PruneKeptAside(const std::string& folder) {
  std::map<std::string, std::vector<int>> copies;  // file name -> numbers, increasing
  for (const std::string& name : engine::ListFolder(folder))
    if (auto copy = AsAsideCopy(name)) copies[copy->base].push_back(copy->number);
  const std::string prefix = folder == "." ? std::string() : folder + "/";
  std::vector<std::pair<int, std::string>> removable;  // (number, path) of copies not newest
  std::uintmax_t total = 0;
  for (auto& [base, numbers] : copies) {
    std::sort(numbers.begin(), numbers.end());
    const std::size_t keep = S().kept_aside_copies;
    const std::size_t drop = numbers.size() > keep ? numbers.size() - keep : 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const std::string aside = AsideName(prefix + base, numbers[i]);
      if (i < drop) {
        RemoveCopy(aside);
        continue;
      }
      total += CopyBytes(aside);
      if (i + 1 < numbers.size()) removable.emplace_back(numbers[i], aside);
    }
  }
  std::sort(removable.begin(), removable.end());
  for (const auto& [number, aside] : removable) {
    if (total <= S().kept_aside_bytes) break;
    total -= std::min(total, CopyBytes(aside));
    RemoveCopy(aside);
  }
}

// Copies a file that failed to load (and its checksum file) aside as "<file>.bad-<n>", one above
// the newest copy; a copy with the same bytes already there counts. The copy's path (empty when
// the file is gone and there is nothing to keep); nothing when the copy failed.
std::optional<std::string> CopyAside(const PendingKeepAside& failed) {
  const std::string& file = failed.file_name;
  std::string error;
  std::optional<std::string> read;
  if (!failed.bytes) {
    if (!engine::FileExists(file)) return std::string();  // gone: nothing left to keep
    read = engine::ReadFile(file, &error);
    if (!read) {
      LogBad("Couldn't keep user data file " + Quote(file) + " aside. Error : " + error);
      return std::nullopt;
    }
  }
  const std::string& bytes = failed.bytes ? *failed.bytes : *read;
  const std::vector<int> numbers = AsideNumbers(file);
  for (int n : numbers)
    if (FileHolds(AsideName(file, n), bytes)) return AsideName(file, n);
  const std::string aside = AsideName(file, numbers.empty() ? 1 : numbers.back() + 1);
  bool kept = engine::WriteFile(aside, bytes, &error);
  if (kept) {
    if (std::optional<std::string> side = engine::ReadFile(file + kCrcSuffix))
      kept = engine::WriteFile(aside + kCrcSuffix, *side, &error);
  }
  if (!kept) {
    LogBad("Couldn't keep user data file " + Quote(file) + " aside. Error : " + error);
    return std::nullopt;
  }
  Log("Kept user data file " + Quote(file) + " aside as " + Quote(aside));
  PruneKeptAside(FolderOf(file));
  return aside;
}

// Keeps a file that failed aside; a failed copy is retried before the next write.
void KeepAside(const std::string& file, std::shared_ptr<const std::string> bytes) {
  StoreState& s = S();
  PendingKeepAside failed{file, std::move(bytes)};
  if (CopyAside(failed)) return;
  for (const PendingKeepAside& p : s.pending_keep_aside)
    if (p.file_name == file) return;
  s.pending_keep_aside.push_back(std::move(failed));
}

// True when every failed file has its copy aside (retrying those still missing).
bool PendingKeptAside() {
  StoreState& s = S();
  std::vector<PendingKeepAside> still;
  for (PendingKeepAside& p : s.pending_keep_aside)
    if (!CopyAside(p)) still.push_back(std::move(p));
  s.pending_keep_aside = std::move(still);
  return s.pending_keep_aside.empty();
}

// ---------------------------------------------------------------- what is on disk

// What the store knows of a file that holds these bytes: their checksum, and whether its
// checksum file holds it.
KnownFile Learn(const std::string& file, std::string bytes) {
  KnownFile known;
  known.checksum = engine::ChecksumText(bytes);
  std::optional<std::string> side = engine::ReadFile(file + kCrcSuffix);
  known.checksum_holds = side && *side == known.checksum;
  known.bytes = std::make_shared<const std::string>(std::move(bytes));
  return known;
}

// What the store knows of the file, learnt from the disk the first time it is asked.
KnownFile& Known(const std::string& file) {
  StoreState& s = S();
  auto found = s.known_files.find(file);
  if (found != s.known_files.end()) return found->second;
  KnownFile known;
  if (engine::FileExists(file)) {
    if (std::optional<std::string> bytes = engine::ReadFile(file))
      known = Learn(file, std::move(*bytes));
  }
  return s.known_files[file] = std::move(known);
}

// ---------------------------------------------------------------- telling the player

constexpr const char* kNotSavedText = "Failed to save the game. Your progress is not being saved.";

// The first failed save in a row: the player sees a box, the boundary gets the error.
void TellNotSaved(const std::string& error) {
  StoreState& s = S();
  if (s.failure_told) return;
  s.failure_told = true;
  engine::ShowMessageBox("Error", std::string(kNotSavedText) + "\nReason : " + error, {"ok"});
  engine::ReportError(std::string(StoreLog::kArea) + "progress is not being saved: " + error);
}

// ---------------------------------------------------------------- results of saves

bool IsWriting(const std::string& file) {
  for (const SaveInProgress& w : S().writing)
    if (w.file_name == file) return true;
  return false;
}

// Runs the actions that wait for the player's save once save `number` is on the disk.
void RunSavedActions(std::uint64_t number) {
  StoreState& s = S();
  std::vector<SavedAction> ready;
  std::vector<SavedAction> waiting;
  for (SavedAction& a : s.saved_actions)
    (a.number <= number ? ready : waiting).push_back(std::move(a));
  s.saved_actions = std::move(waiting);
  for (SavedAction& a : ready) engine::Guard(a.action);
}

// Waits for the oldest save being written, learns what it changed on disk, runs the actions it
// allows, hands a written file to the friends service (unless a newer save of it follows, which
// will) and tells of a failure.
void TakeOldestResult() {
  StoreState& s = S();
  SaveFolderScope folder;
  SaveInProgress w = std::move(s.writing.front());
  s.writing.pop_front();
  Backups().after_saves.erase(w.number);
  const engine::FileWriteResult r = engine::WaitForFileWrites(w.ticket);
  const bool newest = !IsWriting(w.file_name);
  // A newer save was made as if this one succeeded, and its own result tells what the disk holds.
  if (newest) {
    KnownFile& known = s.known_files[w.file_name];
    if (r.committed > w.checksum_write + 1) {
      known = KnownFile{w.bytes, r.checksums[w.checksum_write], true};
    } else if (r.committed > w.checksum_write) {
      // The new checksum is in place, the file is still the old one.
      known = KnownFile{w.before.bytes, w.before.checksum, false};
    } else {
      known = w.before;
    }
  }
  s.last_write_ok = r.ok;
  for (SaveWrittenAction& told : w.told) s.results_to_tell.emplace_back(std::move(told), r.ok);
  if (r.ok) {
    s.failure_told = false;
    if (w.file_name == UserFileName) RunSavedActions(w.number);
    if (newest) Environment().send_user_data(w.file_name, w.bytes);
    return;
  }
  LogBad("Couldn't save user data. Error : " + r.error);
  TellNotSaved(r.error);
}

// Tells SaveDataThen's callers the results taken, once the store is done taking them, so that
// what they do next (another save, a deletion) finds the store settled.
void TellResults() {
  std::vector<std::pair<SaveWrittenAction, bool>> results;
  results.swap(S().results_to_tell);
  for (auto& [told, written] : results) engine::Guard([&] { told(written); });
}

// Takes the results of the saves up to the one of the ticket, in their order.
void TakeResultsUpTo(const engine::FileWriteTicket& ticket) {
  StoreState& s = S();
  auto it = std::find_if(s.writing.begin(), s.writing.end(),
                         [&](const SaveInProgress& w) { return w.ticket == ticket; });
  if (it == s.writing.end()) return;  // taken already, or its place given to a later save
  const std::size_t count = static_cast<std::size_t>(it - s.writing.begin()) + 1;
  for (std::size_t i = 0; i < count; ++i) TakeOldestResult();
  TellResults();
}

void TakeAllResults() {
  while (!S().writing.empty()) TakeOldestResult();
  TellResults();
}

// ---------------------------------------------------------------- loading

// The temporary files of writes a stopped program never renamed: nothing reads them, so they go
// before the save is loaded.
void RemoveLeftTemporaries(const std::string& file_name) {
  const std::string backup = file_name + kBackupSuffix;
  for (const std::string& name : {file_name, file_name + kCrcSuffix, backup, backup + kCrcSuffix}) {
    const std::string temporary = name + engine::kTemporarySuffix;
    // Mostly there is none: one look tells it, before the confined walk to the file.
    if (!engine::PathExists(temporary) || !engine::FileSize(temporary)) continue;
    std::string error;
    if (engine::RemoveFile(temporary, &error))
      Log("Removed " + temporary + ", left by a write that never ended");
    else
      LogBad("Couldn't remove " + temporary + ". Error : " + error);
  }
}

void ShowHaltBox(const std::string& text) {
  StoreState& s = S();
  s.halt_box_id = engine::ShowMessageBox("Error", text, {"ok"},
                                         [text](const std::string&, int) { ShowHaltBox(text); });
}

// The backup could not be used: the repeating box, and no write from now on.
void Halt(bool primary, const std::string& message) {
  if (primary) return;
  StoreState& s = S();
  if (s.halted) return;
  s.halted = true;
  ShowHaltBox(std::string(kLoadFailedText) + "\nReason : " + message);
}

// The tables the live save hooks, the patch list and the screen history must be tables.
bool CheckShape(const TableRef& root, std::string& error) {
  for (const char* key : {"ho_scenes", "queue", "energy", "experience"}) {
    Value v = root->RawGet(key);
    if (!v.IsTable()) {
      error = std::string("'") + key + "' is " + v.TypeName() + ", not a table";
      return false;
    }
  }
  for (const char* key : {"initialized_versions", "screen_history"}) {
    Value v = root->RawGet(key);
    if (!v.IsNil() && !v.IsTable()) {
      error = std::string("'") + key + "' is " + v.TypeName() + ", not a table";
      return false;
    }
  }
  return true;
}

bool IsRefusedKey(const Value& v) {
  return !v.IsNil() && !IsFalse(v);
}

struct Attempt {
  bool ok = false;
  bool existed = false;
  std::shared_ptr<const std::string> bytes;  // the file's bytes, when it could be read
};

void LoadFailed(const std::string& message, bool primary) {
  LogBad(message);
  Environment().load_failed(primary, "Failed to load table");
  Halt(primary, message);
}

// Reads the file once: its checksum is tested and its tree rebuilt from the same bytes.
Attempt LoadOneFile(const std::string& file, bool skip_crc, bool primary) {
  Attempt a;
  StoreState& s = S();
  if (!is_file_exist(file)) {  // "User data file \"...\" does not exist": quiet
    s.known_files[file] = KnownFile{};
    return a;
  }
  a.existed = true;
  std::string error;
  std::optional<std::string> bytes = engine::ReadFile(file, &error);
  if (!bytes) {
    s.known_files[file] = KnownFile{};
    LoadFailed("Failed to load user data file " + Quote(file) + ": " + error, primary);
    return a;
  }
  const KnownFile& known = s.known_files[file] = Learn(file, std::move(*bytes));
  a.bytes = known.bytes;
  if (!skip_crc && !known.checksum_holds) {
    const std::string message = "User data file " + Quote(file) + " CRC check failed";
    LogBad(message);
    Environment().load_failed(primary, "CRC check failed");
    Halt(primary, message);
    return a;
  }
  SaveReadResult read = ReadSaveText(*a.bytes, file);
  if (read &&
      (IsRefusedKey(read.root->RawGet("fake")) || IsRefusedKey(read.root->RawGet("__fake")))) {
    LogBad("Fail! User data file '" + file + "' contains inappropriate key.");
    return a;
  }
  error = read.error;
  if (read && !CheckShape(read.root, error)) read.root = nullptr;
  if (!read) {
    LoadFailed("Failed to load user data file " + Quote(file) + ": " + error, primary);
    return a;
  }
  LogGood("Successfully loaded user data file " + Quote(file));
  SetData(read.root);
  if (read.root->RawGet("initialized_versions").IsNil())
    read.root->RawSet("initialized_versions", Table::New());
  InitDelegates();
  a.ok = true;
  return a;
}

Attempt LoadWithPatching(const std::string& file, bool skip_crc, bool primary) {
  if (!primary) Log("Trying to load user data backup");
  Attempt a = LoadOneFile(file, skip_crc, primary);
  if (!a.ok) {
    if (!primary && a.existed) LogBad("Failed to load user data backup");
    return a;
  }
  const bool patched = PatchUserData(primary);
  // The patches write item records directly.
  Environment().after_patching();
  if (!patched) {
    LogBad(primary ? "Failed to patch save game data" : "Failed to patch save game backup data");
    a.ok = false;
  }
  return a;
}

// ---------------------------------------------------------------- writing

// The backup and its checksum holding these bytes. With `main_moves_on` (a save that replaces the
// main file next) they are the main file and its checksum under second names where those hold the
// bytes (synced when they were written), so the backup keeps the old file as the main file takes
// a new one; else copies, so that a backup is never the very file the main name still holds.
void AddBackupWrites(std::vector<engine::FileWrite>& writes, const std::string& file_name,
                     const std::shared_ptr<const std::string>& bytes, bool main_moves_on = false) {
  const std::string backup = file_name + kBackupSuffix;
  const std::string main = main_moves_on ? NameOf(file_name) : std::string();
  writes.push_back({.path = backup, .bytes = bytes, .same_as = main});
  writes.push_back({.path = backup + kCrcSuffix,
                    .bytes = bytes,
                    .checksum = true,
                    .joins_previous = true,
                    .same_as = main_moves_on ? main + kCrcSuffix : std::string()});
}

// The writes of one save, in their safe order: the previous save to the backup (when the main
// file holds a whole save) with its checksum, then the new checksum and the new save. The new
// files are both written beside their targets before the checksum takes its name, so a save that
// cannot be written leaves the main file and its checksum as they were. With `backup_after` the
// new save then goes to the backup as well, once the main file holds it.
std::vector<engine::FileWrite> SaveWrites(const std::string& file_name,
                                          const std::shared_ptr<const std::string>& text,
                                          bool backup_after, std::size_t& checksum_write) {
  std::vector<engine::FileWrite> writes;
  const KnownFile& previous = Known(file_name);
  if (previous.bytes && previous.checksum_holds)
    AddBackupWrites(writes, file_name, previous.bytes, true);
  checksum_write = writes.size();
  writes.push_back({file_name + kCrcSuffix, text, true, false});
  writes.push_back({file_name, text, false, true});
  if (backup_after) AddBackupWrites(writes, file_name, text);
  return writes;
}

double SecondsSince2000Local() {
  engine::CalendarTime origin;
  origin.year = 2000;
  return std::floor(engine::DeviceTime()) - engine::FromLocalCalendar(origin);
}

TableRef HistoryList() {
  return UserRecords::Ensure(Data(), "screen_history", "");
}

bool IsAdventure(const Value& entry) {
  if (!entry.IsTable()) return false;
  Value type = entry.TablePtr()->Get("type");
  return type.IsString() && type.AsString() == ScreenType::ADVENTURE;
}

// Whether a save may be made now: the save was created, the store is not halted, no checkpoint
// loads and the player does not change (unless the save is forced).
bool MaySave(bool forced) {
  if (!Truthy(Data()->Get("created"))) return false;
  if (S().halted) return false;
  SaveEnvironment& env = Environment();
  if (env.loading_check_point()) return false;
  return forced || !env.player_changing();
}

// Queues the writes of a save made behind the saves still being written; a save of the file that
// the writer thread has not started gives its place.
void QueueSave(PendingSave save) {
  StoreState& s = S();
  SaveFolderScope folder;
  const std::string& file_name = save.file_name;
  auto queued = std::find_if(s.writing.rbegin(), s.writing.rend(),
                             [&](const SaveInProgress& w) { return w.file_name == file_name; });
  if (queued != s.writing.rend() && engine::CancelFileWrites(queued->ticket)) {
    s.known_files[file_name] = queued->before;
    // This save holds what the one taken back held: its result tells for both.
    save.told.insert(save.told.begin(), std::make_move_iterator(queued->told.begin()),
                     std::make_move_iterator(queued->told.end()));
    HandBackupOn(queued->number, save.number);
    s.writing.erase(std::next(queued).base());
  }
  KnownFile before = Known(file_name);
  std::size_t checksum_write = 0;
  const bool backup_after = Backups().after_saves.count(save.number) != 0;
  std::vector<engine::FileWrite> writes =
      SaveWrites(file_name, save.text, backup_after, checksum_write);
  const engine::FileWriteTicket ticket = engine::WriteFilesInBackground(std::move(writes));
  // Later saves are made as if this one succeeds; its result, once taken, says what it did.
  s.known_files[file_name] = KnownFile{save.text, std::string(), true};
  s.writing.push_back(SaveInProgress{ticket, file_name, save.text, checksum_write, save.number,
                                     std::move(before), std::move(save.told)});
  // The result is taken a moment of game time later (or by a load, a deletion or the exit), on
  // the game thread and at a frame the clock decides, so a session plays the same each time.
  engine::WhenFileWritesDone(ticket, kResultAfterMs,
                             [ticket](const engine::FileWriteResult&) { TakeResultsUpTo(ticket); });
}

// Queues the saves the frame made, the last of each file.
void QueueFrameSaves() {
  std::vector<PendingSave> saves;
  saves.swap(S().frame_saves);
  for (PendingSave& save : saves) QueueSave(std::move(save));
}

// Makes the save's text from the tree as it stands. In a frame its writes wait for the frame's
// end, where the last save of the frame is queued in place of the ones before it; between frames
// they are queued at once. True when the save was made.
bool MakeSave(const std::string& file_name, bool forced, SaveWrittenAction written = nullptr) {
  StoreState& s = S();
  if (!MaySave(forced)) return false;
  SaveFolderScope folder;
  if (!PendingKeptAside()) {
    const std::string error = "a save that failed to load could not be kept aside";
    LogBad("Couldn't save user data. Error : " + error);
    TellNotSaved(error);
    return false;
  }
  if (IsThereNoFreeSpace(file_name)) {
    const std::string error = "less than 1 MB of free space is left on the disk";
    LogBad("Couldn't save user data. Error : " + error);
    TellNotSaved(error);
    return false;
  }

  SaveEnvironment& env = Environment();
  Data()->Set("save_time", SecondsSince2000Local());
  const std::string player_name = env.player_name();
  // The save belongs to the account that played it: a save that names its player keeps that name
  // whoever is signed in now (a start on another account takes that account's own save).
  if (!player_name.empty() && !Data()->Get("khvl_name").IsString())
    Data()->Set("khvl_name", player_name);
  env.store_ingame_data();

  std::shared_ptr<const std::string> text;
  try {
    std::vector<std::shared_ptr<std::string>>& recent = s.recent_texts;
    std::string room;
    auto spare = std::find_if(recent.begin(), recent.end(),
                              [](const auto& t) { return t.use_count() == 1; });
    if (spare != recent.end()) {
      room = std::move(**spare);
      recent.erase(spare);
    }
    auto made = std::make_shared<std::string>(std::move(room));
    WriteSaveText(Data(), *made);
    recent.push_back(made);
    if (recent.size() > kRecentTexts) recent.erase(recent.begin());
    text = std::move(made);
  } catch (const GameError& e) {
    LogBad(std::string("Couldn't save user data. Error : ") + e.what());
    TellNotSaved(e.what());
    return false;
  }
  if (Known(file_name).checksum_holds) Log("Create backup from previous save.");
  Log("Save CRC for current save");
  PendingSave save{file_name, std::move(text), ++s.saves_made, {}};
  if (written) save.told.push_back(std::move(written));
  if (!engine::InFrame()) {
    QueueSave(std::move(save));
    return true;
  }
  auto same = std::find_if(s.frame_saves.begin(), s.frame_saves.end(),
                           [&](const PendingSave& p) { return p.file_name == file_name; });
  if (same != s.frame_saves.end()) {
    save.told.insert(save.told.begin(), std::make_move_iterator(same->told.begin()),
                     std::make_move_iterator(same->told.end()));
    HandBackupOn(same->number, save.number);
    *same = std::move(save);
    return true;
  }
  if (s.frame_saves.empty()) engine::AtFrameEnd(QueueFrameSaves);
  s.frame_saves.push_back(std::move(save));
  return true;
}

// Queues what the frame made and takes every save's result: what reads or replaces the files
// comes after the writes.
void SettleSaves() {
  QueueFrameSaves();
  TakeAllResults();
  std::vector<engine::FileWriteTicket> backups;
  backups.swap(Backups().queued);
  for (const engine::FileWriteTicket& ticket : backups) engine::WaitForFileWrites(ticket);
}

}  // namespace

// ---------------------------------------------------------------- public

const TableRef& Data() {
  State& state = Run().Get<State>();
  if (!state.data) state.data = Table::New();
  return state.data;
}

void SetData(TableRef data) {
  Assert(data != nullptr);
  Run().Get<State>().data = std::move(data);
  // What waits for a save of the old tree keeps waiting only where such a save is still being
  // written: no save of the new tree holds what the old one held.
  StoreState& s = S();
  std::uint64_t newest = 0;
  for (const PendingSave& p : s.frame_saves)
    if (p.file_name == UserFileName) newest = std::max(newest, p.number);
  for (const SaveInProgress& w : s.writing)
    if (w.file_name == UserFileName) newest = std::max(newest, w.number);
  std::erase_if(s.saved_actions, [newest](const SavedAction& a) { return a.number > newest; });
}

SaveEnvironment& Environment() {
  StoreState& s = S();
  if (!s.environment_ready) {
    FillEnvironmentDefaults(s.environment);
    s.environment_ready = true;
  }
  return s.environment;
}

std::string GameVersion() {
  return Balance::RunningGameVersion();
}

namespace {

TableRef PreparedTree() {
  TableRef tree = SaveLayout::CreateDefaultTree();
  if (tree->RawGet("__version").IsNil()) tree->RawSet("__version", GameVersion());
  if (!tree->RawGet("__settings").IsTable()) tree->RawSet("__settings", Table::New());
  Table& settings = *tree->RawGet("__settings").TablePtr();
  if (settings.RawGet("music_volume").IsNil()) settings.RawSet("music_volume", 40);
  if (settings.RawGet("effects_volume").IsNil()) settings.RawSet("effects_volume", 58);
  return tree;
}

}  // namespace

const TableRef& Default() {
  StoreState& s = S();
  if (!s.default_tree) s.default_tree = DeepCopy(PreparedTree());
  return s.default_tree;
}

void Prepare() {
  StoreState& s = S();
  if (s.prepared) return;
  TableRef tree = PreparedTree();
  s.default_tree = DeepCopy(tree);
  SetData(tree);
  s.prepared = true;
}

bool LoadUserData(const std::function<void()>& error_handler, const std::string& file_name,
                  bool skip_crc_validation) {
  SaveFolderScope folder;
  SettleSaves();
  RemoveLeftTemporaries(file_name);
  const std::string backup = file_name + kBackupSuffix;
  Attempt main = LoadWithPatching(file_name, skip_crc_validation, true);
  Attempt bak;
  if (!main.ok) {
    bak = LoadWithPatching(backup, skip_crc_validation, false);
    // What could not be used is kept before anything overwrites it: a main file that holds the
    // very save the backup gave (a write stopped between the new checksum and the new file) is
    // whole and is not kept, nor is a backup that loaded.
    const bool same_as_backup = bak.ok && main.bytes && bak.bytes && *main.bytes == *bak.bytes;
    if (main.existed && !same_as_backup) KeepAside(file_name, main.bytes);
    if (bak.existed && !bak.ok) KeepAside(backup, bak.bytes);
  }
  const bool loaded = main.ok || bak.ok;
  Run().Get<LoadSourceState>().from_main = main.ok;
  if (!loaded && (main.existed || bak.existed) && error_handler) error_handler();
  return loaded;
}

bool LoadedFromMainFile() {
  return Run().Get<LoadSourceState>().from_main;
}

void ForgetFile(const std::string& file_name) {
  SettleSaves();
  S().known_files.erase(file_name);
}

void CreateNewUserData(std::optional<std::string> user_name) {
  TableRef data = DeepCopy(Default());
  SetData(data);
  SaveEnvironment& env = Environment();
  if (user_name) data->Set("name", *user_name);
  env.set_user_name(user_name ? *user_name : GetString("new_user_name_lbl"));

  const StartingResources start = env.starting_resources();
  data->RawSet("__money", start.money);
  data->RawSet("__premium_money", start.premium_money);
  Table& energy = *data->RawGet("energy").TablePtr();
  energy.RawSet("__value", start.energy);
  energy.RawSet("__max_value", start.energy);
  Table& strength = *data->RawGet("strength").TablePtr();
  strength.RawSet("value", start.strength);
  strength.RawSet("max_value", start.strength);
  Table& resources = *data->RawGet("__starting_resources").TablePtr();
  resources.RawSet("money", start.money);
  resources.RawSet("premium_money", start.premium_money);
  resources.RawSet("energy", start.energy);
  resources.RawSet("strength", start.strength);

  InitDelegates();
  MarkNewSaveVersions();
}

bool IsThereNoFreeSpace(const std::string& file_name) {
  return engine::FreeSpaceMb(file_name) < 1;
}

// The copy is made on the writer thread from the save as the store last made it, behind the saves
// queued; a save of this frame that is not queued yet ends its own writes with it.
void SaveBackupData(const std::string& file_name) {
  StoreState& s = S();
  SaveFolderScope folder;
  if (IsThereNoFreeSpace(file_name)) return;
  auto pending = std::find_if(s.frame_saves.begin(), s.frame_saves.end(),
                              [&](const PendingSave& p) { return p.file_name == file_name; });
  if (pending != s.frame_saves.end()) {
    Log("Create backup from previous save.");
    Backups().after_saves.insert(pending->number);
    return;
  }
  const KnownFile& known = Known(file_name);
  if (!known.bytes || !known.checksum_holds) return;
  Log("Create backup from previous save.");
  std::vector<engine::FileWrite> writes;
  AddBackupWrites(writes, file_name, known.bytes);
  const engine::FileWriteTicket ticket = engine::WriteFilesInBackground(std::move(writes));
  Backups().queued.push_back(ticket);
  engine::WhenFileWritesDone(ticket, kResultAfterMs, [ticket](const engine::FileWriteResult& r) {
    std::erase(Backups().queued, ticket);
    if (!r.ok) LogBad("Couldn't create user data backup. Error : " + r.error);
  });
}

std::shared_ptr<const std::string> SavedText(const std::string& file_name) {
  SaveFolderScope folder;
  return Known(file_name).bytes;
}

bool SaveData(const std::string& file_name, bool forced) {
  return MakeSave(file_name, forced);
}

bool SaveDataThen(const std::string& file_name, SaveWrittenAction written) {
  return MakeSave(file_name, false, std::move(written));
}

bool SavesSettled() {
  const StoreState& s = S();
  if (!s.frame_saves.empty()) return false;
  for (const SaveInProgress& w : s.writing)
    if (!engine::FileWritesReady(w.ticket)) return false;
  for (const engine::FileWriteTicket& ticket : Backups().queued)
    if (!engine::FileWritesReady(ticket)) return false;
  return true;
}

bool FinishSaving() {
  SettleSaves();
  return S().last_write_ok;
}

void AfterDurableSave(std::function<void()> on_durable) {
  StoreState& s = S();
  if (on_durable) s.saved_actions.push_back(SavedAction{s.saves_made + 1, std::move(on_durable)});
}

std::optional<std::string> KeepFileAside(const std::string& file_name) {
  return CopyAside(PendingKeepAside{file_name, nullptr});
}

bool DeleteUserData(const std::string& file_name, bool do_copy) {
  SaveFolderScope folder;
  SettleSaves();
  Log("Removing user data file " + file_name);
  std::string error;
  const bool removed = engine::RemoveFile(file_name, &error);
  if (!removed) LogBad("Couldn't remove user data file. Error : " + error);
  S().known_files.erase(file_name);
  if (do_copy) SetData(DeepCopy(Default()));
  return removed;
}

bool IsHalted() {
  return S().halted;
}

bool DataFound() {
  return S().data_found;
}
void SetDataFound(bool found) {
  S().data_found = found;
}

void PushScreenHistoryData(const TableRef& screen_data) {
  Assert(screen_data != nullptr, "\n\nNil value passed while trying to push screen data.");
  TableRef list = HistoryList();
  while (list->Length() >= ScreenHistoryCapacity) list->RemoveAt(1);
  list->Append(screen_data);
  if (IsAdventure(screen_data)) Data()->Set("last_adventure", screen_data);
}

TableRef GetPreviousScreenData() {
  Value v = Data()->Get("screen_history");
  if (!v.IsTable()) return nullptr;
  const std::size_t n = v.TablePtr()->Length();
  if (n == 0) return nullptr;
  Value entry = v.TablePtr()->RawGet(n >= 2 ? n - 1 : 1);
  return entry.IsTable() ? entry.AsTable() : nullptr;
}

TableRef GetLastAdventureScreenData() {
  Value v = Data()->Get("screen_history");
  if (!v.IsTable()) return nullptr;
  const Table& list = *v.TablePtr();
  for (std::size_t i = list.Length(); i >= 1; --i) {
    Value entry = list.RawGet(i);
    if (IsAdventure(entry)) return entry.AsTable();
  }
  return nullptr;
}

void InitDelegates() {
  const TableRef& data = Data();
  std::vector<Table*> tables;
  for (const char* key : {"ho_scenes", "queue", "energy", "experience"}) {
    Value v = data->RawGet(key);
    if (!v.IsTable())
      throw GameError(std::string("User data has no table '") + key + "' for its hooks");
    tables.push_back(v.TablePtr());
  }
  const ChangeDelegates d = Environment().change_delegates();
  tables[0]->SetHook(SaveHooks::CreateAutoCreateMT());
  tables[1]->SetHook(SaveHooks::CreateAutoCreateMT());
  data->SetHook(SaveHooks::CreateChangeMT(d.money, ""));
  tables[2]->SetHook(SaveHooks::CreateChangeMT(d.energy, "energy"));
  tables[3]->SetHook(SaveHooks::CreateChangeMT(d.experience, "experience"));
}

}  // namespace qm::UserSaves
