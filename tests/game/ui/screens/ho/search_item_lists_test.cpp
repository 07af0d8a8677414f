// The scene's lists of things to find as the player sees them, on tablets and phones: the window
// of the name list (three columns, two rows) that decides which things can be found, a found
// piece's flight to its name while the name pulses, the cross-out and the refill of the freed
// place, the fades of a pause, the picture list's silhouettes and their swap to colour, the
// switch between the two lists while a piece flies, and the difference counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/safe_format.h"
#include "game/common/utils/strings.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/ui/screens/ho/ho_search_item_diff_panel.h"
#include "game/ui/screens/ho/ho_search_item_image_panel.h"
#include "game/ui/screens/ho/ho_search_item_text_panel.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

// A device and the list metrics its layouts give.
struct ListDevice {
  DeviceCase device;
  engine::Point text_start;         // the name window's first place from the list's corner
  engine::Point text_delta;         // column and row steps
  engine::Point caption_offset;     // of a name from its place
  engine::Point background_offset;  // of a name's plate from its place
  engine::Point image_start;        // the picture row's first place
  double image_delta;               // the step from one picture to the next
  engine::Point sprite_offset;      // of a picture from its plate
  engine::Point sprite_size;
};
void PrintTo(const ListDevice& d, std::ostream* os) {
  *os << d.device.name;
}

const ListDevice kDevices[] = {
    {kTablet43, {2, 4}, {195, 52}, {10, -8}, {0, -16}, {1, 8}, 98, {8, 8}, {90, 90}},
    {kTablet169, {2, 4}, {195, 52}, {10, -8}, {0, -16}, {1, 8}, 98, {8, 8}, {90, 90}},
    {kPhone, {0, 0}, {92, 26}, {4, -9}, {-1, -13}, {-1, -2}, 46, {4, 4}, {40, 40}},
};

SceneLook Pictures() {
  return {EnumNumber(HORegime::Image), {}};
}

class ListsTest : public SceneTest {
 protected:
  HiddenBaseScreen* Play(const DeviceCase& device, std::optional<SceneLook> look = Day()) {
    StartGame(device);
    HiddenBaseScreen* scene = Enter("KitchenLocation", look);
    EXPECT_NE(scene, nullptr);
    return scene;
  }

  // The things the visit asks for, in the order the lists take them.
  static std::vector<SearchItem*> Listed(HiddenBaseScreen& scene) {
    std::vector<SearchItem*> out;
    for (const auto& item : scene.Visit().GetSearchItems())
      if (item->present && item->in_sequence) out.push_back(item.get());
    return out;
  }
  static Piece* PieceOf(const SearchItem& item) { return item.GetPieces().begin()->second.get(); }
  static HOSearchItemTextPanel* Names(HiddenBaseScreen& scene) {
    return scene.GetBottomPanel()->GetSITextPanel();
  }
  static HOSearchItemImagePanel* Images(HiddenBaseScreen& scene) {
    return scene.GetBottomPanel()->GetSIImagePanel();
  }
  static SearchItemTextControl* NameOf(HiddenBaseScreen& scene, const SearchItem& item) {
    return dynamic_cast<SearchItemTextControl*>(Names(scene)->CellOf(item.GetId()));
  }
  static SearchItemImageControl* PictureOf(HiddenBaseScreen& scene, const SearchItem& item) {
    return dynamic_cast<SearchItemImageControl*>(Images(scene)->CellOf(item.GetId()));
  }

  // Brings the item's piece into the middle of the view; gives its screen point.
  static engine::Point BringIntoView(HiddenBaseScreen& scene, const SearchItem& item) {
    Piece* piece = PieceOf(item);
    for (engine::ZoomView* zoom : scene.GetModeContainer()->GetZoomContainer())
      zoom->ZoomToPoint(piece->GetCenter(), 0);
    return ScreenPoint(scene, *piece);
  }
  // A tap on the item's piece, brought into view first.
  static void TapPiece(HiddenBaseScreen& scene, const SearchItem& item) {
    TapAt(BringIntoView(scene, item));
  }

  // Counts the item's `Deleted` notices.
  void CountDeletions(SearchItem& item) {
    item.onStateChanged.Add(this, [this](SearchItem* i) {
      if (i->GetState() == SearchItemState::Deleted) ++deletions_;
    });
  }
  int deletions_ = 0;
};

class DeviceListsTest : public ListsTest, public ::testing::WithParamInterface<ListDevice> {
 protected:
  HiddenBaseScreen* Play(std::optional<SceneLook> look = Day()) {
    return ListsTest::Play(GetParam().device, look);
  }
  // Where a name's place lies on the screen.
  engine::Point NamePlace(HiddenBaseScreen& scene, PanelPlace place) const {
    const ListDevice& d = GetParam();
    HOSearchItemTextPanel* list = Names(scene);
    return {list->x() + d.text_start.x + place.column * d.text_delta.x,
            list->y() + d.text_start.y + place.row * d.text_delta.y};
  }
  engine::Point PicturePlace(HiddenBaseScreen& scene, int column) const {
    const ListDevice& d = GetParam();
    HOSearchItemImagePanel* list = Images(scene);
    return {list->x() + d.image_start.x + column * d.image_delta, list->y() + d.image_start.y};
  }
  // The name stands at its place of the window.
  void ExpectNameAt(HiddenBaseScreen& scene, const SearchItem& item, PanelPlace place) const {
    SearchItemTextControl* cell = NameOf(scene, item);
    ASSERT_NE(cell, nullptr) << item.GetId();
    EXPECT_TRUE(cell->IsVisible()) << item.GetId();
    EXPECT_EQ(cell->panel_rc.row, place.row) << item.GetId();
    EXPECT_EQ(cell->panel_rc.column, place.column) << item.GetId();
    const engine::Point at = NamePlace(scene, place);
    const ListDevice& d = GetParam();
    EXPECT_EQ(cell->caption()->position(),
              (engine::Point{at.x + d.caption_offset.x, at.y + d.caption_offset.y}))
        << item.GetId();
    EXPECT_EQ(cell->background_sprite()->position(),
              (engine::Point{at.x + d.background_offset.x, at.y + d.background_offset.y}))
        << item.GetId();
  }
};

// ---- the name list

TEST_P(DeviceListsTest, TheNameWindowShowsTheFirstSixAndHoldsTheOthersUnfindable) {
  HiddenBaseScreen* scene = Play();
  const std::vector<SearchItem*> listed = Listed(*scene);
  ASSERT_GT(listed.size(), 6u) << "the kitchen asks for more things than the window shows";
  for (std::size_t i = 0; i < 6; ++i) {
    ExpectNameAt(*scene, *listed[i], {static_cast<int>(i) / 3, static_cast<int>(i) % 3});
    EXPECT_EQ(listed[i]->GetState(), SearchItemState::Active);
    EXPECT_EQ(PieceOf(*listed[i])->GetState(), PieceState::Active);
  }
  for (std::size_t i = 6; i < listed.size(); ++i) {
    SearchItemTextControl* waiting = NameOf(*scene, *listed[i]);
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->IsVisible());
    EXPECT_EQ(listed[i]->GetState(), SearchItemState::Inactive);
    EXPECT_EQ(PieceOf(*listed[i])->GetState(), PieceState::Inactive);
  }
  // The decoys get no name.
  for (const auto& item : scene->Visit().GetSearchItems())
    if (!item->in_sequence) {
      EXPECT_EQ(Names(*scene)->CellOf(item->GetId()), nullptr);
    }
  // A waiting thing cannot be found: a tap on it is a miss.
  TapPiece(*scene, *listed[6]);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
  EXPECT_EQ(PieceOf(*listed[6])->GetState(), PieceState::Inactive);
  EXPECT_EQ(scene->Visit().Misses().Count, 1);
}

TEST_P(DeviceListsTest, AFoundPieceFliesToItsPulsingNameWhichCrossesOutAndIsRefilledInPlace) {
  HiddenBaseScreen* scene = Play();
  const std::vector<SearchItem*> listed = Listed(*scene);
  ASSERT_EQ(listed.size(), 8u);
  SearchItem* item = listed[1];  // row 0, column 1
  Piece* piece = PieceOf(*item);
  SearchItemTextControl* cell = NameOf(*scene, *item);
  ASSERT_NE(cell, nullptr);
  const engine::Point destination = cell->caption()->rect().Center();
  EXPECT_EQ(cell->GetPieceDestination(), destination);

  const engine::Point start = BringIntoView(*scene, *item);
  TapAt(start);
  ASSERT_EQ(scene->getNumberOfCollectedItems(), 1);
  // The flight: from where the piece lies on the screen, at its size there, to the name's centre
  // in 1.5 s, where it vanishes.
  EXPECT_EQ(piece->GetState(), PieceState::Moving);
  EXPECT_EQ(scene->Sprites().Of(*piece).GetHolder(), Names(*scene)->GetEntityLayer());
  const std::vector<FoundFrame>& frames = scene->Sprites().Of(*piece).GetFoundFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NEAR(frames[0].position.x, start.x, 0.01);
  EXPECT_NEAR(frames[0].position.y, start.y, 0.01);
  EXPECT_DOUBLE_EQ(frames[0].scale.x,
                   piece->GetDefScale() * scene->GetModeContainer()->GetHOContainerScaleRatio());
  EXPECT_EQ(frames[1].position, destination);
  EXPECT_DOUBLE_EQ(frames[1].time, 1.5);
  EXPECT_DOUBLE_EQ(frames[1].scale.x, scene->GetDestScale());
  EXPECT_DOUBLE_EQ(frames[1].angle, piece->GetDefRotation());
  EXPECT_DOUBLE_EQ(frames[2].time, 1.5);
  EXPECT_DOUBLE_EQ(frames[2].scale.x, 0);
  EXPECT_DOUBLE_EQ(frames[2].alpha, 0);

  // The name and its plate pulse for the whole flight.
  Frames(200);
  EXPECT_NEAR(cell->caption()->visual().scale_x, 1.05, 0.005);
  EXPECT_NEAR(cell->background_sprite()->visual().scale_x, 1.05, 0.005);
  Frames(400);
  EXPECT_NEAR(cell->caption()->visual().scale_x, 0.95, 0.005);
  EXPECT_EQ(piece->GetState(), PieceState::Moving);

  // On arrival the name takes the found font, swells and fades away.
  Frames(900);
  EXPECT_EQ(piece->GetState(), PieceState::Found);
  EXPECT_EQ(item->GetState(), SearchItemState::Removing);
  EXPECT_TRUE(Names(*scene)->pieces().empty());
  EXPECT_EQ(cell->caption()->font(), cell->found_font());
  Frames(250);
  EXPECT_NEAR(cell->caption()->visual().scale_x, 1.1, 0.01);
  EXPECT_NEAR(cell->caption()->visual().alpha, 1, 0.01);
  EXPECT_EQ(listed[6]->GetState(), SearchItemState::Inactive);

  // Crossed out: the seventh thing takes the freed place at once, and can be found.
  Frames(300);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  EXPECT_EQ(NameOf(*scene, *item), nullptr);
  EXPECT_EQ(listed[6]->GetState(), SearchItemState::Active);
  EXPECT_EQ(PieceOf(*listed[6])->GetState(), PieceState::Active);
  ExpectNameAt(*scene, *listed[6], {0, 1});
  EXPECT_FALSE(NameOf(*scene, *listed[6])->caption()->IsTransformRunning());
  EXPECT_EQ(NameOf(*scene, *listed[6])->caption()->EffectiveAlpha(), 1);
  EXPECT_EQ(listed[7]->GetState(), SearchItemState::Inactive);

  // The next place freed, row 1, column 2, takes the eighth.
  TapPiece(*scene, *listed[5]);
  Frames(1500 + 560);
  EXPECT_EQ(listed[5]->GetState(), SearchItemState::Deleted);
  ExpectNameAt(*scene, *listed[7], {1, 2});
  EXPECT_EQ(listed[7]->GetState(), SearchItemState::Active);
}

// A support visit has every thing findable at once: the window shows six names and holds nothing
// back. A thing whose name waits outside it is found where it lies and frees no place; a name of
// the window found frees its place for the first that waits.
TEST_P(DeviceListsTest, ASupportVisitsWindowOnlyShowsAndEveryThingCanBeFound) {
  StartGame(GetParam().device);
  User::EnableSupport(true);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  const std::vector<SearchItem*> listed = Listed(*scene);
  ASSERT_GT(listed.size(), 8u);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i]->GetState(), SearchItemState::Active) << listed[i]->GetId();
    EXPECT_EQ(PieceOf(*listed[i])->GetState(), PieceState::Active) << listed[i]->GetId();
    ASSERT_NE(NameOf(*scene, *listed[i]), nullptr);
    EXPECT_EQ(NameOf(*scene, *listed[i])->IsVisible(), i < 6) << listed[i]->GetId();
  }

  // The last thing, its name outside the window: found in place, the window as it was.
  SearchItem* outside = listed.back();
  const engine::Point start = BringIntoView(*scene, *outside);
  TapAt(start);
  ASSERT_EQ(scene->getNumberOfCollectedItems(), 1);
  const std::vector<FoundFrame>& frames = scene->Sprites().Of(*PieceOf(*outside)).GetFoundFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NEAR(frames[1].position.x, start.x, 0.01);
  EXPECT_NEAR(frames[1].position.y, start.y, 0.01);
  Frames(1500 + 560);
  EXPECT_EQ(outside->GetState(), SearchItemState::Deleted);
  EXPECT_EQ(NameOf(*scene, *outside), nullptr);
  for (std::size_t i = 0; i < 6; ++i)
    ExpectNameAt(*scene, *listed[i], {static_cast<int>(i) / 3, static_cast<int>(i) % 3});
  EXPECT_FALSE(NameOf(*scene, *listed[6])->IsVisible());

  // A name of the window: its place goes to the seventh, which stays findable.
  TapPiece(*scene, *listed[1]);
  Frames(1500 + 560);
  EXPECT_EQ(listed[1]->GetState(), SearchItemState::Deleted);
  ExpectNameAt(*scene, *listed[6], {0, 1});
  EXPECT_EQ(listed[6]->GetState(), SearchItemState::Active);
  EXPECT_FALSE(NameOf(*scene, *listed[7])->IsVisible());
  EXPECT_EQ(listed[7]->GetState(), SearchItemState::Active);
}

TEST_P(DeviceListsTest, APauseFadesTheNamesOutAndAPieceArrivingThenIsCrossedOutAtOnce) {
  HiddenBaseScreen* scene = Play();
  const std::vector<SearchItem*> listed = Listed(*scene);
  SearchItem* item = listed[0];
  SearchItemTextControl* cell = NameOf(*scene, *item);
  SearchItemTextControl* other = NameOf(*scene, *listed[2]);
  TapPiece(*scene, *item);
  Frames(100);
  scene->onPauseBtnClick();
  Frames(kFrameMs);
  ASSERT_TRUE(scene->IsHeld());
  // The shown names fade out in 0.5 s and then close.
  Frames(240);
  EXPECT_NEAR(other->caption()->visual().alpha, 0.5, 0.05);
  EXPECT_TRUE(other->caption()->IsVisible());
  Frames(300);
  EXPECT_FALSE(other->caption()->IsVisible());
  EXPECT_FALSE(other->background_sprite()->IsVisible());
  EXPECT_FALSE(cell->background_sprite()->IsVisible());
  // The piece arrives behind the pause: its faded name is crossed out at once and the seventh
  // thing opens in the freed place.
  Frames(1000);
  ASSERT_EQ(PieceOf(*item)->GetState(), PieceState::Found);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  EXPECT_EQ(NameOf(*scene, *item), nullptr);
  EXPECT_EQ(listed[6]->GetState(), SearchItemState::Active);
  ExpectNameAt(*scene, *listed[6], {0, 0});
  // The resume fades the shown names in again.
  scene->onPauseBtnClick();
  Frames(kFrameMs);
  EXPECT_FALSE(scene->IsHeld());
  EXPECT_TRUE(other->caption()->IsVisible());
  Frames(240);
  EXPECT_NEAR(other->caption()->visual().alpha, 0.5, 0.05);
  Frames(300);
  EXPECT_DOUBLE_EQ(other->caption()->visual().alpha, 1);
}

// ---- the picture list

TEST_P(DeviceListsTest, ThePictureRowShowsSixSilhouettesAndSwapsAllToColour) {
  HiddenBaseScreen* scene = Play(Pictures());
  ASSERT_EQ(scene->GetSIPanel(), Images(*scene));
  EXPECT_TRUE(Names(*scene)->cells().empty());
  const std::vector<SearchItem*> listed = Listed(*scene);
  ASSERT_GT(listed.size(), 6u);
  const ListDevice& d = GetParam();
  auto expect_look = [&](const char* field) {
    for (SearchItem* item : listed) {
      SearchItemImageControl* cell = PictureOf(*scene, *item);
      ASSERT_NE(cell, nullptr) << item->GetId();
      EXPECT_EQ(cell->picture()->sprite(), item->GetData()->RawGet(field).AsString()) << field;
      EXPECT_EQ(cell->picture()->width(), d.sprite_size.x);
      EXPECT_EQ(cell->picture()->height(), d.sprite_size.y);
    }
  };
  EXPECT_EQ(scene->GetImageMode(), EnumNumber(HOImageMode::Silhouette));
  expect_look("silhouette");
  for (std::size_t i = 0; i < listed.size(); ++i) {
    SearchItemImageControl* cell = PictureOf(*scene, *listed[i]);
    if (i >= 6) {
      EXPECT_FALSE(cell->IsVisible());
      EXPECT_EQ(listed[i]->GetState(), SearchItemState::Inactive);
      continue;
    }
    EXPECT_TRUE(cell->IsVisible());
    EXPECT_EQ(cell->panel_rc.column, static_cast<int>(i));
    const engine::Point at = PicturePlace(*scene, static_cast<int>(i));
    EXPECT_EQ(cell->back_sprite()->position(), at);
    EXPECT_EQ(cell->picture()->position(),
              (engine::Point{at.x + d.sprite_offset.x, at.y + d.sprite_offset.y}));
    EXPECT_EQ(listed[i]->GetState(), SearchItemState::Active);
  }
  // Colour for every picture at once, the waiting ones too; the places stay.
  const engine::Point first = PictureOf(*scene, *listed[0])->picture()->position();
  scene->SetImageMode(EnumNumber(HOImageMode::Color));
  EXPECT_EQ(scene->GetImageMode(), EnumNumber(HOImageMode::Color));
  expect_look("sprite");
  EXPECT_EQ(PictureOf(*scene, *listed[0])->picture()->position(), first);
  EXPECT_FALSE(PictureOf(*scene, *listed[0])->picture()->IsTransformRunning());
  scene->SetImageMode(EnumNumber(HOImageMode::Color));
  expect_look("sprite");
  scene->SetImageMode(EnumNumber(HOImageMode::Silhouette));
  expect_look("silhouette");
}

TEST_P(DeviceListsTest, AFoundPictureCrossesOutAndTheSeventhShowsInItsColumn) {
  HiddenBaseScreen* scene = Play(Pictures());
  const std::vector<SearchItem*> listed = Listed(*scene);
  ASSERT_GT(listed.size(), 6u);
  SearchItem* item = listed[2];
  SearchItemImageControl* cell = PictureOf(*scene, *item);
  TapPiece(*scene, *item);
  Piece* piece = PieceOf(*item);
  ASSERT_EQ(piece->GetState(), PieceState::Moving);
  EXPECT_EQ(scene->Sprites().Of(*piece).GetHolder(), Images(*scene)->GetEntityLayer());
  EXPECT_EQ(scene->Sprites().Of(*piece).GetFoundFrames()[1].position,
            cell->picture()->rect().Center());
  Frames(200);
  EXPECT_NEAR(cell->picture()->visual().scale_x, 1.05, 0.005);
  EXPECT_NEAR(cell->back_sprite()->visual().scale_x, 1.05, 0.005);
  Frames(1300);
  EXPECT_EQ(piece->GetState(), PieceState::Found);
  Frames(250);
  EXPECT_EQ(item->GetState(), SearchItemState::Removing);
  EXPECT_NEAR(cell->picture()->visual().scale_x, 1.1, 0.01);
  Frames(300);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  EXPECT_EQ(PictureOf(*scene, *item), nullptr);
  SearchItemImageControl* seventh = PictureOf(*scene, *listed[6]);
  ASSERT_NE(seventh, nullptr);
  EXPECT_TRUE(seventh->IsVisible());
  EXPECT_EQ(seventh->panel_rc.column, 2);
  EXPECT_EQ(seventh->back_sprite()->position(), PicturePlace(*scene, 2));
  EXPECT_EQ(listed[6]->GetState(), SearchItemState::Active);
  EXPECT_EQ(seventh->picture()->sprite(), listed[6]->GetData()->RawGet("silhouette").AsString());
}

// ---- the difference counter

TEST_P(DeviceListsTest, TheDifferenceCounterCountsAFindAtOnceAndTheDifferenceShrinksAway) {
  HiddenBaseScreen* scene = Play(Differences());
  auto* counter = dynamic_cast<HOSearchItemDiffPanel*>(scene->GetSIPanel());
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->IsOpen());
  EXPECT_TRUE(Names(*scene)->cells().empty());
  EXPECT_TRUE(Images(*scene)->cells().empty());
  const int total = scene->Visit().GetNumberOfSearchItems();
  const std::string line = GetString("other", "panel_ho_diff_mode_lbl");
  EXPECT_EQ(counter->label()->text(), SafeFormat(line, 0, total));
  const std::vector<SearchItem*> listed = Listed(*scene);
  SearchItem* item = listed[0];
  Piece* piece = PieceOf(*item);
  const engine::Point centre = piece->GetCenter();
  scene->onPieceClicked(piece);
  EXPECT_EQ(counter->label()->text(), SafeFormat(line, 1, total));
  EXPECT_EQ(piece->GetState(), PieceState::Moving);
  const std::vector<FoundFrame>& frames = scene->Sprites().Of(*piece).GetFoundFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].position, centre);
  EXPECT_EQ(frames[1].position, centre);
  EXPECT_DOUBLE_EQ(frames[0].scale.x, 1);
  EXPECT_DOUBLE_EQ(frames[1].scale.x, 0);
  EXPECT_DOUBLE_EQ(frames[1].time, 1.5);
  Frames(1480);
  EXPECT_EQ(item->GetState(), SearchItemState::Active);
  Frames(32);
  EXPECT_EQ(piece->GetState(), PieceState::Found);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  // A difference the photo bonus finds is not seen while it shrinks.
  Piece* photo = PieceOf(*listed[1]);
  scene->onPieceClicked(photo, true);
  EXPECT_EQ(counter->label()->text(), SafeFormat(line, 2, total));
  Frames(752);
  EXPECT_DOUBLE_EQ(scene->Sprites().Of(*photo).visual().scale_x, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceListsTest, ::testing::ValuesIn(kDevices),
                         [](const auto& info) {
                           return qm::testing::NameOf(info.param.device.name);
                         });

// ---- switching lists, closing them, and what the names show

TEST_F(ListsTest, APiecePassesToThePictureListInFlightAndItsPictureCrossesOut) {
  HiddenBaseScreen* scene = Play(kTablet43);
  SearchItem* item = Listed(*scene)[0];
  Piece* piece = PieceOf(*item);
  const engine::Point destination = NameOf(*scene, *item)->GetPieceDestination();
  TapPiece(*scene, *item);
  Frames(500);
  // The palette's switch: the flying piece moves over with the flight it started.
  scene->SwitchHiddenObjectMode(EnumNumber(HORegime::Image));
  EXPECT_FALSE(Names(*scene)->IsOpen());
  EXPECT_TRUE(Names(*scene)->cells().empty());
  EXPECT_EQ(scene->Sprites().Of(*piece).GetHolder(), Images(*scene)->GetEntityLayer());
  EXPECT_EQ(scene->Sprites().Of(*piece).GetFoundFrames()[1].position, destination);
  SearchItemImageControl* cell = PictureOf(*scene, *item);
  ASSERT_NE(cell, nullptr);
  Frames(1000 + 250);
  EXPECT_EQ(item->GetState(), SearchItemState::Removing);
  EXPECT_TRUE(cell->picture()->IsTransformRunning());
  Frames(320);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
}

TEST_F(ListsTest, APictureCrossingOutWhenThePaletteEndsIsCrossedOutByItsName) {
  HiddenBaseScreen* scene = Play(kTablet43);
  SearchItem* item = Listed(*scene)[0];
  scene->SwitchHiddenObjectMode(EnumNumber(HORegime::Image));
  CountDeletions(*item);
  TapPiece(*scene, *item);
  Frames(1500 + 200);
  ASSERT_EQ(item->GetState(), SearchItemState::Removing);
  scene->SwitchHiddenObjectMode(EnumNumber(HORegime::Text));
  EXPECT_TRUE(Images(*scene)->cells().empty());
  EXPECT_EQ(item->GetState(), SearchItemState::Removing);
  SearchItemTextControl* name = NameOf(*scene, *item);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->caption()->font(), name->found_font());
  EXPECT_TRUE(name->IsCrossingOut());
  Frames(560);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  EXPECT_EQ(deletions_, 1);
}

TEST_F(ListsTest, ClosingTheNameListDuringACrossOutDeletesTheItemOnce) {
  HiddenBaseScreen* scene = Play(kTablet43);
  SearchItem* item = Listed(*scene)[0];
  CountDeletions(*item);
  TapPiece(*scene, *item);
  Frames(1500 + 200);
  ASSERT_EQ(item->GetState(), SearchItemState::Removing);
  Names(*scene)->CloseView();
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  EXPECT_EQ(deletions_, 1);
  // Every waiting thing can be found until another list arranges its window.
  for (SearchItem* other : Listed(*scene))
    if (other != item) {
      EXPECT_EQ(other->GetState(), SearchItemState::Active) << other->GetId();
    }
  Frames(600);
  EXPECT_EQ(deletions_, 1);
}

TEST_F(ListsTest, ALookOtherThanSilhouetteOrColourIsRefused) {
  HiddenBaseScreen* scene = Play(kTablet43, Pictures());
  for (int look : {0, 3}) {
    try {
      scene->SetImageMode(look);
      ADD_FAILURE() << "the look " << look << " was taken";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "Incorrect image mode");
    }
  }
  EXPECT_EQ(scene->GetImageMode(), EnumNumber(HOImageMode::Silhouette));
}

TEST_F(ListsTest, NamesShowTheirOwnFontOrTheirIdAndCrossOutInTheFoundFont) {
  StartGame(kTablet43);
  // Every other thing of the kitchen in a font of its own, the others without a name.
  ChangeLocation("KitchenLocation", [](const TableRef& root) {
    int n = 0;
    for (const Value& record : root->RawGet("SearchItems").AsTable()->ListPart()) {
      if (n++ % 2 == 0) {
        record.AsTable()->Set("custom_font", "g_all_brown_05_fnt");
      } else {
        record.AsTable()->Set("name", Value());
      }
    }
  });
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  SearchItem* own_font = nullptr;
  for (SearchItem* item : Listed(*scene)) {
    SearchItemTextControl* cell = NameOf(*scene, *item);
    if (item->GetData()->RawGet("custom_font").IsString()) {
      EXPECT_EQ(cell->caption()->font(), "g_all_brown_05_fnt");
      if (!own_font && item->GetState() == SearchItemState::Active) own_font = item;
    } else {
      EXPECT_EQ(cell->caption()->text(), item->GetId());
      EXPECT_EQ(cell->caption()->font(), "g_all_dark_green_045_fnt");
    }
  }
  ASSERT_NE(own_font, nullptr);
  TapPiece(*scene, *own_font);
  Frames(1500 + 100);
  EXPECT_EQ(NameOf(*scene, *own_font)->caption()->font(), "g_all_dark_green_045_fnt");
}

struct FontCase {
  const char* name;
  DeviceCase device;
  const char* language;
  const char* caption_font;
};
void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.name;
}

const FontCase kFonts[] = {
    {"Japanese on a phone: the small font", kPhone, "ja", "g_all_dark_green_04_fnt"},
    {"Japanese on a tablet", kTablet43, "ja", "g_all_dark_green_045_fnt"},
    {"English on a phone", kPhone, "en", "g_all_dark_green_045_fnt"},
};

class CaptionFontTest : public ListsTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(CaptionFontTest, TheNamesTakeTheFontOfTheLanguageAndDevice) {
  StartGame(GetParam().device);
  engine::DeviceProfile profile = engine::Device();
  profile.language = GetParam().language;
  engine::SetDevice(profile);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  for (SearchItem* item : Listed(*scene)) {
    SearchItemTextControl* cell = NameOf(*scene, *item);
    if (item->GetData()->RawGet("custom_font").IsString()) continue;
    EXPECT_EQ(cell->caption()->font(), GetParam().caption_font) << item->GetId();
    EXPECT_EQ(cell->found_font(), GetParam().caption_font);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFontTest, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return qm::testing::NameOf(info.param.name); });

// ---- restored visits

struct RestoreCase {
  const char* name;
  SceneLook look;
};
void PrintTo(const RestoreCase& c, std::ostream* os) {
  *os << c.name;
}

const RestoreCase kRestores[] = {
    {"names", Day()},
    {"differences", Differences()},
};

class RestoredListTest : public ListsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoredListTest, ListsOnlyWhatIsLeftAndCountsWhatWasFound) {
  StartGame(kTablet43);
  HiddenBaseScreen* scene = Enter("KitchenLocation", GetParam().look);
  ASSERT_NE(scene, nullptr);
  SearchItem* found = Listed(*scene)[0];
  const std::string found_id = found->GetId();
  scene->onPieceClicked(PieceOf(*found));
  Frames(2500);
  ASSERT_EQ(found->GetState(), SearchItemState::Deleted);
  LeaveWithTheVisitSaved(*scene);
  scene = Enter("KitchenLocation", GetParam().look);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->Visit().IsRestoredVisit());
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 1);
  if (scene->Visit().IsDiffMode()) {
    auto* counter = dynamic_cast<HOSearchItemDiffPanel*>(scene->GetSIPanel());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->label()->text(), SafeFormat(GetString("other", "panel_ho_diff_mode_lbl"), 1,
                                                   scene->Visit().GetNumberOfSearchItems()));
    return;
  }
  EXPECT_EQ(Names(*scene)->CellOf(found_id), nullptr);
  std::vector<SearchItem*> left;
  for (SearchItem* item : Listed(*scene))
    if (item->GetState() != SearchItemState::Deleted) left.push_back(item);
  ASSERT_EQ(left.size(), 7u);
  for (std::size_t i = 0; i < left.size(); ++i) {
    SearchItemControl* cell = Names(*scene)->CellOf(left[i]->GetId());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->IsVisible(), i < 6) << left[i]->GetId();
    EXPECT_EQ(left[i]->GetState(), i < 6 ? SearchItemState::Active : SearchItemState::Inactive);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, RestoredListTest, ::testing::ValuesIn(kRestores),
                         [](const auto& info) { return qm::testing::NameOf(info.param.name); });

}  // namespace
}  // namespace qm::testing
