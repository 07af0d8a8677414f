// A fresh run with the shipped catalogue loaded from the source tree as the initial loading loads
// it: the id tables, the string table, the shipped balance, the town, the achievements, the
// collections and artifacts and the item lists, on a tablet or a phone; and a new player's save.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data_text.h"
#include "engine/device.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/unit_lookup.h"
#include "game/data_check/data_check.h"
#include "game/store/user_saves.h"
#include "game/top/main/absent_modules.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {

// Loads the shipped catalogue into the current run; every step must succeed.
inline void LoadShippedCatalogue(bool phone) {
  engine::DeviceProfile profile = engine::Device();
  profile.device_class = phone ? engine::kSmartphoneClass : engine::kTabletClass;
  engine::SetDevice(profile);
  engine::SetGameFolder(QM_SOURCE_DIR);
  Constants::Initialize();
  Balance::SetRunningGameVersion(std::string("1.10.60"));
  setupRequire();
  SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
  // A copy of the shared data: tests change the published balance in place.
  Balance::Publish(
      Balance::Ref(Value(DeepCopy(RequireUnit("assets/downloadable/balance", {"balance"})))));
  data_check::Context context;
  data_check::LoadRegistries(context);
  for (const data_check::Break& b : context.breaks()) ADD_FAILURE() << b.file << ": " << b.what;
}

class ShippedCatalogueTest : public RunTest {
 protected:
  void SetUp() override {
    LoadShippedCatalogue(false);
    services::Install(analytics_);
    UserSaves::Prepare();
    UserSaves::CreateNewUserData();
    // Items used and added tell the quest manager and the achievement system through links.
    StandInsForModulesNotBuilt();
  }
  std::shared_ptr<services::LocalAnalytics> analytics_ =
      std::make_shared<services::LocalAnalytics>("");
};

}  // namespace qm::testing
