// Whether this build's content packs are in use, and whether one of them is still missing.
#pragma once

#include <string_view>

namespace qm::Utils {

// The platform enables downloads and the content-pack table lists at least one pack.
bool IsDLCAvailable();
// A content pack is missing: packs are in use on this build (IsDLCAvailable) and the download
// manager does not report this one as complete.
bool IsDLCPackMissing(std::string_view pack_id);

}  // namespace qm::Utils
