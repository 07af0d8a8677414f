// The friend's house dialog in a friend's town, on a friend's save handed over as the service
// does: one set of slots built for the largest house and shown or hidden per house, the medals by
// each location's state, the friend's locks and name plates, the decor of the badge level, the
// paging of the cards, the friend's items still to find, the visit action of a card and its check
// mark, and the layout on a tablet and a phone.
#include "game/ui/selectors/friend_house_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/audio.h"
#include "engine/field_path.h"
#include "engine/input.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/device_cases.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/items_scroll_container.h"
#include "game/ui/selectors/friend_location_object.h"
#include "game/ui/selectors/location_card_parts.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

constexpr const char* kStation = "railway_station";  // four locations
constexpr const char* kPolice = "police";            // three
constexpr const char* kJunkyard = "junkyard";        // three
constexpr const char* kMansion = "mansion";          // six, the largest house

class FriendHouseDialogTest : public MapTest {
 protected:
  // A house's location by its place (from 1) in the house.
  using Place = std::pair<std::string, std::size_t>;
  // The friend's town of the device, its friend's save at `level` loaded and initialised; the
  // locations named open are bought in the friend's save, so they stand open whatever their level.
  engine::Screen* Arrive(const engine::DeviceProfile& device, double level,
                         const std::vector<Place>& open = {}, TableRef house_data = Table::New(),
                         const std::function<void(const TableRef& scenes)>& edit = {}) {
    if (!StartOnMap(device)) return nullptr;
    User::SetTutorialSkip(true);
    User::setTutorialActive(false);
    TableRef scenes = Table::New();
    for (const auto& [house, i] : open)
      scenes->Set(Location(house, i), Table::Map({{"purchased", true}}));
    if (edit) edit(scenes);
    TableRef bonuses = Table::New();
    for (const char* b : {"hint", "day", "palette", "photo", "magic_ball", "lamp"})
      bonuses->Set(b, Table::New());
    TableRef save = Table::Map({{"version", "1.10.60"},
                                {"user_name", "Bob"},
                                {"ho_scenes", scenes},
                                {"queue", Table::New()},
                                {"items", Table::New()},
                                {"house_data", house_data},
                                {"energy", Table::Map({{"value", 40.0}})},
                                {"experience", Table::Map({{"level", level}})},
                                {"bonuses", bonuses}});
    auto [loaded, reason] =
        KithavenFriend::LoadSaveFile(home_.Write("visit/user.tbl", WriteSaveText(save)));
    EXPECT_TRUE(loaded) << reason;
    KithavenFriend::InitializeHouses();
    ScreenManager::Fade(std::string(LocationsId::FriendSelectorScreen));
    for (int i = 0;
         i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                      engine::CurrentScreen()->GetId() != LocationsId::FriendSelectorScreen ||
                      !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    town_ = engine::CurrentScreen();
    return town_ && town_->GetId() == LocationsId::FriendSelectorScreen ? town_ : nullptr;
  }
  engine::Screen* ArriveOnTablet(double level, const std::vector<Place>& open = {},
                                 TableRef house_data = Table::New()) {
    return Arrive(Device("tablet", 1024, 768), level, open, std::move(house_data));
  }

  // The friend's record of the house, the visit recorded here: the actions asked for and those
  // taken (every one is taken unless `refuse` says so).
  HouseDialog::Callbacks Record(const std::string& house) {
    HouseDialog::Callbacks c = HouseDialog::FriendCallbacks(house);
    c.add_visit_action = [this](const std::string& action) {
      asked_.push_back(action);
      if (refuse_) return false;
      done_.push_back(action);
      return true;
    };
    c.is_action_done = [this](const std::string& action) {
      return std::find(done_.begin(), done_.end(), action) != done_.end();
    };
    return c;
  }
  HouseDialog* Open(HouseDialog::Callbacks callbacks) {
    HouseDialog* dialog = HouseDialog::OpenInstance(town_, std::move(callbacks));
    Frames(600);
    return dialog;
  }
  HouseDialog* Open(const std::string& house) { return Open(Record(house)); }
  static void Close(HouseDialog* dialog) {
    dialog->onCancelBtnClick();
    Frames(600);
  }
  // A tap at the centre of the widget at the field path from the town.
  void TapPath(const std::string& path) {
    engine::Widget* widget = engine::ResolveFieldPath(town_, path);
    ASSERT_NE(widget, nullptr) << path;
    const engine::Rect r = widget->rect();
    engine::TapAt(r.x + r.w / 2, r.y + r.h / 2);
  }
  static std::string Location(const std::string& house, std::size_t i) {
    return Locations::GetHouseLocationsList(house).at(i - 1);
  }

  engine::Screen* town_ = nullptr;
  std::vector<std::string> asked_;
  std::vector<std::string> done_;
  bool refuse_ = false;
};

TEST_F(FriendHouseDialogTest, BuildsItsSlotsOnceForTheLargestHouseAndShowsThoseOfTheOpenHouse) {
  ASSERT_NE(ArriveOnTablet(99), nullptr);
  HouseDialog* dialog = Open(kPolice);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsOpened());
  ASSERT_EQ(dialog->slot_count(), Locations::getNumberOfLocationsInHouse(kMansion));
  FriendLocationObject* first_card = dialog->card(1);
  for (std::size_t slot = 1; slot <= dialog->slot_count(); ++slot) {
    const bool in_house = slot <= 3;
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(dialog->card(slot)->IsVisible(), in_house);
    EXPECT_EQ(dialog->medal(slot)->IsVisible(), in_house);
    if (!in_house) {
      EXPECT_FALSE(dialog->friend_lock(slot)->IsVisible());
      EXPECT_FALSE(dialog->update_lock(slot)->IsVisible());
      EXPECT_FALSE(dialog->name_plate(slot)->IsVisible());
    }
  }
  EXPECT_EQ(dialog->card(1)->location_id(), Location(kPolice, 1));
  Close(dialog);

  // The larger house shows every slot again, on the same widgets.
  ASSERT_EQ(Open(kMansion), dialog);
  EXPECT_EQ(dialog->card(1), first_card);
  EXPECT_EQ(dialog->title_lbl()->text(), Locations::GetHouseName(kMansion));
  for (std::size_t slot = 1; slot <= dialog->slot_count(); ++slot) {
    EXPECT_TRUE(dialog->card(slot)->IsVisible()) << slot;
    EXPECT_TRUE(dialog->medal(slot)->IsVisible()) << slot;
    EXPECT_EQ(dialog->card(slot)->location_id(), Location(kMansion, slot));
  }
}

TEST_F(FriendHouseDialogTest, PagesItsCardsOnlyWhereTheHouseHasMoreThanShowAtOnce) {
  ASSERT_NE(ArriveOnTablet(99), nullptr);
  HouseDialog* dialog = Open(kJunkyard);  // three: all on the first page
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->location_left_btn()->IsVisible());
  EXPECT_FALSE(dialog->location_right_btn()->IsVisible());
  Close(dialog);

  Open(kMansion);
  EXPECT_FALSE(dialog->location_left_btn()->IsVisible());
  ASSERT_TRUE(dialog->location_right_btn()->IsVisible());
  const std::string right = "house_dlg.location_right_btn";
  for (int page = 1; page <= 3; ++page) {
    TapPath(right);
    Frames(1500);
    EXPECT_EQ(dialog->card_view()->PageX(), page);
    EXPECT_TRUE(dialog->location_left_btn()->IsVisible()) << page;
    // Six cards, three at once: the last page is the fourth card's.
    EXPECT_EQ(dialog->location_right_btn()->IsVisible(), page < 3) << page;
    if (page == 3) break;
  }
  TapPath("house_dlg.location_left_btn");
  Frames(1500);
  EXPECT_EQ(dialog->card_view()->PageX(), 2);
  Close(dialog);

  // Reopened for another house it starts again at the first page.
  Open(kStation);
  EXPECT_EQ(dialog->card_view()->PageX(), 0);
  EXPECT_FALSE(dialog->location_left_btn()->IsVisible());
  EXPECT_TRUE(dialog->location_right_btn()->IsVisible());
}

TEST_F(FriendHouseDialogTest, DrawsEachMedalByTheStateAndLevelItsRecordGives) {
  ASSERT_NE(ArriveOnTablet(99), nullptr);
  // The record of the mansion's six locations, one state each.
  const std::vector<std::pair<LocationLockState, int64_t>> states = {
      {LocationLockState::OPEN, 5},  {LocationLockState::UPDATE, 3}, {LocationLockState::COINS, 4},
      {LocationLockState::ITEMS, 2}, {LocationLockState::LEVEL, 0},  {LocationLockState::LEVEL, 6}};
  std::map<std::string, std::pair<LocationLockState, int64_t>> by_id;
  for (std::size_t i = 1; i <= states.size(); ++i) by_id[Location(kMansion, i)] = states[i - 1];
  HouseDialog::Callbacks record = Record(kMansion);
  record.get_state = [by_id](std::string_view id) { return by_id.at(std::string(id)).first; };
  record.get_mastering_level = [by_id](std::string_view id) {
    return by_id.at(std::string(id)).second;
  };
  HouseDialog* dialog = Open(record);
  ASSERT_NE(dialog, nullptr);
  const struct {
    std::size_t slot;
    std::string sprite;
    double alpha;
  } expected[] = {
      {1, Locations::GetLocationBigStatusSprite(5), 1},
      {2, Locations::GetLocationBigStatusSprite(3), 0.5},
      {3, "house_unlock_now_big_spr", 1},
      {4, "house_unlock_now_big_spr", 1},
      {5, "house_locked_big_spr", 1},
      {6, Locations::GetLocationBigStatusSprite(6), 1},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(dialog->medal(e.slot)->sprite(), e.sprite) << e.slot;
    EXPECT_EQ(dialog->medal(e.slot)->alpha(), e.alpha) << e.slot;
  }
  // Row six of the layout's medal places, moved with the dialog.
  EXPECT_NE(dialog->medal(1)->rect().x, dialog->medal(6)->rect().x);
}

TEST_F(FriendHouseDialogTest, ShowsTheFriendsLocksAndNamePlatesByTheFriendsSave) {
  // A friend at level 1 who bought the station's first location: the others wait for levels.
  ASSERT_NE(ArriveOnTablet(1, {{kStation, 1}}), nullptr);
  const std::string bought = Location(kStation, 1);
  HouseDialog* dialog = Open(kStation);
  ASSERT_NE(dialog, nullptr);
  std::map<LocationLockState, int> seen;
  for (std::size_t slot = 1; slot <= 5; ++slot) {
    const LocationLockState state = KithavenFriend::GetLocationState(Location(kStation, slot));
    ++seen[state];
    const bool open = state == LocationLockState::OPEN;
    const bool friend_lock = state == LocationLockState::LEVEL ||
                             state == LocationLockState::STAMPS ||
                             state == LocationLockState::ITEMS || state == LocationLockState::COINS;
    const bool plate =
        open || state == LocationLockState::ITEMS || state == LocationLockState::COINS;
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(dialog->friend_lock(slot)->IsVisible(), friend_lock);
    EXPECT_EQ(dialog->update_lock(slot)->IsVisible(), state == LocationLockState::UPDATE);
    EXPECT_EQ(
        dialog->name_plate(slot)->name_lbl()->IsVisible() && dialog->name_plate(slot)->IsVisible(),
        plate);
    // Only an open card shows its parts; no card shows an entry cost.
    EXPECT_EQ(dialog->card(slot)->location_btn()->IsVisible(), open);
    EXPECT_FALSE(dialog->card(slot)->transition_cost()->IsVisible());
  }
  EXPECT_EQ(KithavenFriend::GetLocationState(bought), LocationLockState::OPEN);
  EXPECT_GT(seen[LocationLockState::LEVEL], 0) << "the house holds a location above level 1";
}

TEST_F(FriendHouseDialogTest, DressesItsFrameInTheBadgeLevelOfItsRecord) {
  ASSERT_NE(ArriveOnTablet(99), nullptr);
  HouseDialog::Callbacks record = Record(kStation);
  record.mastering_level = 5;
  HouseDialog* dialog = Open(record);
  ASSERT_NE(dialog, nullptr);
  auto sprite = [&](const char* part) {
    engine::Image* image = dialog->GetField<engine::Image>(part);
    return image ? image->sprite() : std::string("(no such part)");
  };
  EXPECT_EQ(sprite("header_badge"), "house_dialog_gold_top_spr");
  EXPECT_EQ(sprite("cancel_btn_back"), "sel_loc_dlg_back_gold_close_btn_spr");
  EXPECT_EQ(sprite("header_line_right"), "sel_loc_dlg_back_gold_header_line_angle_f_spr");
  EXPECT_EQ(sprite("footer_decorate_down_center"),
            "sel_loc_dlg_back_gold_footer_decorate_down_center_spr");
  Close(dialog);

  // A level without a root leaves every part without a sprite; the dialog opens all the same.
  record = Record(kStation);
  record.mastering_level = 9;
  Open(record);
  EXPECT_TRUE(dialog->IsOpened());
  for (const std::string& part : HouseDialog::DecorParts(false))
    EXPECT_EQ(sprite(part.c_str()), "") << part;
}

TEST_F(FriendHouseDialogTest, ACardTapIsTheVisitActionOfItsLocationAndItsCheckMarkFollowsIt) {
  ASSERT_NE(ArriveOnTablet(99, {{kStation, 1}}), nullptr);
  const std::string platform = Location(kStation, 1);
  HouseDialog* dialog = Open(kStation);
  ASSERT_NE(dialog, nullptr);
  FriendLocationObject* card = dialog->card(1);
  engine::Image* mark = card->GetField<engine::Image>("check_mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->sprite(), "check_mark_off_spr");

  refuse_ = true;
  TapPath("house_dlg.location_object_1.location_btn");
  Frames(100);
  ASSERT_EQ(asked_, std::vector<std::string>{"FriendActionLocation:" + platform});
  EXPECT_EQ(mark->sprite(), "check_mark_off_spr") << "a refused action leaves it off";

  refuse_ = false;
  TapPath("house_dlg.location_object_1.location_btn");
  Frames(100);
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_EQ(mark->sprite(), "check_mark_on_spr");
  EXPECT_TRUE(mark->IsVisible());
  EXPECT_TRUE(dialog->IsOpened()) << "the card taps; the dialog stays";
}

TEST_F(FriendHouseDialogTest, ACardReadsTheFriendsMasteryAndShowsNoModeIconOrEntryCost) {
  // The player has never played the Platform; the friend holds it at level 3, half way on.
  std::string platform;
  ASSERT_NE(Arrive(Device("tablet", 1024, 768), 99, {{kStation, 1}}, Table::New(),
                   [&](const TableRef& scenes) {
                     platform = Location(kStation, 1);
                     TableRef record = scenes->RawGet(platform).AsTable();
                     record->Set("mastering_level", 3.0);
                     record->Set("mastering_sub_level", 1.0);
                   }),
            nullptr);
  HouseDialog* dialog = Open(kStation);
  ASSERT_NE(dialog, nullptr);
  FriendLocationObject* card = dialog->card(1);
  EXPECT_EQ(card->rank_lbl()->text(), HouseMastering::LocationRankName(3));
  EXPECT_NE(HouseMastering::LocationRankName(3),
            HouseMastering::LocationRankName(
                static_cast<double>(User::GetLocationMasteringLevelUnsafe(platform).value_or(0))));
  EXPECT_GT(card->progress_bar()->max_value(), 0);
  EXPECT_EQ(KithavenFriend::getHOModeIconSprite(platform), "");
  engine::Image* mode = card->GetField<engine::Image>("ho_mode_img");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->sprite(), "");
  EXPECT_FALSE(card->transition_cost()->IsVisible());
  EXPECT_EQ(dialog->medal(1)->sprite(), Locations::GetLocationBigStatusSprite(3));
}

TEST_F(FriendHouseDialogTest, TutorialUpdateShowsTheTutorialsActionWithoutMovingThePage) {
  ASSERT_NE(ArriveOnTablet(99, {{kMansion, 1}}), nullptr);
  const std::string platform = Location(kMansion, 1);
  // Nothing to redraw on a screen where the dialog was never opened.
  HouseDialog::TutorialUpdate(town_);
  EXPECT_EQ(HouseDialog::GetInstance(town_), nullptr);

  HouseDialog* dialog = Open(kMansion);
  ASSERT_NE(dialog, nullptr);
  dialog->card_view()->ScrollToPage(1, 0, false);
  done_.push_back(HouseDialog::CardAction(platform));  // what the tutorial's action leaves
  HouseDialog::TutorialUpdate(town_);
  EXPECT_EQ(dialog->card(1)->GetField<engine::Image>("check_mark")->sprite(), "check_mark_on_spr");
  EXPECT_EQ(dialog->card_view()->PageX(), 1);
}

TEST_F(FriendHouseDialogTest, ShowsTheItemsTheFriendIsStillToFindThereAndEmptiesTheStripOnClosing) {
  auto items = [](std::vector<std::string> ids) {
    TableRef list = Table::New();
    for (const std::string& id : ids)
      list->Append(Value(Table::Map({{"id", id}, {"quantity", 1.0}})));
    return Table::Map({{"item_for_obtain", list}});
  };
  TableRef house_data = Table::Map({{kStation, items({"tool_hammer", "tool_saw", "tool_key"})}});
  ASSERT_NE(ArriveOnTablet(99, {}, house_data), nullptr);
  HouseDialog* dialog = Open(kStation);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->items_strip()->items().size(), 3u);
  EXPECT_EQ(dialog->items_strip()->items()[1]->item_id(), "tool_saw");
  Close(dialog);
  EXPECT_TRUE(dialog->items_strip()->items().empty());

  // Refilled at every open from the friend's save; a house without a list shows none.
  Open(kStation);
  EXPECT_EQ(dialog->items_strip()->items().size(), 3u);
  Close(dialog);
  Open(kPolice);
  EXPECT_TRUE(dialog->items_strip()->items().empty());
}

TEST_F(FriendHouseDialogTest, TheCloseButtonATapBesideAndTheBackKeyCloseIt) {
  ASSERT_NE(ArriveOnTablet(99), nullptr);
  for (const char* way : {"cancel_btn", "beside", "back"}) {
    SCOPED_TRACE(way);
    HouseDialog* dialog = Open(kStation);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsOpened());
    if (std::string(way) == "cancel_btn")
      TapPath("house_dlg.cancel_btn");
    else if (std::string(way) == "beside")
      engine::TapAt(4, 4);
    else
      engine::PressKey(engine::Key::Back);
    Frames(600);
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(engine::CurrentScreen(), town_) << "the back key closes the dialog, not the town";
  }
}

// The layout on the devices the game ships for: every text in its box, nothing off the screen
// or across the frame.
class FriendHouseDialogLayoutTest : public FriendHouseDialogTest,
                                    public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(FriendHouseDialogLayoutTest, FitsTheScreen) {
  const DeviceCase& device = GetParam();
  const double scale = std::string(device.device_class) == engine::kSmartphoneClass ? 2 : 1;
  ASSERT_NE(Arrive(Device(device.device_class, device.width * scale, device.height * scale), 99,
                   {{kMansion, 1}}),
            nullptr);
  HouseDialog* dialog = Open(kMansion);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsOpened());
  const LayoutCheck::Layer layer{
      dialog,
      "house_dlg",
      {0, 0, engine::Display().logical_width, engine::Display().logical_height},
      LayoutCheck::DialogFrame(*dialog)};
  const std::vector<std::string> faults = LayoutCheck::CheckLayer(layer);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Devices, FriendHouseDialogLayoutTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone), ByName());

}  // namespace
}  // namespace qm::testing
