// The main support menu: its layout names all 43 buttons on a tablet and a phone; every button
// closes the menu as its row says and reaches its tool; the relabel rules (the quest-complete one
// on the town map alone, played on the runner); the version switch makes the quest hub first, so
// its label and the version under test agree from the first tap and walk from "3.0" back to "1.0";
// the fog switch; the balance revision; and the three ways to close.
#include "game/top/support/support_main_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/disk_wait.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/support/support_versions.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/support/fps_container.h"
#include "game/profile/user/user_real_timer.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_support.h"
#include "game/rules/balance/balance_location_info.h"
#include "game/top/support/export_run.h"
#include "game/top/support/support_base_quest_dialog.h"
#include "game/top/support/support_dialogs_provider_dialog.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_game_timer_container.h"
#include "game/top/support/support_loading_screen_dialog.h"

namespace qm::testing {
namespace {

// Tests drive the menu through these two helpers. A click goes straight to the button object, so
// neither the button's place on the stage nor an open menu is needed for it to arrive.
class SupportMenuTest : public SupportTest {
 protected:
  // The 300 ms pumped here outlast the menu's 250 ms opening, so the menu comes back fully opened.
  // Several tests keep the first pointer and call this again, which relies on the overlay
  // reopening the same menu object.
  SupportMainDialog* OpenMenu() {
    SupportMainDialog* menu = SupportMainDialog::OpenInstance(*Overlay());
    engine::Pump(300, 16);
    return menu;
  }
  void Tap(SupportMainDialog* menu, const char* id) {
    engine::Button* button = menu->Button(id);
    // A fatal assertion returns from this helper alone and the calling test runs on. It also keeps
    // the helper void, which the ASSERT macros require.
    ASSERT_NE(button, nullptr) << id;
    button->Dispatch(engine::kEventClick);
  }
};

TEST_F(SupportMenuTest, TheLayoutNamesEveryButtonOnATabletAndAPhone) {
  const TableRef layout = RequireUnit(SupportMainDialog::kLayoutUnit);
  // Being a set, it counts a repeated id once, so the 43 expected below are 43 different ids and
  // not merely 43 rows.
  std::set<std::string> ids;
  for (const SupportMainDialog::Action& action : SupportMainDialog::Actions())
    ids.insert(action.id);
  EXPECT_EQ(ids.size(), 43u);
  for (const char* device : {"1024x768", "480x320"}) {
    SCOPED_TRACE(device);
    const TableRef desc = LayoutFields::TableAt(layout, device);
    // Fatal, because the loop below reads the button table out of this description.
    ASSERT_NE(desc, nullptr);
    std::set<std::string> named;
    for (const auto& [key, entry] : LayoutFields::TableAt(desc, "buttons")->KeyedEntries()) {
      named.insert(key.AsString());
      EXPECT_TRUE(entry.TablePtr()->RawGet("rect").IsTable()) << key.AsString();
      EXPECT_TRUE(entry.TablePtr()->RawGet("text").IsString()) << key.AsString();
    }
    // Equality works in both directions: a button in the layout without an action row fails, and
    // so does an action row that the layout leaves out.
    EXPECT_EQ(named, ids);
    // These entries stand beside the button table in the device's description, so the comparison
    // of ids above does not cover them.
    for (const char* entry : {"support_main_dlg", "back_img", "particles_btn", "game_ver_btn",
                              "revision_lbl", "close_btn"})
      EXPECT_NE(LayoutFields::TableAt(desc, entry), nullptr) << entry;
  }
}

// The rows share one overlay, so each pass has to put away whatever its button opened before the
// next pass opens the menu again.
TEST_F(SupportMenuTest, EveryButtonClosesTheMenuAsItsRowSaysAndReachesItsTool) {
  using Closes = SupportMainDialog::Closes;
  // What each row leaves behind besides the menu's state: the overlay field of its tool, or a
  // note of the link it called; none for rows whose effect other tests and the runner play.
  struct Reach {
    const char* id;
    const char* field;
  };
  const Reach reaches[] = {
      {"autoplay_btn", "support_autoplay_dlg"},
      {"note_btn", "support_notebook_dlg"},
      {"locations_btn", "support_locations_dlg"},
      {"ho_mode_selection", "support_ho_modes_dlg"},
      {"daily_award_btn", "support_daily_award_dlg"},
      {"check_points_btn", "support_check_points_dlg"},
      {"offers_btn", "support_offers_dlg"},
      {"quest_base_dialog_btn", "support_base_quest_dlg"},
      {"scrape_dlg_btn", "support_scrape_info_dlg"},
      {"achievements_btn", "support_achievements_dlg"},
      {"collection_btn", "support_collections_dlg"},
      {"add_artifact_btn", "support_artifacts_dlg"},
      {"amulet_btn", "support_amulet_dlg"},
      {"purchase_btn", "support_bank_dlg"},
      {"facebook_btn", "support_facebook_dlg"},
      {"zoom_settings_btn", "support_zoom_settings_dlg"},
      {"add_item_btn", "support_add_items_dlg"},
  };
  // Rows that leave the current screen are played on the runner (the test screens' buttons by
  // their own test too).
  const std::set<std::string> fading = {"remove_all_items",     "credits_screen_btn",
                                        "test_m3_pzl_btn",      "locations_stats",
                                        "new_game_btn",         "test_screen_btn",
                                        "test_collections_btn", "test_dialog_interface_btn"};
  // Walking the menu's own action list means that a new row is tested for its closing rule without
  // a change here; only its tool needs a line in the table above.
  for (const SupportMainDialog::Action& action : SupportMainDialog::Actions()) {
    if (fading.count(action.id)) continue;
    SCOPED_TRACE(action.id);
    SupportMainDialog* menu = OpenMenu();
    ASSERT_TRUE(menu->IsOpened());
    Tap(menu, action.id);
    // No frame has run since the tap, so a closing row must leave the opened state within the
    // click itself. The closed state is asked for only after 300 ms, when the 250 ms closing has
    // played out. A row marked No passes both checks by staying opened.
    EXPECT_EQ(menu->IsOpened(), action.closes == Closes::No);
    engine::Pump(300, 16);
    EXPECT_EQ(menu->IsClosed(), action.closes != Closes::No);
    for (const Reach& r : reaches) {
      // The std::string makes this a comparison of characters; two plain C strings would be
      // compared by address.
      if (std::string(r.id) != action.id) continue;
      if (r.field) {
        engine::Dialog* tool = Overlay()->Tool(r.field);
        ASSERT_NE(tool, nullptr) << r.field;
        EXPECT_TRUE(tool->IsOpen()) << r.field;
        // Closed without its animation, so that the tool does not still stand on the overlay when
        // the next row is tapped.
        tool->InstantClose();
      }
    }
    if (std::string(action.id) == "load_scr_btn") {
      // The loading preview belongs to the menu.
      auto* preview = menu->GetField<SupportLoadingScreenDialog>(SupportLoadingScreenDialog::kId);
      ASSERT_NE(preview, nullptr);
      EXPECT_TRUE(preview->IsOpen());
      preview->InstantClose();
    }
    if (std::string(action.id) == "dialogs_btn") {
      // The dialogs provider opens on the current screen.
      EXPECT_TRUE(SupportDialogsProviderDialog::IsInstanceOpen(engine::CurrentScreen()));
      SupportDialogsProviderDialog::CloseInstance(engine::CurrentScreen());
      engine::Pump(300, 16);
    }
    // Rows that do not close the menu leave it open here. Closing it makes the next pass test a
    // real opening.
    if (menu->IsOpen()) menu->CloseAtOnce();
  }
}

TEST_F(SupportMenuTest, TheRelabelRulesFollowTheirSwitches) {
  // The texts belong to the state of the switch after the tap, not to the tap. Some name the state
  // ("Friends On" while on), others name what the next tap does ("Social post off" while on).
  struct Rule {
    const char* id;
    std::function<void(bool)> set;
    const char* on_text;
    const char* off_text;
  };
  const Rule rules[] = {
      {"friends_btn", [](bool on) { User::setFriendsAvailable(on); }, "Friends On", "Friends Off"},
      {"enable_social_btn", [](bool on) { User::setSocialWeb(on); }, "Social post off",
       "Social post on"},
      {"collection_loc_debug_btn", [](bool on) { Support::SetCollectionLocDebug(on); },
       "Collection Images Off", "Collection Images On"},
      {"real_time_dis_btn", [](bool on) { User::SetSupportRealTimerEnabled(on); },
       "Disable RealTimer", "Enable RealTimer"},
      {"cursor_btn", [](bool on) { Support::SetCursor(on); }, "Cursor ON", "Cursor OFF"},
  };
  // Both starting states are played with two taps. For enable_social_btn starting on, the first
  // tap switches it off and shows "Social post on", and the second brings back "Social post off".
  for (const Rule& rule : rules) {
    for (bool start : {false, true}) {
      SCOPED_TRACE(std::string(rule.id) + (start ? " on" : " off"));
      // Set before the menu opens, so that the first tap flips a known state whatever the previous
      // pass left behind.
      rule.set(start);
      SupportMainDialog* menu = OpenMenu();
      Tap(menu, rule.id);
      EXPECT_EQ(menu->Button(rule.id)->text(), start ? rule.off_text : rule.on_text);
      // Whether the first tap closed the menu depends on the row, hence the check. The second tap
      // then reaches a closed menu on purpose: the switch and its label must still turn together.
      if (menu->IsOpen()) menu->CloseAtOnce();
      Tap(menu, rule.id);
      EXPECT_EQ(menu->Button(rule.id)->text(), start ? rule.on_text : rule.off_text);
      menu->CloseAtOnce();
    }
  }
  // Collections debug is allowed from its first switch on, and the menu sets it.
  EXPECT_TRUE(Support::AllowCollectionDebugMode());
}

TEST_F(SupportMenuTest, TheQuestCompleteButtonActsOnTheTownMapAloneAndClosesTheMenuAfter) {
  SupportMainDialog* menu = OpenMenu();
  Tap(menu, "show_quest_complete_btn");
  EXPECT_EQ(menu->Button("show_quest_complete_btn")->text(), "Show Quest Complete Btn");
  // Read without pumping a frame: the click itself has to start the closing, even where the label
  // stays as it was.
  EXPECT_FALSE(menu->IsOpened());
}

// The locations list is written by the writer thread, as the other exports are: the tap neither
// writes it nor waits on the disk; the export's frames that follow write it into the home.
TEST_F(SupportMenuTest, TheLocationsListIsWrittenWithoutAWaitOfTheGameThread) {
  SupportMainDialog* menu = OpenMenu();
  const std::string file = engine::UserFolder() + "/" + Balance::kLocationInfoFile;
  // The counter is read before the tap and compared for exact equality after it. That is sound for
  // a double here, because a counter nobody adds to keeps the identical value.
  const double waited = engine::GameThreadDiskWaitMs();
  Tap(menu, "locations_stats");
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), waited);
  EXPECT_FALSE(std::filesystem::exists(file));
  // The order matters: the export's frames hand over the text first, and only then can waiting for
  // the writer guarantee a complete file to read.
  FinishExports();
  engine::WaitForAllFileWrites();
  const std::optional<std::string> text = engine::ReadFile(file);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, Balance::LocationInfoText());
}

TEST_F(SupportMenuTest, TheLabelsSetAtBuildAndAtEveryOpeningShowTheSwitches) {
  // The switches are set before the menu is opened, so the labels must come from the stored values
  // and not from a tap. The cursor is not set here and shows the state the fixture starts with.
  User::setFriendsAvailable(false);
  User::setSocialWeb(true);
  Support::SetCollectionLocDebug(true);
  User::SetSupportRealTimerEnabled(true);
  SupportMainDialog* menu = OpenMenu();
  EXPECT_EQ(menu->Button("friends_btn")->text(), "Friends Off");
  EXPECT_EQ(menu->Button("enable_social_btn")->text(), "Social post off");
  EXPECT_EQ(menu->Button("collection_loc_debug_btn")->text(), "Collection Images Off");
  EXPECT_EQ(menu->Button("real_time_dis_btn")->text(), "Disable RealTimer");
  EXPECT_EQ(menu->Button("cursor_btn")->text(), "Cursor OFF");
  EXPECT_EQ(menu->Button("create_totems")->text(), "Create All Totems");
  menu->CloseAtOnce();
  // Changed while the menu is closed. The same menu object must read both switches again at its
  // next opening, or it would still show the texts checked above.
  Support::SetCollectionLocDebug(false);
  User::SetSupportRealTimerEnabled(false);
  OpenMenu();
  EXPECT_EQ(menu->Button("collection_loc_debug_btn")->text(), "Collection Images On");
  EXPECT_EQ(menu->Button("real_time_dis_btn")->text(), "Enable RealTimer");
}

TEST_F(SupportMenuTest, CreateTotemsStaysOnAndKeepsItsLabel) {
  SupportMainDialog* menu = OpenMenu();
  // Two taps tell a switch that only turns on from one that toggles: a toggle would be off again
  // after the second.
  Tap(menu, "create_totems");
  Tap(menu, "create_totems");
  EXPECT_TRUE(Support::CreateAllTotems());
  EXPECT_EQ(menu->Button("create_totems")->text(), "Create All Totems");
  EXPECT_TRUE(menu->IsOpened());
}

TEST_F(SupportMenuTest, TheFrameRateSwitchShowsTheScreensLabelAtOnce) {
  // Attached before the tap, since the tap has to reach a label already standing on the screen. It
  // starts hidden, so the change is visible to the checks.
  FPSContainer* fps = FPSContainer::AttachTo(*screen_);
  ASSERT_FALSE(fps->fps_lbl()->IsVisible());
  Tap(OpenMenu(), "fps_btn");
  EXPECT_TRUE(User::getShowFps());
  EXPECT_TRUE(fps->fps_lbl()->IsVisible());
  Tap(OpenMenu(), "fps_btn");
  EXPECT_FALSE(fps->fps_lbl()->IsVisible());
}

TEST_F(SupportMenuTest, TheVersionSwitchAgreesWithTheVersionUnderTestFromTheFirstTap) {
  // A value the opening has to overwrite: if the menu kept it, the index below would still be 3
  // and not 11.
  Support::SetCurrentGameVersionIndex(3);
  SupportMainDialog* menu = OpenMenu();
  // The game is 1.10.60: the menu starts at its own version.
  EXPECT_EQ(Support::CurrentGameVersionIndex(), 11);
  EXPECT_EQ(menu->game_ver_btn()->text(), "Game ver: 1.10");
  EXPECT_FALSE(Support::CollectionVersionOverride());

  // The first tap builds the quest hub, which sets the version under test to the game's own
  // once more; the hub's tree version follows every tap.
  Support::SetCurrentGameVersionIndex(5);
  const char* walk[] = {"3.0", "1.0", "1.1", "1.2"};
  const int index[] = {12, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(walk[i]);
    menu->game_ver_btn()->Dispatch(engine::kEventClick);
    EXPECT_EQ(menu->game_ver_btn()->text(), std::string("Game ver: ") + walk[i]);
    EXPECT_EQ(Support::CurrentGameVersionIndex(), index[i]);
    EXPECT_EQ(Support::getGameVersion(), walk[i]);
    // The cast gives null both for a missing tool and for one of another type. The hub must exist
    // after the tap and yet stay closed, as the tap needs only its state.
    auto* hub = dynamic_cast<SupportBaseQuestDialog*>(Overlay()->Tool("support_base_quest_dlg"));
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->IsOpen());
    EXPECT_EQ(hub->Button("change_tree_ver_btn")->text(), std::string("Tree ver: ") + walk[i]);
  }
  EXPECT_TRUE(Support::CollectionVersionOverride());
  EXPECT_TRUE(menu->IsOpened());
  // Refreshing the label must keep the version reached by the taps and not fall back to the game's
  // own 1.10.
  Overlay()->ShowGameVersion();
  EXPECT_EQ(menu->game_ver_btn()->text(), "Game ver: 1.2");
}

TEST_F(SupportMenuTest, TheVersionIndexWrapsFromTheLastVersionToTheFirst) {
  // Index 12 is the last version and 1 the first; there is no step to 0 or 13. An unset index
  // counts as standing before the first version, so it also goes to 1.
  const struct {
    std::optional<int> from;
    int to;
  } cases[] = {{1, 2}, {11, 12}, {12, 1}, {std::nullopt, 1}};
  for (const auto& c : cases) {
    Support::SetCurrentGameVersionIndex(c.from);
    SupportMainDialog::increaseGameVersion();
    EXPECT_EQ(Support::CurrentGameVersionIndex(), c.to);
  }
}

TEST_F(SupportMenuTest, TwoFogTapsHideAndShowTheEffectLayersOnAnAdventureScreen) {
  engine::Widget* back = screen_->Attach(engine::Make<engine::Widget>("back_effect_cnt"));
  engine::Widget* front = screen_->Attach(engine::Make<engine::Widget>("effect_layer_cnt"));
  // The layers are children of the screen and also its fields under the same names. The field
  // shares ownership of the very widget that was attached, so hiding it through either shows in
  // the checks below.
  screen_->SetField("back_effect_cnt", back->shared_from_this());
  screen_->SetField("effect_layer_cnt", front->shared_from_this());
  SupportMainDialog* menu = OpenMenu();
  EXPECT_EQ(menu->particles_btn()->text(), "Fog off");
  menu->onParticlesBtnClick();
  EXPECT_EQ(menu->particles_btn()->text(), "Fog on");
  EXPECT_FALSE(back->IsVisible());
  EXPECT_FALSE(front->IsVisible());
  menu->onParticlesBtnClick();
  EXPECT_EQ(menu->particles_btn()->text(), "Fog off");
  EXPECT_TRUE(back->IsVisible());
  EXPECT_TRUE(front->IsVisible());
  EXPECT_TRUE(menu->IsOpened());

  // On a screen of this type the tap must do nothing. Had it worked, the label would read "Fog on"
  // and the back layer would be hidden.
  screen_->SetType("hidden");
  menu->onParticlesBtnClick();
  EXPECT_EQ(menu->particles_btn()->text(), "Fog off");
  EXPECT_TRUE(back->IsVisible());
}

TEST_F(SupportMenuTest, TheRevisionLabelNamesTheBalanceRevisionOrNil) {
  EXPECT_EQ(OpenMenu()->revision_lbl()->text(), "Balance rev. No 1");
  // The published table has no revision entry, and the text must then say nil. The static call
  // reads the balance afresh, where the label built earlier would still hold the old text.
  Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", true}}))));
  EXPECT_EQ(SupportMainDialog::RevisionText(), "Balance rev. No nil");
}

TEST_F(SupportMenuTest, ATapBesideTheControlsTheCloseButtonAndTheBackKeyCloseIt) {
  SupportMainDialog* menu = OpenMenu();
  // Opening a menu that is already open must hand back the same object and not stack a second one.
  EXPECT_EQ(SupportMainDialog::OpenInstance(*Overlay()), menu);
  engine::Pump(300, 16);
  // Below the last row of buttons and left of the revision label, where no control lies.
  engine::TapAt(900, 600);
  engine::Pump(300, 16);
  EXPECT_TRUE(menu->IsClosed());

  OpenMenu();
  menu->close_btn()->Dispatch(engine::kEventClick);
  engine::Pump(300, 16);
  EXPECT_TRUE(menu->IsClosed());

  OpenMenu();
  menu->OnCancelBtnClick(true);
  engine::Pump(300, 16);
  EXPECT_TRUE(menu->IsClosed());

  OpenMenu();
  // No frames are pumped before the check, so this form of closing must finish within the call,
  // unlike the three above.
  SupportMainDialog::CloseInstance(*Overlay(), true);
  EXPECT_TRUE(menu->IsClosed());
}

TEST_F(SupportMenuTest, TheMenuSlidesInFromItsOffsetAndOutAgainInAQuarterSecond) {
  SupportMainDialog* menu = SupportMainDialog::OpenInstance(*Overlay());
  EXPECT_EQ(menu->OpenDurationMs(), 250);
  EXPECT_EQ(menu->CloseDurationMs(), 250);
  // With 240 ms played the 250 ms opening is still running; the 32 ms below bring it to 272 ms,
  // past its end.
  engine::Pump(240, 16);
  EXPECT_FALSE(menu->IsOpened());
  engine::Pump(32, 16);
  EXPECT_TRUE(menu->IsOpened());
  EXPECT_NE(menu->GetField<SupportGameTimerContainer>("time_lbl"), nullptr);
}

}  // namespace
}  // namespace qm::testing
