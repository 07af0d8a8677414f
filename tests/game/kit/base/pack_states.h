// A download manager whose packs are in the states the test sets (a pack it does not list has
// never been requested), for tests of what depends on content packs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/device.h"
#include "game/common/constants/game_constants.h"
#include "game/data/downloads/dlc_table.h"
#include "services/local_downloads.h"
#include "services/services.h"

namespace qm::testing {

class PackStates : public services::LocalDownloads {
 public:
  PackStates() : services::LocalDownloads("") {}
  services::DownloadState State(const std::string& id) const override {
    auto it = states.find(id);
    return it == states.end() ? services::DownloadState::None : it->second;
  }
  std::map<std::string, services::DownloadState> states;
};

// A build with content packs whose pack of the event is listed and not downloaded.
inline void EventPackMissing(SelectorSkins event) {
  engine::DeviceProfile device = engine::Device();
  device.downloads_enabled = true;
  engine::SetDevice(device);
  const std::string pack(*GetEventDownloadPackId(event));
  Dlc::Set(Table::Map({{"downloads", Table::Map({{pack, Table::New()}})}}));
  services::Install(std::make_shared<PackStates>());
}

}  // namespace qm::testing
