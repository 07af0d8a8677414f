// The message box: the host answers, the game's callback comes on a later frame, boxes queue.
#include "engine/message_box.h"

#include <gtest/gtest.h>

#include "engine/callbacks.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

class MessageBoxTest : public testing::RunTest {};

TEST_F(MessageBoxTest, AnswerArrivesOnALaterFrame) {
  std::vector<std::string> answers;
  int id = ShowMessageBox("Error", "Failed to load saved game.", {"ok"},
                          [&](const std::string& button, int index) {
                            answers.push_back(button + ":" + std::to_string(index));
                          });
  auto box = CurrentMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->id, id);
  EXPECT_EQ(box->title, "Error");

  EXPECT_FALSE(AnswerMessageBox("cancel"));  // no such button: still open
  EXPECT_TRUE(IsMessageBoxOpen());
  EXPECT_TRUE(AnswerMessageBox("ok"));
  EXPECT_FALSE(IsMessageBoxOpen());
  EXPECT_TRUE(answers.empty());  // never inside the answer
  DeliverCallbacks();
  EXPECT_EQ(answers, std::vector<std::string>{"ok:0"});
  EXPECT_FALSE(AnswerMessageBox("ok"));  // nothing open any more
}

TEST_F(MessageBoxTest, BoxesWaitTheirTurnAndCanBeShownAgainFromTheCallback) {
  int shown_again = 0;
  std::function<void(const std::string&, int)> again = [&](const std::string&, int) {
    ++shown_again;
    ShowMessageBox("Error", "again", {"ok"}, again);
  };
  ShowMessageBox("Error", "first", {"ok"}, again);
  ShowMessageBox("Question", "second", {"yes", "no"});
  EXPECT_EQ(CurrentMessageBox()->text, "first");

  EXPECT_TRUE(AnswerMessageBox("ok"));
  EXPECT_EQ(CurrentMessageBox()->text, "second");
  EXPECT_TRUE(AnswerMessageBox("2"));  // by position when no label matches
  DeliverCallbacks();
  EXPECT_EQ(shown_again, 1);
  EXPECT_EQ(CurrentMessageBox()->text, "again");
  EXPECT_EQ(MessageBoxHistory().size(), 3u);
}

TEST_F(MessageBoxTest, ABoxWithoutButtonsCanStillBeClosed) {
  ShowMessageBox("Note", "text", {});
  EXPECT_EQ(CurrentMessageBox()->buttons, std::vector<std::string>{"ok"});
  EXPECT_TRUE(AnswerMessageBoxAt(0));
}

}  // namespace
}  // namespace qm::engine
