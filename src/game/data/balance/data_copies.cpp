// The shipped, downloaded and user copies of a data file and their checksum side file.
#include "game/data/balance/data_copies.h"

#include <filesystem>

#include "core/error.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/text_files.h"
#include "game/common/utils/file_utils.h"

namespace qm {

namespace {

// Keeps one data file usable through three copies: reads come from the user copy, which is
// overwritten with the shipped copy when it is unusable, or with the downloaded copy once that
// reads and passes the caller's check. StoreStable only queues its write, so it also records the
// bytes and the file layer's change count in restored_. While that count still matches, the other
// methods work from those bytes instead of the disk, where the write may not have finished.
void MakeParentFolder(const std::string& path) {
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) engine::MakeFolder(parent.string());
}

}  // namespace

DataCopies::DataCopies(DataCopyPaths paths, DataCopyTexts texts)
    : paths_(std::move(paths)), texts_(std::move(texts)) {}

std::string DataCopies::StablePath() const {
  return engine::ResolveFilePathIn(engine::FolderKind::Game, paths_.stable);
}

std::string DataCopies::CachePath() const {
  return engine::ResolveFilePathIn(engine::FolderKind::User, paths_.cache);
}

std::string DataCopies::UserPath() const {
  return engine::ResolveFilePathIn(engine::FolderKind::User, paths_.user);
}

// File reads and reads of the remembered bytes share these options, so the same content parses the
// same way from either source.
DataReadOptions DataCopies::Options() const {
  DataReadOptions options;
  options.root_name = texts_.root_name;
  options.allow_return = false;
  options.entry_lines = true;
  return options;
}

bool DataCopies::UserCopyNeedsRestore() const {
  const std::string user = UserPath();
  // Asked before the disk is looked at: a restore still in the queue could show a missing copy or
  // a side file that does not match yet, and would be asked for again.
  if (UserCopyKnown(user)) return false;
  return !is_file_exist(user) || !check_file_crc(user);
}

bool DataCopies::StoreStable() const {
  const std::string stable = StablePath();
  if (!is_file_exist(stable)) throw GameError(texts_.stable_missing);
  std::string error;
  std::optional<std::string> bytes = engine::ReadFile(stable, &error);
  if (!bytes) throw GameError(error);
  const std::string user = UserPath();
  MakeParentFolder(user);
  // One constant buffer serves the copy, its checksum and later reads through restored_, so it is
  // shared and must not change after this.
  auto shared = std::make_shared<const std::string>(std::move(*bytes));
  // The copy is the shipped one's again at the next start when it is lost or torn (its side file
  // no longer matches it): neither is synced.
  const engine::FileWriteTicket ticket = engine::WriteFilesInBackground(
      {engine::FileWrite{.path = user, .bytes = shared, .synced = false},
       engine::FileWrite{.path = user + ".crc",
                         .bytes = shared,
                         .checksum = true,
                         .joins_previous = true,
                         .synced = false}});
  // The count is taken after queueing so that it covers this very change; an earlier count would
  // not match and the bytes would never be used.
  restored_ = Restored{shared, engine::LastChangeOf(user)};
  // The tag is captured by value because the callback may run after this object is gone.
  engine::WhenFileWritesDone(ticket, 0, [tag = texts_.tag](const engine::FileWriteResult& r) {
    if (!r.ok)
      engine::WriteLog(tag + "the shipped copy could not be kept: " + r.error,
                       engine::LogStyle::RedBold);
  });
  // True means queued, not written: a write that fails later shows only in the log.
  return true;
}

// If the recorded count is 7 and the file layer now reports 8, something has changed the user copy
// since the restore and callers go back to the file.
bool DataCopies::UserCopyKnown(const std::string& user) const {
  return restored_ && restored_->change == engine::LastChangeOf(user);
}

bool DataCopies::UserCopyIsStable() const {
  if (UserCopyKnown(UserPath())) return true;
  auto user = engine::FileChecksum(UserPath());
  auto stable = engine::FileChecksum(StablePath());
  // A checksum that cannot be taken counts as a difference, even when it is missing for both
  // copies.
  return user && stable && *user == *stable;
}

DataReadResult DataCopies::ReadUser(const std::string& user) const {
  if (!UserCopyKnown(user)) return Read(user);
  return engine::ReadDataBytes(*restored_->bytes, user, Options());
}

bool DataCopies::StoreCached(const Check& check) const {
  const std::string cache = CachePath();
  if (!is_file_exist(cache)) return false;
  DataReadResult read = Read(cache);
  if (!read) {
    engine::WriteLog(texts_.tag + "downloaded copy refused: " + read.error);
    return false;
  }
  // Without a check, a copy that reads is accepted.
  if (check) {
    if (auto error = check(read.table)) {
      engine::WriteLog(texts_.tag + "downloaded copy refused: " + cache + ": " + *error);
      return false;
    }
  }
  const std::string user = UserPath();
  MakeParentFolder(user);
  // restored_ is not cleared here: UserCopyKnown relies on this copy moving the user path's change
  // count. The side file follows the copy, because it has to match the new content.
  os_copy(cache, user);
  save_file_crc(user);
  return true;
}

TableRef DataCopies::GetData(const Check& check, const std::function<void()>& after_read) const {
  const std::string user = UserPath();
  // A restore still being written counts as existing; testing the disk alone could return nullptr
  // right after StoreStable.
  if (!UserCopyKnown(user) && !is_file_exist(user)) return nullptr;
  DataReadResult first = ReadUser(user);
  std::optional<std::string> refused;
  // The check runs only on a table that was read, so a failure logs either the refusal or the read
  // error below, not both.
  if (first && check) refused = check(first.table);
  if (first && !refused) {
    if (after_read) after_read();
    return first.table;
  }
  engine::WriteLog(texts_.out_of_date);
  if (refused) engine::WriteLog(texts_.tag + "user copy refused: " + user + ": " + *refused);
  if (!first) engine::WriteLog(texts_.tag + "user copy refused: " + first.error);
  // This raises when the shipped copy is missing or unreadable, so GetData can end in an exception
  // as well as in nullptr.
  StoreStable();
  DataReadResult second = ReadUser(user);
  if (!second) {
    engine::LogError(texts_.failed_to_load);
    if (!second.error.empty()) engine::LogError(texts_.tag + second.error);
    return nullptr;
  }
  // The shipped copy is the reference the checks compare with: it is taken as it is.
  if (after_read) after_read();
  return second.table;
}

const std::vector<Value>& DataCopies::StableKeys() const {
  if (!stable_keys_) {
    std::vector<Value> keys;
    DataReadResult read = Read(StablePath());
    if (read) read.table->ForEach([&](const Value& key, const Value&) { keys.push_back(key); });
    // An empty list is kept too, so a shipped copy that could not be read is not tried again by
    // this object.
    stable_keys_ = std::move(keys);
  }
  return *stable_keys_;
}

DataReadResult DataCopies::Read(const std::string& full_path) const {
  return engine::ReadDataFile(full_path, Options());
}

}  // namespace qm
