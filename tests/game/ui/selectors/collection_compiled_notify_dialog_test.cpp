// The compiled collection notice on the town map: opened by a compile with the set's rewards in
// their cells, its type and places by the social layer and the tutorial, every way of closing it
// ending once in the same steps (the post first, then the complete mark), and an artifact's amulet
// offered after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/input.h"
#include "game/bridges/social/recording_social.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/utils/ui.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/amulet/amulet_use_dialog.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

constexpr const char* kHomeReturn = "collection_home_return";
constexpr const char* kHomeReturnFinal = "collection_home_return_gnome_final";
constexpr const char* kPassenger = "collection_passenger";
constexpr const char* kPassengerFinal = "collection_passenger_final";
constexpr const char* kArtifactFinal = "artifact_07_final";

class CollectionCompiledNotifyTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap(device_);
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    User::SetTutorialSkip(false);       // the tutorial runs
    User::SetCurrentTutorialStage(24);  // past the main line: no stage waits
    facebook_ = InstallTickedFacebook();
    facebook_->on_post = [this](const services::SocialPost& post) {
      const FeedEntry entry = ReadFeedEntry(post.text);
      journal_.push_back("post " + entry.picture_id + ": " + entry.name);
    };
  }
  // Opens the notice as a compile does and plays its opening.
  CollectionCompiledNotifyDialog* Open(const std::string& final_item,
                                       bool collection_complete = true) {
    User::CallCollectionCompileDialog(final_item, collection_complete);
    Frames(800);
    return CollectionCompiledNotifyDialog::GetInstance(map_);
  }
  // The item ids of the reward cells that show ("coins" or "stamps" for the currency cell).
  static std::vector<std::string> Cells(const CollectionCompiledNotifyDialog& dialog) {
    std::vector<std::string> out;
    CollectionCompileReward* strip = dialog.compile_reward();
    for (std::size_t i = 1; i <= CollectionCompileReward::kCells; ++i) {
      CollectionRewardView* cell = strip->cell(i);
      if (!cell->IsVisible()) continue;
      std::string id = cell->item_id().value_or(cell->item_image()->sprite());
      out.push_back(id + " " + cell->item_name_lbl()->text());
    }
    return out;
  }
  engine::DeviceProfile device_ = Device("tablet", 1024, 768);
  SelectorScreen* map_ = nullptr;
  std::vector<std::string> journal_;
  std::shared_ptr<RecordingSocial> facebook_;
};

// A collection compiled for the first time shows the house-upgrade mark before its rewards; once
// it is marked complete the mark is gone. Four cells at most; coins before stamps.
TEST_F(CollectionCompiledNotifyTest, TheRewardCellsFollowTheCompileReward) {
  struct Case {
    const char* final_item;
    const char* set;
    bool marked_before;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {kPassengerFinal,
       kPassenger,
       false,
       {"mastering_reward x1", "hint_item_photo x2", "money_object_ico_spr x1000"}},
      {kPassengerFinal, kPassenger, true, {"hint_item_photo x2", "money_object_ico_spr x1000"}},
      // The tutorial's collection upgrades no house.
      {kHomeReturnFinal,
       kHomeReturn,
       false,
       {"hint_item_hint x2", "energy_item_box_of_matches x1", "money_object_ico_spr x800"}},
      // An artifact pays coins and stamps; the strip shows the coins.
      {kArtifactFinal,
       "artifact_07",
       false,
       {"complect_item_bronze_package x1", "money_object_ico_spr x3000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.final_item) + (c.marked_before ? " marked" : " new"));
    if (c.marked_before) User::setCompleteCollection(c.set);
    CollectionCompiledNotifyDialog* dialog = Open(c.final_item);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsOpened());
    EXPECT_EQ(Cells(*dialog), c.cells);
    // The strip stands in the layout's place for its number of cells.
    const engine::Rect strip = dialog->compile_reward()->container_back_img()->rect();
    EXPECT_DOUBLE_EQ(strip.w, 100.0 * static_cast<double>(c.cells.size()));
    dialog->onOkBtnClick();
    Frames(800);
    ASSERT_TRUE(dialog->IsClosed());
  }
}

TEST_F(CollectionCompiledNotifyTest, TheNoticeNamesTheItemAndItsSet) {
  struct Case {
    const char* final_item;
    const char* info;
    const char* sprite;
    bool artifact;
  };
  const Case cases[] = {
      {kHomeReturnFinal, "You have compiled the collection \"Home Return\".",
       "collection_home_return_gnome_final_spr", false},
      {kArtifactFinal, "You have assembled the artifact \"", "artifact_07_final_spr", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.final_item);
    CollectionCompiledNotifyDialog* dialog = Open(c.final_item);
    ASSERT_TRUE(dialog && dialog->IsOpened());
    EXPECT_EQ(dialog->is_artifact(), c.artifact);
    EXPECT_EQ(dialog->GetField<engine::Label>("info_lbl")->text().rfind(c.info, 0), 0u)
        << dialog->GetField<engine::Label>("info_lbl")->text();
    EXPECT_EQ(dialog->GetField<engine::Image>("item_img")->sprite(), c.sprite);
    EXPECT_FALSE(dialog->GetField<engine::Label>("item_name_lbl")->text().empty());
    EXPECT_EQ(dialog->GetField<engine::Label>("title_lbl")->text(), "Collection compiled!");
    dialog->onOkBtnClick();
    Frames(800);
  }
}

TEST_F(CollectionCompiledNotifyTest, AnItemOfNoSetLeavesTheNoticeClosed) {
  for (const char* id : {"hint_item_hint", "no_such_item"}) {
    SCOPED_TRACE(id);
    CollectionCompiledNotifyDialog* dialog = Open(id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsClosed());
  }
  EXPECT_TRUE(journal_.empty());
}

// The type comes from the social layer, the tutorial and its waiting stage; the social type moves
// the dialog, takes the big OK and shows the block, which keeps the layout's place.
TEST_F(CollectionCompiledNotifyTest, TheSocialTypeOnlyWithTheSocialLayerAndNoTutorial) {
  struct Case {
    const char* name;
    bool social;
    bool tutorial;
    bool stage_waits;
    CollectionCompiledNotifyDialog::Type type;
  };
  const Case cases[] = {
      {"social layer", true, false, false, CollectionCompiledNotifyDialog::Type::Social},
      {"no social layer", false, false, false, CollectionCompiledNotifyDialog::Type::Plain},
      {"tutorial running", true, true, false, CollectionCompiledNotifyDialog::Type::Plain},
      {"tutorial stage waiting", true, false, true, CollectionCompiledNotifyDialog::Type::Plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User::setSocialWeb(c.social);
    User::setTutorialActive(c.tutorial);
    // The cursor on the first stage, or past the main line where no stage stands.
    User::SetCurrentTutorialStage(c.stage_waits ? Tutorial::Stage_FirstEnterTheGame : 24);
    journal_.clear();
    CollectionCompiledNotifyDialog* dialog = Open(kHomeReturnFinal);
    ASSERT_TRUE(dialog && dialog->IsOpened());
    const bool social = c.type == CollectionCompiledNotifyDialog::Type::Social;
    EXPECT_EQ(dialog->dialog_type(), c.type);
    EXPECT_EQ(dialog->screen_offset().y, social ? -30 : 0);
    EXPECT_EQ(dialog->social_web()->IsVisible(), social);
    EXPECT_EQ(dialog->background()->type(), social ? 2 : 1);
    const engine::Rect ok = dialog->ok_btn()->rect();
    EXPECT_EQ(ok.w, social ? 200 : 160);
    EXPECT_EQ(ok.y, social ? 566 - 30 : 570);
    if (social) {
      EXPECT_EQ(dialog->social_web()->rect().y, 610);
    }
    // The compiled item follows the dialog.
    EXPECT_EQ(dialog->GetField<engine::Image>("item_img")->rect().y, social ? 240 - 4 - 30 : 236);
    dialog->onOkBtnClick();
    Frames(800);
    ASSERT_TRUE(dialog->IsClosed());
    EXPECT_EQ(journal_.size(), social ? 1u : 0u);
    if (social && !journal_.empty()) {
      EXPECT_EQ(journal_[0],
                "post collection_home_return_gnome_final: Player has compiled the collection "
                "'Home Return' in Quill Marsh!")
          << "the feed's message has its double quotes made single";
    }
  }
}

// OK, the close button, a tap outside, the back key and a second tap while it closes all end the
// same way: one click, closed, the post first and the collection marked complete after.
TEST_F(CollectionCompiledNotifyTest, EveryWayOfClosingEndsOnceInTheSameSteps) {
  struct Case {
    const char* name;
    void (*close)(CollectionCompiledNotifyDialog&);
  };
  const Case cases[] = {
      {"ok", [](CollectionCompiledNotifyDialog& d) { Tap(d.ok_btn()); }},
      {"ok twice",
       [](CollectionCompiledNotifyDialog& d) {
         d.onOkBtnClick();
         d.onOkBtnClick();
         d.OnCloseBtnClick();
       }},
      {"close button", [](CollectionCompiledNotifyDialog& d) { Tap(d.GetField("close_btn")); }},
      {"tap outside", [](CollectionCompiledNotifyDialog&) { Tap(4, 4); }},
      {"back key",
       [](CollectionCompiledNotifyDialog&) {
         engine::PressKey(engine::Key::Back);
         engine::Frame(16);
       }},
      {"tutorial",
       [](CollectionCompiledNotifyDialog&) {
         CollectionCompiledNotifyDialog::TutorialOnOkButtonClick(engine::CurrentScreen());
       }},
  };
  User::setSocialWeb(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User::setTutorialActive(false);
    journal_.clear();
    CollectionCompiledNotifyDialog* dialog = Open(kHomeReturnFinal);
    ASSERT_TRUE(dialog && dialog->IsOpened());
    // The social post runs before the save changes: it finds the mark as it was (the first
    // case finds it unset).
    const std::string before = User::getCompleteCollection(kHomeReturn) ? "yes" : "no";
    facebook_->on_post = [this](const services::SocialPost&) {
      journal_.push_back(std::string("post, marked ") +
                         (User::getCompleteCollection(kHomeReturn) ? "yes" : "no"));
    };
    engine::ClearAudioRecord();
    c.close(*dialog);
    Frames(800);
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(Sounds("all_button_click_snd"), 1);
    EXPECT_EQ(journal_, std::vector<std::string>{"post, marked " + before});
    EXPECT_TRUE(User::getCompleteCollection(kHomeReturn));
  }
}

TEST_F(CollectionCompiledNotifyTest, AnArtifactOffersItsAmuletAndIsNotMarked) {
  CollectionCompiledNotifyDialog* dialog = Open(kArtifactFinal);
  ASSERT_TRUE(dialog && dialog->IsOpened());
  dialog->onOkBtnClick();
  Frames(800);
  AmuletUseDialog* offer = AmuletUseDialog::GetInstance(map_);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpened());
  EXPECT_EQ(offer->GetItemId(), std::optional<std::string>("amulet_07"));
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(User::getCompleteCollection("artifact_07"));
}

// On a phone the notice takes the phone's places: the strip's cells stand 55 apart.
class CollectionCompiledNotifyPhoneTest : public CollectionCompiledNotifyTest {
 protected:
  CollectionCompiledNotifyPhoneTest() { device_ = Device("smartphone", 480, 320); }
};

TEST_F(CollectionCompiledNotifyPhoneTest, ThePhoneLayoutPlacesTheCells) {
  CollectionCompiledNotifyDialog* dialog = Open(kHomeReturnFinal);
  ASSERT_TRUE(dialog && dialog->IsOpened());
  ASSERT_EQ(Cells(*dialog).size(), 3u);
  CollectionCompileReward* strip = dialog->compile_reward();
  const engine::Rect area = strip->container_back_img()->rect();
  EXPECT_EQ(area.w, 150);
  for (std::size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Rect back = strip->cell(i)->image_back()->rect();
    EXPECT_EQ(back.x, area.x - 4 + 55.0 * static_cast<double>(i - 1));
    EXPECT_EQ(back.w, 36);
  }
  EXPECT_EQ(dialog->ok_btn()->rect().w, 80);
}

struct CompileDialogCase {
  const char* final_item;
  bool collection_complete;
  bool upgrade;
};

// The house upgrade dialog follows a collection whose final item a house lists with effects; every
// other compile has this notice (with no screen, nothing opens).
TEST(CompileAnnouncementTest, TheHouseUpgradeFollowsOnlyForItsHouseEffects) {
  ScopedRun run;
  auto effects = [](std::initializer_list<Value> ids) {
    return Value(Table::Map({{"effects", Table::List(ids)}}));
  };
  HouseMastering::SetData(Table::Map(
      {{"EffectsFiles", Table::New()},
       {"Effect", Table::List({Table::Map({{"id", "toys"}, {"particle", "toys"}})})},
       {"Effects",
        Table::Map(
            {{"farm", Table::Map({{"collection", Table::Map({{"toy_box", effects({"toys"})},
                                                             {"empty_box", effects({})}})}})}})}}));
  const CompileDialogCase cases[] = {
      {"toy_box", false, true},
      {"toy_box", true, false},
      {"empty_box", false, false},
      {"lost_box", false, false},
  };
  for (const CompileDialogCase& c : cases) {
    SCOPED_TRACE(std::string(c.final_item) + (c.collection_complete ? " complete" : " new"));
    EXPECT_EQ(
        CollectionCompiledNotifyDialog::OpensHouseUpgrade(c.final_item, c.collection_complete),
        c.upgrade);
  }
}

}  // namespace
}  // namespace qm::testing
