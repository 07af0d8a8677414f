// The seams of the store floor, filled with the modules above it.
#include "game/top/main/seams.h"

namespace qm::Seams {

void ConnectStore() {}

}  // namespace qm::Seams
