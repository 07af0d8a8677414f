// The files of a checkpoint replacement.
#include "game/store/support/check_point_save.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/files.h"
#include "game/store/user_saves.h"

namespace qm::Support {

namespace {

// More than any save needs; a larger file is refused.
constexpr std::size_t kMaxSaveBytes = 32u * 1024u * 1024u;

std::string ChecksumPath(const std::string& path) {
  return path + UserSaves::kCrcSuffix;
}

// Writes the files as one group on the writer thread and waits for it: a replacement is a load,
// which waits for the disk as every load does. `committed` counts the files that took their name.
bool WriteGroup(std::vector<engine::FileWrite> writes, std::string& error,
                std::size_t* committed = nullptr) {
  for (std::size_t i = 1; i < writes.size(); ++i) writes[i].joins_previous = true;
  const engine::FileWriteResult result =
      engine::WaitForFileWrites(engine::WriteFilesInBackground(std::move(writes)));
  if (!result.ok) error = result.error;
  if (committed) *committed = result.committed;
  return result.ok;
}

// A slot record as a slot save writes it: a whole slot number and a text.
std::optional<SlotRecord> SlotRecordOf(const Value& value) {
  if (!value.IsTable()) return std::nullopt;
  const Table& record = *value.TablePtr();
  const Value slot = record.RawGet("slot");
  const Value scene = record.RawGet("scene");
  if (!slot.IsNumber() || !scene.IsString()) return std::nullopt;
  const double number = slot.AsNumber();
  if (number != std::floor(number) || number < 1 || number > 1000) return std::nullopt;
  return SlotRecord{static_cast<int>(number), scene.AsString()};
}

}  // namespace

std::optional<std::string> SaveTextOf(const TableRef& tree, std::string& error) {
  try {
    return WriteSaveText(tree);
  } catch (const GameError& e) {
    error = e.what();
    return std::nullopt;
  }
}

TableRef ReadCheckPointSave(const std::string& path, bool checksum_required, std::string& error,
                            std::optional<SlotRecord>* slot_record) {
  std::optional<std::string> text = engine::ReadFile(path, &error, kMaxSaveBytes);
  if (!text) return nullptr;
  if (checksum_required && engine::ReadFile(ChecksumPath(path)) != engine::ChecksumText(*text)) {
    error = "'" + path + "' does not pass its checksum";
    return nullptr;
  }
  SaveReadResult read = ReadSaveText(*text, path);
  if (!read) {
    error = read.error;
    return nullptr;
  }
  read.root->RawSet("fake", Value());
  if (slot_record) *slot_record = SlotRecordOf(read.root->RawGet(kSlotRecordKey));
  read.root->RawSet(kSlotRecordKey, Value());
  return read.root;
}

PlayerSaveFiles ReadPlayerSaveFiles(const std::string& path) {
  PlayerSaveFiles files;
  if (engine::FileExists(path)) {
    files.save = engine::ReadFile(path, nullptr, kMaxSaveBytes);
    files.complete = files.save.has_value();
  }
  if (engine::FileExists(ChecksumPath(path))) {
    files.checksum = engine::ReadFile(ChecksumPath(path));
    files.complete = files.complete && files.checksum.has_value();
  }
  return files;
}

bool WriteCheckPointAsPlayerSave(const TableRef& tree, const std::string& path,
                                 const PlayerSaveFiles& before, std::string& error) {
  if (!before.complete) {
    error = "'" + path + "' could not be read to be kept";
    return false;
  }
  const std::optional<std::string> made = SaveTextOf(tree, error);
  if (!made) return false;
  const std::string& text = *made;
  auto bytes = std::make_shared<const std::string>(text);
  // The checksum first, as the store writes a save: both are whole before either is renamed.
  std::size_t committed = 0;
  bool ok =
      WriteGroup({{ChecksumPath(path), bytes, true}, {path, bytes, false}}, error, &committed);
  // A group that failed before any file took its name left both as they were.
  if (!ok && committed == 0) return false;
  if (ok) {
    const std::optional<std::string> written = engine::ReadFile(path, &error, kMaxSaveBytes);
    const std::optional<std::string> checksum = engine::ReadFile(ChecksumPath(path), &error);
    if (!written || !checksum) {
      ok = false;
    } else if (*written != text || *checksum != engine::ChecksumText(text)) {
      error = "'" + path + "' does not hold what was written";
      ok = false;
    }
  }
  if (ok) return true;
  std::string restore_error;
  if (!RestorePlayerSaveFiles(path, before, restore_error)) error += "; " + restore_error;
  return false;
}

bool RestorePlayerSaveFiles(const std::string& path, const PlayerSaveFiles& before,
                            std::string& error) {
  std::vector<engine::FileWrite> writes;
  if (before.checksum)
    writes.push_back({ChecksumPath(path), std::make_shared<const std::string>(*before.checksum)});
  if (before.save) writes.push_back({path, std::make_shared<const std::string>(*before.save)});
  // Whatever was there before is back, or the write is refused as a whole.
  if (!writes.empty() && !WriteGroup(std::move(writes), error)) return false;
  bool ok = true;
  for (const auto& [file, held] : {std::pair{ChecksumPath(path), before.checksum.has_value()},
                                   std::pair{path, before.save.has_value()}}) {
    if (held || !engine::FileExists(file)) continue;
    std::string remove_error;
    if (!engine::RemoveFile(file, &remove_error)) {
      error = remove_error;
      ok = false;
    }
  }
  return ok;
}

}  // namespace qm::Support
