// The seams of the profile floor, filled with the modules above it.
#include "game/top/main/seams.h"

namespace qm::Seams {

void ConnectProfile() {}

}  // namespace qm::Seams
