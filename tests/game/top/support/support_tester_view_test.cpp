// The support mode's keys and tools against recorders of the interfaces they stand on (the town
// map's slices with the tester's, a scene's and a mini-game's tester verbs, the rewards a screen
// takes): each acts through what its screen offers, on the kind of screen it is made for, and
// asks nothing of any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/items_data/locations.h"
#include "game/rules/screens/ho/visit_fixture.h"
#include "game/rules/screens/puzzles/puzzle_tester.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/top/support/hot_function.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_selector_control_dialog.h"

namespace qm::testing {
namespace {

// The town map's slices that the tools reach, each call noted with its argument.
class MapRecorder : public MapQuestColumn,
                    public MapHouses,
                    public MapTotems,
                    public HousesTester,
                    public MapZoomTester,
                    public HudTester,
                    public QuestColumnTester,
                    public AmuletPanelTester,
                    public StillPictureTester,
                    public User::CertainObjectsScreen {
 public:
  // Kept in the order the calls were made. The tests compare the whole list with the one they
  // expect, so an extra call, a missing one and a swapped pair all fail. A test clears it between
  // steps.
  std::vector<std::string> calls;

  void AssignQuest(const std::string& quest_id) override { Note("AssignQuest " + quest_id); }
  void ScrollQuestPanelToQuest(const std::string& quest_id) override { Note("Scroll " + quest_id); }
  void ShowQuestRow(const std::string& quest_id) override { Note("ShowRow " + quest_id); }
  void OpenQuestConditionDialog(const std::string& quest_id) override {
    Note("OpenCondition " + quest_id);
  }
  // The comma runs Note first and then gives false as the result, so an override with a return
  // value still fits on one line.
  bool CloseQuestConditionDialog(bool) override { return Note("CloseCondition"), false; }
  // The interface hands out a reference, so the recorder must own a delegate that lives as long as
  // it does.
  Delegate<>& dialog_opened_delegate() override { return opened_; }
  // Questions such as this one get an empty answer and leave no note: the list holds what a tool
  // did to the map, not what it asked.
  ControlPlace QuestButtonPlace(const std::string&) const override { return {}; }
  ControlPlace QuestDialogPlace(Dialog, std::string_view) override { return {}; }
  void AddQuest() override { Note("AddQuest"); }
  void AddSecondQuest() override { Note("AddSecondQuest"); }
  void StopQuestHand(const std::string& quest_id) override { Note("StopHand " + quest_id); }
  void SetQuestOnPanel(const std::string& quest_id) override { Note("OnPanel " + quest_id); }
  bool IsQuestCompleteDialogOpen() const override { return false; }
  void PressQuestCompleteOk() override { Note("CompleteOk"); }

  void OpenSelectorLocation(std::string_view house) override { Note("Open", house); }
  bool CheckHouseDialog(std::string_view) const override { return false; }
  void MakeHouseDialog(std::string_view house) override { Note("MakeDialog", house); }
  void CloseHouseDialog(std::string_view house) override { Note("CloseDialog", house); }
  void MasteringLvlInitialize() override { Note("MasteringLvlInitialize"); }
  void startLocationUnlockEffect(std::string_view house) override { Note("Unlock", house); }
  void startMasteringLevelEffect(std::string_view location) override {
    Note("Mastering", location);
  }
  void UpdateHouseButtonStatus(std::string_view house) override { Note("Badge", house); }
  void UpdateLocationLock(std::string_view location, const LockFadeSettings*) override {
    Note("Lock", location);
  }
  void OpenHouseBadgeUpdateDialog(std::string_view house) override { Note("BadgeDialog", house); }
  void ShowHouseMastering(std::string_view house) override { Note("HouseMastering", house); }
  void ShowCollectionMastering(std::string_view item) override { Note("ItemMastering", item); }
  // The payment is reported as made, so a tool that enters a location once it is paid for is not
  // held back by the recorder.
  bool withdrawEnergyHO(std::string_view location) override { return Note("Pay", location), true; }
  void FadeToLocation(std::string_view location) override { Note("Enter", location); }
  ControlPlace HouseButtonPlace(std::string_view, HouseButton) const override { return {}; }
  ControlPlace LocationPartPlace(std::string_view, LocationPart, std::string_view) override {
    return {};
  }
  void ShowHouseBadge(std::string_view house, bool) override { Note("ShowBadge", house); }
  void TransformHouseBadge(std::string_view house, std::function<void()>) override {
    Note("TransformBadge", house);
  }
  void ShowLocationCard(std::string_view location) override { Note("ShowCard", location); }
  void BuyLocationLock(std::string_view location) override { Note("BuyLock", location); }
  // Noted and answered with no rectangle: a caller gets no place of an item to work with.
  std::optional<engine::Rect> OpenHouseEventItem(std::string_view house, const Value&) override {
    return Note("EventItem", house), std::nullopt;
  }
  std::vector<ControlPlace> PageButtonPlaces(std::string_view, PageButtons) override { return {}; }

  bool IsAnyTotemExist() const override { return false; }
  void InitializeTotems() override { Note("InitializeTotems"); }
  void SetTotemFull(std::string_view totem) override { Note("TotemFull", totem); }
  void OnTotemClick(std::string_view totem) override { Note("TotemClick", totem); }
  void PauseAllTotems(bool) override { Note("PauseTotems"); }
  void UpdateOnTotemReceived(std::string_view) override { Note("UpdateOnTotemReceived"); }

  void SetAllHousesAvailable() override { Note("AllHouses"); }
  void onFadeInHouseZoom() override { Note("ArrivalZoom"); }
  void ResetMasteringEffects() override { Note("ResetMastering"); }
  void EnableNotebook(bool) override { Note("EnableNotebook"); }
  bool ToggleQuestCompleteButton() override { return Note("ToggleComplete"), true; }
  std::optional<AmuletCellClock> AmuletClock(std::string_view) const override {
    return std::nullopt;
  }
  void SetAmuletStartTime(std::string_view, double) override { Note("AmuletStart"); }
  void HideUnderStillPicture(bool) override { Note("StillPicture"); }

  // Of the whole drop, the note keeps the number of found items and the cause: three items dropped
  // for "x" read "Drop 3 x". The numeric arguments are left out, so a test that cares about them
  // needs a longer note.
  void AddCertainObjects(double, double, double, const std::vector<User::FoundItem>& found, double,
                         const std::string& cause) override {
    Note("Drop " + std::to_string(found.size()) + " " + cause);
  }

  // The slices all point at this one object, so calls made through different interfaces land in
  // one list and their order can be compared. The pointers do not own the recorder, which must
  // outlive the views that carry them. The drops are not part of TesterMap: a view gets them
  // separately.
  TesterMap Slices() {
    TesterMap map;
    map.quests = this;
    map.houses = this;
    map.totems = this;
    map.houses_tester = this;
    map.zoom_tester = this;
    map.hud_tester = this;
    map.quests_tester = this;
    map.amulets_tester = this;
    map.still_picture = this;
    return map;
  }

 private:
  // Calls with a ready-made text come here; a name with its argument goes to the overload below.
  void Note(std::string call) { calls.push_back(std::move(call)); }
  // Joins the two with one space: "Unlock" and a house "A" give "Unlock A". The lists the tests
  // expect are spelled the same way, so a change of the separator must be made in both.
  void Note(const char* call, std::string_view argument) {
    calls.push_back(std::string(call) + " " + std::string(argument));
  }
  Delegate<> opened_;
};

// A scene around a visit with the tester's verbs noted.
class SceneRecorder : public RecordingScene, public SceneTester {
 public:
  // The visit is to the location whose id SceneView gives its screen, so the scene and the screen
  // around it agree.
  SceneRecorder() : RecordingScene("KitchenLocation") {}
  std::vector<std::string> calls;

  void processCompleted() override { calls.push_back("Complete"); }
  void onPieceClicked(Piece*, bool) override { calls.push_back("Piece"); }
  // The flag is really kept, unlike the fixed answers elsewhere in the recorders: a key that flips
  // the hint must read back what it set before, or a second press would turn the hint on again.
  bool SupportShowHint() const override { return hint_; }
  void SetSupportShowHint(bool on) override {
    hint_ = on;
    calls.push_back(on ? "Hint on" : "Hint off");
  }
  void ScrollBonusPanelTo(const std::string& bonus) override { calls.push_back("Scroll " + bonus); }
  void FinishBonuses() override { calls.push_back("FinishBonuses"); }
  void SupportHideBackground(bool) override { calls.push_back("HideBackground"); }
  void UpdateComboPoints() override { calls.push_back("ComboPoints"); }
  // Returned by reference, hence a table of the recorder's own, empty from the start.
  const TableRef& GetDesc() const override { return desc_; }

 private:
  bool hint_ = false;
  TableRef desc_ = Table::New();
};

// A mini-game's tester verbs; its game is never asked for.
class PuzzleRecorder : public PuzzleTester {
 public:
  std::vector<std::string> calls;
  // Throwing makes a tool that does ask for the game show itself, where a made-up game would let
  // it pass unnoticed.
  const PuzzleGame& Game() const override { throw GameAssertion("no game in the recorder"); }
  void SupportInstantSolve() override { calls.push_back("Solve"); }
  void SupportInstantSolveWithMaxSubMastering() override { calls.push_back("SolveMax"); }
  void StartAllParticlesDebug() override { calls.push_back("Particles"); }
};

// Hands the support tools views of real screens with the recorders behind them, so a test can
// press a key and read what reached the screen. GoogleTest makes a new fixture for each test, so
// the recorders start empty.
class SupportTesterViewTest : public SupportTest {
 protected:
  // A screen of the id and type on the stage, with the view a screen of that kind hands over.
  TesterView View(const std::string& id, const char* type, TesterView::Kind kind) {
    // The view is made from the bare pointer, so screens_ holds the screen; without that, this
    // function's own share in it would end at the return while the view still points at it.
    auto screen = engine::MakeScreen<PlayScreen>(id, &journal_);
    screen->SetType(type);
    screens_.push_back(screen);
    TesterView view = TesterView::Of(screen.get(), screen.get());
    // Set last, over whatever Of chose, so a test can pair an id with a kind that does not belong
    // to it.
    view.kind = kind;
    return view;
  }
  TesterView MapView() {
    // A new screen at each call but the same recorder, so the calls made through several map views
    // add up in one list.
    TesterView view = View("SelectorScreen", "adventure", TesterView::Kind::TownMap);
    view.map = map_.Slices();
    view.drops = &map_;
    return view;
  }
  // The scene's recorder holds a visit, which the run must stand for: made at the first use.
  SceneRecorder& Scene() {
    // Later calls give the same recorder with its hint state and its list, however many scene
    // views a test makes.
    if (!scene_) scene_ = std::make_unique<SceneRecorder>();
    return *scene_;
  }
  TesterView SceneView() {
    // The one recorder stands in both fields, once as the scene and once as the tester's verbs for
    // it.
    TesterView view = View("KitchenLocation", "hidden", TesterView::Kind::Scene);
    view.scene = &Scene();
    view.scene_tester = &Scene();
    return view;
  }

  MapRecorder map_;
  std::unique_ptr<SceneRecorder> scene_;
  PuzzleRecorder puzzle_;
  // Declared last and so destroyed first: the fixture lets go of the screens while the recorders
  // their views point at still exist.
  std::vector<std::shared_ptr<PlayScreen>> screens_;
};

// The keys that give a quest and drop a collection read the game's data: the whole game's test
// plays them (hot_function_test).
TEST_F(SupportTesterViewTest, TheMapsKeysActThroughTheMapsSlices) {
  const TesterView map = MapView();
  ASSERT_TRUE(HotFunction::DoPressKey(map, "f3"));
  ASSERT_TRUE(HotFunction::DoPressKey(map, "f7"));
  // One list for two keys: it shows that neither press did anything besides its own call.
  EXPECT_EQ(map_.calls, (std::vector<std::string>{"AllHouses", "ToggleComplete"}));

  // F8: every house's unlock effect, in the town's order.
  map_.calls.clear();
  ASSERT_TRUE(HotFunction::DoPressKey(map, "f8"));
  // Built from the game's own list of houses, so a new house needs no change here. Comparing the
  // vectors checks the order as well as the names.
  std::vector<std::string> unlocks;
  for (const std::string& house : Locations::HousesListId()) unlocks.push_back("Unlock " + house);
  EXPECT_EQ(map_.calls, unlocks);
}

TEST_F(SupportTesterViewTest, TheMapsKeysGoByTheKindTheScreenSaysNotByItsId) {
  // The id is not the one MapView uses; the kind is what the two share.
  TesterView map = View("SelectorReloadScreen", "adventure", TesterView::Kind::TownMap);
  map.map = map_.Slices();
  map.drops = &map_;
  ASSERT_TRUE(HotFunction::DoPressKey(map, "f3"));
  // Called directly, the function makes the same call as F7 and returns true, which is also what
  // the recorder's toggle answers.
  EXPECT_TRUE(HotFunction::EnableQuestCompleteBtnInQuestConditionDlg(map));
  EXPECT_EQ(map_.calls, (std::vector<std::string>{"AllHouses", "ToggleComplete"}));
}

TEST_F(SupportTesterViewTest, NoKeyOfTheMapActsOnAnotherKindOfScreen) {
  // A screen of the map's id that does not say it is the map, and a friend's town with the map's
  // slices in hand, are both left alone.
  TesterView unnamed = View("SelectorScreen", "adventure", TesterView::Kind::Other);
  unnamed.map = map_.Slices();
  unnamed.drops = &map_;
  TesterView town = View("FriendSelectorScreen", "adventure", TesterView::Kind::FriendTown);
  town.map = map_.Slices();
  // With a quest waiting here, an empty record further down cannot be put down to this list having
  // nothing to give.
  HotFunction::Get().quest_support_add = {"SmallStoryQuest_FoundBlackCat"};
  // Ten presses, five keys on two views. Their return values are not looked at: the record is what
  // counts, and it must still be empty after the last one.
  for (const TesterView& view : {unnamed, town})
    for (const char* key : {"f3", "f6", "f7", "f8", "f12"}) HotFunction::DoPressKey(view, key);
  EXPECT_TRUE(map_.calls.empty());
  // The recorder's toggle answers true, so a false here must come from the function itself, before
  // it reaches the slice. The record is checked once more for the same reason.
  EXPECT_FALSE(HotFunction::EnableQuestCompleteBtnInQuestConditionDlg(unnamed));
  EXPECT_TRUE(map_.calls.empty());
}

TEST_F(SupportTesterViewTest, TheScenesKeysActThroughItsTesterVerbsAndTheMapsNever) {
  // The two presses go to two different screens but to one recorder, whose flag carries over: the
  // first finds the hint off, the second finds it on.
  ASSERT_TRUE(HotFunction::DoPressKey(SceneView(), "f9"));
  ASSERT_TRUE(HotFunction::DoPressKey(SceneView(), "f9"));
  EXPECT_EQ(Scene().calls, (std::vector<std::string>{"Hint on", "Hint off"}));
  // The map's keys in a scene and the scene's on the map do nothing.
  Scene().calls.clear();
  for (const char* key : {"f6", "f8", "f12"}) HotFunction::DoPressKey(SceneView(), key);
  // The other direction: the map's view is given no scene and no tester verbs, and the key must
  // not fall back on the map's slices.
  HotFunction::DoPressKey(MapView(), "f9");
  EXPECT_TRUE(map_.calls.empty());
  EXPECT_TRUE(Scene().calls.empty());
}

TEST_F(SupportTesterViewTest, TheParticlesKeyStartsTheJigsawsParticlesOnItsScreenAlone) {
  // Both views carry the same recorder, so two presses and a single "Particles" mean that one of
  // them started nothing. DoPressKey is true for both, so its result does not tell whether
  // anything happened.
  for (const char* id : {"JigsawPhotoPuzzle", "CardPuzzle"}) {
    TesterView view = View(id, "puzzle", TesterView::Kind::Puzzle);
    view.puzzle = &puzzle_;
    ASSERT_TRUE(HotFunction::DoPressKey(view, "f11"));
  }
  EXPECT_EQ(puzzle_.calls, (std::vector<std::string>{"Particles"}));
}

TEST_F(SupportTesterViewTest, TheMapControlIsBuiltOnTheMapsSlicesAndActsThroughThem) {
  // Puts the dialog's description table in place before a dialog is built below.
  CopySourceFile("assets/data/scripts/dialogs/desc/support_selector_control_desc.tbl");
  // A view of another kind and without the map's slices gives no dialog at all, so a caller has to
  // check for null.
  EXPECT_EQ(SupportSelectorControlDialog::Make(View("Other", "adventure", TesterView::Kind::Other)),
            nullptr);
  // The view passed in is a temporary and ends with this statement; the dialog has to copy what it
  // needs from it. The recorder behind the slices lives on in the fixture.
  std::shared_ptr<SupportSelectorControlDialog> tool =
      SupportSelectorControlDialog::Make(MapView());
  ASSERT_NE(tool, nullptr);
  tool->AttachTo(*screen_);
  tool->Open();
  // Cleared after opening, so that calls made while the dialog sets itself up do not count as the
  // button's.
  map_.calls.clear();
  tool->onHousesCollectionCompileBtnClick();
  EXPECT_EQ(map_.calls, (std::vector<std::string>{"ResetMastering"}));
  map_.calls.clear();
  tool->onHousesUnlockBtnClick();
  // Counted rather than compared as a whole list: the button may make other calls around it, but
  // this one must come once, not once for each house.
  EXPECT_EQ(std::count(map_.calls.begin(), map_.calls.end(), "MasteringLvlInitialize"), 1);
}

}  // namespace
}  // namespace qm::testing
