// Connecting the seams of every floor at start-up.
#include "game/top/main/seams.h"

namespace qm::Seams {

void ConnectAll() {
  ConnectCommon();
  ConnectData();
  ConnectStore();
  ConnectProfile();
  ConnectBridges();
  ConnectRules();
  ConnectKit();
}

}  // namespace qm::Seams
