// The one-line text field: its limit in characters, its key codes and the run's clipboard.
#include "engine/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run.h"
#include "engine/clipboard.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using TextFieldTest = qm::testing::RunTest;

// The limit counts characters while the text is held as UTF-8 bytes: the accented case with limit
// 3 keeps five bytes, two for each accented letter and one for the t, and drops only the s.
TEST_F(TextFieldTest, TextPutInWholeIsCutToTheLimitNeverInsideACharacter) {
  // The three-byte case splits its literal because a hex escape takes in every hex digit after it,
  // so a c written straight after \xAC would become part of the escape.
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string kept;
  } cases[] = {
      {"shorter", "kitchen", 10, "kitchen"},
      {"exactly the limit", "kitchen", 7, "kitchen"},
      {"one over", "kitchens", 7, "kitchen"},
      {"two-byte letters count once", "\xC3\xA9t\xC3\xA9s", 3, "\xC3\xA9t\xC3\xA9"},
      {"a three-byte letter at the edge",
       "ab\xE2\x82\xAC"
       "c",
       3, "ab\xE2\x82\xAC"},
      {"empty", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextField field("f", c.limit);
    field.SetText(c.text);
    EXPECT_EQ(field.text(), c.kept);
  }
}

TEST_F(TextFieldTest, KeysTypeAndRubOutUnlessTheListenerTakesThem) {
  TextField field("f", 4);
  // With a limit of 4 the fifth key, e, finds the field full and is dropped.
  for (int code : {'a', 'b', 'c', 'd', 'e'}) field.PressKeyCode(code);
  EXPECT_EQ(field.text(), "abcd");
  field.PressKeyCode(8);
  EXPECT_EQ(field.text(), "abc");
  // A control code that no listener takes does nothing.
  field.PressKeyCode(22);
  EXPECT_EQ(field.text(), "abc");
  std::vector<int> seen;
  // A listener sees each key first, and returning true keeps it from the field: x is recorded but
  // not typed, y is both.
  field.SetKeyListener([&seen](int code) {
    seen.push_back(code);
    return code == 'x';
  });
  field.PressKeyCode('x');
  field.PressKeyCode('y');
  EXPECT_EQ(field.text(), "abcy");
  EXPECT_EQ(seen, (std::vector<int>{'x', 'y'}));
  // Backspace takes a whole letter of several bytes.
  field.SetText("a\xC3\xA9");
  field.SetKeyListener(nullptr);
  field.PressKeyCode(8);
  EXPECT_EQ(field.text(), "a");
  // The first press removes the last letter, the second meets an empty field and must leave it so.
  field.PressKeyCode(8);
  field.PressKeyCode(8);
  EXPECT_EQ(field.text(), "");
}

TEST_F(TextFieldTest, TheClipboardKeepsItsTextForTheRun) {
  EXPECT_EQ(GetClipboardText(), "");
  SetClipboardText("collection_detective_cap");
  EXPECT_EQ(GetClipboardText(), "collection_detective_cap");
  {
    // The clipboard belongs to the current run, so a nested run starts with an empty one.
    qm::ScopedRun other;
    EXPECT_EQ(GetClipboardText(), "");
  }
}

}  // namespace
}  // namespace qm::engine
