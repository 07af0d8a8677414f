// The tester's local checkpoint slots.
#include "game/store/support/check_point_slots.h"

#include <map>
#include <utility>

#include "core/run.h"
#include "core/safe_format.h"
#include "core/value.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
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
  if (UserSaves::DeleteUserData(replaced, false))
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
  constexpr std::string_view kFolder = "data/";
  constexpr std::string_view kEnding = ".tbl";
  if (!file.starts_with(kFolder) || !file.ends_with(kEnding)) return false;
  if (file == UserSaves::UserFileName || file == FileName) return false;
  return IsCheckPointFileName(file.substr(kFolder.size()));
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
  const bool made = UserSaves::SaveDataThen(file, [index, scene_id, file, done](bool written) {
    SlotWritten(index, scene_id, file, written, [file, done](bool saved) {
      if (done) done(saved, file);
    });
  });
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
