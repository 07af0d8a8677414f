// The rules of a collections list over a catalogue of records: the filters, the count of
// positions (newer records drop out at the end), the slots that stay around the visible rows on
// one-page steps, drags and jumps on a tablet (two visible rows) and a phone (one), and the up and
// down buttons.
#include "game/rules/collections/collections_list_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

// `count` records "set_1" ...; the ids in `compiled` are compiled, those in `ready` ready, the
// last `newer` records of a newer game version.
struct Catalogue {
  int count = 0;
  std::set<int> compiled;
  std::set<int> ready;
  int newer = 0;

  static int Number(const TableRef& r) { return static_cast<int>(r->RawGet("n").AsNumber()); }
  CollectionsListModel::Source Records() const {
    std::vector<TableRef> out;
    for (int i = 1; i <= count; ++i)
      out.push_back(Table::Map({{"id", "set_" + std::to_string(i)}, {"n", i}}));
    auto listing =
        ItemSets::Listing::Of(out, [this](const TableRef& r) { return Number(r) > count - newer; });
    return [listing] { return listing; };
  }
  CollectionsListModel::Reader Reader() const {
    return {[this](const TableRef& r) { return compiled.count(Number(r)) > 0; },
            [this](const TableRef& r) { return ready.count(Number(r)) > 0; }};
  }
};

std::vector<int> Range(int first, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}

struct ListDeviceCase {
  const char* name;
  int visible;
};
void PrintTo(const ListDeviceCase& c, std::ostream* os) {
  *os << c.name;
}
class ListModelOnDevice : public ::testing::TestWithParam<ListDeviceCase> {};

// Stepping down one page at a time over the whole list and back up keeps the slots on the
// positions around the visible rows: max(1, top - 1) onward, the last V + 2 at the last page.
TEST_P(ListModelOnDevice, OnePageStepsKeepTheSlotsAroundTheVisibleRows) {
  const int v = GetParam().visible;
  const Catalogue catalogue{70, {}, {}, 0};
  CollectionsListModel list(catalogue.Records(), v, catalogue.Reader());
  ASSERT_EQ(list.ItemCount(), 70);
  EXPECT_EQ(list.slots(), Range(1, v + 2));
  const int last = 70 - v + 1;
  auto expected = [&](int top) {
    return top == last ? Range(70 - v - 1, v + 2) : Range(std::max(1, top - 1), v + 2);
  };
  for (int top = 2; top <= last; ++top) {
    const CollectionsListModel::Move moved = list.OnPageChanged(top - 1, false);
    EXPECT_EQ(moved, (top >= 3 && top <= 70 - v) ? CollectionsListModel::Move::TopToBottom
                                                 : CollectionsListModel::Move::None)
        << "down to " << top;
    EXPECT_EQ(list.slots(), expected(top)) << "down to " << top;
  }
  for (int top = last - 1; top >= 1; --top) {
    const CollectionsListModel::Move moved = list.OnPageChanged(top - 1, false);
    EXPECT_EQ(moved, (top >= 2 && top < 70 - v) ? CollectionsListModel::Move::BottomToTop
                                                : CollectionsListModel::Move::None)
        << "up to " << top;
    EXPECT_EQ(list.slots(), expected(top)) << "up to " << top;
  }
}

TEST_P(ListModelOnDevice, DragsJumpsAndPagesBeyondTheEndLayEverySlotAnew) {
  const int v = GetParam().visible;
  const Catalogue catalogue{70, {}, {}, 0};
  CollectionsListModel list(catalogue.Records(), v, catalogue.Reader());
  struct Step {
    const char* name;
    int page;
    bool thumb;
    int top_after;
    int first_slot;
  };
  const int last = 70 - v + 1;
  const Step steps[] = {
      {"a jump of ten pages", 10, false, 11, 10},
      {"a drag of one page", 11, true, 12, 11},
      {"a drag to the last page", last - 1, true, last, 70 - v - 1},
      {"a page beyond the end comes back to the last page", 80, false, last, 70 - v - 1},
      {"a jump back to the top", 0, false, 1, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(list.OnPageChanged(s.page, s.thumb),
              s.page == 80 ? CollectionsListModel::Move::None : CollectionsListModel::Move::All)
        << s.name;
    EXPECT_EQ(list.page() + 1, s.top_after) << s.name;
    EXPECT_EQ(list.slots(), Range(s.first_slot, v + 2)) << s.name;
  }
}

TEST_P(ListModelOnDevice, UpAndDownButtonsMoveByTheVisibleRows) {
  const int v = GetParam().visible;
  const Catalogue catalogue{10, {}, {}, 0};
  CollectionsListModel list(catalogue.Records(), v, catalogue.Reader());
  EXPECT_EQ(list.UpTopRow(), 1);
  EXPECT_EQ(list.DownTopRow(), 1 + v);
  list.OnPageChanged(10 - 2 * v, false);  // top row 11 - 2v: one step before the end
  EXPECT_EQ(list.DownTopRow(), 10 - v + 1);
  EXPECT_EQ(list.UpTopRow(), std::max(1, 11 - 3 * v));
}

INSTANTIATE_TEST_SUITE_P(Devices, ListModelOnDevice,
                         ::testing::Values(ListDeviceCase{"tablet", 2}, ListDeviceCase{"phone", 1}),
                         [](const ::testing::TestParamInfo<ListDeviceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CollectionsListModelTest, FiltersKeepCatalogueOrderAndNewerRecordsDropOutAtTheEnd) {
  const Catalogue catalogue{8, {2, 5}, {1, 5, 7}, 1};
  struct Case {
    const char* name;
    CollectionSortFilter filter;
    std::vector<std::string> ids;
    int count;
  };
  const Case cases[] = {
      {"all",
       CollectionSortFilter::ALL,
       {"set_1", "set_2", "set_3", "set_4", "set_5", "set_6", "set_7", "set_8"},
       7},
      {"compiled", CollectionSortFilter::COMPLETED, {"set_2", "set_5"}, 2},
      {"not compiled",
       CollectionSortFilter::NOT_FINISHED,
       {"set_1", "set_3", "set_4", "set_6", "set_7", "set_8"},
       5},
      // A compiled set whose items are all held again is ready again.
      {"ready", CollectionSortFilter::READY, {"set_1", "set_5", "set_7"}, 3},
      {"an unknown filter shows all",
       static_cast<CollectionSortFilter>(9),
       {"set_1", "set_2", "set_3", "set_4", "set_5", "set_6", "set_7", "set_8"},
       7},
  };
  CollectionsListModel list(catalogue.Records(), 2, catalogue.Reader());
  for (const Case& c : cases) {
    list.SetFilter(c.filter);
    list.Reset();
    // The positions from 1 hold the records the filter passes, and none after them.
    std::vector<std::string> ids;
    for (int position = 1; const TableRef r = list.RecordAt(position); ++position)
      ids.push_back(r->RawGet("id").AsString());
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(list.ItemCount(), c.count) << c.name;
  }
}

TEST(CollectionsListModelTest, AFilterThatMatchesNothingLeavesEverySlotEmpty) {
  const Catalogue catalogue{8, {}, {}, 0};
  CollectionsListModel list(catalogue.Records(), 2, catalogue.Reader());
  list.SetFilter(CollectionSortFilter::COMPLETED);
  list.Reset();
  list.Rewind();
  EXPECT_EQ(list.ItemCount(), 0);
  for (int position : list.slots()) EXPECT_EQ(list.RecordAt(position), nullptr);
  EXPECT_EQ(list.OnPageChanged(3, false), CollectionsListModel::Move::None);
  EXPECT_EQ(list.page(), 0);
  EXPECT_FALSE(list.SlotOf("set_1").has_value());
}

}  // namespace
}  // namespace qm
