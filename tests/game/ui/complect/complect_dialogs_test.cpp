// The two package dialogs: the use dialog that offers to open a package just given (filled from
// the package, its use opening one package once, its other ways out keeping it) and the content
// dialog that lists what an opened package held (its picture, title and page buttons).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device.h"
#include "game/common/utils/strings.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/items_data/common_items.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/ui/complect/complect_use_dialog.h"
#include "game/ui/shop/complect_item_info_dialog.h"
#include "services/local_downloads.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The package under test and the item it holds. The tests follow both counts, since opening a
// package trades one for the other.
constexpr const char* kPaper = "complect_item_paper_package";
constexpr const char* kHint = "hint_item_hint";

class ComplectDialogsTest : public CatalogueScreenTest {
 protected:
  // The base fixture is set up first, then the package's contents are overridden. With fixed
  // contents the tests can expect exact hint counts.
  void SetUp() override {
    CatalogueScreenTest::SetUp();
    // The paper package holds two hints and nothing drawn at random.
    SetBalance({"complect_items", kPaper},
               Table::List({Table::Map({{"type", "hints"}, {"id", kHint}, {"quantity", 2}})}));
  }
  // Settles before returning, so callers get a dialog whose opening has finished and can tap it at
  // once.
  ComplectUseDialog* OpenUse() {
    ComplectUseDialog* dialog = ComplectUseDialog::OpenInstance(screen_, kPaper);
    Settle();
    return dialog;
  }
  // A content record of the package with `count` entries of one hint each.
  static TableRef Content(const std::string& package, int count) {
    // Every entry is appended separately although all share one id, so the dialog is expected to
    // list as many items as asked for. A count of 0 gives a record with an empty list.
    TableRef found = Table::New();
    for (int i = 0; i < count; ++i) found->Append(Table::Map({{"id", kHint}, {"quantity", 1}}));
    return Table::Map({{"complect_id", Value(package)}, {"found_items", found}});
  }
};

TEST_F(ComplectDialogsTest, TheUseDialogShowsThePackageAndHowManyAreHeld) {
  Give(kPaper, 2);
  ComplectUseDialog* dialog = OpenUse();
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->item_img()->sprite(), "paper_package_spr");
  EXPECT_EQ(dialog->item_name_lbl()->text(), "Paper Package");
  // The package's name is searched for within the text, so the wording around it may change
  // freely.
  EXPECT_NE(dialog->item_info_lbl()->text().find("Paper Package"), std::string::npos);
  EXPECT_EQ(dialog->item_quantity_lbl()->text(), "x2");
  EXPECT_TRUE(dialog->use_item_btn()->IsEnabled());
}

TEST_F(ComplectDialogsTest, UseOpensOnePackageOnceAndLeavesTheContentDialogAlone) {
  Give(kPaper, 2);
  // Taken before the package is opened, because the player may already hold hints. The check below
  // compares the gain, not the total.
  const double hints = Held(kHint);
  ComplectUseDialog* dialog = OpenUse();
  Tap(dialog->use_item_btn());
  // More taps while the dialog closes open nothing more.
  dialog->onItemUseBtnClick();
  // The third try, after one tap and one direct call of the handler. Two packages are held, so a
  // repeated use would really open the second one and show in the counts.
  Tap(dialog->use_item_btn());
  Settle();
  // One of two packages is left and the hints grow by the two it held. The content dialog still
  // counts one item, because it counts entries and not pieces: two hints are one entry with
  // quantity 2.
  EXPECT_EQ(Held(kPaper), 1);
  EXPECT_EQ(Held(kHint), hints + 2);
  EXPECT_FALSE(dialog->IsOpen());
  ASSERT_TRUE(ComplectItemInfoDialog::IsInstanceOpen(screen_));
  EXPECT_EQ(ComplectItemInfoDialog::GetInstance(screen_)->items_count(), 1);
}

TEST_F(ComplectDialogsTest, WithNoPackageHeldTheUseButtonOpensNothing) {
  ComplectUseDialog* dialog = OpenUse();
  EXPECT_EQ(dialog->item_quantity_lbl()->text(), "x0");
  EXPECT_FALSE(dialog->use_item_btn()->IsEnabled());
  // Calls the handler directly, past the disabled button, to show that the handler itself refuses
  // when nothing is held. The dialog then stays open and no content dialog is created.
  dialog->onItemUseBtnClick();
  Settle();
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(ComplectItemInfoDialog::GetInstance(screen_), nullptr);
}

struct KeepCase {
  const char* name;
  enum class Way { Ok, Close, Outside } way;
};
// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const KeepCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds the parameter to the existing fixture, so the package setup and the opening helper stay
// available to the parameterised test.
class ComplectKeepTest : public ComplectDialogsTest,
                         public ::testing::WithParamInterface<KeepCase> {};

TEST_P(ComplectKeepTest, EveryOtherWayOutKeepsThePackage) {
  Give(kPaper, 1);
  ComplectUseDialog* dialog = OpenUse();
  switch (GetParam().way) {
    case KeepCase::Way::Ok:
      Tap(dialog->ok_btn());
      break;
    case KeepCase::Way::Close:
      Tap(dialog->close_btn());
      break;
    case KeepCase::Way::Outside:
      // A point near the screen's corner, away from the dialog.
      Tap(5, 5);
      break;
  }
  Settle();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(Held(kPaper), 1);
  // The package count alone would not show a content dialog opened by mistake, so its absence is
  // checked as well.
  EXPECT_EQ(ComplectItemInfoDialog::GetInstance(screen_), nullptr);
}

// gtest accepts only letters, digits and underscores in generated test names, which is why the
// case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Ways, ComplectKeepTest,
                         ::testing::Values(KeepCase{"Ok", KeepCase::Way::Ok},
                                           KeepCase{"CloseButton", KeepCase::Way::Close},
                                           KeepCase{"TapOutside", KeepCase::Way::Outside}),
                         ByName());

// ---- the content dialog

struct PagesCase {
  const char* name;
  int entries;
  // Per page from 0 while the right button leads on: whether left and right are enabled.
  std::vector<std::pair<bool, bool>> buttons;
};
void PrintTo(const PagesCase& c, std::ostream* os) {
  *os << c.name;
}

class ComplectPagesTest : public ComplectDialogsTest,
                          public ::testing::WithParamInterface<PagesCase> {};

TEST_P(ComplectPagesTest, ThePageButtonsFollowThePage) {
  const PagesCase& c = GetParam();
  ComplectItemInfoDialog* dialog =
      ComplectItemInfoDialog::OpenInstance(screen_, Content(kPaper, c.entries));
  Settle();
  // The button tables below are worked out for four visible cells. Another number would make them
  // meaningless, so the test stops here.
  ASSERT_EQ(dialog->visible_items_count(), 4);
  EXPECT_EQ(dialog->items_count(), c.entries);
  for (std::size_t page = 0; page < c.buttons.size(); ++page) {
    EXPECT_EQ(dialog->left_btn()->IsEnabled(), c.buttons[page].first) << "page " << page;
    EXPECT_EQ(dialog->right_btn()->IsEnabled(), c.buttons[page].second) << "page " << page;
    // Also tapped on the last page, where the button is disabled and the tap should change
    // nothing.
    Tap(dialog->right_btn());
    Settle();
  }
  // Back to the first page, and no further.
  for (std::size_t page = 0; page <= c.buttons.size(); ++page) {
    // This loop runs once more than there are pages. With six entries it taps four times for the
    // two steps back, so the spare taps test that the strip doesn't go past the first page.
    Tap(dialog->left_btn());
    Settle();
  }
  EXPECT_EQ(dialog->strip()->scrollable_cnt()->PageX(), 0);
  EXPECT_FALSE(dialog->left_btn()->IsEnabled());
}

// Four entries just fill the four cells, so neither button leads anywhere. Six leave 6 - 4 = 2
// steps to the right, hence three positions: right alone, both, left alone.
INSTANTIATE_TEST_SUITE_P(
    Entries, ComplectPagesTest,
    ::testing::Values(PagesCase{"None", 0, {{false, false}}},
                      PagesCase{"AsManyAsCells", 4, {{false, false}}},
                      PagesCase{"Six", 6, {{false, true}, {true, true}, {true, false}}}),
    ByName());

TEST_F(ComplectDialogsTest, TheContentDialogNamesThePackageAndShowsItsPicture) {
  // The pointer is kept through the closing and used again after the second opening, so the test
  // relies on the screen reusing one dialog instance.
  ComplectItemInfoDialog* dialog =
      ComplectItemInfoDialog::OpenInstance(screen_, Content(kPaper, 2));
  Settle();
  EXPECT_EQ(dialog->title_lbl()->text(), "Paper Package");
  EXPECT_EQ(dialog->complect_img()->sprite(), "paper_package_spr");
  Tap(dialog->ok_btn());
  Settle();
  EXPECT_FALSE(dialog->IsOpen());
  // Opening again shows the new record in a new strip.
  ComplectItemInfoDialog::OpenInstance(screen_, Content(kPaper, 6));
  Settle();
  EXPECT_TRUE(dialog->IsOpened());
  // The count is that of the second record alone, not 2 + 6 = 8.
  EXPECT_EQ(dialog->items_count(), 6);
  Tap(dialog->close_round_btn());
  Settle();
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(ComplectDialogsTest, APackageWhoseArtIsNotDownloadedShowsThePlaceholder) {
  auto downloads = std::make_shared<services::LocalDownloads>("");
  services::Install(downloads);
  Dlc::Set(Table::Map({{"downloads", Table::Map({{"HarvestEvent", Table::New()}})}}));
  // The device profile is copied, changed in one flag and set back whole, so its other settings
  // stay as they were. Downloads must be on before the dialog opens and picks its picture.
  engine::DeviceProfile profile = engine::Device();
  profile.downloads_enabled = true;
  engine::SetDevice(profile);
  const std::string harvest = "complect_item_harvest_package";
  ComplectItemInfoDialog* dialog =
      ComplectItemInfoDialog::OpenInstance(screen_, Content(harvest, 1));
  Settle();
  EXPECT_EQ(dialog->complect_img()->sprite(), "icon_quest_default_spr");
  // The missing art affects the picture alone: the title still gives the package's own name.
  EXPECT_EQ(dialog->title_lbl()->text(), CommonItems::GetItemName(harvest).value_or("?"));
}

}  // namespace
}  // namespace qm::testing
