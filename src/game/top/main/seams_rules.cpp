// The seams of the rules floor, filled with the modules above it.
#include "game/top/main/seams.h"

namespace qm::Seams {

void ConnectRules() {}

}  // namespace qm::Seams
