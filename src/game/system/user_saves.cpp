// The save store: loading, new games, writing with backup and checksum, deletion, the screen
// history and the hooks of the live tree.
#include "game/system/user_saves.h"
#include "game/kithaven/kithaven.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "core/save_text.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "game/balance/balance_access.h"
#include "game/system/kalvo_log.h"
#include "game/system/save_hooks.h"
#include "game/system/save_layout.h"
#include "game/system/user_saves_log.h"
#include "game/user/user_delegates.h"
#include "game/user/user_session.h"
#include "game/utils/file_utils.h"
#include "game/utils/strings.h"
#include "services/services.h"

namespace qm::UserSaves {

namespace {

using StoreLog::Log;
using StoreLog::LogBad;
using StoreLog::LogGood;
using StoreLog::S;

// Keeps the player's save as a live tree in the run's state and as a file with a checksum and a
// backup. Loading tries the main file, then the backup; a file that passes its checks goes live,
// gets its hooks and is patched to the game version. Writing first secures copies of files that
// failed to load, then turns the previous save into the backup and replaces it by a rename. A
// backup that fails its checksum or cannot be read halts the store, and SaveData then writes
// nothing.
constexpr const char* kLoadFailedText =
    "Failed to load saved game. Please wait for game update or contact support.";

std::string Quote(const std::string& name) {
  return "\"" + name + "\"";
}

// Makes the save folder current and goes back to the game folder on every way out.
class SaveFolderScope {
 public:
  SaveFolderScope() { engine::SwitchToUserFolder(); }
  // Goes to the game folder, not to the one that was current before, so a scope opened inside
  // another would leave the outer one in the wrong folder.
  ~SaveFolderScope() { engine::SwitchToGameFolder(); }
  SaveFolderScope(const SaveFolderScope&) = delete;
  SaveFolderScope& operator=(const SaveFolderScope&) = delete;
};

// A missing value, one that is not finite and an exception all lead to the fallback, so a new game
// can start without these balance entries.
double BalanceNumber(std::initializer_list<Value> path, double fallback, const char* name) {
  try {
    if (auto n = Balance::At(path).Number(); n && std::isfinite(*n)) return *n;
  } catch (const std::exception&) {
  }
  Log(std::string("balance has no ") + name + ", a new game starts with " +
      std::to_string(static_cast<long long>(fallback)));
  return fallback;
}

// The initial value of each field serves as its own fallback.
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

// Fills only what is still unset, so functions put in before the first call of Environment stay.
void FillEnvironmentDefaults(SaveEnvironment& e) {
  if (!e.loading_check_point) e.loading_check_point = [] { return false; };
  if (!e.player_changing) e.player_changing = [] { return Kithaven::PlayerChanging(); };
  if (!e.player_name) e.player_name = [] { return services::Friends().GetPlayerName(); };
  if (!e.store_ingame_data) e.store_ingame_data = [] { Kithaven::StoreIngameData(); };
  if (!e.send_user_data)
    e.send_user_data = [](const std::string& file_name) { Kithaven::SendUserData(file_name); };
  if (!e.set_user_name) e.set_user_name = [](const std::string& name) { User::setUserName(name); };
  if (!e.starting_resources) e.starting_resources = BalanceStartingResources;
}

// ---------------------------------------------------------------- keeping bad saves aside

bool SameBytes(const std::string& a, const std::string& b) {
  auto ca = engine::FileCrc32(a);
  auto cb = engine::FileCrc32(b);
  // Different checksums settle the matter without reading the files whole; equal ones do not prove
  // equal bytes, so those are compared as well. An unreadable file counts as different.
  if (!ca || !cb || *ca != *cb) return false;
  auto ba = engine::ReadFile(a);
  auto bb = engine::ReadFile(b);
  return ba && bb && *ba == *bb;
}

// Copies a file that failed to load (and its checksum file) to the first free
// "<file>.bad-<n>"; a copy with the same bytes already there counts. False when the copy failed.
bool CopyAside(const std::string& file) {
  // A file that is not there needs no copy, so this counts as success.
  if (!engine::FileExists(file)) return true;
  // If number 1 is taken by other bytes and number 2 is free, the copy becomes number 2; if number
  // 1 has the same bytes, nothing is copied.
  for (int n = 1;; ++n) {
    const std::string aside = file + kKeptAsideSuffix + std::to_string(n);
    if (engine::FileExists(aside)) {
      if (SameBytes(file, aside)) return true;
      continue;
    }
    try {
      // Copied under a temporary name first, so a copy that breaks off never appears under the
      // final name.
      engine::CopyFile(file, aside + kWriteSuffix);
      std::string error;
      if (!engine::RenameFile(aside + kWriteSuffix, aside, &error)) throw GameError(error);
      const std::string crc = file + kCrcSuffix;
      if (engine::FileExists(crc)) engine::CopyFile(crc, aside + kCrcSuffix);
      Log("Kept user data file " + Quote(file) + " aside as " + Quote(aside));
      return true;
    } catch (const std::exception& e) {
      engine::RemoveFile(aside + kWriteSuffix);
      LogBad("Couldn't keep user data file " + Quote(file) + " aside. Error : " + e.what());
      return false;
    }
  }
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& s : list)
    if (s == item) return true;
  return false;
}

// Keeps a file that failed aside (a copy with the same bytes already there counts); a failed copy
// is retried before the next write.
void KeepAside(const std::string& file) {
  StoreState& s = S();
  if (!engine::FileExists(file) || CopyAside(file)) return;
  // While a file is on this list, SaveData retries its copy and refuses to write.
  if (!Contains(s.pending_keep_aside, file)) s.pending_keep_aside.push_back(file);
}

// True when every failed file has its copy aside (retrying those still missing).
bool PendingKeptAside() {
  StoreState& s = S();
  std::vector<std::string> still;
  for (const std::string& file : s.pending_keep_aside)
    if (!CopyAside(file)) still.push_back(file);
  s.pending_keep_aside = std::move(still);
  return s.pending_keep_aside.empty();
}

// ---------------------------------------------------------------- loading

void ShowHaltBox(const std::string& text) {
  StoreState& s = S();
  s.halt_box_id = engine::ShowMessageBox("Error", text, {"ok"},
                                         [text](const std::string&, int) { ShowHaltBox(text); });
}

// The backup could not be used: the repeating box, and no write from now on.
void Halt(bool primary, const std::string& message) {
  // A failed main file does not halt, since the backup is still to be tried.
  if (primary) return;
  StoreState& s = S();
  // The first halt shows the box; later ones must not open a second.
  if (s.halted) return;
  s.halted = true;
  ShowHaltBox(std::string(kLoadFailedText) + "\nReason : " + message);
}

// The tables the live save hooks, the patch list and the screen history must be tables.
bool CheckShape(const TableRef& root, std::string& error) {
  // These four must be there because InitDelegates puts hooks on them. The two keys below may be
  // missing, since an empty table is made for them later, but may not hold another type.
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

// Every value except nil and false counts, so even a 0 under such a key refuses the save.
bool IsRefusedKey(const Value& v) {
  return !v.IsNil() && !IsFalse(v);
}

struct Attempt {
  bool ok = false;
  // Tells a missing file from one that failed: only a file that existed is kept aside or leads to
  // the error handler.
  bool existed = false;
};

// The live tree is replaced only after the checksum, the read, the refused keys and the shape have
// passed. A refused key is only logged, without the analytics event and the halt that the other
// failures bring.
Attempt LoadOneFile(const std::string& file, bool skip_crc, bool primary) {
  Attempt a;
  if (!is_file_exist(file)) return a;  // "User data file \"...\" does not exist": quiet
  a.existed = true;
  if (!skip_crc && !check_file_crc(file)) {
    const std::string message = "User data file " + Quote(file) + " CRC check failed";
    LogBad(message);
    KalvoLogSavegameLoadFailure(primary, "CRC check failed");
    Halt(primary, message);
    return a;
  }
  SaveReadResult read = ReadSaveFile(engine::ResolveFilePath(file));
  if (read &&
      (IsRefusedKey(read.root->RawGet("fake")) || IsRefusedKey(read.root->RawGet("__fake")))) {
    LogBad("Fail! User data file '" + file + "' contains inappropriate key.");
    return a;
  }
  std::string error = read.error;
  // Dropping the root sends a shape error down the same path as a read error.
  if (read && !CheckShape(read.root, error)) read.root = nullptr;
  if (!read) {
    const std::string message = "Failed to load user data file " + Quote(file) + ": " + error;
    LogBad(message);
    KalvoLogSavegameLoadFailure(primary, "Failed to load table");
    Halt(primary, message);
    return a;
  }
  LogGood("Successfully loaded user data file " + Quote(file));
  SetData(read.root);
  // Older saves may lack this list, and the upgrade walk throws without it.
  if (read.root->RawGet("initialized_versions").IsNil())
    read.root->RawSet("initialized_versions", Table::New());
  // Comes after SetData because it hooks the tables of the live tree.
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
  // Patching works on the live tree, so the file must have been loaded first.
  if (!PatchUserData(primary)) {
    LogBad(primary ? "Failed to patch save game data" : "Failed to patch save game backup data");
    // Only ok changes; existed stays true, so a save that cannot be patched is still kept aside.
    a.ok = false;
  }
  return a;
}

// ---------------------------------------------------------------- writing

// Writes bytes beside the file and renames them over it: the file is the old or the new one.
bool WriteBeside(const std::string& file, const std::string& bytes, std::string& error) {
  const std::string full = engine::ResolveFilePath(file);
  const std::string temp = full + kWriteSuffix;
  const std::size_t slash = full.find_last_of('/');
  // A slash at position 0 means the root folder, which needs no making.
  if (slash != std::string::npos && slash > 0) engine::MakeFolder(full.substr(0, slash));
  int fd;
  do {
    // O_TRUNC drops what an earlier broken write left behind; O_NOFOLLOW makes the open fail if
    // the temporary name is a symbolic link. A call interrupted by a signal is repeated.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  int code = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked: if 600 of 1000 are taken, the next round asks for
    // the remaining 400.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      code = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, or a power loss could leave the final name on a file whose bytes
  // never reached the disk.
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  // Closes after a failed write too, and keeps the first error code rather than its own.
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && ::rename(temp.c_str(), full.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temp.c_str());
    error = file + ": " + std::strerror(code);
    return false;
  }
  return true;
}

double SecondsSince2000Local() {
  engine::CalendarTime origin;
  origin.year = 2000;
  return std::floor(engine::DeviceTime()) - engine::FromLocalCalendar(origin);
}

// Anything but a table is replaced by a new list in the live tree, so a push always has a place to
// go.
TableRef HistoryList() {
  Value v = Data()->Get("screen_history");
  if (v.IsTable()) return v.AsTable();
  TableRef list = Table::New();
  Data()->Set("screen_history", list);
  return list;
}

bool IsAdventure(const Value& entry) {
  if (!entry.IsTable()) return false;
  Value type = entry.TablePtr()->Get("type");
  return type.IsString() && type.AsString() == ScreenType::ADVENTURE;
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

// Fills in only what the default tree lacks, so values set by the layout win over those given
// here.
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

// All callers share this tree, so it must be copied before it is changed, as CreateNewUserData and
// DeleteUserData do.
const TableRef& Default() {
  StoreState& s = S();
  if (!s.default_tree) s.default_tree = DeepCopy(PreparedTree());
  return s.default_tree;
}

void Prepare() {
  StoreState& s = S();
  // A second call would put the default tree over the player's live data.
  if (s.prepared) return;
  TableRef tree = PreparedTree();
  // Copied before the tree goes live, so changes made during play do not reach the default.
  s.default_tree = DeepCopy(tree);
  SetData(tree);
  s.prepared = true;
}

// If the main file fails its checksum and the backup loads, both are kept aside and the result is
// true, without a call to the handler. If neither file exists, the result is false and the handler
// stays silent too: it is meant for files that were there but could not be used.
bool LoadUserData(const std::function<void()>& error_handler, const std::string& file_name,
                  bool skip_crc_validation) {
  SaveFolderScope folder;
  const std::string backup = file_name + kBackupSuffix;
  Attempt main = LoadWithPatching(file_name, skip_crc_validation, true);
  Attempt bak;
  if (!main.ok) {
    bak = LoadWithPatching(backup, skip_crc_validation, false);
    // The file that could not be used, with its backup, is kept before anything overwrites it.
    if (main.existed) {
      KeepAside(file_name);
      KeepAside(backup);
    }
    // Covers a bad backup whose main file is missing. If both were kept above, the same bytes are
    // found again and no second copy is made.
    if (!bak.ok && bak.existed) KeepAside(backup);
  }
  const bool loaded = main.ok || bak.ok;
  if (!loaded && (main.existed || bak.existed) && error_handler) error_handler();
  return loaded;
}

void CreateNewUserData(std::optional<std::string> user_name) {
  TableRef data = DeepCopy(Default());
  SetData(data);
  SaveEnvironment& env = Environment();
  if (user_name) data->Set("name", *user_name);
  env.set_user_name(user_name ? *user_name : GetString("new_user_name_lbl"));

  const StartingResources start = env.starting_resources();
  // The amounts are set raw and before InitDelegates, so filling in a new game does not pass
  // through the change hooks.
  data->RawSet("__money", start.money);
  data->RawSet("__premium_money", start.premium_money);
  Table& energy = *data->RawGet("energy").TablePtr();
  energy.RawSet("__value", start.energy);
  // Value and maximum get the same amount, so the player starts full: 80 gives 80 of 80.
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
  // Writes into the list of the live tree, so it must follow SetData.
  MarkNewSaveVersions();
}

bool IsThereNoFreeSpace(const std::string& file_name) {
  return engine::FreeSpaceMb(file_name) < 1;
}

void SaveBackupData(const std::string& file_name) {
  if (IsThereNoFreeSpace(file_name)) return;
  // Only a file that matches its checksum becomes the backup; a damaged save must not replace a
  // good one.
  if (!is_file_exist(file_name) || !check_file_crc(file_name)) return;
  Log("Create backup from previous save.");
  const std::string backup = file_name + kBackupSuffix;
  try {
    os_copy(file_name, backup);
    save_file_crc(backup);
  } catch (const std::exception& e) {
    // A failed backup is only logged, and SaveData goes on to write the new save.
    LogBad(std::string("Couldn't create user data backup. Error : ") + e.what());
  }
}

bool SaveData(const std::string& file_name, bool forced) {
  StoreState& s = S();
  if (!Truthy(Data()->Get("created"))) return false;
  if (s.halted) return false;
  SaveEnvironment& env = Environment();
  if (env.loading_check_point()) return false;
  // forced skips only this check; a halted store or a checkpoint being loaded still stops the
  // write.
  if (!forced && env.player_changing()) return false;

  SaveFolderScope folder;
  // The write would replace the file that failed to load, so its copy must exist first.
  if (!PendingKeptAside()) {
    LogBad("Couldn't save user data. Error : a save that failed to load could not be kept aside");
    return false;
  }
  if (IsThereNoFreeSpace(file_name)) return false;

  Data()->Set("save_time", SecondsSince2000Local());
  // Must come before WriteBeside, while the file still holds the previous save.
  SaveBackupData(file_name);
  const std::string player_name = env.player_name();
  if (!player_name.empty()) Data()->Set("khvl_name", player_name);
  // Runs before the tree is turned into text, so what it changes there is part of this save.
  env.store_ingame_data();

  std::string text;
  std::string error;
  bool written = false;
  try {
    // The whole text is made before the file is opened, so an exception here leaves the old save
    // as it was.
    text = WriteSaveText(Data());
    written = WriteBeside(file_name, text, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!written) {
    LogBad("Couldn't save user data. Error : " + error);
    return false;
  }
  Log("Save CRC for current save");
  try {
    // The new save is already in place, so a failure here is logged and the result stays true.
    save_file_crc(file_name);
  } catch (const std::exception& e) {
    LogBad(std::string("Couldn't save user data checksum. Error : ") + e.what());
  }
  env.send_user_data(file_name);
  return true;
}

bool DeleteUserData(const std::string& file_name, bool do_copy) {
  SaveFolderScope folder;
  Log("Removing user data file " + file_name);
  std::string error;
  const bool removed = engine::RemoveFile(file_name, &error);
  if (!removed) LogBad("Couldn't remove user data file. Error : " + error);
  // Happens even when the file could not be removed. The new live tree has no hooks until
  // InitDelegates runs.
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
  // Stored apart from the list, where the entry may later be pushed out by newer screens.
  if (IsAdventure(screen_data)) Data()->Set("last_adventure", screen_data);
}

TableRef GetPreviousScreenData() {
  Value v = Data()->Get("screen_history");
  if (!v.IsTable()) return nullptr;
  const std::size_t n = v.TablePtr()->Length();
  if (n == 0) return nullptr;
  // Positions start at 1 and the newest entry is last: of 5 entries the 4th is returned, and a
  // single entry is returned itself.
  Value entry = v.TablePtr()->RawGet(n >= 2 ? n - 1 : 1);
  return entry.IsTable() ? entry.AsTable() : nullptr;
}

TableRef GetLastAdventureScreenData() {
  Value v = Data()->Get("screen_history");
  if (!v.IsTable()) return nullptr;
  const Table& list = *v.TablePtr();
  // Searches from the newest entry back; stopping at 1 keeps the unsigned index from passing zero,
  // and an empty list skips the loop.
  for (std::size_t i = list.Length(); i >= 1; --i) {
    Value entry = list.RawGet(i);
    if (IsAdventure(entry)) return entry.AsTable();
  }
  return nullptr;
}

// Has to run again after a new tree goes live, since the hooks sit on its tables. All four tables
// are looked up first, so a missing one throws before the first hook is set.
void InitDelegates() {
  const TableRef& data = Data();
  std::vector<Table*> tables;
  for (const char* key : {"ho_scenes", "queue", "energy", "experience"}) {
    Value v = data->RawGet(key);
    if (!v.IsTable())
      throw GameError(std::string("User data has no table '") + key + "' for its hooks");
    tables.push_back(v.TablePtr());
  }
  User::Delegates& d = User::GetDelegates();
  // The indexes follow the key order above: 0 ho_scenes, 1 queue, 2 energy, 3 experience.
  tables[0]->SetHook(SaveHooks::CreateAutoCreateMT());
  tables[1]->SetHook(SaveHooks::CreateAutoCreateMT());
  // Money lies in the root itself, so the root takes this hook.
  data->SetHook(SaveHooks::CreateChangeMT(&d.onChangeMoney, ""));
  tables[2]->SetHook(SaveHooks::CreateChangeMT(&d.onChangeEnergy, "energy"));
  tables[3]->SetHook(SaveHooks::CreateChangeMT(&d.onChangeExp, "experience"));
}

void FreeDelegates() {
  User::FreeScreenDelegates();
}

}  // namespace qm::UserSaves
