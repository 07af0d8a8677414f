// A playing screen for the support mode's tests, over a balance that allows support and a tester
// whose settings switch the support mode on; tool dialogs that stand in for the later tools.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data_text.h"
#include "engine/dialog.h"
#include "engine/text_files.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user_profile.h"
#include "game/top/support/support_container.h"

namespace qm::testing {

class SupportTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    PublishBalance(true);
    SetSupportEnabled(true);
    screen_ = LoadPlayScreen("PlayScreen", &journal_);
    ASSERT_NE(screen_, nullptr);
  }

  // The shipped balance with its support switch as given.
  static void PublishBalance(bool allow_support) {
    Constants::Initialize();
    DataReadResult read =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                             DataReadOptions{"balance", true});
    ASSERT_TRUE(read) << read.error;
    read.table->Set("allow_support", allow_support);
    Balance::Publish(Balance::Ref(Value(read.table)));
    User::InstallBalanceHooks();
  }

  // The screen's general overlay, built as the support mode builds it after the fade-in.
  SupportContainer* Overlay() { return screen_->GetField<SupportContainer>("support_cnt"); }

  BaseJournal journal_;
  PlayScreen* screen_ = nullptr;
};

}  // namespace qm::testing
