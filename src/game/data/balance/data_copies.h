// The three copies of a downloadable data file (shipped, downloaded, user) with the checksum side
// file of the user copy: restoring the user copy, reading it with one fallback to the shipped copy,
// and taking a downloaded copy only once it reads and passes the checks. The balance and the
// dynamic data both keep their files this way. The shipped copy is restored on the engine's writer
// thread, and read from the bytes it was restored from while the file layer has not changed the
// user copy since.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/value.h"

namespace qm {

// The three paths as the game names them: the shipped copy below the installation, the downloaded
// and the user copy below the user folder.
struct DataCopyPaths {
  std::string stable;
  std::string cache;
  std::string user;
};

// The root name of the file and the texts its loader writes and raises.
struct DataCopyTexts {
  std::string root_name;       // "balance"
  std::string tag;             // "[balance] ", before a read error's message
  std::string out_of_date;     // plain log line when the user copy is unusable
  std::string failed_to_load;  // red-bold log line when the second read fails too
  std::string stable_missing;  // error when the shipped copy is missing
};

class DataCopies {
 public:
  // A check of a table read from a copy: the error text, or nothing when the table is usable.
  using Check = std::function<std::optional<std::string>(const TableRef&)>;

  DataCopies(DataCopyPaths paths, DataCopyTexts texts);

  const DataCopyPaths& filename() const { return paths_; }
  const DataCopyTexts& texts() const { return texts_; }
  // The full paths of the copies.
  std::string StablePath() const;
  std::string CachePath() const;
  std::string UserPath() const;

  // The user copy is missing or its side file is missing or does not match it.
  bool UserCopyNeedsRestore() const;
  // Queues the shipped copy's bytes over the user copy and its side file on the writer thread;
  // true. Raises the missing-shipped-copy error, or the error of a failing read. A failed write is
  // logged, and the next start restores the copy again.
  bool StoreStable() const;
  // Whether the user copy holds the bytes of the shipped copy.
  bool UserCopyIsStable() const;
  // Takes the downloaded copy over the user copy when it exists, reads cleanly and passes the
  // check; false otherwise, leaving the user copy and its side file as they were. A refusal is
  // logged with the downloaded copy's path, whether the text or the check failed.
  bool StoreCached(const Check& check) const;
  // Reads the user copy (nullptr when it does not exist). When it cannot be read or fails the
  // check (either logged with the user copy's path, a read error with its line), the shipped copy
  // replaces it and is read once more; nullptr when that fails too.
  // `after_read` runs after every successful read that is taken.
  TableRef GetData(const Check& check, const std::function<void()>& after_read) const;

  // Reads one copy as data, keeping the lines of its entries for the errors found later.
  DataReadResult Read(const std::string& full_path) const;
  // The top-level keys of the shipped copy, read once (none when it cannot be read).
  const std::vector<Value>& StableKeys() const;

 private:
  // The user copy's data: the bytes restored last while they are still its content, else its file.
  DataReadResult ReadUser(const std::string& user) const;
  bool UserCopyKnown(const std::string& user) const;
  DataReadOptions Options() const;

  // The shipped bytes last queued over the user copy, and the file layer's count of that change.
  struct Restored {
    std::shared_ptr<const std::string> bytes;
    std::uint64_t change = 0;
  };

  DataCopyPaths paths_;
  DataCopyTexts texts_;
  mutable std::optional<std::vector<Value>> stable_keys_;
  mutable std::optional<Restored> restored_;
};

}  // namespace qm
