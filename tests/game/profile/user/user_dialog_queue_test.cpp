// The saved dialog queues: entries sorted into those rebuilt now and those kept for later, the
// top-up of a dialog that holds more pending items than entries, removal and the quest-complete
// dialog's list.
#include "game/profile/user/user_dialog_queue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/dialog.h"
#include "engine/html_log.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/profile/user/user_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Answers the two questions the queue functions ask of a dialog from plain fields: whether its
// start variables are correct, and under which key its pending items are stored. An empty key
// stands for a dialog without such a list.
class QueuedDialog : public ScriptBaseDialog {
 public:
  using ScriptBaseDialog::ScriptBaseDialog;
  bool StartVariableCorrect() override { return correct; }
  std::optional<std::string> StartVariableKey() const override { return key; }
  bool correct = true;
  std::optional<std::string> key;
};

// A playing screen reduced to what the saved queue asks of it: its dialogs by id.
class QueueHost {
 public:
  // The returned pointer stays valid only while the map holds the dialog. Adding the same id again
  // or clearing the map drops the host's share of it.
  QueuedDialog* Add(const std::string& id) {
    auto dialog = engine::MakeDialog<QueuedDialog>(id);
    dialogs[id] = dialog;
    return dialog.get();
  }
  // The lookup refers to this host, so the host must outlive the returned function. An unknown id
  // gives null, which the queue functions take as a dialog that is gone. Using find matters, since
  // indexing the map would insert an empty entry for each unknown id.
  User::QueuedDialogs Dialogs() {
    return [this](const std::string& id) -> User::QueuedDialog* {
      auto it = dialogs.find(id);
      return it == dialogs.end() ? nullptr : it->second.get();
    };
  }
  std::map<std::string, std::shared_ptr<QueuedDialog>> dialogs;
};

class DialogQueueRecordsTest : public testing::ProfileTest {
 protected:
  // Replaces the saved queue of one screen: the old entries are cleared first, then the ids are
  // added in order, so no case inherits entries from the one before.
  static void Save(const Strings& ids) {
    User::ClearScreenQueue("SelectorScreen");
    for (const std::string& id : ids) User::EnqueueDialog("SelectorScreen", id);
  }
  static Strings Ids(const std::vector<TableRef>& entries) {
    Strings out;
    for (const TableRef& e : entries) out.push_back(e->RawGet("id").AsString());
    return out;
  }
  static Strings SavedIds() { return Ids(ToRefs(User::GetSavedScreenQueue("SelectorScreen"))); }
  static std::vector<TableRef> ToRefs(const TableRef& list) {
    std::vector<TableRef> out;
    for (const Value& v : list->ListPart()) out.push_back(v.AsTable());
    return out;
  }
  QueueHost host_;
};

// An entry ends in one of three ways. It is valid, it stays for later because its dialog is
// missing or incorrect, or it appears in neither list because an incorrect dialog is marked for
// dequeuing.
struct SortCase {
  const char* name;
  Strings saved;
  Strings missing, incorrect, dropped;  // dialogs without a dialog, incorrect, incorrect+dropped
  Strings valid, remaining;
};

TEST_F(DialogQueueRecordsTest, SavedEntriesAreSortedForTheRebuild) {
  const SortCase cases[] = {
      {"all valid", {"a", "b", "c"}, {}, {}, {}, {"a", "b", "c"}, {}},
      {"a dialog gone", {"a", "b", "c"}, {"b"}, {}, {}, {"a", "c"}, {"b"}},
      {"incorrect kept", {"a", "b", "c"}, {}, {"a"}, {}, {"b", "c"}, {"a"}},
      {"incorrect dropped", {"a", "b", "c"}, {}, {}, {"c"}, {"a", "b"}, {}},
      {"repeated ids", {"q", "a", "q"}, {}, {}, {}, {"q", "a", "q"}, {}},
      {"nothing saved", {}, {}, {}, {}, {}, {}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.dialogs.clear();
    // All four dialogs are made anew for each case, so that flags set by an earlier case do not
    // carry over.
    for (const char* id : {"a", "b", "c", "q"}) host_.Add(id);
    for (const std::string& id : c.missing) host_.dialogs.erase(id);
    for (const std::string& id : c.incorrect) host_.dialogs[id]->correct = false;
    for (const std::string& id : c.dropped) {
      host_.dialogs[id]->correct = false;
      host_.dialogs[id]->SetInvalidStartVariableDequeue(true);
    }
    Save(c.saved);
    User::ScreenQueueCheck check = User::GetScreenQueue("SelectorScreen", host_.Dialogs());
    EXPECT_EQ(Ids(check.valid), c.valid);
    EXPECT_EQ(Ids(check.stayed), c.remaining);
    // Sorting only reports. Even a dropped entry is still in the saved queue afterwards, so
    // removing it is a separate step.
    EXPECT_EQ(SavedIds(), c.saved);  // the saved list itself is left as it was
  }
  // The messages are looked up after the loop, so each one may come from any of the cases above;
  // the one about b comes from the case where b is erased.
  EXPECT_TRUE(engine::LogContains("#Dialog b not found"));
  EXPECT_TRUE(engine::LogContains("#Dialog a has incorrect variables"));
  EXPECT_TRUE(engine::LogContains("#Dialog c incorrect variable deleted"));
  EXPECT_TRUE(engine::LogContains("#Dialog a deserialized successfully"));
}

TEST_F(DialogQueueRecordsTest, ADialogWithMorePendingItemsGetsMoreEntries) {
  QueuedDialog* quest = host_.Add("quest_complete_dlg");
  // Names the list inside the saved start_variable table whose length is compared with the number
  // of queued entries.
  quest->key = "quest_id_queue";
  host_.Add("a");
  UserSaves::Data()->Get("dialogs").TablePtr()->Set(
      "quest_complete_dlg",
      Table::Map(
          {{"start_variable", Table::Map({{"quest_id_queue", Table::List({"q1", "q2", "q3"})}})}}));
  // The queue is only filled up to the three pending quests. One entry gets two more, two entries
  // get one more at the end of the queue, and four entries stay four, as nothing is removed. An id
  // without a dialog is left in place.
  struct Case {
    Strings saved;
    Strings after;
  } cases[] = {
      {{"quest_complete_dlg"}, {"quest_complete_dlg", "quest_complete_dlg", "quest_complete_dlg"}},
      // Two entries for three quests: one more, not one per entry.
      {{"quest_complete_dlg", "a", "quest_complete_dlg"},
       {"quest_complete_dlg", "a", "quest_complete_dlg", "quest_complete_dlg"}},
      {{"quest_complete_dlg", "quest_complete_dlg", "quest_complete_dlg", "quest_complete_dlg"},
       {"quest_complete_dlg", "quest_complete_dlg", "quest_complete_dlg", "quest_complete_dlg"}},
      {{"gone"}, {"gone"}},
  };
  for (const Case& c : cases) {
    Save(c.saved);
    User::UpdateDialogQueue("SelectorScreen", host_.Dialogs());
    EXPECT_EQ(SavedIds(), c.after);
  }
  EXPECT_TRUE(engine::LogContains("#Adding more of a dialog: , quest_complete_dlg"));
  EXPECT_TRUE(engine::LogContains("#Dialog gone not found"));
}

TEST_F(DialogQueueRecordsTest, EnqueueingAndRemoving) {
  User::EnqueueDialog("NewScreen", "a");  // a screen that never saved a queue
  EXPECT_EQ(Ids(ToRefs(User::GetSavedScreenQueue("NewScreen"))), (Strings{"a"}));
  Save({"a", "b", "c"});
  // Positions count from 1, so 2 removes "b". Positions 5 and 0 lie outside the list and change
  // nothing, while a missing position asserts.
  User::RemoveDialogFromQueue("SelectorScreen", 2);
  EXPECT_EQ(SavedIds(), (Strings{"a", "c"}));
  User::RemoveDialogFromQueue("SelectorScreen", 5);
  User::RemoveDialogFromQueue("SelectorScreen", 0);
  EXPECT_EQ(SavedIds(), (Strings{"a", "c"}));
  EXPECT_THROW(User::RemoveDialogFromQueue("SelectorScreen", std::nullopt), GameAssertion);
  EXPECT_THROW(User::EnqueueDialog("", "a"), GameAssertion);
  EXPECT_THROW(User::EnqueueDialog("SelectorScreen", ""), GameAssertion);
}

TEST_F(DialogQueueRecordsTest, TheQuestCompleteDialogsList) {
  EXPECT_FALSE(User::IsQuestInDialogQueue("q1"));  // no saved state
  EXPECT_EQ(User::GetDialogQuestQueue()->Length(), 0u);
  // The list lies directly in the dialog's own record here, whereas the top-up test keeps it one
  // level deeper, under start_variable.
  UserSaves::Data()->Get("dialogs").TablePtr()->Set(
      "quest_complete_dlg", Table::Map({{"quest_id_queue", Table::List({"q1", "q2"})}}));
  EXPECT_TRUE(User::IsQuestInDialogQueue("q2"));
  EXPECT_FALSE(User::IsQuestInDialogQueue("q3"));
  EXPECT_EQ(User::GetDialogQuestQueue()->Length(), 2u);
  EXPECT_THROW(User::IsQuestInDialogQueue(""), GameAssertion);
}

}  // namespace
}  // namespace qm
