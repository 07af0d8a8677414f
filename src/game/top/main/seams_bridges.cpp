// The seams of the bridges floor, filled with the modules above it.
#include "game/top/main/seams.h"

namespace qm::Seams {

void ConnectBridges() {}

}  // namespace qm::Seams
