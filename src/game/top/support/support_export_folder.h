// Where the support exports write: the folder "support" of the home (the user folder).
#pragma once

#include <string>

#include "engine/files.h"

namespace qm::SupportExport {

// The absolute path of a path relative to the home ("support/..." names a file of the exports).
inline std::string Path(const std::string& relative) {
  return engine::ResolveFilePathIn(engine::FolderKind::User, relative);
}

}  // namespace qm::SupportExport
