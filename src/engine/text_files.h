// Save files and data files read through the engine's one whole-file read: the bytes are read
// once and handed to the core text readers, so errors name the file and its line.
#pragma once

#include <string>

#include "core/data_text.h"
#include "core/save_text.h"

namespace qm::engine {

// A save file's tree; a file that cannot be read fails with a text that names it.
SaveReadResult ReadSaveFile(const std::string& path);
// A data file's table; a file that cannot be read is an error of the result as well.
DataReadResult ReadDataFile(const std::string& path, const DataReadOptions& options = {});
// The same, giving the root table; raises a GameError with the read error.
TableRef LoadDataFile(const std::string& path, const DataReadOptions& options = {});

}  // namespace qm::engine
