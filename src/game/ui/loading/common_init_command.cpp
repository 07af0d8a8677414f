// The common initialisation step of the initial loading.
#include "game/ui/loading/common_init_command.h"

#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "services/services.h"

namespace qm {

bool CommonInitCommand::Execute() {
  if (Utils::isTwitterEnabled()) services::Twitter().Init(GetString("other", "tweet_btn"));
  return true;
}

}  // namespace qm
