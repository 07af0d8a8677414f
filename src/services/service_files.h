// The files the local services keep are small, read and written through the engine's one
// whole-file read and one atomic write (engine/files.h); a larger file is refused as damaged.
#pragma once

#include <cstddef>

#include "engine/files.h"

namespace qm::services {

inline constexpr std::size_t kMaxServiceFileBytes = std::size_t{64} * 1024 * 1024;

}  // namespace qm::services
