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

// The phone's bonus strip: two pages of 135 x 50 (three cells each), vertical movement locked.
class PagedStripTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    strip = Stage().Attach(Make<ScrollView>("bonuses_scroll_cnt"));
    strip->SetRect(323, 266, 135, 50);
    strip->SetScrollEnabled(true, false);
    strip->SetPaging(true, false);
    strip->SetPageSize(135, 50);
    strip->SetContentSize(270, 50);
    for (int i = 0; i < 6; ++i) {
      auto* cell = strip->content()->Attach(Make<Button>("cell" + std::to_string(i)));
      cell->SetRect(323 + i * 45, 266, 45, 50);
      cell->OnClick([this, i](const Event&) { log.push_back("press " + std::to_string(i)); });
    }
    for (const char* type : {kEventTouchDown, kEventTouchUp, kEventScrollFinished})
      strip->AddListener(type, [this](const Event& e) { log.push_back(e.type); });
    strip->AddListener(kEventPageChanged, [this](const Event& e) {
      log.push_back("page " + std::to_string(e.value.AsInt()));
    });
  }
  ScrollView* strip = nullptr;
  std::vector<std::string> log;
};

TEST_F(PagedStripTest, ADragTurnsToTheNextPageAndReportsTheTouchAndTheScroll) {
  Drag({440, 290}, {380, 320}, 160);  // 60 px left and 30 px down
  Pump(1000);
  EXPECT_EQ(strip->PageX(), 1);
  EXPECT_EQ(strip->Offset().y, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"touch_down", "touch_up", "page 1", "scroll_finished"}));
  // A touch that moves 12 px presses the cell under it.
  log.clear();
  Drag({345, 290}, {357, 290}, 64);
  Pump(80);
  EXPECT_EQ(log, (std::vector<std::string>{"touch_down", "press 3", "touch_up"}));
}

TEST_F(PagedStripTest, TheArrowsTurnThePagesFromOutside) {
  strip->ScrollToPage(1, 0, true);
  Pump(400);
  EXPECT_EQ(strip->PageX(), 1);
  strip->ScrollToPage(0, 0, true);
  Pump(400);
  EXPECT_EQ(strip->PageX(), 0);
  EXPECT_EQ(log,
            (std::vector<std::string>{"page 1", "scroll_finished", "page 0", "scroll_finished"}));
}

}  // namespace
}  // namespace qm::engine
