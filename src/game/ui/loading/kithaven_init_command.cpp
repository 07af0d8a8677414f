// The friends-service start step of the initial loading.
#include "game/ui/loading/kithaven_init_command.h"

#include "engine/device.h"
#include "game/bridges/kithaven/kithaven.h"
#include "services/services.h"

namespace qm {

// Starts the friends service and then Facebook, whose app id depends on whether the device's
// bundle id contains kStudioBundleMark anywhere.
std::string KithavenInitCommand::FacebookAppId(const std::string& bundle_id) {
  return bundle_id.find(kStudioBundleMark) != std::string::npos ? kStudioFacebookAppId
                                                                : kPublisherFacebookAppId;
}

bool KithavenInitCommand::Execute() {
  Kithaven::Init();
  services::Facebook().Init(FacebookAppId(engine::Device().bundle_id));
  // The step reports true whatever the two starts did.
  return true;
}

}  // namespace qm
