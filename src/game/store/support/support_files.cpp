// The support mode's slot file and prepared saves.
#include "game/store/support/support_files.h"

#include <optional>
#include <string_view>

#include "core/error.h"
#include "core/run.h"
#include "core/save_text.h"
#include "core/value.h"
#include "engine/callbacks.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/store/support/check_point_save.h"
#include "game/store/support/check_point_slots.h"
#include "game/store/user_saves.h"

namespace qm::Support {

namespace {

// More than any save needs; a larger file is refused.
constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

std::string SlotFilePath() {
  return engine::ResolveFilePathIn(engine::FolderKind::User, FileName);
}

std::string CheckPointPath(const std::string& file_name) {
  return std::string(GlobalCheckPointsFolder) + file_name;
}

TableRef EmptySlot() {
  return Table::Map({{"file", ""}, {"scene", ""}});
}

bool IsSlot(const Value& slot) {
  if (!slot.IsTable()) return false;
  const Table& t = *slot.TablePtr();
  return t.RawGet("file").IsString() && t.RawGet("scene").IsString();
}

// A slot list read from the file, each of its 30 slots a record of two texts naming a file the
// grid writes (or none): a slot that is not is logged and made free, so the checkpoint tools
// never meet a damaged one nor reach a file that is no slot's.
void MendSlots(const TableRef& slots) {
  for (std::size_t i = 1; i <= kCheckPointSlotCount; ++i) {
    const Value slot = slots->RawGet(static_cast<double>(i));
    std::string why;
    if (!IsSlot(slot)) {
      why = " is not a record of 'file' and 'scene'";
    } else {
      const std::string file = slot.TablePtr()->RawGet("file").AsString();
      if (!file.empty() && !IsSlotFileName(file))
        why = " names '" + file + "', which is no check point file";
    }
    if (why.empty()) continue;
    engine::LogWarning(std::string(FileName) + ": slot " + std::to_string(i) + why +
                       "; it is free now.");
    slots->RawSet(static_cast<double>(i), EmptySlot());
  }
}

// A damaged slot list that is still to be kept aside before the list may be written over it.
struct SlotListState {
  bool keep_aside_pending = false;
};

SlotListState& ListState() {
  return Run().Get<SlotListState>();
}

// Keeps the damaged slot list aside (again, when the last try failed); the copy's name relative
// to the save folder, or nothing while it cannot be kept.
std::optional<std::string> KeepDamagedListAside() {
  const std::optional<std::string> aside = UserSaves::KeepFileAside(SlotFilePath());
  ListState().keep_aside_pending = !aside;
  if (!aside) return std::nullopt;
  const std::size_t slash = aside->find_last_of('/');
  return "data/" + (slash == std::string::npos ? *aside : aside->substr(slash + 1));
}

// A save text file read into a tree; none (and the error text) when it cannot be.
TableRef ReadSaveFile(const std::string& path, const std::string& name, std::string& error) {
  std::optional<std::string> text = engine::ReadFile(path, &error, kMaxFileBytes);
  if (!text) return nullptr;
  SaveReadResult read = ReadSaveText(*text, name);
  if (!read) error = read.error;
  return read.root;
}

bool WriteSaveFile(const std::string& path, const TableRef& tree, std::string& error) {
  const std::optional<std::string> text = SaveTextOf(tree, error);
  return text && engine::WriteFile(path, *text, &error);
}

}  // namespace

bool LoadLocalCheckPointsData() {
  std::string error;
  return LoadLocalCheckPointsData(error);
}

bool LoadLocalCheckPointsData(std::string& error) {
  TableRef read = ReadSaveFile(SlotFilePath(), FileName, error);
  if (!read) return false;
  engine::LogNotice("Support data were loaded properly.");
  TableRef slots = DeepCopy(read);
  MendSlots(slots);
  slots->RawSet("loaded", true);
  SetData(slots);
  return true;
}

void SaveLocalCheckPointsData(std::function<void(bool written)> done) {
  auto told = [done = std::move(done)](const std::string& error) {
    if (!error.empty()) engine::LogError("Couldn't save support data. Error : " + error);
    if (done) done(error.empty());
  };
  std::string error;
  std::optional<std::string> text;
  if (ListState().keep_aside_pending && !KeepDamagedListAside())
    error = "the damaged list in its place could not be kept aside";
  else
    text = SaveTextOf(Data(), error);
  if (!text) {
    engine::Post([told, error] { told(error); });
    return;
  }
  const engine::FileWriteTicket ticket = engine::WriteFilesInBackground(
      {engine::FileWrite{SlotFilePath(), std::make_shared<const std::string>(std::move(*text))}});
  engine::WhenFileWritesDone(ticket, 0, [told](const engine::FileWriteResult& result) {
    told(result.ok ? std::string() : result.error);
  });
}

std::string LoadCheckPointSlots() {
  if (IsTrue(Data()->RawGet("loaded"))) return {};
  engine::LogNotice("Loading support data.");
  std::string error;
  if (LoadLocalCheckPointsData(error)) {
    RemoveUnlistedSlotFiles();
    RemoveOrphanedSideFiles();
    return {};
  }
  if (!engine::FileExists(SlotFilePath())) {
    engine::LogWarning("Support data was not found.");
    engine::LogNotice("Initializing support data.");
    TableRef slots = Table::New();
    for (std::size_t i = 0; i < kCheckPointSlotCount; ++i) slots->Append(EmptySlot());
    SetData(slots);
    SaveLocalCheckPointsData([](bool written) {
      if (written) engine::LogNotice("Initial support data were saved properly.");
    });
    return {};
  }
  // A list that cannot be read is kept aside, and the slots come back from their files.
  engine::LogWarning("Support data is damaged: " + error);
  const std::optional<std::string> aside = KeepDamagedListAside();
  int found = 0;
  TableRef rebuilt = CheckPointSlotsFromFiles(found);
  // Read for this run: the tester is told once, and what the slots hold from now on is kept.
  rebuilt->RawSet("loaded", true);
  SetData(rebuilt);
  RemoveOrphanedSideFiles();
  const std::string slots = std::to_string(found) + (found == 1 ? " slot" : " slots");
  std::string notice;
  if (!aside) {
    notice = "Damaged slot list could not be kept aside; " + slots + " found, not saved";
  } else {
    notice = "Damaged slot list kept as " + *aside + "; " + slots + " restored";
    SaveLocalCheckPointsData([](bool written) {
      if (written) engine::LogNotice("Support data were rebuilt properly.");
    });
  }
  engine::LogWarning(notice);
  return notice;
}

bool IsCheckPointFileName(const std::string& file_name) {
  if (file_name.empty() || file_name.size() > 128 || file_name.front() == '.') return false;
  for (char c : file_name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

bool LoadGlobalCheckPointsData(const std::string& file_name) {
  // The checkpoint is applied whatever comes of it: the regular saves go on afterwards.
  struct EndOfLoading {
    ~EndOfLoading() { SetLoadingCheckPoint(false); }
  } end_of_loading;
  const std::string path = CheckPointPath(file_name);
  std::string error;
  TableRef read;
  if (!IsCheckPointFileName(file_name)) {
    error = "'" + file_name + "' is not a file name of the checkpoint folder";
  } else {
    read = ReadSaveFile(engine::ResolveFilePathIn(engine::FolderKind::Game, path), path, error);
  }
  if (read) {
    const TableRef previous = UserSaves::Data();
    UserSaves::SetData(DeepCopy(read));
    try {
      UserSaves::InitDelegates();
    } catch (const GameError& e) {
      UserSaves::SetData(previous);
      UserSaves::InitDelegates();
      error = std::string("not a save of the game: ") + e.what();
      read = nullptr;
    }
  }
  if (!read) {
    engine::LogWarning("Couldn't load global check point file. " + error);
    return false;
  }
  engine::WriteLog("Globale check point file '" + path + "' loaded successfully.");
  return true;
}

bool SaveGlobalCheckPointsData(const std::string& file_name) {
  std::string error;
  if (!IsCheckPointFileName(file_name)) {
    error = "'" + file_name + "' is not a file name of the checkpoint folder";
  } else if (WriteSaveFile(
                 engine::ResolveFilePathIn(engine::FolderKind::Game, CheckPointPath(file_name)),
                 UserSaves::Data(), error)) {
    return true;
  }
  engine::LogError("Couldn't save global check point file. Error : " + error);
  return false;
}

bool DeleteGlobalCheckPointsData(const std::string& file_name) {
  std::string error;
  if (!IsCheckPointFileName(file_name)) {
    error = "'" + file_name + "' is not a file name of the checkpoint folder";
  } else if (engine::RemoveFile(
                 engine::ResolveFilePathIn(engine::FolderKind::Game, CheckPointPath(file_name)),
                 &error)) {
    return true;
  }
  engine::LogWarning("Couldn't remove global check point file. Error : " + error);
  return false;
}

}  // namespace qm::Support
