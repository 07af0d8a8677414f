// The tester's local checkpoint slots.
#include "game/store/support/check_point_slots.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run.h"
#include "core/safe_format.h"
#include "core/value.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/pending_writes.h"
#include "game/common/support/support_values.h"
#include "game/store/support/check_point_save.h"
#include "game/store/support/support_files.h"
#include "game/store/user_saves.h"

namespace qm::Support {

namespace {

// The slot saves under way: slot number to the file being written.
struct CheckPointSlotsState {
  std::map<int, std::string> saving;
};

CheckPointSlotsState& S() {
  return Run().Get<CheckPointSlotsState>();
}

bool IsSlotIndex(int index) {
  return index >= 1 && index <= LocalCheckPointsCount;
}

std::string TextAt(const Table& record, const char* key) {
  const Value v = record.RawGet(key);
  return v.IsString() ? v.AsString() : std::string();
}

void SetSlotRecord(int index, const CheckPointSlot& slot) {
  const TableRef& slots = Data();
  // A short list gets free slots up to this one, so that the slot keeps its place.
  while (slots->Length() < static_cast<std::size_t>(index - 1))
    slots->Append(Table::Map({{"file", ""}, {"scene", ""}}));
  slots->RawSet(static_cast<double>(index),
                Table::Map({{"file", slot.file}, {"scene", slot.scene}}));
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number as the grid writes one: decimal digits, no leading zero but for 0 itself.
std::optional<int> PlainNumber(std::string_view text) {
  if (!AllDigits(text) || text.size() > 4 || (text.size() > 1 && text.front() == '0'))
    return std::nullopt;
  return std::stoi(std::string(text));
}

// The time stamp of a name of a slot of slots 1 to 18 ("YYYY-MM-DD_HH-MM-SS", as the local time
// of the save, then "-N" for the N-th file of that second from 2 on), and N (1 for none).
std::optional<std::pair<std::string, int>> StampOf(std::string_view name) {
  constexpr std::string_view kForm = "0000-00-00_00-00-00";
  if (name.size() < kForm.size()) return std::nullopt;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (kForm[i] == '0' ? !digit : name[i] != kForm[i]) return std::nullopt;
  }
  std::string_view rest = name.substr(kForm.size());
  int n = 1;
  if (!rest.empty()) {
    if (rest.front() != '-') return std::nullopt;
    const std::optional<int> number = PlainNumber(rest.substr(1));
    if (!number || *number < 2) return std::nullopt;
    n = *number;
  }
  return std::make_pair(std::string(name.substr(0, kForm.size())), n);
}

// The protected slot whose file a name is ("global_checkpoint_index-N", N from 0 to 11).
std::optional<int> ProtectedSlotOf(std::string_view name) {
  constexpr std::string_view kPrefix = "global_checkpoint_index-";
  if (!name.starts_with(kPrefix)) return std::nullopt;
  const std::optional<int> n = PlainNumber(name.substr(kPrefix.size()));
  if (!n || StartingProtectedCheckpointIndex + *n > LocalCheckPointsCount) return std::nullopt;
  return StartingProtectedCheckpointIndex + *n;
}

// The name between "data/" and ".tbl"; nothing for a path of another form.
std::optional<std::string_view> SlotStem(std::string_view file) {
  constexpr std::string_view kFolder = "data/";
  constexpr std::string_view kEnding = ".tbl";
  if (!file.starts_with(kFolder) || !file.ends_with(kEnding)) return std::nullopt;
  return file.substr(kFolder.size(), file.size() - kFolder.size() - kEnding.size());
}

bool IsFree(const TableRef& slots, int slot) {
  return RawGetPath(Value(slots), {static_cast<double>(slot), "file"}) == Value("");
}

// The files the save writer puts beside a save.
std::vector<std::string> SideFiles(const std::string& file) {
  const std::string backup = file + UserSaves::kBackupSuffix;
  return {file + UserSaves::kCrcSuffix, backup, backup + UserSaves::kCrcSuffix};
}

void RemoveSideFiles(const std::string& file) {
  for (const std::string& side : SideFiles(file)) {
    const std::string path = engine::ResolveFilePathIn(engine::FolderKind::User, side);
    std::string error;
    if (engine::FileExists(path) && !engine::RemoveFile(path, &error))
      engine::LogWarning("Couldn't remove '" + side + "'. Error : " + error);
  }
}

bool IsTaken(const std::string& file) {
  for (int i = 1; i <= LocalCheckPointsCount; ++i)
    if (GetCheckPointSlot(i).file == file) return true;
  for (const auto& [index, saving] : S().saving)
    if (saving == file) return true;
  return engine::PathExists(engine::ResolveFilePathIn(engine::FolderKind::User, file));
}

// The file the slot named before a save that has now put another in its place goes, unless
// another slot names it too.
void RemoveReplaced(int index, const std::string& replaced, const std::string& file) {
  if (replaced.empty() || replaced == file) return;
  const std::string slot = std::to_string(index);
  if (IsNamedByAnotherSlot(index, replaced)) {
    engine::WriteLog("Local check point data '" + replaced + "' at slot " + slot +
                     " is kept: another slot names it.");
    return;
  }
  if (!IsSlotFileName(replaced)) {
    engine::LogWarning("Local check point data '" + replaced + "' at slot " + slot +
                       " is kept: it is no check point file name.");
    return;
  }
  if (!UserSaves::DeleteUserData(replaced, false)) return;
  // Its checksum and backup go with it.
  RemoveSideFiles(replaced);
  engine::LogNotice("Local check point data '" + replaced + "' at slot " + slot +
                    " removed properly.");
}

// The result of a slot's write: the slot names the file once the slot list on disk holds it too,
// which `told` learns at a later frame. The slot is saving until then.
void SlotWritten(int index, const std::string& scene_id, const std::string& file, bool written,
                 std::function<void(bool saved)> told) {
  const std::string slot = std::to_string(index);
  if (!written) {
    S().saving.erase(index);
    engine::LogError("Couldn't save check point data. File name '" + file +
                     "'. Slot index: " + slot + ". The slot keeps what it held.");
    told(false);
    return;
  }
  const CheckPointSlot before = GetCheckPointSlot(index);
  SetSlotRecord(index, CheckPointSlot{file, scene_id});
  SaveLocalCheckPointsData([index, file, before, slot, told = std::move(told)](bool listed) {
    S().saving.erase(index);
    if (!listed) {
      SetSlotRecord(index, before);
      engine::LogError("Check point data '" + file + "' is not listed in slot " + slot +
                       ". The slot keeps what it held.");
      told(false);
      return;
    }
    engine::LogNotice("New check point data saved properly. File name '" + file +
                      "'. Slot index: " + slot);
    RemoveReplaced(index, before.file, file);
    told(true);
  });
}

}  // namespace

bool IsProtectedCheckPoint(int index) {
  return index >= StartingProtectedCheckpointIndex;
}

CheckPointSlot GetCheckPointSlot(int index) {
  const Value v = Data()->RawGet(static_cast<double>(index));
  if (!IsSlotIndex(index) || !v.IsTable()) return {};
  return CheckPointSlot{TextAt(*v.TablePtr(), "file"), TextAt(*v.TablePtr(), "scene")};
}

bool IsSlotFileName(const std::string& file) {
  const std::optional<std::string_view> stem = SlotStem(file);
  return stem && (StampOf(*stem) || ProtectedSlotOf(*stem));
}

TableRef CheckPointSlotsFromFiles(int& found) {
  found = 0;
  TableRef slots = Table::New();
  for (int i = 1; i <= LocalCheckPointsCount; ++i)
    slots->Append(Table::Map({{"file", ""}, {"scene", ""}}));
  auto put = [&slots, &found](int slot, const std::string& file, const std::string& scene) {
    slots->RawSet(static_cast<double>(slot), Table::Map({{"file", file}, {"scene", scene}}));
    ++found;
  };
  // The files of slots 1 to 18, oldest first, with the slot their own record names (0: none).
  struct Stamped {
    std::pair<std::string, int> stamp;
    std::string file;
    int slot = 0;
    std::string scene;
    bool operator<(const Stamped& other) const { return stamp < other.stamp; }
  };
  std::vector<Stamped> stamped;
  const std::string folder = engine::ResolveFilePathIn(engine::FolderKind::User, "data");
  for (const std::string& name : engine::ListFolder(folder)) {
    const std::string file = "data/" + name;
    const std::optional<std::string_view> stem = SlotStem(file);
    if (!stem) continue;
    const auto stamp = StampOf(*stem);
    const auto protected_slot = ProtectedSlotOf(*stem);
    if (!stamp && !protected_slot) continue;
    std::string error;
    std::optional<SlotRecord> record;
    const TableRef save = ReadCheckPointSave(
        engine::ResolveFilePathIn(engine::FolderKind::User, file), true, error, &record);
    if (!save) {
      engine::LogWarning("Check point data '" + file + "' is not listed again: " + error);
      continue;
    }
    // The screen from the slot's record; a file written without one names the screen the save
    // was made on, as the screen that showed the grid recorded it.
    const std::string scene =
        record ? record->scene
               : RawGetPath(Value(save), {"current_screen", "screen_id"}).String().value_or("");
    if (protected_slot) {
      put(*protected_slot, file, scene);
    } else {
      const bool own = record && record->slot < StartingProtectedCheckpointIndex;
      stamped.push_back({*stamp, file, own ? record->slot : 0, scene});
    }
  }
  std::sort(stamped.begin(), stamped.end());
  // Each file back in the slot it names, the newest where two name one; the others, in the order
  // of their times, in the free slots left (the newest when there are more files than slots).
  std::vector<const Stamped*> unplaced;
  for (auto it = stamped.rbegin(); it != stamped.rend(); ++it) {
    if (it->slot != 0 && IsFree(slots, it->slot)) {
      engine::LogNotice("Check point data '" + it->file + "' is listed again in slot " +
                        std::to_string(it->slot) + ".");
      put(it->slot, it->file, it->scene);
    } else {
      unplaced.insert(unplaced.begin(), &*it);
    }
  }
  std::vector<int> free_slots;
  for (int i = 1; i < StartingProtectedCheckpointIndex; ++i)
    if (IsFree(slots, i)) free_slots.push_back(i);
  const std::size_t skip =
      unplaced.size() > free_slots.size() ? unplaced.size() - free_slots.size() : 0;
  for (std::size_t i = skip; i < unplaced.size(); ++i) {
    const int slot = free_slots[i - skip];
    engine::LogNotice("Check point data '" + unplaced[i]->file + "' is listed again in slot " +
                      std::to_string(slot) + ".");
    put(slot, unplaced[i]->file, unplaced[i]->scene);
  }
  for (std::size_t i = 0; i < skip; ++i)
    engine::LogWarning("Check point data '" + unplaced[i]->file +
                       "' is not listed again: the slots hold newer ones.");
  return slots;
}

void RemoveOrphanedSideFiles() {
  const std::string folder = engine::ResolveFilePathIn(engine::FolderKind::User, "data");
  for (const std::string& name : engine::ListFolder(folder)) {
    const std::string side = "data/" + name;
    for (const char* suffix : {UserSaves::kCrcSuffix, UserSaves::kBackupSuffix}) {
      if (!side.ends_with(suffix)) continue;
      std::string file = side.substr(0, side.size() - std::strlen(suffix));
      if (file.ends_with(UserSaves::kBackupSuffix))
        file.resize(file.size() - std::strlen(UserSaves::kBackupSuffix));
      if (!IsSlotFileName(file) ||
          engine::FileExists(engine::ResolveFilePathIn(engine::FolderKind::User, file)))
        continue;
      std::string error;
      if (engine::RemoveFile(engine::ResolveFilePathIn(engine::FolderKind::User, side), &error))
        engine::LogNotice("Removed '" + side + "', left by a check point data file that is gone.");
      break;
    }
  }
}

void RemoveUnlistedSlotFiles() {
  const std::string folder = engine::ResolveFilePathIn(engine::FolderKind::User, "data");
  for (const std::string& name : engine::ListFolder(folder)) {
    std::string file = "data/" + name;
    const bool temporary = file.ends_with(engine::kTemporarySuffix);
    if (temporary) file.resize(file.size() - std::strlen(engine::kTemporarySuffix));
    if (!IsSlotFileName(file) || IsNamedByAnotherSlot(0, file)) continue;
    bool writing = false;
    for (const auto& [index, saving] : S().saving) writing = writing || saving == file;
    const std::string path = engine::ResolveFilePathIn(engine::FolderKind::User, file);
    if (writing || engine::FileWritePending(path)) continue;
    const std::string removed = temporary ? file + engine::kTemporarySuffix : file;
    std::string error;
    if (engine::RemoveFile(engine::ResolveFilePathIn(engine::FolderKind::User, removed), &error)) {
      engine::LogNotice("Removed '" + removed + "', a check point file that no slot names.");
      if (!temporary) RemoveSideFiles(file);
    } else {
      engine::LogWarning("Couldn't remove '" + removed + "'. Error : " + error);
    }
  }
}

std::string NewCheckPointFileName(int index) {
  if (IsProtectedCheckPoint(index))
    return SafeFormat(GlobalCheckPointFormat, index - StartingProtectedCheckpointIndex);
  const engine::CalendarTime t = engine::LocalCalendar(engine::DeviceTime());
  const std::string stamped =
      SafeFormat(LocalCheckPointFormat, t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::string file = stamped;
  const std::string stem = stamped.substr(0, stamped.size() - 4);
  for (int n = 2; IsTaken(file); ++n) file = stem + "-" + std::to_string(n) + ".tbl";
  return file;
}

bool IsNamedByAnotherSlot(int index, const std::string& file) {
  for (int i = 1; i <= LocalCheckPointsCount; ++i)
    if (i != index && GetCheckPointSlot(i).file == file) return true;
  return false;
}

bool IsCheckPointSlotSaving(int index) {
  return S().saving.count(index) != 0;
}

bool SaveCheckPointSlot(int index, const std::string& scene_id,
                        std::function<void(bool saved, const std::string& file)> done) {
  if (!IsSlotIndex(index) || IsCheckPointSlotSaving(index)) return false;
  // A slot save ends the hold on the regular saves that a slot's load set, and makes one first.
  SetLoadingCheckPoint(false);
  UserSaves::SaveData();
  const std::string file = NewCheckPointFileName(index);
  S().saving[index] = file;
  // The slot's file says which slot it is and where it was saved; the live save does not keep it.
  const TableRef& live = UserSaves::Data();
  live->RawSet(kSlotRecordKey, Table::Map({{"slot", index}, {"scene", scene_id}}));
  const bool made = UserSaves::SaveDataThen(file, [index, scene_id, file, done](bool written) {
    SlotWritten(index, scene_id, file, written, [file, done](bool saved) {
      if (done) done(saved, file);
    });
  });
  live->RawSet(kSlotRecordKey, Value());
  if (!made) {
    S().saving.erase(index);
    engine::LogError("Couldn't save check point data. File name '" + file +
                     "'. Slot index: " + std::to_string(index) + ". The slot keeps what it held.");
    return false;
  }
  return true;
}

bool ChooseCheckPointSlotToLoad(const std::string& file) {
  if (!IsSlotFileName(file)) {
    engine::LogError("Couldn't load check point data '" + file +
                     "': it is no check point file name.");
    return false;
  }
  engine::LogNotice("Loading check point data '" + file + "'.");
  SetLocalCheckPointFile(file);
  SetLoadingCheckPoint(true);
  return true;
}

}  // namespace qm::Support
