// The scene's bottom panel as the player meets it on a tablet and on a phone: the completion bar
// counting the visit's finds, the pause and exit buttons, the bonus cells (charges, the plus of a
// bonus without charges, locks, the countdown ring), a press with and without charges, the phone's
// two-page strip, the adviser shown once per visit, and the panel's buttons above the pause dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/circle_progress_bar.h"
#include "engine/progress_bar.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_scene.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/bonuses/bonus_manager.h"
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"
#include "game/ui/screens/ho/ho_bonuses_panel.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

// The tests enter a kitchen scene, press its widgets or call the panel's methods, let frames run,
// and compare the widgets with the user's record. Charges are kept in the user's items, while the
// cells show them. A press goes to the bonuses panel, which either tries the bonus, spending a
// charge and starting its ring, or reports that a purchase is needed, which the scene answers with
// the purchase dialog. Bars, rings and the scene clock advance with the frames, so the lengths of
// the waits are part of what is checked. Smaller suites cross the two devices with tables of
// charges, locks and hinted pages.
constexpr const char* kHint = "hint_item_hint";
constexpr const char* kPanelLamp = "hint_item_lamp";

struct PanelCase {
  const char* name;
  DeviceCase device;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name for the
// parameter. Without it a failure would show the raw bytes of the struct, so it has to stay in the
// namespace of its type.
void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.name;
}

const PanelCase kPanelDevices[] = {{"tablet", kTablet43}, {"phone", kPhone}};

// Makes the suffix of a test's name. GoogleTest accepts only letters, digits and underscores
// there, and the suffixes must differ within an instantiation.
struct CaseName {
  std::string operator()(const ::testing::TestParamInfo<PanelCase>& info) const {
    return NameOf(info.param.name);
  }
};

// Play must come first in each test: the accessors below go through scene_, which is null until
// then.
class BottomPanelTest : public SceneTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  // The default look is the day, in which the lamp is locked. Tests that press the lamp pass
  // Night().
  HiddenBaseScreen* Play(std::optional<SceneLook> look = Day()) {
    StartGame(GetParam().device);
    scene_ = Enter("KitchenLocation", look);
    EXPECT_NE(scene_, nullptr);
    return scene_;
  }
  HOBottomPanel& Panel() const { return *scene_->GetBottomPanel(); }
  HOBonusesPanel& Bonuses() const { return *Panel().bonuses_panel(); }
  BonusButtonContainer& Cell(const char* id) const { return *Bonuses().GetBonusContainer(id); }
  // Sets an exact count by removing all that is held before adding, so earlier stock does not
  // matter; with 0 only the removal happens. It does not touch the cells itself, which is why
  // tests that read a cell's look call UpdateCounters next.
  static void SetCharges(const char* id, double charges) {
    User::RemoveItem(id, User::GetItemQuantity(id));
    if (charges > 0) User::AddItem(id, charges);
  }
  // A press of the bonus's button where the player taps it (on a phone, after turning the strip
  // to the bonus's page).
  void Press(const char* id) const {
    // Cells outside the strip, as on tablets, are tapped directly. For a cell in the strip the
    // page is turned first, since a cell on the other page is not where a tap could reach it.
    if (const HOBonusesPanel::Place* place = Bonuses().GetPlace(id); place && place->scrolling) {
      if (place->page == 0) {
        Bonuses().onScrollPrevButtonClick();
      } else {
        Bonuses().onScrollNextButtonClick();
      }
    }
    Tap(Cell(id).bonus_button());
  }
  static void SetBalance(const char* key, double value) {
    // The change goes into a deep copy that is then published whole, so whoever still holds the
    // former table does not see it change.
    TableRef copy = BalanceDeepCopy(qm::Run().Get<Balance::State>().published);
    copy->Set(key, value);
    Balance::Publish(Balance::Ref(Value(copy)));
  }
  // The cast gives null for a missing dialog as well as for one of another type, so the first use
  // in the pause test is an assertion.
  PauseDialog* Pause() const { return dynamic_cast<PauseDialog*>(scene_->GetPauseDialog()); }

  HiddenBaseScreen* scene_ = nullptr;
};

// ---- the completion bar

TEST_P(BottomPanelTest, AFreshVisitShowsAnEmptyBarScaledTwoHundredAnItem) {
  Play();
  const engine::ProgressBar& bar = *Panel().completion_pb();
  const int total = scene_->Visit().GetNumberOfSearchItems();
  ASSERT_GT(total, 0);
  EXPECT_EQ(Panel().getNumberOfCollectedItems(), 0);
  // The bar counts 200 for each item to find: ten items would give a maximum of 2000.
  EXPECT_EQ(bar.max_value(), total * 200.0);
  EXPECT_EQ(bar.value(), 0);
  // Outside the support mode the count label stays empty.
  EXPECT_EQ(Panel().GetField<engine::Label>("completion_quantity_lbl")->text(), "");
}

TEST_P(BottomPanelTest, EveryFindGrowsTheBarByOneItemFromThePreviousMark) {
  Play();
  const engine::ProgressBar& bar = *Panel().completion_pb();
  // The first find fills from 0 towards 200 and the second from 200 towards 400. The bounds on the
  // value show that a fill starts at the previous mark and does not jump to its target.
  for (int found = 1; found <= 2; ++found) {
    // The list is asked for again in each round, so the second round gets a piece that can still
    // be found.
    Piece* piece = FindablePieces(*scene_).front();
    TapAt(ScreenPoint(*scene_, *piece));
    EXPECT_EQ(Panel().getNumberOfCollectedItems(), found);
    EXPECT_TRUE(bar.IsFilling());
    EXPECT_EQ(bar.fill_target(), found * 200.0);
    EXPECT_LE(bar.value(), found * 200.0);
    EXPECT_GE(bar.value(), (found - 1) * 200.0);
    // The fill has to end before the next find, or the second round would start below its mark of
    // 200.
    Frames(2500);
    EXPECT_EQ(bar.value(), found * 200.0);
  }
}

TEST_P(BottomPanelTest, ARestoredVisitShowsItsFindsAndGrowsToTheLastOne) {
  Play();
  const int total = scene_->Visit().GetNumberOfSearchItems();
  Panel().SetProgressbarCount(3);
  const engine::ProgressBar& bar = *Panel().completion_pb();
  EXPECT_EQ(bar.max_value(), total * 200.0);
  // Restoring sets the value at once, 3 * 200 = 600, without a fill.
  EXPECT_EQ(bar.value(), 600);
  // Update plays the growth of the last find: the value drops back to at least 2 * 200 = 400 and
  // fills up to 600 again.
  Panel().Update();
  EXPECT_EQ(bar.fill_target(), 600);
  EXPECT_GE(bar.value(), 400);
  EXPECT_LT(bar.value(), 600);
}

TEST_P(BottomPanelTest, TheSupportModeWritesTheFoundCountAndTheTotal) {
  Play();
  User::EnableSupport(true);
  const int total = scene_->Visit().GetNumberOfSearchItems();
  // The count goes up by two in one call. The label is written on such a change, so the support
  // mode has to be on before it.
  Panel().IncreaseProgressbarCount(2);
  EXPECT_EQ(Panel().GetField<engine::Label>("completion_quantity_lbl")->text(),
            "2/" + std::to_string(total));
}

// ---- the pause and exit buttons

TEST_P(BottomPanelTest, ThePauseAndExitButtonsRaiseTheirNotices) {
  Play();
  int pauses = 0;
  int exits = 0;
  // The listeners capture locals by reference, so they must not be called after the test body has
  // ended.
  Panel().on_pause_button_click_callback.Add(this, [&pauses] { ++pauses; });
  Panel().on_back_button_click_callback.Add(this, [&exits] { ++exits; });
  Tap(Panel().pause_btn());
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(exits, 0);
  // The scene's own listener opened the pause; the panel stays above it.
  ASSERT_NE(Pause(), nullptr);
  EXPECT_TRUE(Pause()->IsPauseDialogOpened());
  Frames(500);
  // The same button closes the pause again. The notice is raised for both taps, hence the count of
  // 2.
  Tap(Panel().pause_btn());
  EXPECT_EQ(pauses, 2);
  EXPECT_FALSE(Pause()->IsPauseDialogOpened());
  Frames(500);
  Tap(Panel().back_btn());
  EXPECT_EQ(exits, 1);
}

TEST_P(BottomPanelTest, ThePauseButtonShowsPlayWhilePausedAndItsDisabledLookFollows) {
  Play();
  engine::Button& pause = *Panel().pause_btn();
  // Until the first change the disabled look is the down sprite.
  EXPECT_EQ(pause.sprites().disabled, "scn_interface_bottom_pause_down_spr");
  Panel().UpdatePauseButton(true);
  EXPECT_EQ(pause.sprites().up, "scn_interface_bottom_play_spr");
  // After a change the disabled look takes the new up sprite, not a down sprite, so a disabled
  // button still shows whether the scene is paused.
  EXPECT_EQ(pause.sprites().disabled, "scn_interface_bottom_play_spr");
  Panel().UpdatePauseButton(false);
  EXPECT_EQ(pause.sprites().up, "scn_interface_bottom_pause_spr");
  EXPECT_EQ(pause.sprites().disabled, "scn_interface_bottom_pause_spr");
}

// ---- the bonus cells

struct ChargeCase {
  // One row of the charge table. The font field is null when the label is hidden, because the test
  // then returns before it reads the font.
  const char* name;
  double charges;
  bool buy_look;
  bool label_shown;
  const char* text;
  const char* font_field;  // of the cell's layout entry "amount_lbl"
};
void PrintTo(const ChargeCase& c, std::ostream* os) {
  *os << c.name;
}

// 999 and 1000 stand on the two sides of the change of font: three digits use the counter font and
// four the small one.
const ChargeCase kCharges[] = {
    {"none shows the plus", 0, true, false, "", nullptr},
    {"one", 1, false, true, "1", "font"},
    {"999 in the counter font", 999, false, true, "999", "font"},
    {"1000 in the small font", 1000, false, true, "1000", "small_font"},
};

// Crosses two devices with four charge counts, so the test below runs eight times.
class BonusCellChargesTest
    : public SceneTest,
      public ::testing::WithParamInterface<std::tuple<PanelCase, ChargeCase>> {};

TEST_P(BonusCellChargesTest, TheCellShowsTheChargesHeld) {
  const auto& [device, charges] = GetParam();
  StartGame(device.device);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Night());
  ASSERT_NE(scene, nullptr);
  User::RemoveItem(kPanelLamp, User::GetItemQuantity(kPanelLamp));
  if (charges.charges > 0) User::AddItem(kPanelLamp, charges.charges);
  HOBonusesPanel& panel = *scene->GetBottomPanel()->bonuses_panel();
  // The charges were changed behind the panel's back, in the user's items, so the cells are told
  // to read them again.
  panel.UpdateCounters();
  BonusButtonContainer& cell = *panel.GetBonusContainer(kPanelLamp);
  EXPECT_EQ(cell.ShowsBuyLook(), charges.buy_look);
  // A find result of 0 means that the sprite's name begins with the prefix, whatever follows it.
  EXPECT_EQ(cell.bonus_button()->sprites().up.find("bonus_plus_btn") == 0, charges.buy_look);
  EXPECT_EQ(cell.amount_lbl()->IsVisible(), charges.label_shown);
  EXPECT_FALSE(cell.radial_progress_bar()->IsVisible());
  // A hidden label has no text or font worth checking. Returning here also keeps the null font
  // field away from the std::string built below, which may not be made from null.
  if (!charges.label_shown) return;
  EXPECT_EQ(cell.amount_lbl()->text(), charges.text);
  // Phones use one font for every count, so the row's font field matters on tablets alone.
  const bool phone = std::string(device.device.device_class) == engine::kSmartphoneClass;
  const std::string expected_font =
      phone ? "bonus_quantity_in_panel_iphone_lbl_fnt"
            : (std::string(charges.font_field) == "font" ? "bonus_quantity_in_panel_lbl_fnt"
                                                         : "bonus_quantity_in_panel_lbl_small_fnt");
  EXPECT_EQ(cell.amount_lbl()->font(), expected_font);
}

INSTANTIATE_TEST_SUITE_P(Cells, BonusCellChargesTest,
                         ::testing::Combine(::testing::ValuesIn(kPanelDevices),
                                            ::testing::ValuesIn(kCharges)),
                         [](const auto& info) {
                           // Both names are needed: "one" by itself would occur once for the
                           // tablet and once for the phone, and GoogleTest refuses duplicate
                           // names.
                           return NameOf(std::string(std::get<0>(info.param).name) + " " +
                                         std::get<1>(info.param).name);
                         });

TEST_P(BottomPanelTest, EveryBonusHasItsCellAndOnlyOneOfDayAndSunIsOpen) {
  Play();
  for (std::string_view id : HOBonusesPanel::BonusList) {
    BonusButtonContainer* cell = Bonuses().GetBonusContainer(id);
    ASSERT_NE(cell, nullptr) << id;
    EXPECT_EQ(cell->id(), id);
    EXPECT_EQ(Bonuses().GetBonusButton(id), cell->bonus_button());
    // Locked exactly when the bonus cannot serve in this scene by its own rule.
    EXPECT_EQ(cell->IsLocked(), !Bonuses().GetBonus(id).CanServeInScene()) << id;
  }
  // Shown and usable are separate things: in this day scene the day's cell is visible, yet locked,
  // as the lock table below has it.
  EXPECT_TRUE(Cell("hint_item_day").IsVisible());
  EXPECT_FALSE(Cell("hint_item_sun").IsVisible());
}

TEST_P(BottomPanelTest, AnIceSceneOpensTheSunInPlaceOfTheDay) {
  // The ice mode decides which of the two cells is shown; the regime is the plain text one.
  Play(SceneLook{EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}});
  EXPECT_FALSE(Cell("hint_item_day").IsVisible());
  EXPECT_TRUE(Cell("hint_item_sun").IsVisible());
}

TEST_P(BottomPanelTest, APressWithChargesSpendsOneAndStartsTheRing) {
  Play(Night());
  SetCharges(kPanelLamp, 3);
  Bonuses().UpdateCounters();
  engine::ClearAudioRecord();
  bool tried = false;
  // The flag is set only if the notice carries the lamp's id and also says that the bonus started.
  Bonuses().on_try_activate_bonus_callback.Add(
      this,
      [&tried](const std::string& id, bool activated) { tried = id == kPanelLamp && activated; });
  Press(kPanelLamp);
  EXPECT_TRUE(tried);
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 2);
  Bonus& lamp = Bonuses().GetBonus(kPanelLamp);
  ASSERT_TRUE(lamp.IsActive());
  BonusButtonContainer& cell = Cell(kPanelLamp);
  EXPECT_TRUE(cell.radial_progress_bar()->IsVisible());
  // The label shows the whole seconds left, rounded down, plus one: 19.98 seconds left read "20",
  // and the last part of a second still reads "1" instead of "0".
  EXPECT_EQ(cell.amount_lbl()->text(),
            std::to_string(static_cast<int>(std::floor(lamp.GetTimeLeft())) + 1));
  EXPECT_EQ(cell.amount_lbl()->font(),
            Bonuses().GetBonusContainer(kPanelLamp)->amount_lbl()->font());
  EXPECT_EQ(User::getBonusActiveTime(kPanelLamp), lamp.GetTimeLeft());
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), 1);
  // Null means that no purchase dialog was even created for this scene.
  EXPECT_EQ(HOBonusBuyDialog::GetInstance(scene_), nullptr);
}

TEST_P(BottomPanelTest, APressWithoutChargesOpensThePurchaseDialogOfThatBonus) {
  Play(Night());
  SetCharges(kPanelLamp, 0);
  Bonuses().UpdateCounters();
  engine::ClearAudioRecord();
  std::vector<std::string> asked;
  Panel().on_need_bonus_purchase_callback.Add(
      this, [&asked](const std::string& id) { asked.push_back(id); });
  Press(kPanelLamp);
  // Comparing the whole list checks the id and also that the notice came just once.
  EXPECT_EQ(asked, std::vector<std::string>{kPanelLamp});
  EXPECT_FALSE(Bonuses().GetBonus(kPanelLamp).IsActive());
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), 1);
  // The test's own listener only notes the id; the dialog comes from the scene, which listens to
  // the same notice.
  HOBonusBuyDialog* dialog = HOBonusBuyDialog::GetInstance(scene_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsClosed());
  EXPECT_EQ(dialog->bonus_name(), kPanelLamp);
  EXPECT_TRUE(scene_->IsHeld());
  // Closing it lets the scene go on.
  Frames(1000);
  dialog->onCancelBtnClick();
  Frames(1000);
  EXPECT_FALSE(scene_->IsHeld());
}

TEST_P(BottomPanelTest, ChargesBoughtInThePurchaseDialogShowInTheCell) {
  Play(Night());
  SetCharges(kPanelLamp, 0);
  Bonuses().UpdateCounters();
  // Both currencies are filled, so the first pack can be paid for whichever of them it costs.
  User::addMoney(100000);
  User::addPremiumMoney(100000);
  Press(kPanelLamp);
  Frames(1000);
  HOBonusBuyDialog* dialog = HOBonusBuyDialog::GetInstance(scene_);
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(dialog->cells().empty());
  // On a scene the cell's click handler really buys, so the purchase takes the player's way from
  // the tap onwards.
  dialog->cells().front()->onBuyItemBtnClick();
  const double bought = User::GetItemQuantity(kPanelLamp);
  ASSERT_GT(bought, 0);
  EXPECT_FALSE(Cell(kPanelLamp).ShowsBuyLook());
  // UpdateCounters is not called after the purchase: the cell has to follow the new count by
  // itself.
  EXPECT_EQ(Cell(kPanelLamp).amount_lbl()->text(), std::to_string(static_cast<int>(bought)));
}

TEST_P(BottomPanelTest, BonusButtonsWorkWhileThePauseDialogShows) {
  Play(Night());
  SetCharges(kPanelLamp, 2);
  Tap(Panel().pause_btn());
  Frames(500);
  ASSERT_TRUE(Pause()->IsPauseDialogOpened());
  // The panel has to lie above the pause dialog, or the dialog would take the tap meant for the
  // bonus.
  ASSERT_GT(Panel().z(), Pause()->z());
  Press(kPanelLamp);
  EXPECT_FALSE(Pause()->IsPauseDialogOpened());
  EXPECT_TRUE(Bonuses().GetBonus(kPanelLamp).IsActive());
  Frames(500);
  EXPECT_FALSE(scene_->IsHeld());
}

TEST_P(BottomPanelTest, ABonusThatCannotStartStillEndsThePauseButStartsNoRing) {
  Play(Night());
  SetCharges(kPanelLamp, 2);
  Press(kPanelLamp);
  ASSERT_TRUE(Bonuses().GetBonus(kPanelLamp).IsActive());
  // Kept from just after the start, to compare with the saved full time once the second try has
  // been refused.
  const double left = Bonuses().GetBonus(kPanelLamp).GetTimeLeft();
  Frames(500);
  Tap(Panel().pause_btn());
  Frames(500);
  ASSERT_TRUE(Pause()->IsPauseDialogOpened());
  // Starts as true so that the check below can pass only if the notice came and said false.
  bool activated = true;
  Bonuses().on_try_activate_bonus_callback.Add(
      this, [&activated](const std::string&, bool started) { activated = started; });
  // Running already: the press tries it, it does not start again.
  Bonuses().onActivateBonusButtonClick(std::string(kPanelLamp));
  EXPECT_FALSE(activated);
  EXPECT_FALSE(Pause()->IsPauseDialogOpened());
  // Two charges less the one spent by the first press; the refused try costs nothing.
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 1);
  // The ring was not started again: the full time of the run stays the first one.
  EXPECT_EQ(User::getBonusActiveTime(kPanelLamp), left);
}

TEST_P(BottomPanelTest, ABonusWithoutChargesPressedOverThePauseLeavesThePauseOpen) {
  Play(Night());
  SetCharges(kPanelLamp, 0);
  Tap(Panel().pause_btn());
  Frames(500);
  ASSERT_TRUE(Pause()->IsPauseDialogOpened());
  Press(kPanelLamp);
  // Only a press that tries a bonus ends the pause. Without a charge there is nothing to try, so
  // the purchase dialog opens while the pause stays.
  EXPECT_TRUE(Pause()->IsPauseDialogOpened());
  HOBonusBuyDialog* dialog = HOBonusBuyDialog::GetInstance(scene_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsClosed());
}

// ---- locks

TEST_P(BottomPanelTest, ATutorialLocksEveryBonusButThoseItEnables) {
  Play(Night());
  // The enabled bonus gets no charges on purpose: outside a tutorial its press would ask for a
  // purchase.
  SetCharges(kHint, 0);
  SetCharges(kPanelLamp, 2);
  scene_->Visit().EnableTutorial(true);
  Panel().SetEnabledTutorialBonuses({kHint});
  // The flag and the list of enabled bonuses are set first, and this call then brings the locks of
  // the cells into line with them.
  Panel().UpdateAllBonusState();
  for (std::string_view id : HOBonusesPanel::BonusList)
    EXPECT_EQ(Bonuses().GetBonusContainer(id)->IsLocked(), id != kHint) << id;
  // The lock takes the presses meant for the button under it.
  engine::ClearAudioRecord();
  Press(kPanelLamp);
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), 0);
  // Outside the list nothing happens; the enabled bonus without charges asks for no purchase.
  std::vector<std::string> asked;
  Panel().on_need_bonus_purchase_callback.Add(
      this, [&asked](const std::string& id) { asked.push_back(id); });
  engine::ClearAudioRecord();
  Bonuses().onActivateBonusButtonClick(std::string(kPanelLamp));
  Bonuses().onActivateBonusButtonClick(std::string(kHint));
  EXPECT_FALSE(Bonuses().GetBonus(kPanelLamp).IsActive());
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 2);
  EXPECT_TRUE(asked.empty());
  // One click for each of the two direct calls: in a tutorial the handler sounds even when the
  // press leads to nothing. A tap on a locked cell stays silent because it does not get as far as
  // the handler.
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), 2);
}

// A bonus, the look of the scene it is tried in, and whether its cell is expected to be locked
// there.
struct LockCase {
  const char* name;
  SceneLook look;
  const char* bonus;
  bool locked;
};
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

// The lamp and the day each appear by day and at night, so a lock that ignored the look of the
// scene would fail one row of the pair.
const LockCase kLocks[] = {
    {"the lamp by day", Day(), kPanelLamp, true},
    {"the lamp at night", Night(), kPanelLamp, false},
    {"the day by day", Day(), "hint_item_day", true},
    {"the day at night", Night(), "hint_item_day", false},
    {"the sun on ice", SceneLook{EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}},
     "hint_item_sun", false},
};

class BonusLockTest : public SceneTest,
                      public ::testing::WithParamInterface<std::tuple<PanelCase, LockCase>> {};

TEST_P(BonusLockTest, ABonusThatCannotServeHereIsLockedAndItsLockTakesThePress) {
  const auto& [device, lock] = GetParam();
  StartGame(device.device);
  HiddenBaseScreen* scene = Enter("KitchenLocation", lock.look);
  ASSERT_NE(scene, nullptr);
  HOBonusesPanel& panel = *scene->GetBottomPanel()->bonuses_panel();
  // Gives the bonus at least one charge, so an unlocked press spends it instead of asking for a
  // purchase.
  User::AddItem(lock.bonus, 1);
  BonusButtonContainer& cell = *panel.GetBonusContainer(lock.bonus);
  EXPECT_EQ(cell.IsLocked(), lock.locked);
  const double charges = User::GetItemQuantity(lock.bonus);
  // Turning forward is enough because the bonuses in the table are reached on the second page. A
  // row for a bonus of the first page would need the strip left as it is.
  if (const HOBonusesPanel::Place* place = panel.GetPlace(lock.bonus); place && place->scrolling)
    panel.onScrollNextButtonClick();
  engine::ClearAudioRecord();
  Tap(cell.bonus_button());
  EXPECT_EQ(User::GetItemQuantity(lock.bonus), lock.locked ? charges : charges - 1);
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), lock.locked ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, BonusLockTest,
                         ::testing::Combine(::testing::ValuesIn(kPanelDevices),
                                            ::testing::ValuesIn(kLocks)),
                         [](const auto& info) {
                           return NameOf(std::string(std::get<0>(info.param).name) + " " +
                                         std::get<1>(info.param).name);
                         });

TEST_P(BottomPanelTest, AfterTheLockNoPressActsOrSounds) {
  Play(Night());
  SetCharges(kPanelLamp, 2);
  Panel().LockAllBonuses();
  for (std::string_view id : HOBonusesPanel::BonusList)
    EXPECT_TRUE(Bonuses().GetBonusContainer(id)->IsLocked()) << id;
  engine::ClearAudioRecord();
  Bonuses().onActivateBonusButtonClick(std::string(kPanelLamp));
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 2);
  // Unlike the tutorial's locks, this lock silences the handler too: a direct call makes no click.
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), 0);
  // A later change of a bonus keeps every cell locked.
  Panel().UpdateAllBonusState();
  EXPECT_TRUE(Cell(kPanelLamp).IsLocked());
}

TEST_P(BottomPanelTest, TheResultDialogEndsEveryPress) {
  Play(Night());
  // Ending the visit as failed locks both the panel as a whole and its single cells.
  scene_->processManuallyFailed();
  EXPECT_TRUE(Bonuses().IsLocked());
  EXPECT_TRUE(Cell(kHint).IsLocked());
}

TEST_P(BottomPanelTest, ASavedRunOfABonusTheSceneDoesNotKnowIsPassedOver) {
  Play(Night());
  // This id is not among the panel's bonuses, so a saved run under it has no cell to resume.
  User::setBonusActiveTime("hint_item_pawn", 12);
  User::setBonusActiveTime(kPanelLamp, std::nan(""));
  // Holding and releasing the rings makes the panel go through the saved runs again, which is
  // where the two odd records are met.
  scene_->HoldBonusRings(true);
  scene_->HoldBonusRings(false);
  // NaN is equal to nothing, not even to itself, so this check would fail if the saved NaN reached
  // the ring.
  EXPECT_EQ(Cell(kPanelLamp).radial_progress_bar()->value(), 0);
}

TEST_P(BottomPanelTest, AnUnknownBonusIsRefused) {
  Play(Night());
  EXPECT_THROW(Bonuses().onActivateBonusButtonClick(std::string("hint_item_pawn")), GameAssertion);
  EXPECT_THROW(Bonuses().onActivateBonusButtonClick(std::nullopt), GameAssertion);
  EXPECT_THROW(Panel().StartRadialProgressBar(std::nullopt), GameAssertion);
  EXPECT_THROW(Panel().GetBonusById(std::string("hint_item_pawn")), GameAssertion);
}

// ---- the countdown ring

TEST_P(BottomPanelTest, TheRingDrainsOverTheRunFreezesUnderADialogAndResumesFromTheShareLeft) {
  Play(Night());
  SetCharges(kPanelLamp, 1);
  Press(kPanelLamp);
  Bonus& lamp = Bonuses().GetBonus(kPanelLamp);
  ASSERT_TRUE(lamp.IsActive());
  const double run = lamp.GetTimeLeft();
  // The ring moves for about a second below and must still have time left when it resumes.
  ASSERT_GT(run, 2);
  engine::CircleProgressBar& ring = *Cell(kPanelLamp).radial_progress_bar();
  // Full at the press, less the frame that delivered it.
  EXPECT_NEAR(ring.value(), 100, 100 / run * 0.05);
  EXPECT_NEAR(ring.fill_speed(), 100 / run, 1e-9);
  Frames(1000);
  // After one second a run of 20 seconds stands at 100 - 5 = 95, give or take a tenth of a
  // second's drain.
  EXPECT_NEAR(ring.value(), 100 - 100 / run, 100 / run * 0.1);
  // A dialog over the scene freezes the ring with the clock.
  scene_->onDialogOpening(true);
  EXPECT_EQ(ring.fill_speed(), 0);
  const double frozen = ring.value();
  Frames(1000);
  // Exact equality is meant: at speed 0 not even a small step may be taken.
  EXPECT_EQ(ring.value(), frozen);
  scene_->onDialogClose(true, false);
  // The ring resumes from the share of the run that is left, 19 of 20 seconds giving 95, and at
  // its former speed, so that it empties together with the bonus.
  EXPECT_NEAR(ring.value(), 100 * lamp.GetTimeLeft() / run, 1e-6);
  EXPECT_NEAR(ring.fill_speed(), 100 / run, 1e-9);
}

TEST_P(BottomPanelTest, AnInstantRingEmptiesAtOnceAndAMissingFullTimeResumesEmpty) {
  Play(Night());
  BonusButtonContainer& cell = Cell(kPanelLamp);
  // A run of 0 seconds has no speed, as 100 / 0 is not a usable number, so the ring is emptied
  // directly.
  cell.StartRadialProgressBar(0);
  EXPECT_EQ(cell.radial_progress_bar()->value(), 0);
  // The full time is still 0 from the start above, so the 10 seconds left have no whole to be a
  // share of, and the ring stays empty.
  cell.ResumeRadialProgressBar(10);
  EXPECT_EQ(cell.radial_progress_bar()->value(), 0);
}

// ---- the adviser

TEST_P(BottomPanelTest, TheAdviserShowsOnceWhenTimeRunsLowAndABonusCanBeUsed) {
  Play(Night());
  // Each id is copied into a string because a string_view need not end in a null character. The
  // temporary lives until the call has returned.
  for (std::string_view id : HOBonusesPanel::BonusList) SetCharges(std::string(id).c_str(), 0);
  const double threshold = Balance::GetHoBonusAdviserTime();
  HoBonusAdviser& adviser = *Bonuses().adviser();
  Bonuses().ManageHoBonusAdviser(threshold - 1);
  EXPECT_FALSE(adviser.IsShown()) << "no bonus can be used";
  SetCharges(kPanelLamp, 1);
  // The comparison is strict: a time equal to the threshold does not yet bring the adviser.
  Bonuses().ManageHoBonusAdviser(threshold);
  EXPECT_FALSE(adviser.IsShown()) << "the time is not below the threshold";
  Bonuses().ManageHoBonusAdviser(threshold - 1);
  ASSERT_TRUE(adviser.IsShown());
  EXPECT_TRUE(adviser.IsActive());
  // It points down at the lamp's cell, from above.
  const engine::Rect cell = Cell(kPanelLamp).bonus_button()->rect();
  ASSERT_TRUE(adviser.pointer()->target().has_value());
  const engine::Rect target = *adviser.pointer()->target();
  EXPECT_EQ(adviser.pointer()->direction(), PointerObject::down);
  EXPECT_DOUBLE_EQ(target.x, cell.x);
  EXPECT_DOUBLE_EQ(target.y, cell.y);
  // On a phone the strip was turned to the lamp's page.
  if (Bonuses().IsScrolling(kPanelLamp)) {
    // Checked without running frames, so the page number changes at the turn itself and not after
    // some movement.
    EXPECT_EQ(Bonuses().strip()->PageX(), 1);
  }
  // Never again in this visit.
  adviser.Stop();
  Bonuses().ManageHoBonusAdviser(threshold - 2);
  EXPECT_FALSE(adviser.IsActive());
}

TEST_P(BottomPanelTest, TheSceneClockAsksTheAdviserAsTheTimeRunsOut) {
  Play(Night());
  SetCharges(kPanelLamp, 1);
  // The threshold is put one second below the full search time. After 0.5 seconds the time left is
  // still above it, and after 1.5 seconds it is below.
  SetBalance("bonus_adviser_time", scene_->Visit().getScreenSearchTime() - 1);
  Frames(500);
  EXPECT_FALSE(Bonuses().adviser()->IsShown());
  Frames(1000);
  EXPECT_TRUE(Bonuses().adviser()->IsShown());
}

// ---- the phone strip

TEST_P(BottomPanelTest, ThePhoneStripTurnsBetweenItsTwoPagesWithTheArrows) {
  Play(Night());
  HOBonusesPanel& bonuses = Bonuses();
  engine::ScrollView& strip = *bonuses.strip();
  // Whether the hint's cell scrolls tells a phone from a tablet here.
  if (!bonuses.IsScrolling(kHint)) {
    // Tablets show every cell in the panel itself; the strip lies off the screen, empty.
    for (std::string_view id : HOBonusesPanel::BonusList)
      EXPECT_EQ(bonuses.GetBonusContainer(id)->parent(), &bonuses) << id;
    EXPECT_TRUE(strip.content()->children().empty());
    EXPECT_LT(strip.x(), 0);
    return;
  }
  EXPECT_EQ(strip.PageX(), 0);
  EXPECT_EQ(strip.rect(), (engine::Rect{323, 266, 135, 50}));
  EXPECT_TRUE(bonuses.scroll_next_btn()->IsVisible());
  EXPECT_FALSE(bonuses.scroll_prev_btn()->IsVisible());
  engine::ClearAudioRecord();
  Tap(bonuses.scroll_next_btn());
  EXPECT_EQ(Sounds(HOBonusesPanel::kClickSound), 1);
  Frames(600);
  EXPECT_EQ(strip.PageX(), 1);
  // On the second page the strip stands 344 - 323 = 21 further right, and the arrow back shows
  // instead of the arrow onwards.
  EXPECT_EQ(strip.rect(), (engine::Rect{344, 266, 135, 50}));
  EXPECT_FALSE(bonuses.scroll_next_btn()->IsVisible());
  EXPECT_TRUE(bonuses.scroll_prev_btn()->IsVisible());
  // A page-1 cell stands where the adviser points at it.
  const engine::Rect lamp = Cell(kPanelLamp).bonus_button()->rect();
  // The offset counts from the strip's place on the first page: 323 + 66 = 389, although the strip
  // itself now stands at 344.
  EXPECT_DOUBLE_EQ(lamp.x, 323 + 66);
  Tap(bonuses.scroll_prev_btn());
  Frames(600);
  EXPECT_EQ(strip.PageX(), 0);
  EXPECT_EQ(strip.rect(), (engine::Rect{323, 266, 135, 50}));
}

TEST_P(BottomPanelTest, TouchingTheStripDisablesTheArrowsAndStopsTheAdviser) {
  Play(Night());
  // A skip is reported as such, so the tablet run does not look like a checked pass.
  if (!Bonuses().IsScrolling(kHint)) GTEST_SKIP() << "tablets have no strip";
  SetCharges(kPanelLamp, 1);
  Bonuses().ManageHoBonusAdviser(Balance::GetHoBonusAdviserTime() - 1);
  ASSERT_TRUE(Bonuses().adviser()->IsActive());
  engine::ScrollView& strip = *Bonuses().strip();
  const engine::Rect r = strip.rect();
  // Press and release are sent apart, with a frame after each, so that the state during the touch
  // can be read. The point lies inside the strip, which is 135 by 50.
  engine::PressAt(r.x + 10, r.y + 20);
  engine::Frame(16);
  EXPECT_FALSE(Bonuses().scroll_prev_btn()->IsEnabled());
  EXPECT_FALSE(Bonuses().scroll_next_btn()->IsEnabled());
  EXPECT_FALSE(Bonuses().adviser()->IsActive());
  engine::ReleaseAt(r.x + 10, r.y + 20);
  engine::Frame(16);
  // The arrows come back with the release, even though this touch did not turn the page.
  EXPECT_TRUE(Bonuses().scroll_prev_btn()->IsEnabled());
  EXPECT_TRUE(Bonuses().scroll_next_btn()->IsEnabled());
}

// ---- the tutorial's bonus hint

struct HintPageCase {
  // The page is expected on phones only; on tablets the strip is empty and its page stays 0.
  const char* name;
  const char* bonus;
  int page;  // on phones
};
void PrintTo(const HintPageCase& c, std::ostream* os) {
  *os << c.name;
}

const HintPageCase kHintPages[] = {
    {"the hint on the first page", kHint, 0},
    {"the photo on the first page", "hint_item_photo", 0},
    {"the lamp on the second page", kPanelLamp, 1},
    {"the magic ball on the second page", "hint_item_magic_ball", 1},
    {"the day on the second page", "hint_item_day", 1},
};

class BonusHintPageTest
    : public SceneTest,
      public ::testing::WithParamInterface<std::tuple<PanelCase, HintPageCase>> {};

TEST_P(BonusHintPageTest, ThePhoneStripTurnsToThePageOfTheHintedBonus) {
  const auto& [device, hint] = GetParam();
  StartGame(device.device);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Night());
  ASSERT_NE(scene, nullptr);
  HOBonusesPanel& panel = *scene->GetBottomPanel()->bonuses_panel();
  const bool phone = panel.IsScrolling(kHint);
  // Start from the other page, so that the turn shows.
  if (phone && hint.page == 0) panel.onScrollNextButtonClick();
  // This is the scene's own entry for the tutorial, so the check covers its choice of page from
  // the bonus's id.
  scene->manageScrollingBonusPanel(std::string(hint.bonus));
  EXPECT_EQ(panel.strip()->PageX(), phone ? hint.page : 0);
}

INSTANTIATE_TEST_SUITE_P(Hints, BonusHintPageTest,
                         ::testing::Combine(::testing::ValuesIn(kPanelDevices),
                                            ::testing::ValuesIn(kHintPages)),
                         [](const auto& info) {
                           return NameOf(std::string(std::get<0>(info.param).name) + " " +
                                         std::get<1>(info.param).name);
                         });

TEST_P(BottomPanelTest, TheTutorialGivesEachBonusOneFreeChargeOnce) {
  Play(Night());
  SetCharges(kPanelLamp, 0);
  Bonuses().UpdateCounters();
  User::BonusTutorialInitialize(kPanelLamp);  // the tutorial's record of the bonus's hint
  scene_->manageBonusCharges(std::string(kPanelLamp));
  // The first call lifts the count from 0 to 1 and the cell shows it without UpdateCounters. The
  // second call must leave the count at 1.
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 1);
  EXPECT_EQ(Cell(kPanelLamp).amount_lbl()->text(), "1");
  scene_->manageBonusCharges(std::string(kPanelLamp));
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 1);
}

TEST_P(BottomPanelTest, TheTutorialTriesTheHintedBonusAsIfPressedOverThePause) {
  Play(Night());
  SetCharges(kPanelLamp, 1);
  User::BonusTutorialInitialize(kPanelLamp);
  Tap(Panel().pause_btn());
  Frames(500);
  ASSERT_TRUE(Pause()->IsPauseDialogOpened());
  EXPECT_FALSE(scene_->CheckBonusesActive(std::string(kPanelLamp)));
  scene_->onBonusTutorialBtnClick(std::string(kPanelLamp));
  EXPECT_TRUE(scene_->CheckBonusesActive(std::string(kPanelLamp)));
  // The try spends the only charge, just as a press by the player would.
  EXPECT_EQ(User::GetItemQuantity(kPanelLamp), 0);
  EXPECT_FALSE(Pause()->IsPauseDialogOpened());
  EXPECT_TRUE(Cell(kPanelLamp).radial_progress_bar()->IsVisible());
  // A successful try also records the hint as shown.
  EXPECT_TRUE(User::isBonusHintTutorialShown(kPanelLamp));
  EXPECT_THROW(scene_->onBonusTutorialBtnClick(std::nullopt), GameAssertion);
}

// ---- the seasonal skin

struct SkinCase {
  const char* name;
  DeviceCase device;
  SelectorSkins skin;
  std::size_t pieces;  // 0: no skin group at all
};
void PrintTo(const SkinCase& c, std::ostream* os) {
  *os << c.name;
}

// Autumn appears on both devices as the season without decoration, while the spring group has
// three pieces on the tablet and two on the phone.
const SkinCase kSkins[] = {
    {"tablet autumn has none", kTablet43, SelectorSkins::AUTUMN, 0},
    {"tablet spring flowers", kTablet43, SelectorSkins::SPRING, 3},
    {"phone spring flowers", kPhone, SelectorSkins::SPRING, 2},
    {"phone autumn has none", kPhone, SelectorSkins::AUTUMN, 0},
};

class BottomPanelSkinTest : public SceneTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(BottomPanelSkinTest, TheSeasonDecoratesThePanelBetweenItsButtonsAndItsAdviser) {
  StartGame(GetParam().device);
  // The skin is chosen after the game has started and before the scene is entered, so the panel is
  // built with it.
  User::SetCurrentSelectorSkin(GetParam().skin);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  // FindChild is used because the group may be missing, in which case null is the expected answer.
  engine::Widget* skin = scene->GetBottomPanel()->FindChild("skin_cnt");
  if (GetParam().pieces == 0) {
    EXPECT_EQ(skin, nullptr);
    return;
  }
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->children().size(), GetParam().pieces);
  // The z values fix the order of drawing: the buttons, then the flowers, then the adviser, which
  // must not be covered.
  EXPECT_GT(skin->z(), scene->GetBottomPanel()->GetField("bottom_cnt")->z());
  EXPECT_LT(skin->z(), scene->GetBottomPanel()->GetField("adviser_cnt")->z());
}

INSTANTIATE_TEST_SUITE_P(Seasons, BottomPanelSkinTest, ::testing::ValuesIn(kSkins),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- wide screens

using BottomPanelWideTest = SceneTest;

// The suite name is an alias of SceneTest, so these tests stand under their own name in the
// results without a fixture of their own.
TEST_F(BottomPanelWideTest, AWideTabletHidesTheSideDecorationsAndMovesThePanelToTheCentre) {
  StartGame(kTablet169);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  HOBottomPanel& panel = *scene->GetBottomPanel();
  EXPECT_FALSE(panel.GetField("flower_img")->IsVisible());
  EXPECT_FALSE(panel.GetField("plant_img")->IsVisible());
  EXPECT_TRUE(panel.GetField("center_plant_img")->IsVisible());
  // Half of the extra width, 342 / 2 = 171, moves each part alike: the pause button to 175, the
  // hint to 871 and the text panel to 277.
  const double shift = (1366 - 1024) / 2.0;
  EXPECT_DOUBLE_EQ(panel.pause_btn()->x(), 4 + shift);
  EXPECT_DOUBLE_EQ(panel.bonuses_panel()->GetBonusButton(kHint)->x(), 700 + shift);
  EXPECT_DOUBLE_EQ(panel.GetSITextPanel()->x(), 106 + shift);
}

// Runs each BottomPanelTest above once on the tablet and once on the phone. Without this line none
// of those tests would have a device to run on.
INSTANTIATE_TEST_SUITE_P(Devices, BottomPanelTest, ::testing::ValuesIn(kPanelDevices), CaseName());

}  // namespace
}  // namespace qm::testing
