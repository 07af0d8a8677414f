// Scroll views: the tap threshold, dragging and paging.
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// A horizontal strip 300 wide showing cells of 100: five cells, pages of one cell.
class ScrollViewTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    view = Stage().Attach(Make<ScrollView>("strip"));
    view->SetRect(100, 100, 300, 100);
    view->SetScrollEnabled(true, false);
    view->SetPaging(true, false);
    view->SetPageSize(100, 100);
    for (int i = 0; i < 5; ++i) {
      auto* b = view->content()->Attach(Make<Button>("cell" + std::to_string(i)));
      b->SetRect(100 + i * 100, 100, 100, 100);
      b->OnClick([this, i](const Event&) { clicks.push_back(i); });
    }
    view->SetContentSize(500, 100);
    view->AddListener(kEventPageChanged, [this](const Event& e) {
      pages.push_back(static_cast<int>(e.value.AsInt()));
    });
  }
  void Drag(double from_x, double to_x) {
    DragFromTo({from_x, 150}, {to_x, 150}, 4);
    Pump(1000);
  }
  ScrollView* view = nullptr;
  std::vector<int> clicks;
  std::vector<int> pages;
};

TEST_F(ScrollViewTest, AMoveWithinTheThresholdStaysATap) {
  struct Case {
    double move;
    bool tap;
  } cases[] = {{0, true}, {8, true}, {12, true}, {13, false}, {-30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    clicks.clear();
    view->ScrollToPage(0, 0);
    DragFromTo({150, 150}, {150 + c.move, 150}, 2);
    Pump(1000);
    EXPECT_EQ(clicks.size(), c.tap ? 1u : 0u);
  }
}

TEST_F(ScrollViewTest, ADragOverAQuarterPageTurnsOnePage) {
  Drag(350, 330);  // 20 px: a drag, but short of a quarter page
  EXPECT_EQ(view->PageX(), 0);
  EXPECT_TRUE(pages.empty());
  Drag(350, 200);  // 150 px to the left: the next page only
  EXPECT_EQ(view->PageX(), 1);
  EXPECT_DOUBLE_EQ(view->Offset().x, 100);
  EXPECT_EQ(pages, std::vector<int>{1});
  Drag(150, 300);  // to the right: back a page
  EXPECT_EQ(view->PageX(), 0);
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollViewTest, PagesAreClampedAndTheContentMovesWithTheOffset) {
  EXPECT_EQ(view->PageCountX(), 3);  // offsets 0, 100, 200
  view->ScrollToPage(7, 0);
  EXPECT_EQ(view->PageX(), 2);
  EXPECT_DOUBLE_EQ(view->content()->x(), -100);
  EXPECT_DOUBLE_EQ(view->content()->FindChild("cell2")->x(), 100);
  // A tap now reaches the cell shown under the finger.
  TapAt(150, 150);
  Frame(16);
  EXPECT_EQ(clicks, std::vector<int>{2});
  // Cells scrolled outside the view are clipped.
  EXPECT_EQ(HitTestStage(50, 150), nullptr);
}

TEST_F(ScrollViewTest, AnimatedPageScrollTakesTheScrollDurations) {
  view->SetScrollDurations(0.4, 50);
  bool finished = false;
  view->AddListener(kEventScrollFinished, [&](const Event&) { finished = true; });
  view->ScrollToPage(2, 0, true);  // two pages: 0.8 s
  Pump(400);
  EXPECT_NEAR(view->Offset().x, 100, 1e-9);
  EXPECT_FALSE(finished);
  Pump(400);
  EXPECT_TRUE(finished);
  EXPECT_EQ(view->PageX(), 2);
}

}  // namespace
}  // namespace qm::engine
