// The layout check over the whole shipped game, on a 4:3 tablet, a wide tablet, a phone and a
// notched wide phone with its safe area: the game starts and shows every dialog with a registered
// showcase (on the town map, in a scene, in a mini-game, on the credits or in a friend's town, as
// the dialog asks), then every registered screen, in a few parts per device that the shards run
// side by side, and the town map and the dialogs again in each season's skin; what each screen and
// dialog shows must pass the check. A new screen or dialog joins by registering.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/font_metrics.h"
#include "engine/font_table.h"
#include "engine/scroll_view.h"
#include "engine/settings_file.h"
#include "engine/stage.h"
#include "engine/tap_reach.h"
#include "engine/widget_visitor.h"
#include "game/common/constants/local_ini.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/utils/gui_templates.h"
#include "game/kit/utils/ui.h"
#include "game/layout_check/fill_direction_check.h"
#include "game/layout_check/fill_tiles_check.h"
#include "game/layout_check/layout_check.h"
#include "game/layout_check/shown_sprites_check.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/screens/game_dialogs.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_ho_container.h"
#include "game/top/support/support_ho_dialog.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_overlay.h"
#include "game/top/support/support_pzl_container.h"
#include "game/ui/dialogs/scroll_view_items_container.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/selectors/selector_house.h"

namespace qm::testing {
namespace {

using DialogCreationLinks::ShowcaseScreen;

// The screen rows are shared out among this many parts; part 0 shows the dialogs.
constexpr int kScreenParts = 3;

// The devices the game ships for: the 4:3 tablet, the wide tablet, the phone and the notched wide
// phone with its safe area. Every screen, every dialog's showcase and every season's skin is
// checked on each.
constexpr DeviceCase kLayoutDevices[] = {kTablet43, kTablet169, kPhone, kNotchedPhone};

struct LayoutCase {
  DeviceCase device;
  int part;
  // A season's skin: the town map and the dialogs in its dress, with its event's panels.
  std::optional<SelectorSkins> skin = std::nullopt;
};
std::string CaseName(const LayoutCase& c) {
  if (c.skin) return std::string(c.device.name) + "_skin_" + std::to_string(EnumNumber(*c.skin));
  return std::string(c.device.name) + (c.part == 0 ? "_dialogs"
                                                   : "_screens_" + std::to_string(c.part) + "_of_" +
                                                         std::to_string(kScreenParts));
}
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class LayoutCheckTest : public SceneTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // The dialogs open on the stage now.
  static std::set<const engine::Dialog*> OpenDialogs() {
    std::set<const engine::Dialog*> open;
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) open.insert(d);
    return open;
  }

  // Checks the current screen (once per screen) and every open dialog not in `before`.
  void CheckStage(const std::set<const engine::Dialog*>& before) {
    const std::vector<LayoutCheck::Layer> layers = LayoutCheck::StageLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const LayoutCheck::Layer& layer = layers[i];
      const auto* dialog = dynamic_cast<const engine::Dialog*>(layer.root);
      if (dialog ? before.count(dialog) > 0 : !checked_screens_.insert(layer.name).second) continue;
      for (const std::string& finding : LayoutCheck::CheckLayer(layer))
        findings_.push_back(finding);
      for (const std::string& finding : LayoutCheck::CheckTaps(layer)) findings_.push_back(finding);
      for (const std::string& finding : LayoutCheck::CheckFills(layer, fill_tiles_))
        findings_.push_back(finding);
      for (const std::string& finding : LayoutCheck::CheckFillDirections(layer, fill_tiles_))
        findings_.push_back(finding);
      for (const std::string& finding : LayoutCheck::CheckShownSprites(layer, QM_ART_DIR))
        findings_.push_back(finding);
      if (!dialog) continue;
      if (!IsSupportTool(*dialog)) CheckCloseButtons(*dialog, layer.name);
      // Below a dialog: the screen and the dialogs after it (the layers run top-most first).
      std::vector<LayoutCheck::Layer> below(layers.begin() + i + 1, layers.end());
      if (!dynamic_cast<const engine::Dialog*>(layers.front().root))
        below.insert(below.begin(), layers.front());
      for (const std::string& finding : LayoutCheck::CheckOverLayers(layer, below))
        findings_.push_back(finding);
      for (const std::string& finding : LayoutCheck::CheckCounters(layer, below))
        findings_.push_back(finding);
    }
  }

  // Whether the dialog is a tester's tool, kept by a support overlay; the tools' close buttons
  // have the sizes of their own strips.
  static bool IsSupportTool(const engine::Dialog& dialog) {
    for (const engine::Widget* at = dialog.parent(); at; at = at->parent())
      for (const char* overlay : {Support::kGeneralOverlayField, Support::kSceneOverlayField,
                                  Support::kPuzzleOverlayField})
        if (at->id() == overlay) return true;
    return false;
  }

  // Every round close button of a player's dialog has the one size of the device's.
  void CheckCloseButtons(const engine::Dialog& dialog, const std::string& layer) {
    std::set<std::string> ups;
    const TableRef looks = GuiTemplates::RoundCloseButton();
    for (const auto& [key, look] : looks->Entries())
      ups.insert(GetPath(look, {"sprites", 1}).String().value_or(""));
    const double side = engine::IsSmartphone() ? 32 : 55;
    struct Find : engine::WidgetVisitor {
      const std::set<std::string>& ups;
      std::vector<const engine::Button*> found;
      explicit Find(const std::set<std::string>& u) : ups(u) {}
      bool Enter(const engine::Widget& w, int depth) override {
        if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;
        if (!w.IsVisible()) return false;
        if (auto* b = dynamic_cast<const engine::Button*>(&w); b && ups.count(b->sprites().up))
          found.push_back(b);
        return true;
      }
    } find(ups);
    engine::VisitTree(dialog, find);
    for (const engine::Button* b : find.found)
      if (std::abs(b->rect().w - side) > 0.5 || std::abs(b->rect().h - side) > 0.5)
        findings_.push_back(layer + ": the round close button " + b->id() + " is " +
                            std::to_string(b->rect().w) + "x" + std::to_string(b->rect().h) +
                            " where every dialog's is " + std::to_string(side));
  }

  // Makes the screen current.
  static bool ShowScreen(const std::string& id) {
    if (!engine::CurrentScreen() || engine::CurrentScreen()->GetId() != id) {
      ScreenManager::Fade(id);
      Settle();
    }
    return engine::CurrentScreen() && engine::CurrentScreen()->GetId() == id;
  }

  // A mini-game is played as by a player who has opened it: at mastery level 1 at least.
  static void Opened(const ScreenRegistry::Row& row) {
    if (row.kind == ScreenRegistry::RowKind::Puzzle &&
        User::GetMasteringLvlValue(row.id).value_or(0) < 1)
      User::SetLocationMasteringLevel(row.id, 1);
  }

  // Makes the showcase's screen current: the town map, the credits, a friend's town, the first
  // mini-game that builds its screen, or the first scene that opens.
  bool Show(ShowcaseScreen screen) {
    if (screen == ShowcaseScreen::TownMap) return ShowScreen(std::string(ScreenManager::kTownMap));
    if (screen == ShowcaseScreen::FriendTown)
      return ShowScreen(std::string(LocationsId::FriendSelectorScreen));
    if (screen == ShowcaseScreen::Credits)
      return ShowScreen(std::string(LocationsId::CreditsScreen));
    if (screen == ShowcaseScreen::Puzzle) {
      if (PuzzleScreen::Current()) return true;
      for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
        if (row.kind != ScreenRegistry::RowKind::Puzzle) continue;
        Opened(row);
        if (ShowScreen(row.id) && PuzzleScreen::Current()) return true;
      }
      return false;
    }
    if (HiddenBaseScreen::Current()) return true;
    for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
      if (row.kind != ScreenRegistry::RowKind::Hidden) continue;
      if (Enter(row.id, SceneLook{})) return true;
    }
    return false;
  }

  // Frames until a dialog not in `before` is open and every such dialog has finished opening (at
  // most 3 s); false when none opened.
  static bool FramesUntilOpened(const std::set<const engine::Dialog*>& before) {
    for (int i = 0; i < 190; ++i) {
      engine::Frame(kFrameMs);
      bool any = false, all = true;
      for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
        if (before.count(d)) continue;
        any = true;
        all = all && d->IsOpened() && !d->IsTransformRunning();
      }
      if (any && all) return true;
    }
    return false;
  }

  // Closes what opened after `before`, with the frames their closing takes.
  static void CloseDialogsBut(const std::set<const engine::Dialog*>& before) {
    for (int round = 0; round < 5; ++round) {
      bool closed = false;
      for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
        if (before.count(d) || d->id() == "scene" || d->id() == "loading_view") continue;
        d->Close();
        closed = true;
      }
      Frames(1000);
      if (!closed) break;
    }
  }

  // Opens every dialog through its showcase and checks what shows: the town map's first, then
  // the credits', then the scenes' (so that a new player's map shows its locks, and each screen
  // is entered once).
  void CheckEveryDialog() {
    RegisterGameDialogs();
    std::vector<std::string> ids = DialogCreationLinks::ShowcaseIds();
    std::stable_sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
      return DialogCreationLinks::GetShowcase(a)->screen <
             DialogCreationLinks::GetShowcase(b)->screen;
    });
    for (const std::string& id : ids) {
      const DialogCreationLinks::Showcase showcase = *DialogCreationLinks::GetShowcase(id);
      if (!Show(showcase.screen)) {
        findings_.push_back(id + ": the screen of its showcase does not show");
        continue;
      }
      CheckStage(OpenDialogs());
      const std::set<const engine::Dialog*> before = OpenDialogs();
      // A dialog may feed the new player's first run as it closes (the welcome ends its first
      // stage); the run is put back where it stood, so that no later scene meets a stage moved
      // by a showcase.
      const std::optional<int64_t> stage = User::GetCurrentTutorialStage();
      const std::optional<bool> active = User::isTutorialActive();
      showcase.open(*engine::CurrentScreen());
      if (!FramesUntilOpened(before)) findings_.push_back(id + ": its showcase opened no dialog");
      CheckStage(before);
      CloseDialogsBut(before);
      if (stage) User::SetCurrentTutorialStage(*stage);
      User::setTutorialActive(active);
    }
  }

  // Shows the registered screens of the part (every kScreenParts-th row) and checks them.
  void CheckScreens(int part) {
    const std::vector<ScreenRegistry::Row>& rows = ScreenRegistry::Rows();
    for (std::size_t i = static_cast<std::size_t>(part - 1); i < rows.size(); i += kScreenParts) {
      const ScreenRegistry::Row& row = rows[i];
      if (checked_screens_.count(row.id)) continue;
      Opened(row);
      ScreenManager::Fade(row.id);
      Settle();
      CheckStage(OpenDialogs());
      CloseDialogsBut({});
    }
  }

  std::set<std::string> checked_screens_;
  std::vector<std::string> findings_;
  const LayoutCheck::FillTiles fill_tiles_ = LayoutCheck::ShippedFillTiles();
};

TEST_P(LayoutCheckTest, EveryScreenAndDialogReads) {
  StartGame(GetParam().device);
  if (GetParam().skin) {
    // The season begins: the map is built again in its skin.
    User::SetCurrentSelectorSkin(*GetParam().skin);
    ASSERT_TRUE(ShowScreen(std::string(LocationsId::CreditsScreen)));
    ASSERT_TRUE(ShowScreen(std::string(ScreenManager::kTownMap)));
    checked_screens_.clear();
  }
  CheckStage({});
  if (GetParam().part == 0)
    CheckEveryDialog();
  else
    CheckScreens(GetParam().part);
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
  for (const std::string& font : engine::MissingFonts())
    ADD_FAILURE() << "the font \"" << font << "\" is not in the font table";
}

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const DeviceCase& device : kLayoutDevices) {
    for (int part = 1; part <= kScreenParts; ++part) cases.push_back({device, part});
    cases.push_back({device, 0});
    for (int skin = 1; skin <= EnumNumber(SelectorSkins::FESTIVAL); ++skin)
      cases.push_back({device, 0, static_cast<SelectorSkins>(skin)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Parts, LayoutCheckTest, ::testing::ValuesIn(Cases()), ByCaseName());

// The panels along a screen's edges on a notched phone (its notch on the left, rounded corners, a
// bar along its foot): the town map's and a scene's screens, and every mini-game's screen with its
// moves and time panel, keep their texts and controls out of what the notch and the corners take.
class NotchedPhoneHudTest : public LayoutCheckTest {};

TEST_P(NotchedPhoneHudTest, TheMapsTheScenesAndTheMiniGamesPanelsKeepInsideTheSafeArea) {
  StartGame(GetParam().device);
  ASSERT_TRUE(ShowScreen(std::string(ScreenManager::kTownMap)));
  CheckStage({});
  ASSERT_TRUE(Show(ShowcaseScreen::Scene));
  CheckStage(OpenDialogs());
  int panels = 0;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Puzzle) continue;
    Opened(row);
    if (!ShowScreen(row.id) || !PuzzleScreen::Current()) continue;
    // The whole screen: its texts beside the shifted back and pause buttons too.
    CheckStage(OpenDialogs());
    if (engine::CurrentScreen()->GetField(PuzzleMovesTopPanel::kId)) ++panels;
  }
  EXPECT_GT(panels, 0) << "the mini-games show their moves panels";
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(Devices, NotchedPhoneHudTest,
                         ::testing::Values(LayoutCase{kNotchedPhone, 0}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return NameOf(info.param.device.name);
                         });

// Dialogs in the states their showcases do not reach, on the four devices: the bank while the
// bank action's booster is in the panel (each pack with its bonus mark, its old amount and its
// total), the result of a scene played to its end (its found items' cards), the level-ups of a
// player past the tutorial (the locations they open) and a house with a coin lock.
// The visible buttons of the tree under `root` with the id, dialogs inside it left out.
std::vector<const engine::Button*> ShownButtons(const engine::Widget& root, std::string_view id) {
  struct Find : engine::WidgetVisitor {
    std::string_view id;
    std::vector<const engine::Button*> found;
    bool Enter(const engine::Widget& w, int depth) override {
      if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;
      if (!w.IsVisible()) return false;
      if (auto* b = dynamic_cast<const engine::Button*>(&w); b && b->id() == id) found.push_back(b);
      return true;
    }
  } find;
  find.id = id;
  engine::VisitTree(root, find);
  return find.found;
}

// The location a player opens next with coins: the lowest unlock level above the player's among
// the locations with a coin price and no item to bring, of an enabled house.
struct LockedLocation {
  std::string house;
  std::string location;
  int64_t level = 0;
};
// The location of an enabled house that opens first after the player's level, at a level that
// has a level-up, locked by coins alone (`items` false) or by items.
std::optional<LockedLocation> NextLockedLocation(bool items) {
  std::optional<LockedLocation> next;
  const int64_t level = User::GetUserLevel().value_or(1);
  for (const std::string& house : Locations::HousesListId()) {
    if (!Locations::IsHouseEnabled(house)) continue;
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      const std::optional<double> coins = Balance::GetHOUnlockPrice(location).money;
      const int64_t opens = Balance::getLocationUnlockLevel(location);
      const bool by_items = Balance::GetLocationLockItemId(location).has_value();
      const bool fits = items ? by_items : coins && *coins > 0 && !by_items;
      if (!fits || opens <= level || Balance::GetLevelUpData(opens).IsNil()) continue;
      if (!next || opens < next->level) next = LockedLocation{house, location, opens};
    }
  }
  return next;
}

class LayoutStatesTest : public LayoutCheckTest {
 protected:
  // Each level-up dialog that opens, checked whole and confirmed by its OK button; how many
  // showed the locations they open.
  int LevelUps(const std::string& road) {
    SCOPED_TRACE(road);
    int with_cards = 0;
    for (int round = 0; round < 10; ++round) {
      ExperienceLevelUpDialog* dialog = nullptr;
      for (int i = 0; i < 190 && !(dialog && dialog->IsOpen()); ++i) {
        engine::Frame(kFrameMs);
        dialog = ExperienceLevelUpDialog::GetInstance(engine::CurrentScreen());
      }
      if (!dialog || !dialog->IsOpen()) break;
      std::set<const engine::Dialog*> under = OpenDialogs();
      under.erase(dialog);
      FramesUntilOpened(under);
      CheckStage(under);
      const engine::Widget* cards = dialog->GetField("unlocked_locations_cnt");
      auto* ok = dialog->GetField<engine::Button>("level_up_ok_btn");
      if (!ok) break;
      if (cards && cards->IsVisible() && !cards->children().empty()) {
        ++with_cards;
        // The row of cards ends above the OK button: none of it lies on the button.
        for (const engine::WidgetRef& row : cards->children()) {
          if (!row->IsVisible() || !dynamic_cast<const engine::ScrollView*>(row.get())) continue;
          const engine::Rect& r = row->rect();
          const engine::Rect& b = ok->rect();
          const bool apart = r.Bottom() <= b.y + LayoutCheck::kTolerance ||
                             b.Bottom() <= r.y + LayoutCheck::kTolerance ||
                             r.Right() <= b.x + LayoutCheck::kTolerance ||
                             b.Right() <= r.x + LayoutCheck::kTolerance;
          EXPECT_TRUE(apart) << "the cards (" << r.x << "," << r.y << " " << r.w << "x" << r.h
                             << ") lie on the OK button (" << b.x << "," << b.y << " " << b.w << "x"
                             << b.h << ")";
        }
      }
      ok->Dispatch(engine::kEventClick);
      Frames(1000);
    }
    return with_cards;
  }

  // Earns the levels up to `level` one at a time, as the player earns them, each level-up
  // confirmed; how many level-ups showed the locations they open.
  int EarnLevelsTo(int64_t level, const std::string& road) {
    int with_cards = 0;
    for (int64_t next = User::GetUserLevel().value_or(1) + 1; next <= level; ++next) {
      User::addExperience(Balance::getLevelUpNecessaryExp(next) - User::getExperienceValue());
      EXPECT_EQ(User::GetUserLevel().value_or(1), next);
      with_cards += LevelUps(road + ", level " + std::to_string(next));
    }
    return with_cards;
  }

  // Opens the house's dialog and pages its card row with its arrow until the middle of the shown
  // `button` lies in the row's view; the button, or null with a failure.
  const engine::Button* OpenHouseAt(const LockedLocation& target, std::string_view button,
                                    const std::set<const engine::Dialog*>& map_dialogs) {
    auto* house =
        engine::CurrentScreen()->GetField<SelectorHouse>(SelectorHouse::FieldName(target.house));
    if (!house) {
      ADD_FAILURE() << "no house " << target.house;
      return nullptr;
    }
    house->OpenDialog();
    if (!FramesUntilOpened(map_dialogs)) {
      std::string open;
      for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) open += " " + d->id();
      ADD_FAILURE() << target.house << " opens no dialog over" << open;
      return nullptr;
    }
    engine::Dialog* dialog = nullptr;
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
      if (!map_dialogs.count(d)) dialog = d;
    const std::vector<const engine::Button*> shown = ShownButtons(*dialog, button);
    if (shown.size() != 1u) {
      ADD_FAILURE() << target.location << " shows " << shown.size() << " " << button;
      return nullptr;
    }
    const engine::Button* found = shown.front();
    auto in_row = [&] {
      for (const engine::Widget* up = found->parent(); up; up = up->parent())
        if (auto* row = dynamic_cast<const engine::ScrollView*>(up)) {
          const double x = engine::PlayerTapReach(*found).at.x;
          return x >= row->x() && x <= row->rect().Right();
        }
      return true;
    };
    for (int page = 0; page < 20 && !in_row(); ++page) {
      auto* right = dialog->GetField<engine::Button>("location_right_btn");
      if (!right || !right->IsVisible()) {
        ADD_FAILURE() << "the row does not page on to " << target.location;
        return nullptr;
      }
      right->Dispatch(engine::kEventClick);
      Frames(1000);
    }
    return found;
  }
};

TEST_P(LayoutStatesTest, TheBoostedBankAndAPlayedScenesResultRead) {
  StartGame(GetParam().device);
  RegisterGameDialogs();
  ASSERT_TRUE(ShowScreen(std::string(ScreenManager::kTownMap)));
  User::AmuletInitialize("amulet_bank");
  ASSERT_TRUE(User::IsBankBoosted());
  const std::set<const engine::Dialog*> map_dialogs = OpenDialogs();
  DialogCreationLinks::GetShowcase(CommonMonetizationDialog::kId)->open(*engine::CurrentScreen());
  ASSERT_TRUE(FramesUntilOpened(map_dialogs));
  CheckStage(map_dialogs);
  CloseDialogsBut(map_dialogs);

  User::SetTutorialSkip(true);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  // The visit's award holds found items, as its save holds them once drawn (a new player's first
  // visits draw none from a house whose pool is still empty).
  scene->SetFoundItems(Table::List({Table::Map({{"id", "hint_item_hint"}, {"quantity", 2}}),
                                    Table::Map({{"id", "energy_item_match"}, {"quantity", 1}}),
                                    Table::Map({{"id", "tool_item_rope"}, {"quantity", 3}})}));
  const std::set<const engine::Dialog*> before = OpenDialogs();
  // Every thing found, as the player finds them, until the result opens: the picture drawn to
  // each thing first, as a player draws up a thing that the panels of a small screen cover.
  auto result = [&] { return HOCompleteDialog::GetInstance(scene); };
  HOModeContainer* view = scene->GetModeContainer();
  for (int round = 0; round < 40 && !result(); ++round) {
    for (Piece* piece : FindablePieces(*scene)) {
      view->ZoomToPoint(piece->GetCenter(), view->GetHOContainerScale());
      TapAt(ScreenPoint(*scene, *piece));
      Frames(kFrameMs);
    }
    Frames(500);
  }
  ASSERT_NE(result(), nullptr) << "the scene's result opens once everything is found";
  FramesUntilOpened(before);
  Frames(3000);
  CheckStage(before);
  const auto* cards = dynamic_cast<const engine::ScrollView*>(
      result()->FindDescendant(ScrollViewItemsContainer::kScrollViewField));
  ASSERT_NE(cards, nullptr) << "the result shows the found items' strip";
  EXPECT_FALSE(cards->content()->children().empty()) << "with the cards of the items found";
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
}

// The level a player past the tutorial reaches with the experience the next coin location asks,
// before the social block is open and after: each level-up's dialog, with the locations it opens
// ("Now open to you:") above its OK button, reads and is tapped whole, and the house of that
// location then shows its coin lock, whose "Unlock" button lies inside the card view.
TEST_P(LayoutStatesTest, ALevelUpsOpenedLocationsAndAHousesCoinLockRead) {
  StartGame(GetParam().device);
  RegisterGameDialogs();
  User::setTutorialActive(false);
  ASSERT_TRUE(ShowScreen(std::string(ScreenManager::kTownMap)));
  const std::optional<LockedLocation> target = NextLockedLocation(false);
  ASSERT_TRUE(target.has_value()) << "a location opens with coins at a later level";
  User::setSocialWeb(false);
  EXPECT_GT(EarnLevelsTo(target->level, "without the social block"), 0)
      << "a level-up shows what it opens";
  CloseDialogsBut({});
  User::setSocialWeb(true);
  const DialogCreationLinks::Showcase* level_up =
      DialogCreationLinks::GetShowcase(ExperienceLevelUpDialog::kDialogId);
  ASSERT_NE(level_up, nullptr);
  level_up->open(*engine::CurrentScreen());
  EXPECT_GT(LevelUps("with the social block"), 0) << "the level-up shows what it opens";
  CloseDialogsBut({});

  const std::set<const engine::Dialog*> map_dialogs = OpenDialogs();
  const engine::Button* unlock = OpenHouseAt(*target, "lock_money_buy_btn", map_dialogs);
  ASSERT_NE(unlock, nullptr);
  CheckStage(map_dialogs);
  const engine::TapReach reach = engine::PlayerTapReach(*unlock);
  EXPECT_TRUE(reach.reachable()) << "the coin lock's Unlock of " << target->location << ": "
                                 << reach.fault;
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
}

// A player past the tutorial earns the level of the next location locked by items and opens its
// house: its items lock reads whole and a tap reaches its buy button with too few items ("Buy %d
// more..." shown), then, the items held, its use button.
TEST_P(LayoutStatesTest, AHousesItemsLockReadsWithTooFewItemsAndWithThemAll) {
  StartGame(GetParam().device);
  RegisterGameDialogs();
  User::setTutorialActive(false);
  ASSERT_TRUE(ShowScreen(std::string(ScreenManager::kTownMap)));
  const std::optional<LockedLocation> target = NextLockedLocation(true);
  ASSERT_TRUE(target.has_value()) << "a location opens with items at a later level";
  EarnLevelsTo(target->level, "to the items lock");
  // The notices that came with the levels closed, and the level-ups queued behind them confirmed.
  for (int round = 0; round < 3; ++round) {
    CloseDialogsBut({});
    LevelUps("the level-ups left");
  }
  ASSERT_EQ(User::GetLocationState(target->location), LocationLockState::ITEMS);
  const std::string item = Balance::GetLocationLockItemId(target->location).value_or("");
  const double needed = Balance::GetLocationLockItemQuantity(target->location).value_or(1);
  struct Road {
    const char* what;
    double held;
    const char* button;
  };
  for (const Road& road : {Road{"too few items", 0, "lock_money_buy_btn"},
                           Road{"the items held", needed, "lock_use_items_btn"}}) {
    SCOPED_TRACE(road.what);
    const double have = User::GetItemQuantity(item);
    if (have < road.held) {
      ASSERT_TRUE(User::AddItem(item, road.held - have));
    }
    const std::set<const engine::Dialog*> map_dialogs = OpenDialogs();
    const engine::Button* button = OpenHouseAt(*target, road.button, map_dialogs);
    ASSERT_NE(button, nullptr);
    CheckStage(map_dialogs);
    const engine::TapReach reach = engine::PlayerTapReach(*button);
    EXPECT_TRUE(reach.reachable())
        << road.button << " of " << target->location << ": " << reach.fault;
    CloseDialogsBut(map_dialogs);
  }
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(Devices, LayoutStatesTest,
                         ::testing::Values(LayoutCase{kTablet43, 0}, LayoutCase{kTablet169, 0},
                                           LayoutCase{kPhone, 0}, LayoutCase{kNotchedPhone, 0}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return NameOf(info.param.device.name);
                         });

// The support mode as a tester meets it, on the four devices: the overlays of the town map, a
// scene and a mini-game; the main menu and every tool its buttons open, then every tool of the
// overlay's own list; the scene's menu and every tool its buttons open; the mini-game's menu.
class SupportLayoutCheckTest : public LayoutCheckTest {
 protected:
  // Checks the stage after `act`, which opens tools: the screen once and each layer once.
  void CheckAfter(const std::string& what, const std::function<void()>& act) {
    const std::string screen = engine::CurrentScreen()->GetId();
    const std::set<const engine::Dialog*> before = OpenDialogs();
    act();
    Frames(1500);
    Settle();
    std::set<const engine::Dialog*> seen = before;
    for (const LayoutCheck::Layer& layer : LayoutCheck::StageLayers())
      if (auto* d = dynamic_cast<const engine::Dialog*>(layer.root);
          d && !checked_layers_.insert(layer.name).second)
        seen.insert(d);
    SCOPED_TRACE(what);
    CheckStage(seen);
    CloseDialogsBut(before);
    if (engine::CurrentScreen()->GetId() != screen) ShowScreen(screen);
  }

  std::set<std::string> checked_layers_;
};

TEST_P(SupportLayoutCheckTest, EverySupportToolReads) {
  const std::filesystem::path home = home_.path() / "home";
  std::filesystem::create_directories(home);
  ASSERT_TRUE(engine::WriteSettingToFile((home / Constants::HomeIniFile).string(), "game",
                                         "support_enabled", "true"));
  StartGame(GetParam().device);
  const std::string map = std::string(ScreenManager::kTownMap);
  ASSERT_TRUE(ShowScreen(map));
  auto overlay = [] {
    return engine::CurrentScreen()->GetField<SupportContainer>(SupportContainer::kId);
  };
  ASSERT_NE(overlay(), nullptr) << "the tester's town map has its overlay";
  ASSERT_TRUE(overlay()->support_btn()->IsShown()) << "SUP shows";
  CheckStage({});
  // A tester's notice in the map's debug pop-up as wide as the screen wraps inside it.
  auto* map_screen = dynamic_cast<ScriptBaseScreen*>(engine::CurrentScreen());
  ASSERT_NE(map_screen, nullptr);
  const std::string report =
      "The friends service could not credit the gift of a friend to this home because its item is "
      "not in the catalogue of this build and the service keeps it waiting for the next start";
  std::string notice = report;
  while (engine::MeasureText(notice, DebugPopup::kFont).width > engine::Display().logical_width)
    notice.pop_back();
  DebugMessage(notice, 5);
  Frames(100);
  ASSERT_FALSE(map_screen->GetDebugPopup()->Messages().empty());
  LayoutCheck::Layer popup = LayoutCheck::StageLayers().front();
  popup.root = map_screen->GetDebugPopup();
  popup.name = "the map's debug pop-up";
  for (const std::string& finding : LayoutCheck::CheckLayer(popup)) findings_.push_back(finding);
  // The main menu's buttons; a new game fades to one of the registered screens, whose parts
  // check it, and starts the run afresh.
  for (const SupportMainDialog::Action& action : SupportMainDialog::Actions()) {
    if (std::string_view(action.id) == "new_game_btn") continue;
    CheckAfter(action.id, [&] {
      SupportMainDialog* menu = SupportMainDialog::OpenInstance(*overlay());
      Frames(500);
      if (engine::Button* button = menu->Button(action.id)) button->Dispatch(engine::kEventClick);
    });
  }
  // Every tool of the overlay's list, as its menu or another tool opens it (the quest walk's
  // condition and complete dialogs open on a quest of the walk, as its own test plays them).
  for (const auto& [name, tool] : std::vector<std::pair<const char*, std::string_view>>{
           {"locations", SupportTool::Locations},
           {"checkpoints", SupportTool::CheckPoints},
           {"local checkpoints", SupportTool::LocalCheckPoints},
           {"offers", SupportTool::Offers},
           {"quest tree", SupportTool::QuestsView},
           {"amulets", SupportTool::Amulet},
           {"map control", SupportTool::SelectorControl},
           {"achievements", SupportTool::Achievements},
           {"bank", SupportTool::Bank},
           {"quest hub", SupportTool::BaseQuest},
           {"quest versions", SupportTool::QuestVersionView},
           {"notebook", SupportTool::Notebook},
           {"services", SupportTool::Facebook},
           {"scene modes", SupportTool::HoModes},
           {"quest list", SupportTool::Quests},
           {"map modes", SupportTool::SelectorModes},
           {"daily award", SupportTool::DailyAward},
           {"zoom settings", SupportTool::ZoomSettings},
           {"add items", SupportTool::AddItems},
           {"collections", SupportTool::Collections},
           {"artifacts", SupportTool::Artifacts}})
    CheckAfter(name, [&, tool = tool] { overlay()->OpenTool(tool); });
  // A scene: its overlay, its menu and the tools the menu's buttons open; completing the scene
  // and going back to the map leave it, for a dialog and a screen checked elsewhere.
  ASSERT_TRUE(Show(ShowcaseScreen::Scene));
  auto scene_overlay = [] {
    return engine::CurrentScreen()->GetField<SupportHOContainer>(SupportHOContainer::kId);
  };
  ASSERT_NE(scene_overlay(), nullptr);
  CheckStage(OpenDialogs());
  for (const SupportHODialog::Action& action : SupportHODialog::Actions()) {
    const std::string_view id = action.id;
    if (id == "complete_ho_btn" || id == "back_btn") continue;
    CheckAfter(action.id, [&] {
      scene_overlay()->OpenSupportHODialog();
      Frames(500);
      if (SupportHODialog* menu = SupportHODialog::GetInstance(*scene_overlay()))
        if (engine::Button* button = menu->Button(action.id)) button->Dispatch(engine::kEventClick);
    });
  }
  // A mini-game's overlay and its menu.
  ASSERT_TRUE(Show(ShowcaseScreen::Puzzle));
  auto* puzzle_overlay =
      engine::CurrentScreen()->GetField<SupportPzlContainer>(SupportPzlContainer::kId);
  ASSERT_NE(puzzle_overlay, nullptr);
  CheckStage(OpenDialogs());
  CheckAfter("the mini-game's menu", [&] { puzzle_overlay->OpenSupportPzlDialog(); });
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportLayoutCheckTest,
                         ::testing::Values(LayoutCase{kTablet43, 0}, LayoutCase{kTablet169, 0},
                                           LayoutCase{kPhone, 0}, LayoutCase{kNotchedPhone, 0}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return NameOf(info.param.device.name);
                         });

// Every piece of every jigsaw, in every picture set and start layout, starts clear of the screen's
// controls: a press on its start place picks the piece up, whichever pieces the deal holds.
class JigsawStartTest : public LayoutCheckTest {};

TEST_P(JigsawStartTest, EveryPieceStartsClearOfTheControls) {
  StartGame(GetParam().device);
  int jigsaws = 0;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Puzzle) continue;
    Opened(row);
    if (!ShowScreen(row.id)) continue;
    auto* screen = dynamic_cast<JigSawPuzzleScreen*>(engine::CurrentScreen());
    if (!screen) continue;
    ++jigsaws;
    const std::vector<engine::Dialog*> dialogs = engine::OpenDialogsIn(engine::Stage());
    for (engine::Dialog* d : dialogs) d->Hide();  // the screen alone, as a player plays it
    const double wide = UI::GetAlignmentOffset(Table::Map({{"alignment", "CENTER"}})).x;
    for (int64_t view : {1, 2}) {
      std::string error;
      const std::optional<JigSawPuzzleScreen::Setup> setup = JigSawPuzzleScreen::ReadSetupOf(
          screen->Data(), UI::GetDescKey(), 1000, view, row.id, error);
      ASSERT_TRUE(setup.has_value()) << row.id << ": " << error;
      for (const JigsawData::Piece& piece : setup->data->pieces) {
        for (std::size_t layout = 0; layout < piece.starts.size(); ++layout) {
          const engine::Point at{piece.starts[layout].x + wide + piece.size.x / 2,
                                 piece.starts[layout].y + piece.size.y / 2};
          const engine::Widget* hit = engine::HitTestStage(at.x, at.y);
          EXPECT_FALSE(hit && LayoutCheck::IsControl(*hit))
              << row.id << " set " << view << " layout " << layout + 1 << ": " << piece.id
              << " starts at (" << at.x << "," << at.y << ") under " << hit->id();
        }
      }
    }
    for (engine::Dialog* d : dialogs) d->Show();
  }
  EXPECT_GE(jigsaws, 3);
}

INSTANTIATE_TEST_SUITE_P(Devices, JigsawStartTest,
                         ::testing::Values(LayoutCase{kTablet43, 1}, LayoutCase{kPhone, 1}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return NameOf(info.param.device.name);
                         });

}  // namespace
}  // namespace qm::testing
