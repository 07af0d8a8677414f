// A download manager whose packs are in the states the test sets (a pack it does not list has
// never been requested), for tests of what depends on content packs.
#pragma once

#include <map>
#include <string>

#include "services/local_downloads.h"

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

}  // namespace qm::testing
