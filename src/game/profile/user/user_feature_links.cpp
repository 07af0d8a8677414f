// The links of the profile's event records to the location module's particle table.
#include "game/profile/user/user_feature_links.h"

#include "core/run.h"

namespace qm::User {

FeatureLinks& GetFeatureLinks() {
  return Run().Get<FeatureLinks>();
}

}  // namespace qm::User
