// The seams of the kit floor, filled with the modules above it.
#include "game/top/main/seams.h"

namespace qm::Seams {

void ConnectKit() {}

}  // namespace qm::Seams
