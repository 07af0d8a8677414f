// The town map over the local store, for the bank's tests: the store's catalogue of prices, its
// purchases file in the home and its account beside it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "game/kit/base/ui_steps.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/selectors/map_fixture.h"
#include "services/local_store.h"
#include "services/services.h"

namespace qm::testing {

class BankTest : public MapTest {
 protected:
  // The game on the town map of the device over a local store, whose first price answer comes
  // `price_delay_ms` late.
  SelectorScreen* StartWithStore(double price_delay_ms = 0,
                                 engine::DeviceProfile device = Device("tablet", 1024, 768)) {
    InstallShippedAssets();
    Prepare(device);
    local_ = std::make_shared<services::LocalStore>(
        std::string(QM_SOURCE_DIR) + "/services/store/catalogue.json",
        home_.path() / "users/services/store/purchases.json",
        home_.path() / "service/store/account.json");
    if (price_delay_ms > 0) local_->price_answers().LateNext(price_delay_ms);
    services::Install(local_);
    Entry::LoadEntryUnit();
    if (!Entry::onStart() || !Entry::main()) return nullptr;
    SelectorScreen* map = Settle();
    Frames(3000);  // the map's arrival
    return map;
  }
  static CommonMonetizationDialog* OpenBankFromPanel(SelectorScreen& map) {
    auto* panel = map.GetField<MoneyUIContainer>(MoneyUIContainer::kId);
    if (!panel) return nullptr;
    Tap(panel->buy_money_btn());
    Frames(400);
    return MoneyDialogContainer::Of(&map)->monetization_dlg();
  }

  std::shared_ptr<services::LocalStore> local_;
};

}  // namespace qm::testing
