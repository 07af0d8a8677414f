// The use offer of a compiled artifact's amulet: its left button uses the amulet while the player
// still holds it, its right button and its close button only close; every way of closing plays
// the closing sound, and the info text is the amulet's description.
#include "game/ui/amulet/amulet_use_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_items.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"

namespace qm::testing {
namespace {

constexpr const char* kUseOfferAmulet = "amulet_item_eye_wisdom_small";

struct UseOfferCase {
  const char* name;
  double held;
  std::function<void(AmuletUseDialog&)> press;
  bool placed;  // the amulet handed to the panel and one taken from the inventory
};

class AmuletUseDialogTest : public CatalogueScreenTest {
 protected:
  void SetUp() override {
    CatalogueScreenTest::SetUp();
    screen_->assign = [](const std::string&) { return true; };
  }
};

TEST_F(AmuletUseDialogTest, OnlyTheUseButtonUsesAnAmuletStillHeld) {
  const UseOfferCase cases[] = {
      {"use", 1, [](AmuletUseDialog& d) { d.OnLeftButtonClick(); }, true},
      {"use, used elsewhere meanwhile", 0, [](AmuletUseDialog& d) { d.OnLeftButtonClick(); },
       false},
      {"ok", 1, [](AmuletUseDialog& d) { d.OnRightButtonClick(); }, false},
      {"close", 1, [](AmuletUseDialog& d) { d.OnCloseButtonClick(); }, false},
  };
  for (const UseOfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    screen_->assigned.clear();
    if (Held(kUseOfferAmulet) > 0)
      User::RemoveItem(kUseOfferAmulet, Held(kUseOfferAmulet), std::string("support"));
    if (c.held > 0) Give(kUseOfferAmulet, c.held);
    AmuletUseDialog::OpenInstance(screen_, kUseOfferAmulet);
    Settle();
    AmuletUseDialog* dialog = AmuletUseDialog::GetInstance(screen_);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsOpened());
    EXPECT_EQ(dialog->info_lbl()->text(), CommonItems::GetItemDescription(kUseOfferAmulet));
    const long closes = Sounds(AmuletUseDialog::kCloseSound);
    c.press(*dialog);
    Settle();
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(Sounds(AmuletUseDialog::kCloseSound), closes + 1);
    EXPECT_EQ(screen_->assigned,
              c.placed ? std::vector<std::string>{kUseOfferAmulet} : std::vector<std::string>{});
    EXPECT_EQ(Held(kUseOfferAmulet), c.placed ? c.held - 1 : c.held);
  }
}

}  // namespace
}  // namespace qm::testing
