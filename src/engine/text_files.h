// Save files and data files read through the engine's one whole-file read: the bytes are read
// once and handed to the core text readers, so errors name the file and its line.
//
// A data file loaded as a table (LoadDataFile) is read once per run and shared: its tree is
// frozen (see FreezeTree) and every later load with the same options hands out the same tree,
// until the file layer changes the file (a newer balance, a downloaded file), when the next load
// reads it again. What fails to read is not kept. Where KeepDataAcrossRuns is on (test programs,
// which make a run per test), a later run given the same bytes, wherever their file lies, takes
// the tree an earlier run read instead of parsing them again.
#pragma once

#include <string>
#include <string_view>

#include "core/data_text.h"
#include "core/save_text.h"

namespace qm::engine {

// A save file's tree; a file that cannot be read fails with a text that names it.
SaveReadResult ReadSaveFile(const std::string& path);
// A data text's table, read anew for a caller that may change it (the bytes of the file `name`,
// the name its errors give); taken from the cache of parsed texts where it holds the same read.
DataReadResult ReadDataBytes(std::string_view bytes, const std::string& name,
                             const DataReadOptions& options = {});
// A data file's table, read anew as ReadDataBytes reads; a file that cannot be read is an error
// of the result as well.
DataReadResult ReadDataFile(const std::string& path, const DataReadOptions& options = {});
// The data file's shared, frozen table, read on first use; raises a GameError with the read
// error. A caller that changes what it gets works on a DeepCopy.
TableRef LoadDataFile(const std::string& path, const DataReadOptions& options = {});
// The data file's table as a new tree for a caller that changes it, as DeepCopy of LoadDataFile
// gives it: a copy of the shared tree where the run holds it (or keeps data across runs), else
// read anew (from the cache of parsed texts where it can) without keeping a shared one, for a
// reader that takes the data once. Raises a GameError with the read error.
TableRef LoadDataFileCopy(const std::string& path, const DataReadOptions& options = {});
// The same kept read for a file that a search of the caller's found, its errors naming the file
// `name` (the path as the data gives it); a failure is the result's error, and is not kept.
DataReadResult LoadDataFileAs(const std::string& path, const std::string& name,
                              const DataReadOptions& options = {});

// The frozen table of a data text, the bytes of the file `name` (the name its errors give), for a
// reader with a file search of its own: parsed, or the tree an earlier run read from the same bytes
// where data is kept across runs.
DataReadResult ReadFrozenDataText(std::string bytes, const std::string& name,
                                  const DataReadOptions& options = {});
// The frozen table of a data file read as ReadFrozenDataText reads its bytes, for a reader that
// keeps what it takes from it: the run does not keep the tree.
DataReadResult ReadFrozenDataFile(const std::string& path, const std::string& name,
                                  const DataReadOptions& options = {});

// How many data files the run has read for LoadDataFile (each read once until it changes).
std::size_t DataFileReads();

// The cache of parsed data texts (see core/data_cache.h): a read of the run that does not keep
// data across runs takes the tree of the same bytes read with the same options by an earlier run
// of this build. The program names its folder at start-up; without one, every text is parsed.
// Links below the folder are not followed.
void SetDataCacheFolder(const std::string& folder);
// Writes the cache file through the writer thread when the run parsed a text the file did not
// hold; it then holds the reads of this run. A lost or damaged file is only parsed again: it is
// not synced.
void SaveDataCache();
// The run's reads the cache served and the texts it parsed while it had a folder.
struct DataCacheCounts {
  std::size_t served = 0;
  std::size_t parsed = 0;
};
DataCacheCounts DataCacheUse();

}  // namespace qm::engine
