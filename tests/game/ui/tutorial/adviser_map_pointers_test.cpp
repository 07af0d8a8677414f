// The adviser's pointers on the town map: at a house's taps on the map, then at the control of a
// location's card or lock in the house's dialog, each asked of the part that owns the control, as
// are the controls whose taps leave a pointer standing; a part without the control is an error
// that names it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_experience.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/tutorial/adviser_builders.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

class AdviserMapPointersTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    CloseArrivalNotices(*map_);
    Adviser::finishAdvice();
  }
  void TearDown() override { Adviser::finishAdvice(); }

  // The action as the map's dialogs send it.
  void Send(const char* action, engine::Widget* dialog = nullptr) {
    Adviser::processAction(action, {}, map_, dialog);
  }
  static std::vector<engine::Widget*> Pointed() { return Adviser::PointedControls(); }
  // A player's tap on the button, and what it opens played in.
  static void Tap(engine::Widget* control) {
    auto* button = dynamic_cast<engine::Button*>(control);
    ASSERT_NE(button, nullptr);
    const engine::Point centre = button->rect().Center();
    button->OnTouchDown(centre.x, centre.y);
    button->OnTouchUp(centre.x, centre.y, true);
    Frames(600);
  }
  // The tap on the control the pointer stands at.
  static void TapPointed() {
    ASSERT_FALSE(Pointed().empty());
    Tap(Pointed().front());
  }
  // The find-item way to the first location open to a new player, played to its card's pointer
  // in the opened house dialog.
  LocationDialog* PlayToAnOpenCard() {
    std::optional<std::pair<std::string, std::string>> found;
    for (const std::string& house : Locations::HousesListId())
      for (const std::string& location : Locations::GetHouseLocationsList(house))
        if (!found && User::GetLocationState(location) == LocationLockState::OPEN)
          found = {house, location};
    if (!found) return nullptr;
    Adviser::activateAdvice(FindItemAt(found->first, found->second));
    Send(Adviser::Action_QuestInfoDialogClosed);
    TapPointed();
    LocationDialog* dialog = map_->town_houses().GetHouseDialog(found->first);
    return dialog && dialog->IsOpened() && !Pointed().empty() ? dialog : nullptr;
  }
  // Where the controls whose taps the standing pointer leaves alone are, as the map's parts say.
  std::vector<std::optional<engine::Rect>> IgnoredTaps() const {
    const Adviser::State& state = Adviser::GetState();
    const Adviser::Hint& hint = state.cur_advice->hints[*state.cur_hint - 1];
    const Adviser::TownMap* map = Adviser::TownMapOf(map_);
    std::vector<std::optional<engine::Rect>> rects;
    if (hint.ignore_places && map)
      for (const ControlPlace& place : hint.ignore_places(*map)) rects.push_back(place.rect());
    return rects;
  }
  // The house's taps: over its plate, in its anchored container, and over its building.
  std::vector<engine::Widget*> HouseTaps(const std::string& house) const {
    SelectorHouse* widget = map_->town_houses().GetHouse(house);
    return {widget->GetContainer()->GetField("house_touch_btn"), widget->GetField("house_big_btn")};
  }
  // The find-item way to the location, the way a quest of that scene asks for it.
  static Adviser::Advice FindItemAt(const std::string& house, const std::string& location) {
    Balance::setQuestFoundItemAdviserState(true);
    return Adviser::CreateFindItemAdvice(
        {"some_item", house, std::nullopt, std::string(QuestType::FIND_ITEM), location});
  }

  SelectorScreen* map_ = nullptr;
};

// A card's state, the card or lock the pointer stands on and its control there.
struct CardCase {
  std::string name;
  LocationLockState state;
  bool past_levels;
  const char* postfix;
  const char* control;
};
void PrintTo(const CardCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserCardPointerTest : public AdviserMapPointersTest,
                               public ::testing::WithParamInterface<CardCase> {};

TEST_P(AdviserCardPointerTest, PointsAtTheHouseThenAtTheControlOfTheCardsState) {
  const CardCase& c = GetParam();
  if (c.past_levels) User::SetUserLevel(static_cast<int64_t>(Balance::getLevelCap()));
  std::optional<std::pair<std::string, std::string>> found;
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      if (!found && User::GetLocationState(location) == c.state) found = {house, location};
  ASSERT_TRUE(found) << "no location in the state for a new player";
  const auto& [house, location] = *found;

  Adviser::activateAdvice(FindItemAt(house, location));
  Send(Adviser::Action_QuestInfoDialogClosed);
  EXPECT_EQ(Pointed(), HouseTaps(house));

  TapPointed();
  LocationDialog* dialog = map_->town_houses().GetHouseDialog(house);
  ASSERT_TRUE(dialog && dialog->IsOpened());
  engine::Widget* part = dialog->GetField(location + c.postfix);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(Pointed(), std::vector<engine::Widget*>{part->GetField(c.control)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviserCardPointerTest,
    ::testing::Values(CardCase{"Open", LocationLockState::OPEN, false, LocationDialog::kCardPostfix,
                               "location_play_img"},
                      CardCase{"Coins", LocationLockState::COINS, true,
                               LocationDialog::kMoneyLockPostfix, "lock_money_buy_btn"},
                      CardCase{"Items", LocationLockState::ITEMS, true,
                               LocationDialog::kItemsLockPostfix, "lock_money_buy_btn"},
                      CardCase{"Level", LocationLockState::LEVEL, false,
                               LocationDialog::kPremiumLockPostfix, "lock_premium_buy_btn"}),
    ByName());

TEST_F(AdviserMapPointersTest, TheVisitWayPointsAtThePlateTapThenAtThePlayPicture) {
  const std::string house = "railway_station";
  const std::string location = Locations::GetHouseLocationsList(house).front();
  Adviser::activateAdvice(Adviser::CreateVisitLocationAdvice(location));
  Send(Adviser::Action_QuestInfoDialogClosed);
  EXPECT_EQ(Pointed(), std::vector<engine::Widget*>{HouseTaps(house).front()});
  TapPointed();
  LocationDialog* dialog = map_->town_houses().GetHouseDialog(house);
  ASSERT_TRUE(dialog && dialog->IsOpened());
  engine::Widget* card = dialog->GetField(location + LocationDialog::kCardPostfix);
  EXPECT_EQ(Pointed(), std::vector<engine::Widget*>{card->GetField("location_play_img")});
}

// An advice whose first pointer stands at a button of the bottom bar.
struct BarCase {
  std::string name;
  Adviser::Advice (*make)();
  const char* button;
};
void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserBarPointerTest : public AdviserMapPointersTest,
                              public ::testing::WithParamInterface<BarCase> {};

TEST_P(AdviserBarPointerTest, PointsAtTheBottomBarsButtonWhereTheHudSaysItIs) {
  const BarCase& c = GetParam();
  Adviser::activateAdvice(c.make());
  Send(Adviser::Action_QuestInfoDialogClosed);
  engine::Widget* bar = map_->sel_bottom_pnl();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Pointed(), std::vector<engine::Widget*>{bar->GetField(c.button)}) << c.button;
}

INSTANTIATE_TEST_SUITE_P(
    Advices, AdviserBarPointerTest,
    ::testing::Values(BarCase{"Notebook", Adviser::CreateOpenNotebookAdvice, "diary_btn"},
                      BarCase{"Friends", Adviser::CreateOpenKithavenAdvice, "friends_btn"},
                      BarCase{"Collections", Adviser::CreateOpenCollectionAdvice,
                              "collections_btn"},
                      BarCase{"Shop", Adviser::CreateExpendMoneyAdvice, "main_shop_btn"}),
    ByName());

TEST_F(AdviserMapPointersTest, ACardWithoutItsControlIsAnErrorThatNamesIt) {
  const std::string house = "railway_station";
  const std::string location = Locations::GetHouseLocationsList(house).front();
  Adviser::activateAdvice(Adviser::CreateVisitLocationAdvice(location));
  Send(Adviser::Action_QuestInfoDialogClosed);
  // The house dialog made ahead, its card without the play picture, then opened by the tap.
  map_->town_houses().MakeHouseDialog(house);
  LocationDialog* dialog = map_->town_houses().GetHouseDialog(house);
  ASSERT_NE(dialog, nullptr);
  engine::Widget* card = dialog->GetField(location + LocationDialog::kCardPostfix);
  engine::Widget* picture = card->GetField("location_play_img");
  ASSERT_NE(picture, nullptr);
  card->RemoveField("location_play_img");
  picture->Delete();
  std::vector<std::string> reported;
  engine::SetErrorSink([&](const std::string& message) { reported.push_back(message); });
  TapPointed();
  engine::SetErrorSink(nullptr);
  ASSERT_EQ(reported.size(), 1u) << "one error for a card without its play picture";
  EXPECT_NE(reported.front().find(location + "_object.location_play_img"), std::string::npos)
      << reported.front();
}

// The card's pointer leaves alone the taps on the house dialog's card arrows (whose own scroll
// report then ends it) and on the pause overlay's resume button, which keeps it standing.
TEST_F(AdviserMapPointersTest, TheCardsPointerLeavesTheCardArrowsAndTheResumeAlone) {
  LocationDialog* dialog = PlayToAnOpenCard();
  ASSERT_NE(dialog, nullptr) << "the find-item way did not point at a card";
  std::vector<std::optional<engine::Rect>> arrows;
  for (const char* arrow : {"location_left_btn", "location_right_btn"})
    arrows.push_back(dialog->GetField(arrow)->rect());
  EXPECT_EQ(IgnoredTaps(), arrows);
  const std::vector<engine::Widget*> card = Pointed();
  auto* pause = dynamic_cast<PauseDialog*>(map_->GetPauseDialog());
  ASSERT_NE(pause, nullptr);
  engine::Widget* resume = pause->GetField("resume_btn");
  ASSERT_NE(resume, nullptr);
  // As when the game was paused over the dialog.
  resume->SetVisible(true);
  Tap(resume);
  EXPECT_TRUE(Adviser::GetState().is_hint_active);
  EXPECT_EQ(Pointed(), card);
}

TEST_F(AdviserMapPointersTest, AHouseDialogWithoutACardArrowIsAnErrorThatNamesIt) {
  LocationDialog* dialog = PlayToAnOpenCard();
  ASSERT_NE(dialog, nullptr) << "the find-item way did not point at a card";
  // The arrow stays where it is, under a name the houses do not ask for.
  ASSERT_NE(dialog->GetField("location_right_btn"), nullptr);
  dialog->RemoveField("location_right_btn");
  try {
    Tap(dialog->GetField("location_left_btn"));
    ADD_FAILURE() << "no error for a house dialog without its right card arrow";
  } catch (const GameError& error) {
    EXPECT_NE(std::string(error.what()).find("location_right_btn"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace qm::testing
