// The support editors' search box: its place, its widgets, and what its buttons and keys hand its
// owner, over the run's clipboard.
#include "game/top/support/search_text_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipboard.h"
#include "engine/filled_rect.h"
#include "engine/text_field.h"
#include "game/kit/base/ui_steps.h"
#include "game/top/support/support_fixture.h"

namespace qm::testing {
namespace {

// Holds a box on the test's screen and a list of the calls its owner received. The box's callbacks
// write to that list, so a test can compare what was called, in which order and with which text.
class SearchTextContainerTest : public SupportTest {
 protected:
  // A box with both callbacks noting the text they read back.
  // A box on the screen, where a player taps it.
  std::shared_ptr<SearchTextContainer> Box(std::optional<engine::Rect> rect = std::nullopt) {
    // With no rectangle given, the box takes the place of its layout.
    auto box = SearchTextContainer::Make(rect);
    screen_->Attach(box);
    return box;
  }
  std::shared_ptr<SearchTextContainer> BoxWithCallbacks() {
    auto box = Box();
    // The callbacks are kept by the box itself, so they capture a plain pointer: a shared one
    // would make the box own itself and never be freed. The text is read when the call comes,
    // which shows what an owner would find in the field at that moment.
    SearchTextContainer* raw = box.get();
    box->SetOnFindCallback([this, raw] { calls_.push_back("find " + raw->GetText()); });
    box->SetOnPasteAndFindCallback([this, raw] { calls_.push_back("paste " + raw->GetText()); });
    return box;
  }
  static void Press(SearchTextContainer& box, const char* id) {
    // The button is found by its id and tapped as a player would, so the way from the tap to the
    // callback is tested too.
    engine::Button* button = box.GetField<engine::Button>(id);
    ASSERT_NE(button, nullptr) << id;
    Tap(button);
  }
  std::vector<std::string> calls_;
};

TEST_F(SearchTextContainerTest, TheBoxStandsAtTheOwnersOriginWithTheLayoutsSizes) {
  // Only the corner of the owner's rectangle counts. Its size of 9 by 9 is ignored, and the
  // widgets below keep the layout's sizes.
  auto placed = Box(engine::Rect{100, 200, 9, 9});
  auto at_layout = Box();
  EXPECT_EQ(placed->id(), "search_text_cnt");
  // The layout's place: the tablet's container (20, 80); the field 300 wide, the buttons 50.
  const struct {
    const char* id;
    engine::Rect placed;
    engine::Rect at_layout;
  } widgets[] = {
      {"back_rect", {100, 200, 300, 40}, {20, 80, 300, 40}},
      {"id_text_edit", {100, 200, 300, 40}, {20, 80, 300, 40}},
      {"find_btn", {400, 200, 50, 40}, {320, 80, 50, 40}},
      {"paste_find_btn", {450, 200, 50, 40}, {370, 80, 50, 40}},
      {"clear_btn", {500, 200, 50, 40}, {420, 80, 50, 40}},
  };
  for (const auto& w : widgets) {
    SCOPED_TRACE(w.id);
    ASSERT_NE(placed->GetField(w.id), nullptr);
    EXPECT_EQ(placed->GetField(w.id)->rect(), w.placed);
    EXPECT_EQ(at_layout->GetField(w.id)->rect(), w.at_layout);
  }
  // Built in this order: the background under the field, then the three buttons.
  std::vector<std::string> order;
  order = ChildIds(*placed);
  EXPECT_EQ(order, (std::vector<std::string>{"back_rect", "id_text_edit", "find_btn",
                                             "paste_find_btn", "clear_btn"}));
  EXPECT_EQ(placed->GetField<engine::FilledRect>("back_rect")->color(), 0x1F000000u);
  for (const char* id : {"find_btn", "paste_find_btn", "clear_btn"})
    EXPECT_EQ(placed->GetField<engine::Button>(id)->text(), std::string(id) == "find_btn" ? "Find"
                                                            : std::string(id) == "clear_btn"
                                                                ? "Clear"
                                                                : "Paste & Find");
  // The limit that cuts a long paste in the last test.
  EXPECT_EQ(placed->text_edit()->max_length(), 100u);
}

TEST_F(SearchTextContainerTest, ButtonsAndKeysHandTheOwnerASignalAndTheTextAsTyped) {
  auto box = BoxWithCallbacks();
  // The spaces at both ends are there to show that the box does not trim what it hands on: the
  // noted call has three spaces behind "paste", one from the note and two from the text.
  engine::SetClipboardText("  Collection_Detective_Cap ");
  // The steps share one box and run in order, each starting from the text the one before it left:
  // "find" needs the typed "Kitchen", and the step without a text needs the "k". A step moved or
  // taken out changes what the following ones expect.
  struct Step {
    const char* what;
    std::function<void(SearchTextContainer&)> act;
    std::string text;
    std::vector<std::string> calls;
  } steps[] = {
      {"typed", [](SearchTextContainer& b) { b.SetText("Kitchen"); }, "Kitchen", {}},
      {"find", [](SearchTextContainer& b) { Press(b, "find_btn"); }, "Kitchen", {"find Kitchen"}},
      {"enter finds as the button does",
       [](SearchTextContainer& b) { b.text_edit()->PressKeyCode(13); },
       "Kitchen",
       {"find Kitchen"}},
      {"ctrl+v pastes without a search",
       [](SearchTextContainer& b) { b.text_edit()->PressKeyCode(22); },
       "  Collection_Detective_Cap ",
       {}},
      {"ctrl+k empties", [](SearchTextContainer& b) { b.text_edit()->PressKeyCode(11); }, "", {}},
      {"paste and find",
       [](SearchTextContainer& b) { Press(b, "paste_find_btn"); },
       "  Collection_Detective_Cap ",
       {"paste   Collection_Detective_Cap "}},
      {"ctrl+d empties", [](SearchTextContainer& b) { b.text_edit()->PressKeyCode(4); }, "", {}},
      {"a letter is typed",
       [](SearchTextContainer& b) { b.text_edit()->PressKeyCode('k'); },
       "k",
       {}},
      {"no text keeps the field", [](SearchTextContainer& b) { b.SetText(std::nullopt); }, "k", {}},
      {"clear", [](SearchTextContainer& b) { Press(b, "clear_btn"); }, "", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Emptied before each step, so the list holds the calls of that step alone and an empty
    // expectation proves that nothing was called.
    calls_.clear();
    step.act(*box);
    EXPECT_EQ(box->GetText(), step.text);
    EXPECT_EQ(calls_, step.calls);
  }
}

TEST_F(SearchTextContainerTest, WithoutCallbacksOnlyThePasteChangesAnything) {
  auto box = Box();
  box->SetText("attic");
  engine::SetClipboardText("porch");
  // With no callback set, neither the button nor the enter key touches the text, so "attic" must
  // stand although the clipboard holds "porch".
  Press(*box, "find_btn");
  box->text_edit()->PressKeyCode(13);
  EXPECT_EQ(box->GetText(), "attic");
  Press(*box, "paste_find_btn");
  EXPECT_EQ(box->GetText(), "porch");
  // A callback replaced is the new one alone; none set again calls nothing.
  int first = 0;
  int second = 0;
  box->SetOnFindCallback([&first] { ++first; });
  box->SetOnFindCallback([&second] { ++second; });
  Press(*box, "find_btn");
  // An empty callback takes the old one away, so the next tap calls nothing and the second counter
  // stays at 1.
  box->SetOnFindCallback(nullptr);
  Press(*box, "find_btn");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SearchTextContainerTest, APasteLongerThanTheFieldIsCutToItsHundredCharacters) {
  auto box = BoxWithCallbacks();
  // The callback must find the text already cut: the noted call holds 100 characters, not the 150
  // of the clipboard, so an owner never searches for more than the field shows.
  engine::SetClipboardText(std::string(150, 'q'));
  Press(*box, "paste_find_btn");
  EXPECT_EQ(box->GetText(), std::string(100, 'q'));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0], "paste " + std::string(100, 'q'));
}

}  // namespace
}  // namespace qm::testing
