// The shipped catalogue on a tablet with a new player's save (its records made as the loading
// makes them) and a playing screen standing for the town map, for the tests of packages, amulets,
// totems and the inventory: the screen is current and faded in, the save store writes into a
// temporary user folder, and the balance can be changed in place. The screen's amulet panel is a
// stand-in that takes nothing unless the test says what it answers. The modules the item flows
// reach through links (quests, achievements, the town map, the shop, the adviser, ...) answer with
// their stand-ins; a test that watches one connects it itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/random.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen_loader.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_profile.h"
#include "game/rules/amulet/amulet_host_recorder.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "game/store/user_saves.h"
#include "game/top/main/absent_modules.h"
#include "game/top/main/seams.h"
#include "game/top/screens/game_dialogs.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {

class CatalogueScreenTest : public RunTest {
 protected:
  void SetUp() override {
    UseDevice(kTablet43);
    StandInsForModulesNotBuilt();
    RegisterGameDialogs();  // the dialogs that using an item asks for
    Seams::ConnectAll();    // the pause dialog and the support mode's keys
    LoadShippedCatalogue(false);
    std::filesystem::create_directories(home_.path() / "user");
    engine::SetUserFolder((home_.path() / "user").string());
    services::Install(analytics_);
    UserSaves::Prepare();
    UserSaves::CreateNewUserData();
    User::Initialize();
    Random::Seed(20260101);
    screen_ = LoadScreen();
    ASSERT_NE(screen_, nullptr);
  }

  // Loads the playing screen through the engine's loader and runs frames until it has faded in.
  AmuletHostPlayScreen* LoadScreen() {
    engine::LoadRequest request;
    request.screen_id = "SelectorScreen";
    request.create = [] {
      return engine::MakeScreen<AmuletHostPlayScreen>("SelectorScreen", nullptr);
    };
    engine::LoadScreen(std::move(request));
    for (int i = 0; i < 200 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return dynamic_cast<AmuletHostPlayScreen*>(engine::CurrentScreen());
  }

  // Replaces one value of the published balance (the tables on the way must exist).
  static void SetBalance(std::initializer_list<Value> path, Value value) {
    TableRef table = Balance::Data().PlainTable();
    auto it = path.begin();
    for (std::size_t i = 0; i + 1 < path.size(); ++i, ++it) table = table->RawGet(*it).AsTable();
    table->RawSet(*it, std::move(value));
  }

  static void Give(const std::string& item, double count) {
    ASSERT_TRUE(User::AddItem(item, count, std::string("support"))) << item;
  }
  static double Held(const std::string& item) { return User::GetItemQuantity(item); }

  // Frames enough for any dialog transform to end.
  static void Settle() { engine::Pump(1000); }

  std::shared_ptr<services::LocalAnalytics> analytics_ =
      std::make_shared<services::LocalAnalytics>("");
  AmuletHostPlayScreen* screen_ = nullptr;
};

}  // namespace qm::testing
