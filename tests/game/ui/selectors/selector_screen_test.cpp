// The town map as a player reaches it: a fresh start ends on the map with its houses, the z-order
// of what stands on it, the arrival zoom, the scene award poured onto the map and collected by
// tap or by the timer (credited once, also when the map is left mid-flight), the entry cost and
// the photo of the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/zoom_view.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/item_sets.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/inventory/inventory_item_object.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/progress/experience_panel.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/shop/energy_ui_container.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"
#include "services/local_analytics.h"
#include "services/services.h"

namespace qm::testing {
namespace {

double Coins() {
  return User::GetMoneyValue();
}

// A pending award of a scene of the railway station.
void PendAward(const std::string& location, double coins, double exp, TableRef items = nullptr) {
  User::SceneAward award;
  award.money = coins;
  award.exp = exp;
  award.premium_money = 0;
  award.energy = 0;
  award.found_items = items;
  User::SetAward(location, 1, std::vector<int>{2}, 1, award);
}

class SelectorScreenTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    // The tutorial releases scene awards once its first scene is behind the player.
    SetGiveAward(true);
  }
  static void SetGiveAward(bool on) {
    Value tutorial = UserSaves::Data()->Get("tutorial");
    if (!tutorial.IsTable()) {
      tutorial = Value(Table::New());
      UserSaves::Data()->Set("tutorial", tutorial);
    }
    tutorial.AsTable()->Set("do_give_ho_award", on);
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(SelectorScreenTest, AFreshStartEndsOnTheTownMapWithItsHouses) {
  EXPECT_EQ(map_->GetType(), "adventure");
  EXPECT_EQ(map_->town_houses().houses().size(), Locations::HousesListId().size());
  EXPECT_EQ(map_->town_houses().houses().size(), 17u);
  for (const std::string& house : Locations::HousesListId()) {
    SCOPED_TRACE(house);
    SelectorHouse* widget = map_->town_houses().GetHouse(house);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->id(), house + "_cnt");
    EXPECT_EQ(widget->medals().size(), Locations::getNumberOfLocationsInHouse(house));
  }
  // The energy and experience panels and the event item counter stand in the top HUD
  // container; the counter hides while no event is the map skin.
  ASSERT_NE(map_->energy_cnt(), nullptr);
  ASSERT_NE(map_->experience_cnt(), nullptr);
  ASSERT_NE(map_->event_item_panel(), nullptr);
  EXPECT_EQ(map_->energy_cnt()->parent(), map_->top_selector_pnl());
  EXPECT_EQ(map_->experience_cnt()->parent(), map_->top_selector_pnl());
  EXPECT_EQ(map_->event_item_panel()->parent(), map_->top_selector_pnl());
  EXPECT_FALSE(map_->event_item_panel()->IsVisible());
  // The blocking layer is closed by the arrival; the save knows the map is the current screen.
  EXPECT_FALSE(map_->ui_disabled()->IsVisible());
  EXPECT_EQ(User::isTutorialSkip(), std::optional<bool>(false));
  Value history = UserSaves::Data()->Get("screen_history");
  ASSERT_TRUE(history.IsTable());
  Value last = history.TablePtr()->RawGet(static_cast<double>(history.TablePtr()->Length()));
  EXPECT_EQ(last.TablePtr()->RawGet("id"), Value("SelectorScreen"));
  EXPECT_EQ(last.TablePtr()->RawGet("type"), Value("adventure"));
}

// A screen of the game that is not the map.
class PlainScreen : public ScriptBaseScreen {
 public:
  PlainScreen() : ScriptBaseScreen("plain_screen") {}
};

// A dialog made on the map by any road gets the map's slices; one made on another screen none.
TEST_F(SelectorScreenTest, EveryDialogMadeOnTheMapActsOnThatMapAndNoOther) {
  // Opened by a part of the map, rebuilt from a saved queue through the registry's creator.
  ExperienceLevelUpDialog* opened = ExperienceLevelUpDialog::CreateInstance(map_);
  EXPECT_EQ(MapSliceOf<MapHouses>(*opened), &map_->town_houses());
  // Each holds this map's slices of the kinds it uses: the skip prompt the column's and the HUD's,
  // the event's main dialog the totems'.
  SkipTutorialDialog* skip = SkipTutorialDialog::CreateInstance(map_);
  EXPECT_EQ(MapSliceOf<MapQuestColumn>(*skip), static_cast<MapQuestColumn*>(map_->quests_cnt()));
  EXPECT_EQ(MapSliceOf<MapHud>(*skip), static_cast<MapHud*>(&map_->town_hud()));
  EventMainDialog* event = EventMainDialog::CreateInstance(map_);
  EXPECT_EQ(MapSliceOf<MapTotems>(*event), map_->Totems());
  ASSERT_NE(map_->GetDialog(InventoryDialog::kDialogId), nullptr);
  auto* rebuilt = InventoryDialog::GetInstance(map_);
  ASSERT_NE(rebuilt, nullptr);
  // Its HUD is this map's: the inventory it queues stands first in this map's queue.
  MapHud* hud = MapSliceOf<MapHud>(*rebuilt);
  ASSERT_NE(hud, nullptr);
  hud->QueueInventorySection(ItemType::AMULETS, 1);
  ASSERT_GE(map_->GetDialogQueue().Size(), 1u);
  EXPECT_EQ(map_->GetDialogQueue().At(1).get(), static_cast<ScriptBaseDialog*>(rebuilt));
  // The same kind of dialog on a screen that is not the map.
  auto other = engine::MakeScreen<PlainScreen>();
  ExperienceLevelUpDialog* elsewhere = ExperienceLevelUpDialog::CreateInstance(other.get());
  EXPECT_EQ(MapSliceOf<MapHouses>(*elsewhere), nullptr);
}

TEST_F(SelectorScreenTest, EverythingStandsAtItsRowOfTheZOrderTable) {
  struct Case {
    const char* id;
    int order;
  };
  const Case cases[] = {{"top_selector_pnl", 10},
                        {"award_container", 13},
                        {"house_dlg", 15},
                        {"touch_lock", 114},
                        {"selector_level_cap_reached_dlg", 130},
                        {"photo_confirm_dialog", 1001},
                        {"ui_disabled", 2000},
                        {"no_such_dlg", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(map_->GetDialogOrder(c.id), c.order);
  }
  EXPECT_EQ(map_->top_selector_pnl()->z(), 10);
  EXPECT_EQ(map_->award_container()->z(), 13);
  EXPECT_EQ(map_->town_cover().touch_lock()->z(), 114);
  EXPECT_EQ(map_->ui_disabled()->z(), 2000);
  // A dialog the map makes on demand takes its row once.
  InventoryDialog* inventory = map_->createInventoryDialog();
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->GetOrder(), 115);
  EXPECT_EQ(map_->createInventoryDialog(), inventory);
}

TEST_F(SelectorScreenTest, TheMapStartsZoomedOutAsFarAsAllowed) {
  engine::ZoomView* zoom = map_->GetZoomContainer();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->min_scale(), 0);
  EXPECT_NEAR(zoom->max_scale(), 0.325, 1e-9);
  EXPECT_EQ(zoom->scale(), 0);
  EXPECT_EQ(map_->background_container()->GetZoomDescTable()->RawGet("min_scale"), Value(0));
}

TEST_F(SelectorScreenTest, TheArrivalZoomShowsTheHouseJustLeftOnlyWithTheTutorialSkipped) {
  const std::string house = Locations::HousesListId().front();
  const std::string location = Locations::GetHouseLocationsList(house).front();
  struct Case {
    const char* name;
    std::optional<bool> skip;
    std::string from;
    bool at_house;
    bool at_default;
  };
  const Case cases[] = {
      {"not skipped: no zoom", false, location, false, false},
      {"skipped, from a location: its house", true, location, true, false},
      {"skipped, from the credits: the default centre", true, "CreditsScreen", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User::SetTutorialSkip(*c.skip);
    SelectorScreen* map = ReturnFrom(c.from);
    ASSERT_NE(map, nullptr);
    engine::ZoomView* zoom = map->GetZoomContainer();
    const engine::Point centre = zoom->CentrePoint();
    const engine::Point target = Locations::GetHouseZoomPos(house);
    if (c.at_house) {
      EXPECT_NEAR(zoom->scale(), map->default_scale(), 1e-6);
      // The pan limits keep the picture on screen, so the centre comes as near as they allow.
      EXPECT_LT(std::abs(centre.x - target.x) + std::abs(centre.y - target.y),
                std::abs(512 - target.x) + std::abs(384 - target.y) + 1);
    } else if (c.at_default) {
      EXPECT_NEAR(zoom->scale(), map->default_scale(), 1e-6);
      EXPECT_NEAR(centre.x, map->default_zoom_pos().x, 1);
      EXPECT_NEAR(centre.y, map->default_zoom_pos().y, 1);
    } else {
      EXPECT_EQ(zoom->scale(), zoom->min_scale());
    }
  }
}

TEST_F(SelectorScreenTest, TheSceneAwardPoursOntoTheMapAndIsCreditedOnce) {
  const std::string location = Locations::GetHouseLocationsList("railway_station").front();
  const double coins = Coins();
  PendAward(location, 12, 30);
  SelectorScreen* map = ReturnFrom("CreditsScreen");
  ASSERT_NE(map, nullptr);
  // Paid into the save before anything shows, and cleared.
  EXPECT_EQ(Coins(), coins + 12);
  EXPECT_FALSE(User::IsHasAward());
  // One coin entity and one experience entity, dropped once the queue is empty.
  SelectorAwardContainer* awards = map->award_container();
  EXPECT_EQ(awards->waiting().size() + awards->dropped().size(), 2u);
  Frames(100);
  ASSERT_EQ(awards->dropped().size(), 2u);
  EXPECT_TRUE(User::GetAwardData()->RawGet("is_award_droped").IsBool());

  // A tap on one collects it; the timer collects the other after its rest.
  AwardEntity* first = awards->dropped().front().object.get();
  awards->OnEntityPressed(first);
  EXPECT_EQ(awards->dropped().size(), 1u);
  EXPECT_EQ(awards->in_flight().size(), 1u);
  awards->OnEntityPressed(first);  // a second tap on a flying entity does nothing
  EXPECT_EQ(awards->in_flight().size(), 1u);
  Frames(4500);
  EXPECT_TRUE(awards->dropped().empty());
  EXPECT_TRUE(awards->in_flight().empty());
  EXPECT_EQ(Coins(), coins + 12);
}

TEST_F(SelectorScreenTest, LeavingTheMapMidFlightLosesNothingAndCreditsNothingTwice) {
  const std::string location = Locations::GetHouseLocationsList("police").front();
  const double coins = Coins();
  PendAward(location, 40, 5);
  SelectorScreen* map = ReturnFrom("CreditsScreen");
  Frames(100);
  SelectorAwardContainer* awards = map->award_container();
  ASSERT_FALSE(awards->dropped().empty());
  awards->OnEntityPressed(awards->dropped().front().object.get());
  ASSERT_FALSE(awards->in_flight().empty());
  // A collection sweep that was still running when the map faded out ends with it.
  TownMapModel::SetAwardSweepActive(true);
  map = ReturnFrom("CreditsScreen");
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(TownMapModel::AwardSweepActive());
  EXPECT_EQ(Coins(), coins + 40);
  EXPECT_TRUE(map->award_container()->waiting().empty());
  EXPECT_TRUE(map->award_container()->dropped().empty());
  EXPECT_FALSE(User::GetAwardData()->RawGet("is_award_droped").AsBool());
}

// The first item of the collection at `index` (from 0) of the shipped list.
std::string CollectionItem(std::size_t index) {
  const TableRef collection =
      CollectionsItemsBase::CollectionsDataBase()->RawGet(static_cast<double>(index + 1)).AsTable();
  return ItemSets::Items(collection)->RawGet(1.0).AsTable()->RawGet("id").AsString();
}

TableRef ItemList(const std::vector<std::string>& ids) {
  TableRef list = Table::New();
  for (const std::string& id : ids) {
    TableRef record = Table::New();
    record->Set("id", Value(id));
    record->Set("quantity", Value(1.0));
    list->Append(Value(record));
  }
  return list;
}

// A tap on a collection item sweeps its collection's items off the map and shows the
// collection's progress; while that is up, a tap on another collection's item waits for it, and
// the other items are collected as ever.
TEST_F(SelectorScreenTest, WhileACollectionsProgressIsUpAnotherCollectionsItemWaits) {
  const std::string first = CollectionItem(0);
  const std::string second = CollectionItem(1);
  ASSERT_NE(CollectionsItemsBase::GetCollectionIdByItemId(first),
            CollectionsItemsBase::GetCollectionIdByItemId(second));
  const std::string candy =
      Balance::GetHalloweenComplectsInfo().List().front().Get(Value("price_id")).AsString();
  // Items drop onto the map once the tutorial is over.
  User::setTutorialActive(false);
  User::SetTutorialCompleted(true);
  const std::string location = Locations::GetHouseLocationsList("railway_station").front();
  PendAward(location, 12, 0, ItemList({first, second, candy}));
  SelectorScreen* map = ReturnFrom("CreditsScreen");
  ASSERT_NE(map, nullptr);
  Frames(100);
  SelectorAwardContainer* awards = map->award_container();
  auto entity = [&](const std::string& id) -> AwardEntity* {
    for (const SelectorAwardContainer::Record& r : awards->dropped())
      if (r.object->item_id == id) return r.object.get();
    return nullptr;
  };
  auto coins = [&]() -> AwardEntity* {
    for (const SelectorAwardContainer::Record& r : awards->dropped())
      if (!r.object->item_id) return r.object.get();
    return nullptr;
  };
  ASSERT_NE(entity(first), nullptr);
  awards->OnEntityPressed(entity(first));
  ASSERT_TRUE(TownMapModel::AwardSweepActive()) << "the first collection's progress is not up";
  ASSERT_EQ(entity(first), nullptr);

  struct Case {
    const char* name;
    std::function<AwardEntity*()> find;
    bool collected;
  };
  const Case cases[] = {
      {"the other collection's item", [&] { return entity(second); }, false},
      {"a candy", [&] { return entity(candy); }, true},
      {"the coins", coins, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AwardEntity* tapped = c.find();
    ASSERT_NE(tapped, nullptr);
    awards->OnEntityPressed(tapped);
    EXPECT_EQ(c.find() == nullptr, c.collected);
    EXPECT_TRUE(TownMapModel::AwardSweepActive());
  }

  // Once the progress has gone, the other collection's item sweeps in its turn.
  TownMapModel::SetAwardSweepActive(false);
  awards->OnEntityPressed(entity(second));
  EXPECT_EQ(entity(second), nullptr);
}

TEST_F(SelectorScreenTest, AnAwardTheTutorialHoldsBackStaysPendingAcrossDeparture) {
  const std::string location = Locations::GetHouseLocationsList("shop").front();
  // A tutorial on the map whose stage at the cursor, in the scene-complete run, holds the award
  // back.
  Tutorial::HoldMapStages(false);
  User::SetCurrentTutorialStage(30);
  SetGiveAward(false);
  const double coins = Coins();
  PendAward(location, 25, 0);
  ReturnFrom("CreditsScreen");
  EXPECT_TRUE(User::IsHasAward());
  ReturnFrom("CreditsScreen");
  EXPECT_TRUE(User::IsHasAward());
  EXPECT_EQ(Coins(), coins);
  SetGiveAward(true);
  ReturnFrom("CreditsScreen");
  EXPECT_FALSE(User::IsHasAward());
  EXPECT_EQ(Coins(), coins + 25);
}

// A fresh player's save holds no release of scene awards; with no tutorial stages on the map to
// hold the first award back, the map pours it all the same.
TEST_F(SelectorScreenTest, WithNoTutorialOnTheMapAFreshPlayersAwardIsPoured) {
  const std::string location = Locations::GetHouseLocationsList("railway_station").front();
  UserSaves::Data()->Get("tutorial").AsTable()->Set("do_give_ho_award", Value());
  ASSERT_FALSE(User::DoGiveHoAward());
  const double coins = Coins();
  PendAward(location, 9, 4);
  ASSERT_NE(ReturnFrom("CreditsScreen"), nullptr);
  EXPECT_FALSE(User::IsHasAward());
  EXPECT_EQ(Coins(), coins + 9);
}

TEST_F(SelectorScreenTest, AnAwardOfALocationInNoHouseIsPaidLoggedAndCleared) {
  const double coins = Coins();
  PendAward("NoSuchLocation", 7, 0);
  engine::ClearLogRecord();
  SelectorScreen* map = ReturnFrom("CreditsScreen");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Coins(), coins + 7);
  EXPECT_FALSE(User::IsHasAward());
  bool logged = false;
  for (const engine::LogLine& line : engine::LogRecord())
    logged |= line.text.find("for location NoSuchLocation not found.") != std::string::npos;
  EXPECT_TRUE(logged);
  // The next arrival has nothing left to stop on.
  EXPECT_NE(ReturnFrom("CreditsScreen"), nullptr);
}

TEST_F(SelectorScreenTest, TheEntryCostIsEnergyAndARefusalKeepsEverything) {
  const std::string location = Locations::GetHouseLocationsList("railway_station").front();
  const double cost = Balance::getHOEnergyCost(location);
  ASSERT_GT(cost, 0);
  const double energy = User::GetValueEnergy();
  ASSERT_GE(energy, cost);
  EXPECT_TRUE(map_->town_houses().withdrawEnergyHO(location));
  EXPECT_EQ(User::GetValueEnergy(), energy - cost);

  User::SetValueEnergy(0);
  EXPECT_FALSE(map_->town_houses().withdrawEnergyHO(location));
  EXPECT_EQ(User::GetValueEnergy(), 0);
}

// A refusal reports the cause it really had: the items the entry costs, or the energy; the items
// are taken only together with the energy.
TEST_F(SelectorScreenTest, ARefusedEntryReportsItsOwnCause) {
  auto analytics = std::make_shared<services::LocalAnalytics>("");
  services::Install(analytics);
  const std::string location = Locations::GetHouseLocationsList("railway_station").front();
  const Balance::Ref row = Balance::Key("location_state").Get(Value(location));
  ASSERT_FALSE(row.IsNil());
  row.Set(Value("location_transition_add_enabled"), Value(true));
  row.Set(Value("items_add"), Value(Table::Map({{"id", "energy_item_match"}})));
  const std::string item = "energy_item_match";
  User::RemoveItem(item, User::GetItemQuantity(item));
  const double cost = Balance::getHOEnergyCost(location);
  const double need = Balance::getHOAdditionalCost(location).value_or(0);
  ASSERT_GT(need, 0);
  User::SetValueEnergy(cost);
  const std::string scene = KalvoLog::SceneName(location);
  auto last_event = [&] {
    std::string text;
    for (const auto& entry : analytics->entries())
      if (entry.text.rfind("ce_not_enough", 0) == 0) text = entry.text;
    return text;
  };

  // Energy enough, items short: the items are the cause, nothing is taken.
  EXPECT_FALSE(map_->town_houses().withdrawEnergyHO(location));
  EXPECT_EQ(last_event(), "ce_not_enough_items('" + scene + "', '" + item + "')");
  EXPECT_EQ(User::GetValueEnergy(), cost);

  // Items enough, energy short: the energy is the cause, the items stay.
  User::AddItem(item, need);
  User::SetValueEnergy(cost - 1);
  EXPECT_FALSE(map_->town_houses().withdrawEnergyHO(location));
  EXPECT_EQ(last_event(), "ce_not_enough_energy('" + scene + "')");
  EXPECT_EQ(User::GetItemQuantity(item), need);

  // Both there: both are taken.
  User::SetValueEnergy(cost);
  EXPECT_TRUE(map_->town_houses().withdrawEnergyHO(location));
  EXPECT_EQ(User::GetItemQuantity(item), 0);
  EXPECT_EQ(User::GetValueEnergy(), 0);
}

TEST_F(SelectorScreenTest, ALevelUpOnTheMapQueuesTheLevelUpDialogForThatLevel) {
  map_->onUserExperienceLevelUp(2);
  ExperienceLevelUpDialog* dialog = ExperienceLevelUpDialog::GetInstance(map_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->WaitingLevels(), std::vector<int64_t>{2});
  Frames(1000);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->experience_level(), 2);
}

TEST_F(SelectorScreenTest, TheBottomBarsInventoryButtonOpensTheInventory) {
  engine::Widget* bar = map_->GetField("sel_bottom_pnl");
  ASSERT_NE(bar, nullptr);
  engine::Widget* button = bar->GetField("inventory_btn");
  ASSERT_NE(button, nullptr);
  Frames(3000);  // the arrival's input lock lifts
  Tap(button);
  Frames(1000);
  InventoryDialog* inventory = InventoryDialog::GetInstance(map_);
  ASSERT_NE(inventory, nullptr);
  EXPECT_TRUE(inventory->IsOpened());
  EXPECT_EQ(map_->GetField(InventoryDialog::kDialogId), inventory) << "the map's own instance";
}

TEST_F(SelectorScreenTest, AnEnergyItemUsedFromTheInventoryFillsTheMapsEnergyPanel) {
  User::AddItem("energy_item_match", 2);
  User::SetValueEnergy(10);
  InventoryDialog* inventory = InventoryDialog::OpenInstance(map_);
  Frames(1000);
  ASSERT_TRUE(inventory->IsOpen());
  ASSERT_FALSE(inventory->cards().empty());
  const long fills = Sounds(EnergyUIContainer::kFillSound);
  Tap(inventory->cards()[0]->item_buy_btn());
  EXPECT_GT(User::GetValueEnergy(), 10);
  EXPECT_EQ(Sounds(EnergyUIContainer::kFillSound), fills + 1);
}

TEST_F(SelectorScreenTest, ThePhotoIsAPictureOfTheMapInItsFrame) {
  SelectorPhotoPreviewDialog* preview =
      SelectorPhotoPreviewDialog::OpenPreview(map_, SelectorPhotoPreviewDialog::ConfirmOn(map_));
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->screenshot(), nullptr);
  EXPECT_EQ(preview->screenshot()->width(), 1024);
  EXPECT_EQ(preview->screenshot()->height(), 768);
  Frames(500);
  EXPECT_TRUE(preview->IsOpened());

  // Without network the tweet is refused at once with the failure message.
  engine::DeviceProfile offline = engine::Device();
  offline.network_reachable = false;
  engine::SetDevice(offline);
  preview->OnTwitterBtnClick();
  PhotoConfirmDialog* message = PhotoConfirmDialog::GetInstance(map_);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->mode(), "post_twitter_failure");
}

TEST(PhotoConfirmModes, EachOutcomeHasItsTextAndFont) {
  struct Case {
    const char* event;
    bool result;
    const char* text;
  };
  const Case cases[] = {
      {"post_twitter", true, "confirm_post_twitter_file_success_lbl"},
      {"post_twitter", false, "confirm_post_twitter_file_failure_lbl"},
      {"post_facebook", true, "confirm_post_facebook_file_success_lbl"},
      {"save", false, "confirm_save_file_failure_lbl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.result ? " success" : " failure"));
    const std::string mode = SelectorPhotoPreviewDialog::ConfirmMode(c.event, c.result);
    std::optional<PhotoConfirmDialog::Mode> found = PhotoConfirmDialog::FindMode(mode);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text_id, c.text);
    EXPECT_EQ(found->font_id,
              c.result ? "ho_complete_success_lbl_fnt" : "ho_complete_failure_lbl_fnt");
  }
  EXPECT_FALSE(PhotoConfirmDialog::FindMode("print").has_value());
}

}  // namespace
}  // namespace qm::testing
