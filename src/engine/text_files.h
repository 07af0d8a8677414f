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

#include "core/data_text.h"
#include "core/save_text.h"

namespace qm::engine {

// A save file's tree; a file that cannot be read fails with a text that names it.
SaveReadResult ReadSaveFile(const std::string& path);
// A data file's table, read anew; a file that cannot be read is an error of the result as well.
DataReadResult ReadDataFile(const std::string& path, const DataReadOptions& options = {});
// The data file's shared, frozen table, read on first use; raises a GameError with the read
// error. A caller that changes what it gets works on a DeepCopy.
TableRef LoadDataFile(const std::string& path, const DataReadOptions& options = {});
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

}  // namespace qm::engine
