// The rules the adviser's builders share: the house dialog's page for a card, and the pointer's
// direction and offset over cards, shop and inventory cells and house badges; and the collection
// an any-collection task's advice leads to.
#include "game/ui/tutorial/adviser_builders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/profile/user/user_items.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

struct PageCase {
  std::string name;
  std::size_t position;
  std::size_t count;
  int page;
  std::string direction;
};
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserCardPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(AdviserCardPageTest, ShowsTheCardAndPointsFromItsSide) {
  const PageCase& c = GetParam();
  EXPECT_EQ(Adviser::CardPage(c.position, c.count), c.page);
  EXPECT_EQ(Adviser::CardDirection(c.position == c.count), c.direction);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviserCardPageTest,
                         ::testing::Values(PageCase{"FirstOfSeven", 1, 7, 0, "left"},
                                           PageCase{"SecondOfSeven", 2, 7, 0, "left"},
                                           PageCase{"ThirdOfSevenInTheMiddle", 3, 7, 1, "left"},
                                           PageCase{"FifthOfSeven", 5, 7, 3, "left"},
                                           PageCase{"LastOfSeven", 7, 7, 4, "right"},
                                           PageCase{"LastOfThree", 3, 3, 0, "right"},
                                           PageCase{"LastOfTwo", 2, 2, 0, "right"}),
                         ByName());

struct OffsetCase {
  std::string name;
  bool open;
  bool is_last;
  engine::Point offset;
};
void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserCardOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(AdviserCardOffsetTest, ComesFromTheSettings) {
  const OffsetCase& c = GetParam();
  const engine::Point offset = Adviser::CardOffset(c.open, c.is_last);
  EXPECT_EQ(offset.x, c.offset.x);
  EXPECT_EQ(offset.y, c.offset.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviserCardOffsetTest,
                         ::testing::Values(OffsetCase{"OpenNotLast", true, false, {-30, 0}},
                                           OffsetCase{"OpenLast", true, true, {30, 0}},
                                           OffsetCase{"LockedNotLast", false, false, {-10, 0}},
                                           OffsetCase{"LockedLast", false, true, {10, 0}}),
                         ByName());

struct ColumnCase {
  std::string name;
  int position;
  std::string direction;
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(AdviserColumnTest, PointsFromTheCellsColumn) {
  EXPECT_EQ(Adviser::ColumnDirection(GetParam().position), GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviserColumnTest,
                         ::testing::Values(ColumnCase{"First", 1, "left"},
                                           ColumnCase{"Second", 2, "right"},
                                           ColumnCase{"Third", 3, "left"},
                                           ColumnCase{"Fourth", 4, "right"}),
                         ByName());

struct BadgeCase {
  std::string name;
  engine::Point badge;
  std::string direction;
};
void PrintTo(const BadgeCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserBadgeTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(AdviserBadgeTest, TurnsAwayFromTheMapsEdges) {
  EXPECT_EQ(Adviser::BadgeDirection(GetParam().badge), GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviserBadgeTest,
                         ::testing::Values(BadgeCase{"TopRightCorner", {900, 100}, "right"},
                                           BadgeCase{"TopEdge", {500, 100}, "left"},
                                           BadgeCase{"TopAtTheRightLimit", {864, 100}, "left"},
                                           BadgeCase{"JustBelowTheTopLimit", {900, 160}, "down"},
                                           BadgeCase{"AtTheTopLimit", {900, 159}, "right"},
                                           BadgeCase{"Middle", {500, 300}, "down"}),
                         ByName());

struct AnyCollectionCase {
  std::string name;
  std::vector<const char*> held;
  std::string chosen;
};
void PrintTo(const AnyCollectionCase& c, std::ostream* os) {
  *os << c.name;
}

class AdviserAnyCollectionTest : public ShippedCatalogueTest,
                                 public ::testing::WithParamInterface<AnyCollectionCase> {};

TEST_P(AdviserAnyCollectionTest, LeadsToTheCollectionClosestToComplete) {
  for (const char* item : GetParam().held) User::AddItem(item, 1, std::string("support"));
  EXPECT_EQ(Adviser::ChooseAnyCollection(), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviserAnyCollectionTest,
    ::testing::Values(
        AnyCollectionCase{"NothingHeldTakesThePassengers", {}, "collection_passenger"},
        AnyCollectionCase{"TheMostHeldWins",
                          {"collection_home_return_camera", "collection_detective_pipe",
                           "collection_detective_cap"},
                          "collection_detective"},
        AnyCollectionCase{"ATieKeepsTheFirst",
                          {"collection_detective_pipe", "collection_home_return_camera"},
                          "collection_home_return"},
        AnyCollectionCase{"ACompleteOne",
                          {"collection_home_return_camera", "collection_detective_pipe",
                           "collection_detective_fingerprint_card", "collection_detective_notebook",
                           "collection_detective_cap", "collection_detective_handcuffs"},
                          "collection_detective"}),
    ByName());

}  // namespace
}  // namespace qm::testing
