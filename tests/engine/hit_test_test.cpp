// Tap hit-testing and delivery of queued input.
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/image.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Builds a small stage, queues taps, drags and keys on it, and checks which widget or handler
// receives them. SetUp lays a full-size background image under everything, so a press that misses
// the other widgets reports "back" instead of nothing. HitId asks the hit test directly, while
// clicks fills only when a Frame delivers queued input. EntityHolderTest builds on the same screen
// and logs entity events in its own list.
class HitTestTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    screen = Stage().Attach(Make<Widget>("screen"));
    screen->SetRect(0, 0, 1024, 768);
    back = screen->Attach(Make<Image>("back", "back_spr"));
    back->SetRect(0, 0, 1024, 768);
  }
  Button* AddButton(Widget* parent, const std::string& id, Rect r) {
    auto* b = parent->Attach(Make<Button>(id));
    b->SetRect(r);
    // The id is captured by value because the handler runs long after this call has returned.
    b->OnClick([this, id](const Event&) { clicks.push_back(id); });
    return b;
  }
  std::string HitId(double x, double y) {
    Widget* w = HitTestStage(x, y);
    // An empty string stands for no hit, so a miss can be compared like an id.
    return w ? w->id() : "";
  }
  Widget* screen = nullptr;
  Image* back = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(HitTestTest, TopmostVisibleNonTransparentWidgetTakesThePress) {
  AddButton(screen, "low", {100, 100, 100, 100});
  auto* high = AddButton(screen, "high", {150, 150, 100, 100});
  auto* cover = screen->Attach(Make<Image>("cover"));
  cover->SetRect(400, 400, 50, 50);
  // low spans 100 to 200 and high 150 to 250 on both axes, so 160,160 lies in both. At 200,120 the
  // point is just past low's right edge and above high's top, which leaves the background.
  struct Case {
    double x, y;
    const char* id;
  } cases[] = {
      {120, 120, "low"},   {160, 160, "high"},  // overlap: the newest is on top
      {240, 240, "high"},  {10, 10, "back"},    // the background image takes the rest
      {410, 410, "cover"}, {200, 120, "back"},  // right edge is outside (half-open)
  };
  for (const auto& c : cases) EXPECT_EQ(HitId(c.x, c.y), c.id) << c.x << "," << c.y;

  screen->FindChild("low")->SetZ(5);  // higher z goes on top of newer widgets
  EXPECT_EQ(HitId(160, 160), "low");
  high->SetZ(5);  // equal z: the newest again
  EXPECT_EQ(HitId(160, 160), "high");
}

TEST_F(HitTestTest, HiddenAndTransparentWidgetsLetTapsThrough) {
  auto* under = AddButton(screen, "under", {100, 100, 100, 100});
  auto* over = AddButton(screen, "over", {100, 100, 100, 100});
  over->Hide();
  EXPECT_EQ(HitId(150, 150), "under");
  over->Show();
  over->SetMouseTransparent(true);
  EXPECT_EQ(HitId(150, 150), "under");
  // A transparent container still lets its children take taps; a hidden one does not.
  auto* layer = screen->Attach(Make<Widget>("layer"));
  // The layer covers the whole screen, so without transparency it would take the press at 110,110
  // that has to reach the button under it.
  layer->SetRect(0, 0, 1024, 768);
  layer->SetMouseTransparent(true);
  AddButton(layer, "inner", {140, 140, 20, 20});
  EXPECT_EQ(HitId(150, 150), "inner");
  EXPECT_EQ(HitId(110, 110), "under");
  layer->Hide();
  EXPECT_EQ(HitId(150, 150), "under");
  (void)under;
}

TEST_F(HitTestTest, PressAndReleaseMarginsEnlargeTapAreas) {
  AddButton(screen, "btn", {100, 100, 100, 40});
  EXPECT_EQ(HitId(97, 120), "back");
  SetTapPressMargin(5);
  // A margin of 5 moves the left edge from 100 out to 95: 97 now hits the button and 94 still
  // misses.
  EXPECT_EQ(HitId(97, 120), "btn");
  EXPECT_EQ(HitId(94, 120), "back");
  // The release still completes the tap within the release margin.
  SetTapReleaseMargin(20);
  PressAt(150, 120);
  ReleaseAt(150, 158);  // 18 px below the bottom edge
  Frame(16);
  EXPECT_EQ(clicks, std::vector<std::string>{"btn"});
  PressAt(150, 120);
  // The bottom edge is at 140, so the release margin reaches 160. The release at 158 counted as a
  // click, but 165 is 25 below the edge and leaves the count at one.
  ReleaseAt(150, 165);
  Frame(16);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(HitTestTest, InputIsDeliveredOnTheNextFrame) {
  AddButton(screen, "btn", {100, 100, 100, 40});
  TapAt(150, 120);
  EXPECT_TRUE(clicks.empty());
  // A tap is queued as two inputs, a press and a release, and neither reaches the button before
  // Frame runs.
  EXPECT_EQ(PendingInput(), 2);
  Frame(16);
  EXPECT_EQ(clicks, std::vector<std::string>{"btn"});
}

TEST_F(HitTestTest, KeysAndFocusGoToTheirHandlers) {
  std::vector<std::string> got;
  SetKeyHandler([&](Key k) { got.push_back(KeyName(k)); });
  SetFocusHandler([&](bool gained) { got.push_back(gained ? "gained" : "lost"); });
  // Key names are read in either case, while KeyName gives them back in lower case. The result is
  // optional and is dereferenced here, so the name must be a known one.
  PressKey(*KeyFromName("BACK"));
  PressKey(*KeyFromName("f12"));
  LoseFocus();
  GainFocus();
  PressKey(Key::Grave);
  Frame(16);
  // Keys and focus changes come out in the order they were queued, with the focus changes between
  // the key presses.
  EXPECT_EQ(got, (std::vector<std::string>{"back", "f12", "lost", "gained", "grave"}));
  EXPECT_FALSE(KeyFromName("f13").has_value());
}

// Puts an entity holder over the background, with one 40 by 40 entity centred on its position. The
// listeners write "type:id" into events, so one list shows both the order of events and the entity
// each came from.
class EntityHolderTest : public HitTestTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it creates the screen that the holder is attached
    // to.
    HitTestTest::SetUp();
    holder = screen->Attach(Make<EntityHolder>("holder"));
    holder->SetRect(0, 0, 1024, 768);
    piece = holder->AddEntity(Make<Entity>("piece"));
    piece->SetBaseSize(40, 40);
    piece->SetAnchor(20, 20);
    piece->SetPos(300, 300);  // rect 280,280 40x40
    for (const char* type : {kEventEntityPress, kEventEntityRelease, kEventEntityClick}) {
      holder->AddListener(type, [this, type](const Event& e) {
        events.push_back(std::string(type) + ":" + (e.source ? e.source->id() : "none"));
      });
    }
  }
  EntityHolder* holder = nullptr;
  Entity* piece = nullptr;
  std::vector<std::string> events;
};

TEST_F(EntityHolderTest, SmartTapEnlargesTheEntityArea) {
  EXPECT_EQ(holder->EntityAt(275, 300), nullptr);
  holder->SetSmartTap(true, 10);
  // The entity's left edge is at 280, so 275 misses it by 5. Smart tap with 10 moves that edge to
  // 270, which takes in 275 and the tap at 272 but not 269.
  EXPECT_EQ(holder->EntityAt(275, 300), piece);
  EXPECT_EQ(holder->EntityAt(269, 300), nullptr);
  TapAt(272, 300);
  Frame(16);
  EXPECT_EQ(events, (std::vector<std::string>{"entity_press:piece", "entity_release:piece",
                                              "entity_click:piece"}));
}

TEST_F(EntityHolderTest, SharedTouchesPassWhenNoEntityIsHit) {
  AddButton(screen, "under_btn", {500, 500, 50, 50});
  // The button was attached after the holder and would lie on top of it at equal z. It goes to -1
  // to sit beneath the holder, and the background to -2 to stay beneath the button.
  screen->FindChild("under_btn")->SetZ(-1);
  back->SetZ(-2);
  EXPECT_EQ(HitId(510, 510), "holder");
  holder->SetShareTouches(true);
  EXPECT_EQ(HitId(510, 510), "under_btn");
  // Sharing lets through only touches that miss the entities: over the piece the holder still
  // takes the press.
  EXPECT_EQ(HitId(300, 300), "holder");
}

TEST_F(EntityHolderTest, DraggingMovesTheEntityWithTheCursor) {
  piece->SetDraggable(true);
  DragFromTo({305, 300}, {505, 400}, 4);
  Frame(16);
  // The grab point 5 to the right of the position is kept during the drag, so a cursor ending at
  // 505,400 leaves the entity at 500,400. The anchor of 20,20 then puts its rect at 480,380.
  EXPECT_EQ(piece->pos(), (Point{500, 400}));
  EXPECT_EQ(piece->rect(), (Rect{480, 380, 40, 40}));
  EXPECT_EQ(events.front(), "entity_press:piece");
  EXPECT_EQ(events[1], "entity_release:piece");
}

}  // namespace
}  // namespace qm::engine
