// Connecting the seams of every floor at start-up, once per run.
#include "game/top/main/seams.h"

#include "core/run.h"

namespace qm::Seams {

namespace {

struct State {
  bool connected = false;
};

}  // namespace

void ConnectAll() {
  State& state = Run().Get<State>();
  if (state.connected) return;
  state.connected = true;
  ConnectCommon();
  ConnectData();
  ConnectStore();
  ConnectProfile();
  ConnectBridges();
  ConnectRules();
  ConnectKit();
  ConnectUi();
}

}  // namespace qm::Seams
