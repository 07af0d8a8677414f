// Whether the writer thread still has a write of a file to make, for what removes the temporary
// files that writes killed before their end left.
#pragma once

#include <string>

namespace qm::engine {

// Whether a background write queued and not done yet makes the file (a relative path is the
// current folder's): its temporary file is then in use, not left by a write that never ended.
bool FileWritePending(const std::string& path);

}  // namespace qm::engine
