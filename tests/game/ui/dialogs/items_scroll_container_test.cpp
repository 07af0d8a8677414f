// The item strip: its cells and their pictures, paging one cell at a time within its bounds,
// refilling from any page, and taps opening the OK-only item info dialog for the real item.
#include "game/ui/dialogs/items_scroll_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/link_policy.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/item_control.h"
#include "services/local_downloads.h"
#include "services/services.h"

namespace qm::testing {
namespace {

using engine::Rect;

// The balance data, the download table and the download service must all use this one id, or the
// collection's item would not follow the state that a test sets.
constexpr const char* kPack = "CollectionPolicePack";

// A screen that stands beside the strip's.
class OtherScreen : public engine::Screen {
 public:
  explicit OtherScreen(std::string id) : engine::Screen(std::move(id)) {}
};

// Stocks the catalogue with eight plain items, whose pictures need no download, and one collection
// item, police_badge, tied to a download pack. The strip tests mostly use the plain ones; the
// placeholder test changes the pack's state.
class ItemStripTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySourceFile("assets/data/scripts/dialogs/desc/item_info_dialog_desc.tbl");
    screen_ = LoadPlainScreen("SelectorScreen");
    // A fatal failure here leaves SetUp, and the test body is then skipped, so no test runs with a
    // null screen.
    ASSERT_NE(screen_, nullptr);
    // Eight is the longest list a test asks for, and each sprite name follows from the id, so the
    // expected pictures can be computed instead of listed.
    for (int i = 1; i <= 8; ++i) AddItem("other", Id(i), Id(i) + "_spr");
    testing::InstallCollections({{"collection_police", {"police_badge"}, "police_cap"}});
    // Gives the badge a sprite name of its own, so a test can tell the real picture from the
    // placeholder. It has to follow InstallCollections, which brings the item in.
    CommonItems::GetItemData("police_badge")->RawSet(Value("sprite"), Value("police_badge_spr"));
    // Links the collection to its pack; this is how an item of the collection leads to a download
    // state.
    Balance::Publish(Balance::Ref(Value(Table::Map(
        {{"collections",
          Table::Map({{"collection_police", Table::Map({{"download_pack_id", kPack}})}})}}))));
    // The fixture keeps its own pointer next to the installed one, so a test can change a pack's
    // state later on.
    downloads_ = std::make_shared<services::LocalDownloads>("");
    services::Install(downloads_);
    Dlc::Set(Table::Map({{"downloads", Table::Map({{kPack, Table::New()}})}}));
  }

  static std::string Id(int n) { return "other_item_" + std::to_string(n); }

  static void AddItem(const char* section, const std::string& id, const std::string& sprite) {
    testing::AddCatalogueItem(section, id, {{"sprite", Value(sprite)}});
  }

  // A strip at 100, 300 showing three 80 × 90 cells with 60 × 50 pictures.
  static TableRef Desc() {
    // Builds a new table on each call, so a test may change its copy freely. The odd picture size,
    // 61 by 51, leaves a half when centred in 80 by 90 and so exercises the rounding.
    return Table::Map({{"pos", Table::List({100, 300})},
                       {"item", Table::Map({{"size", Table::List({80, 90})},
                                            {"back", "friend_item_back_spr"},
                                            {"size_sprite", Table::List({61, 51})}})},
                       {"visible_items_count", 3}});
  }

  // Keys run from 1, and a count of 0 gives an empty table, not null. A record holds nothing but
  // the id, so the picture has to come from the catalogue.
  static TableRef Items(int count) {
    TableRef list = Table::New();
    for (int i = 1; i <= count; ++i) list->Set(i, Table::Map({{"id", Id(i)}}));
    return list;
  }

  // Taps the widget and notes the item that the screen's info dialog then shows with its OK
  // button alone, closing the dialog again.
  void TapAndNote(const engine::Widget* widget) {
    Tap(widget);
    // Looks on the fixture's screen, not on the current one; the test with a second screen relies
    // on this.
    ItemInfoDialog* info = ItemInfoDialog::GetInstance(screen_);
    // A tap that opens nothing adds no entry, so the caller's comparison with `opened_` shows the
    // miss.
    if (!info || info->IsClosed()) return;
    opened_.push_back(
        (info->shown_button() == ItemInfoDialog::Button::Ok ? "screen: " : "other button: ") +
        info->item_id().value_or(""));
    info->Close();
    // Runs 40 frames of 16, 640 in all, after Close, so that the closing dialog has time to finish
    // before the next tap.
    for (int i = 0; i < 40; ++i) engine::Frame(16);
  }

  // The default argument is evaluated anew on each call, so strips never share a description
  // table.
  std::shared_ptr<ItemsScrollContainer> NewStrip(const TableRef& desc = Desc()) {
    return ItemsScrollContainer::Make(screen_, "find_items_cnt", desc);
  }

  engine::Screen* screen_ = nullptr;
  std::shared_ptr<services::LocalDownloads> downloads_;
  // Notes in the order of the taps; a test that checks in several stages clears it in between.
  std::vector<std::string> opened_;
};

// The description gives no size, so the strip takes visible cells times cell width, 3 * 80 = 240,
// by one cell height. An explicit size replaces this, as the second strip shows.
TEST_F(ItemStripTest, BuiltEmptyWithAPagedHorizontalView) {
  auto strip = NewStrip();
  EXPECT_EQ(strip->parent(), screen_);
  EXPECT_EQ(strip->id(), "find_items_cnt");
  // Default size: three cells wide, one cell high.
  EXPECT_EQ(strip->rect(), (Rect{100, 300, 240, 90}));
  engine::ScrollView* view = strip->scroll_view();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->id(), "scroll_view_container");
  EXPECT_EQ(view->parent(), strip.get());
  EXPECT_EQ(strip->GetField("scroll_view_container"), view);
  EXPECT_EQ(view->rect(), strip->rect());
  EXPECT_TRUE(view->scrolls_x());
  EXPECT_FALSE(view->scrolls_y());
  EXPECT_TRUE(view->clipping());
  // A page is one cell, not the whole view, which is why a step to the next page moves the strip
  // by 80 and keeps two of the three cells in sight.
  EXPECT_DOUBLE_EQ(view->PageSize().x, 80);
  EXPECT_DOUBLE_EQ(view->tap_threshold(), 12);
  EXPECT_TRUE(strip->items().empty());
  EXPECT_DOUBLE_EQ(view->ContentSize().x, 0);

  TableRef sized = Desc();
  sized->Set("size", Table::List({300, 100}));
  EXPECT_EQ(NewStrip(sized)->rect(), (Rect{100, 300, 300, 100}));
}

TEST_F(ItemStripTest, CellsStandSideBySideWithCentredPicturesAndInvisibleButtons) {
  auto strip = NewStrip();
  strip->SetItems(Items(4));
  ASSERT_EQ(strip->items().size(), 4u);
  // The content grows with the number of cells, 4 * 80 = 320, and is wider than the 240 of the
  // view; the difference is what can be scrolled.
  EXPECT_DOUBLE_EQ(strip->scroll_view()->ContentSize().x, 320);
  EXPECT_DOUBLE_EQ(strip->scroll_view()->ContentSize().y, 90);
  const std::vector<engine::WidgetRef>* fields = strip->GetFieldList("items");
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(fields->size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const ItemControl& cell = *strip->items()[i];
    SCOPED_TRACE(i);
    // Compares addresses: the field list must hold the very widgets that items() returns, in the
    // same order.
    EXPECT_EQ((*fields)[i].get(), &cell);
    EXPECT_EQ(cell.id(), "item");
    EXPECT_EQ(cell.item_id(), Id(i + 1));
    // The cells hang under the scrolled content, not under the strip itself, so they move with it
    // and are clipped by the view.
    EXPECT_EQ(cell.parent(), strip->scroll_view()->content());
    const double x = 100 + i * 80;
    EXPECT_EQ(cell.rect(), (Rect{x, 300, 80, 90}));
    EXPECT_EQ(cell.back()->rect(), cell.rect());
    EXPECT_EQ(cell.back()->sprite(), "friend_item_back_spr");
    // (80 - 61) / 2 and (90 - 51) / 2, rounded down.
    EXPECT_EQ(cell.icon()->rect(), (Rect{x + 9, 319, 61, 51}));
    EXPECT_EQ(cell.icon()->sprite(), Id(i + 1) + "_spr");
    EXPECT_EQ(cell.sprite_id(), Id(i + 1) + "_spr");
    // The button covers the whole cell, so a tap anywhere on it counts. It stays unseen because it
    // has no text and the same "nill_spr" sprite in all five states.
    engine::Button* button = cell.info_btn();
    EXPECT_EQ(button->rect(), cell.rect());
    EXPECT_EQ(button->text(), "");
    for (const std::string& sprite :
         {button->sprites().up, button->sprites().over, button->sprites().down,
          button->sprites().disabled, button->sprites().hit})
      EXPECT_EQ(sprite, "nill_spr");
    EXPECT_TRUE(engine::IsSpriteBackgroundLoad(cell.sprite_id()));
  }
}

struct PagingCase {
  const char* name;
  int items;
  // `moves` and `pages` run in parallel and must be equally long; the test asserts this before it
  // indexes them together.
  std::vector<char> moves;  // 'n' next, 'p' previous
  std::vector<int> pages;   // the page after each move
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PagingCase. Failures then print the case name instead of raw bytes.
void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << c.name;
}

class ItemStripPagingTest : public ItemStripTest,
                            public ::testing::WithParamInterface<PagingCase> {};

// The last page is the item count less the visible cells, but never below 0. Steps past either end
// leave the page where it is.
TEST_P(ItemStripPagingTest, OneCellPerStepWithinTheBounds) {
  const PagingCase& c = GetParam();
  auto strip = NewStrip();
  strip->SetItems(Items(c.items));
  ASSERT_EQ(c.moves.size(), c.pages.size());
  for (std::size_t i = 0; i < c.moves.size(); ++i) {
    if (c.moves[i] == 'n')
      strip->MoveToNext();
    else
      strip->MoveToPrev();
    EXPECT_EQ(strip->scroll_view()->PageX(), c.pages[i]) << "move " << i;
    // Checked right after the move with no frame run in between, so the offset must jump to the
    // new page at once.
    EXPECT_DOUBLE_EQ(strip->scroll_view()->Offset().x, c.pages[i] * 80.0) << "move " << i;
  }
}

// With six items the last page is 6 - 3 = 3, so the fourth step stays there. Two or three items
// fit the view and never leave page 0. The names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ItemStripPagingTest,
    ::testing::Values(PagingCase{"FewerThanVisible", 2, {'n', 'p'}, {0, 0}},
                      PagingCase{"AsManyAsVisible", 3, {'n', 'n'}, {0, 0}},
                      PagingCase{"OneMore", 4, {'n', 'n', 'p', 'p'}, {1, 1, 0, 0}},
                      PagingCase{"LastCellAtTheRightEdge", 6, {'n', 'n', 'n', 'n'}, {1, 2, 3, 3}},
                      PagingCase{
                          "BackFromTheEnd", 5, {'n', 'n', 'p', 'n', 'p', 'p'}, {1, 2, 1, 2, 1, 0}},
                      PagingCase{"EmptyStrip", 0, {'n', 'p'}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemStripTest, RefillingFromALaterPageShowsTheFirstPageWithCellsInPlace) {
  auto strip = NewStrip();
  strip->SetItems(Items(8));
  // Eight items allow pages 0 to 5, so page 4 is reached without touching the end.
  for (int i = 0; i < 4; ++i) strip->MoveToNext();
  ASSERT_EQ(strip->scroll_view()->PageX(), 4);
  // Copies the shared pointers, which keeps the replaced cells alive so that they can be examined
  // after the refill.
  std::vector<std::shared_ptr<ItemControl>> old = strip->items();

  strip->SetItems(Items(5));
  EXPECT_EQ(strip->scroll_view()->PageX(), 0);
  ASSERT_EQ(strip->items().size(), 5u);
  // Cells built while the view was scrolled could be off by the old offset of 4 * 80 = 320; the
  // first one must stand at 100 again.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(strip->items()[i]->rect(), (Rect{100 + i * 80.0, 300, 80, 90})) << i;
  // Each old cell must be off the tree, marked as deleted and without its click listener, even
  // though this test still holds it.
  for (const auto& cell : old) {
    EXPECT_EQ(cell->parent(), nullptr);
    EXPECT_TRUE(cell->IsDeleted());
    EXPECT_FALSE(cell->info_btn()->HasListener(engine::kEventClick));
  }
  EXPECT_EQ(strip->scroll_view()->content()->children().size(), 5u);
  // Items 6 to 8 are gone, so their sprites load no more; 1 to 5 are shown again.
  EXPECT_FALSE(engine::IsSpriteBackgroundLoad(Id(6) + "_spr"));
  // Item 5 was in both lists. Releasing the old cells must not switch off the loading that the new
  // cell needs.
  EXPECT_TRUE(engine::IsSpriteBackgroundLoad(Id(5) + "_spr"));
}

TEST_F(ItemStripTest, EmptyListOrNoneClearsToTheFirstPage) {
  // An empty table and a null reference must have the same effect, so both go through the same
  // checks.
  for (const TableRef& list : {TableRef(Table::New()), TableRef()}) {
    auto strip = NewStrip();
    strip->SetItems(Items(6));
    strip->MoveToNext();
    strip->MoveToNext();
    strip->SetItems(list);
    EXPECT_TRUE(strip->items().empty());
    EXPECT_TRUE(strip->scroll_view()->content()->children().empty());
    EXPECT_DOUBLE_EQ(strip->scroll_view()->ContentSize().x, 0);
    EXPECT_EQ(strip->scroll_view()->PageX(), 0);
    EXPECT_DOUBLE_EQ(strip->scroll_view()->Offset().x, 0);
    // Clearing also ends the background loading of every sprite the strip had shown, not just of
    // the cells last in view.
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(engine::IsSpriteBackgroundLoad(Id(i) + "_spr"));
    // Removes the strip from the screen before the next pass builds another with the same id in
    // the same place.
    strip->Delete();
  }
}

TEST_F(ItemStripTest, EveryCellTapOpensTheOkOnlyInfoOfItsItem) {
  auto strip = NewStrip();
  strip->SetItems(Items(4));
  for (int i = 0; i < 3; ++i) TapAndNote(strip->items()[i].get());
  EXPECT_EQ(opened_,
            (std::vector<std::string>{"screen: " + Id(1), "screen: " + Id(2), "screen: " + Id(3)}));
  // The fourth cell lies outside the clipped view until the strip moves on.
  opened_.clear();
  // The view ends at 100 + 240 = 340, exactly where the fourth cell starts. One step moves that
  // cell to 340 - 80 = 260, inside the view.
  strip->MoveToNext();
  EXPECT_EQ(strip->items()[3]->rect().x, 260);
  TapAndNote(strip->items()[3].get());
  EXPECT_EQ(opened_, std::vector<std::string>{"screen: " + Id(4)});
}

// A cell opens the info on the screen its strip stands on, whichever screen is current.
TEST_F(ItemStripTest, ATapOpensTheInfoOnTheStripsOwnScreen) {
  auto strip = NewStrip();
  strip->SetItems(Items(1));
  std::shared_ptr<OtherScreen> other = engine::MakeScreen<OtherScreen>("OtherScreen");
  // Makes another screen current while the strip stays on its own, so a dialog opened on the
  // current screen would be found on the wrong one.
  engine::SetCurrentScreen(other.get());
  TapAndNote(strip->items()[0].get());
  // Put back before `other` goes out of scope, so the engine is not left pointing at a screen this
  // test no longer holds.
  engine::SetCurrentScreen(screen_);
  EXPECT_EQ(opened_, std::vector<std::string>{"screen: " + Id(1)});
  EXPECT_EQ(ItemInfoDialog::GetInstance(other.get()), nullptr);
}

TEST_F(ItemStripTest, MissingCollectionContentShowsThePlaceholderAndTapsOpenTheRealItem) {
  struct Case {
    const char* name;
    bool downloads_enabled;
    services::DownloadState state;
    const char* sprite;
  };
  // The placeholder appears only when downloads are enabled and the pack is not complete. With
  // downloads disabled the state does not matter, and the item's own picture is used.
  const std::vector<Case> cases = {
      {"pack missing", true, services::DownloadState::None, "icon_quest_default_spr"},
      {"pack downloading", true, services::DownloadState::Downloading, "icon_quest_default_spr"},
      {"pack complete", true, services::DownloadState::Completed, "police_badge_spr"},
      {"no downloads on this build", false, services::DownloadState::None, "police_badge_spr"},
  };
  auto strip = NewStrip();
  for (const Case& c : cases) {
    // Changes one flag in a copy of the current profile, so the rest of the device stays as it
    // was. This and the pack state are set before the fill, because the picture is checked
    // straight after it.
    engine::DeviceProfile profile = engine::Device();
    profile.downloads_enabled = c.downloads_enabled;
    engine::SetDevice(profile);
    downloads_->SetState(kPack, c.state);
    opened_.clear();
    // The plain item beside the badge is the control: its picture must stay the same whatever the
    // pack's state.
    TableRef list =
        Table::List({Table::Map({{"id", "police_badge"}}), Table::Map({{"id", Id(1)}})});
    strip->SetItems(list);
    ASSERT_EQ(strip->items().size(), 2u) << c.name;
    const ItemControl& cell = *strip->items()[0];
    EXPECT_EQ(cell.icon()->sprite(), c.sprite) << c.name;
    EXPECT_TRUE(engine::IsSpriteBackgroundLoad(c.sprite)) << c.name;
    EXPECT_EQ(strip->items()[1]->icon()->sprite(), Id(1) + "_spr") << c.name;
    // The cell keeps the real item id even while it shows the placeholder, so the dialog must name
    // police_badge in all four cases.
    TapAndNote(&cell);
    EXPECT_EQ(opened_, std::vector<std::string>{"screen: police_badge"}) << c.name;
    // Emptying the strip must release the picture, the placeholder included. Two cases in a row
    // use the same one, so this also keeps the loading check of the next case meaningful.
    strip->SetItems(nullptr);
    EXPECT_FALSE(engine::IsSpriteBackgroundLoad(c.sprite)) << c.name;
  }
}

// Missing arguments raise GameAssertion, while a malformed description raises GameError. An item
// id the catalogue does not know is neither: the cell is built and the id is logged.
TEST_F(ItemStripTest, MissingArgumentsAndBadLayoutsAreClearErrors) {
  EXPECT_THROW(ItemsScrollContainer::Make(nullptr, "strip", Desc()), GameAssertion);
  EXPECT_THROW(ItemsScrollContainer::Make(screen_, "strip", nullptr), GameAssertion);
  EXPECT_THROW(ItemControl::Make(nullptr, Id(1), {0, 0}, {10, 10}), GameAssertion);
  EXPECT_THROW(ItemControl::Make(screen_, "", {0, 0}, {10, 10}), GameAssertion);
  // An item the catalogue does not hold (a reward of newer content) shows the placeholder.
  EXPECT_EQ(ItemControl::Make(screen_, "no_such_item", {0, 0}, {10, 10})->icon()->sprite(),
            "icon_quest_default_spr");
  EXPECT_TRUE(engine::LogContains("unknown item 'no_such_item'"));
  EXPECT_THROW(ItemsScrollContainer::Make(screen_, "strip", Table::New()), GameError);

  // A word where a number belongs, a count that is not whole, a position with one number instead
  // of two, and a size that is not a list.
  const std::vector<std::pair<const char*, Value>> broken = {
      {"visible_items_count", Value("three")},
      {"visible_items_count", Value(2.5)},
      {"pos", Value(Table::List({1}))},
      {"size", Value("wide")},
  };
  for (const auto& [field, value] : broken) {
    TableRef desc = Desc();
    desc->Set(field, value);
    try {
      NewStrip(desc);
      // Reached when the bad layout was accepted. The failure is not fatal, so the remaining
      // fields are still tried.
      ADD_FAILURE() << field;
    } catch (const GameError& e) {
      // The message must name the bad field, so whoever edits a layout can find the entry.
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
    }
  }
  TableRef no_back = Desc();
  no_back->Get("item").AsTable()->Set("back", Value());
  EXPECT_THROW(NewStrip(no_back), GameError);
  // Taken just before another attempt that must fail; an equal count afterwards shows that the
  // throw left no half-built strip on the screen.
  const std::size_t before = screen_->children().size();
  EXPECT_THROW(NewStrip(no_back), GameError);
  EXPECT_EQ(screen_->children().size(), before);
}

// The first record is good and the second is not, so the fill fails part way. The next fill must
// still end with exactly its own two cells, both in the list and under the scrolled content, with
// nothing kept from the failed one.
TEST_F(ItemStripTest, ARecordWithoutAnIdIsRefusedAndTheNextFillStartsClean) {
  auto strip = NewStrip();
  TableRef list = Table::List({Table::Map({{"id", Id(1)}}), Table::Map({{"name", "x"}})});
  EXPECT_THROW(strip->SetItems(list), GameAssertion);
  strip->SetItems(Items(2));
  EXPECT_EQ(strip->items().size(), 2u);
  EXPECT_EQ(strip->scroll_view()->content()->children().size(), 2u);
}

}  // namespace
}  // namespace qm::testing
