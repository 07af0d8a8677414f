// The game dialog base and the dialog-module pattern: start variables, the saved record, the
// single instance per screen, the opened list and background loading.
#include "game/kit/base/script_base_dialog.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/dialog_instance.h"

namespace qm::testing {
namespace {

// Builds small dialogs on a freshly loaded screen and checks the start-variable table, the record
// under "dialogs" in the save, and the static functions that find or make a class's one instance
// on a screen. A dialog reads its record while it is being constructed, so the tests that need a
// record put it into UserSaves before CreateInstance. From then on dialog and record can share one
// table, and a change made through the dialog shows in the record. The opened list is static state
// of the dialog base, while hooks report into the journal given to the screen.
class ScriptBaseDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    screen_ = LoadPlayScreen("DialogScreen", &journal_);
    ASSERT_NE(screen_, nullptr);
  }
  // Anything that is not a table gives an empty list, so a value of the wrong kind shows up as a
  // mismatch with the expected elements instead of a table access on a plain value.
  static std::vector<Value> ListOf(const Value& v) {
    return v.IsTable() ? v.TablePtr()->ListPart() : std::vector<Value>{};
  }

  BaseJournal journal_;
  PlayScreen* screen_ = nullptr;
};

// ---------------------------------------------------------------- start variables

TEST_F(ScriptBaseDialogTest, ListStartVariablesPushPopAndTop) {
  DialogA* d = DialogA::CreateInstance(screen_);
  d->SetStartVariable("plain", 5);
  d->SetStartVariable("empty", Table::New());

  // Popping what is not a list, or an empty list, gives nothing and changes nothing.
  for (const char* key : {"missing", "plain", "empty"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(d->PopStartVariable(key).IsNil());
    EXPECT_TRUE(d->TopStartVariable(key).IsNil());
  }
  EXPECT_EQ(d->GetStartVariables("plain"), Value(5));
  EXPECT_TRUE(d->GetStartVariables("missing").IsNil());

  // Pushing onto a plain value replaces it by a list.
  d->PushStartVariable("plain", "x");
  EXPECT_EQ(ListOf(d->GetStartVariables("plain")), std::vector<Value>{"x"});
  // The value is a list by now, so y is appended behind x. Top and pop both take the front: the
  // pop returns x and leaves y, which makes the list first in, first out.
  d->PushStartVariable("plain", "y");
  EXPECT_EQ(d->TopStartVariable("plain"), Value("x"));
  EXPECT_EQ(d->PopStartVariable("plain"), Value("x"));
  EXPECT_EQ(ListOf(d->GetStartVariables("plain")), std::vector<Value>{"y"});
}

TEST_F(ScriptBaseDialogTest, CopyToStartVariablesStoresACopy) {
  DialogA* d = DialogA::CreateInstance(screen_);
  TableRef source = Table::List({1, 2});
  d->CopyToStartVariables("list", source);
  source->Append(3);
  EXPECT_EQ(ListOf(d->GetStartVariables("list")).size(), 2u);
}

// Elements starting with "bad" are invalid.
class OrderingDialog : public ScriptBaseDialog, public DialogInstance<OrderingDialog> {
 public:
  static constexpr std::string_view kDialogId = "ordering_dlg";
  explicit OrderingDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}
  bool IsStartVariableCorrect(const Value& e) const override {
    // rfind with position 0 can match at the start alone, so this is a prefix test: bad_a is
    // invalid, b is valid, and so is a value that is not a string.
    return !(e.IsString() && e.AsString().rfind("bad", 0) == 0);
  }
};

TEST_F(ScriptBaseDialogTest, InvalidListElementsMoveToTheEndAtConstruction) {
  UserSaves::Data()->Get("dialogs").TablePtr()->Set(
      "ordering_dlg",
      Table::Map({{"view_state", 0},
                  {"start_variable",
                   Table::Map({{"items", Table::List({"bad_a", "b", "bad_c"})}, {"n", 4}})}}));
  OrderingDialog* d = OrderingDialog::CreateInstance(screen_);
  // bad_a leaves the front and goes behind bad_c, which stays behind b: bad_a, b, bad_c becomes b,
  // bad_c, bad_a. Gathering the invalid elements in their old order would give b, bad_a, bad_c
  // instead.
  EXPECT_EQ(ListOf(d->GetStartVariables("items")), (std::vector<Value>{"b", "bad_c", "bad_a"}));
  EXPECT_TRUE(engine::LogContains("#Push invalid variable to stack end: , bad_a, 1"));
}

// ---------------------------------------------------------------- the saved record

TEST_F(ScriptBaseDialogTest, ADialogBuiltOverItsRecordSkipsOnInitAndSharesTheTable) {
  TableRef saved = Table::Map({{"item", "lamp"}});
  UserSaves::Data()->Get("dialogs").TablePtr()->Set(
      "b_dlg", Table::Map({{"view_state", engine::ViewStateCode(engine::ViewState::Opened)},
                           {"start_variable", saved}}));
  DialogB* b = DialogB::CreateInstance(screen_);
  b->SetDoSerialize(false);  // the record is read whatever the flags say
  EXPECT_EQ(b->init_runs, 0);
  EXPECT_EQ(b->SavedViewState(), engine::ViewState::Opened);
  EXPECT_EQ(b->StartVariables(), saved);
  // The dialog works on the saved table itself, so count appears in saved without a call to
  // Serialize.
  b->SetStartVariable("count", 2);
  EXPECT_EQ(saved->Get("count"), Value(2));

  DialogA* a = DialogA::CreateInstance(screen_);
  EXPECT_EQ(a->init_runs, 1);
  EXPECT_EQ(a->SavedViewState(), engine::ViewState::Closed);
}

TEST_F(ScriptBaseDialogTest, AfterItsFirstWriteTheRecordFollowsTheStartVariables) {
  DialogA* a = DialogA::CreateInstance(screen_);
  a->SetStartVariable("quest", "q1");
  // The first write puts the dialog's table into the record. The later change to q2 then reaches
  // the record with no second Serialize.
  a->Serialize();
  a->SetStartVariable("quest", "q2");
  EXPECT_EQ(RawGetPath(SavedRecord("a_dlg"), {"start_variable", "quest"}), Value("q2"));
}

TEST_F(ScriptBaseDialogTest, ABrokenRecordIsReadAsClosedWithNoStartVariables) {
  // Both fields have the wrong type: a string where a view-state code belongs and a number where a
  // table belongs. Reading falls back to defaults, and the dialog can still be opened.
  UserSaves::Data()->Get("dialogs").TablePtr()->Set(
      "a_dlg", Table::Map({{"view_state", "open"}, {"start_variable", 5}}));
  DialogA* a = DialogA::CreateInstance(screen_);
  EXPECT_EQ(a->SavedViewState(), engine::ViewState::Closed);
  EXPECT_TRUE(a->StartVariables()->Empty());
  a->Open();
  EXPECT_TRUE(a->IsOpened());
}

// One row of the queue-correction test. The result is elements minus count when a record exists,
// so 3 saved items and a count of 1 give 2, and 2 items with a count of 3 give -1. Without a
// record it is 0, not 0 - 1.
struct CorrectionCase {
  bool with_record;
  int elements;
  int count;
  int expected;
};

TEST_F(ScriptBaseDialogTest, QueueCorrectionIsTheListLengthLessTheSavedEntries) {
  const CorrectionCase cases[] = {
      {false, 0, 1, 0},
      {true, 3, 1, 2},
      {true, 3, 3, 0},
      {true, 2, 3, -1},
  };
  for (const CorrectionCase& c : cases) {
    SCOPED_TRACE(c.expected);
    Value dialogs = UserSaves::Data()->Get("dialogs");
    dialogs.TablePtr()->Set("list_dlg", Value());
    if (c.with_record) {
      TableRef items = Table::New();
      for (int i = 0; i < c.elements; ++i) items->Append("t");
      dialogs.TablePtr()->Set("list_dlg",
                              Table::Map({{"start_variable", Table::Map({{"items", items}})}}));
    }
    // Constructed directly, not through CreateInstance, which would hand back the first row's
    // instance instead of one that reads this row's record.
    ListDialog list("list_dlg");
    EXPECT_EQ(list.GetDialogQueueCorrection(c.count), c.expected);
  }
  // A dialog that names no list start variable never asks for more entries.
  EXPECT_EQ(DialogA::CreateInstance(screen_)->GetDialogQueueCorrection(0), 0);
}

// ---------------------------------------------------------------- the module pattern

TEST_F(ScriptBaseDialogTest, TheInstanceIsMadeOnceOrderedAndKeptOnTheScreen) {
  screen_->SetDialogsOrder({{"b_dlg", 40}});
  DialogA* a = DialogA::CreateInstance(screen_);
  DialogB* b = DialogB::CreateInstance(screen_);
  EXPECT_EQ(DialogA::CreateInstance(screen_), a);
  EXPECT_EQ(a->GetOrder(), 1);
  EXPECT_EQ(b->GetOrder(), 40);
  EXPECT_EQ(a->GetScreen(), screen_);
  EXPECT_EQ(screen_->GetField("a_dlg"), a);
  EXPECT_EQ(a->id(), "a_dlg");
}

TEST_F(ScriptBaseDialogTest, OpenCloseAndIsOpenFollowTheInstance) {
  EXPECT_FALSE(DialogA::IsInstanceOpen(screen_));
  DialogA::CloseInstance(screen_);  // no instance: nothing
  EXPECT_EQ(DialogA::GetInstance(screen_), nullptr);

  DialogA* a = DialogA::CreateInstance(screen_);
  a->SetOpenTransform(engine::Dialog::AlphaFrames(0, 1, 100));
  a->SetCloseTransform(engine::Dialog::AlphaFrames(1, 0, 100));
  DialogA::OpenInstance(screen_);
  EXPECT_FALSE(DialogA::IsInstanceOpen(screen_));  // still opening
  // 150 ms outlasts the 100 ms transform, so the opening has finished; the closing below needs the
  // same wait before the queue is empty.
  engine::Pump(150);
  EXPECT_TRUE(DialogA::IsInstanceOpened(screen_));
  DialogA::CloseInstance(screen_);
  engine::Pump(150);
  EXPECT_FALSE(DialogA::IsInstanceOpen(screen_));
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
}

TEST_F(ScriptBaseDialogTest, OpenInstanceHandsItsArgumentsToTheDialog) {
  ListDialog* list = ListDialog::OpenInstance(screen_, std::string("totem_1"));
  EXPECT_TRUE(list->IsOpened());
  EXPECT_EQ(list->shown, std::vector<std::string>{"totem_1"});
}

TEST_F(ScriptBaseDialogTest, TheModuleFunctionsRefuseAMissingScreen) {
  auto expect_nil = [](const std::function<void()>& fn) {
    // A call that returns normally reaches ADD_FAILURE, and a GameAssertion must carry the
    // nil-value text, so an assertion raised for another reason fails as well.
    try {
      fn();
      ADD_FAILURE() << "accepted no screen";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), kNilValuePassed);
    }
  };
  expect_nil([] { DialogA::CreateInstance(nullptr); });
  expect_nil([] { DialogA::OpenInstance(nullptr); });
  expect_nil([] { DialogA::CloseInstance(nullptr); });
  expect_nil([] { DialogA::IsInstanceOpen(nullptr); });
}

TEST_F(ScriptBaseDialogTest, TheDefaultSupportOpeningTellsTheSuperUserOnly) {
  DialogA::SupportOpenInstance(*screen_);
  EXPECT_TRUE(screen_->GetDebugPopup()->Messages().empty());

  Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", true}}))));
  SetSupportEnabled(true);
  DialogA::SupportOpenInstance(*screen_);
  ASSERT_EQ(screen_->GetDebugPopup()->Messages().size(), 1u);
  EXPECT_EQ(screen_->GetDebugPopup()->Messages()[0].label->text(), kNoSupportOpenInstance);
  // The default support opening reports and stops there: it makes no instance.
  EXPECT_EQ(DialogA::GetInstance(screen_), nullptr);
}

// ---------------------------------------------------------------- hooks and the opened list

TEST_F(ScriptBaseDialogTest, TheScreenHearsOfEveryOpenAndClose) {
  journal_.clear();
  DialogA* a = DialogA::OpenInstance(screen_);
  a->Close();
  // The queue reports that it is empty before the screen hears of the close, so an empty-queue
  // handler runs ahead of the closed hook.
  EXPECT_EQ(journal_, (std::vector<std::string>{"opened a_dlg", "queue empty", "closed a_dlg"}));
}

TEST_F(ScriptBaseDialogTest, TheOpenedListHoldsOpenDialogsInTheOrderTheyOpened) {
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), nullptr);
  DialogA* a = DialogA::OpenInstance(screen_);
  DialogB* b = DialogB::CreateInstance(screen_);
  // Without queue processing b opens beside a instead of waiting for it to close.
  b->SetQueueProcess(false);
  b->Open();
  DialogC* c = DialogC::CreateInstance(screen_);
  c->SetQueueProcess(false);
  c->SetDoNotAddToOpenedQueue(true);
  c->Open();
  // c is open too but kept out by its flag, so the list ends with b, and closing b brings a back
  // to the top.
  EXPECT_EQ(ScriptBaseDialog::OpenedQueue(), (std::vector<engine::Dialog*>{a, b}));
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), b);
  b->Close();
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), a);

  // An engine dialog (the bank, say) joins and leaves the list itself.
  auto bank = engine::MakeDialog<engine::Dialog>("monetization_dlg");
  screen_->AttachDialog(bank);
  ScriptBaseDialog::AddDialogToOpenedQueue(bank.get());
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), bank.get());
  // The list holds plain pointers, so a dialog that was added by hand has to be taken out before
  // it is destroyed.
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(bank.get());
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), a);
}

TEST_F(ScriptBaseDialogTest, BackgroundLoadingFollowsTheListedSprites) {
  DialogA* a = DialogA::CreateInstance(screen_);
  a->AddSpriteToBackgroundLoad("item_1_spr");
  a->AddSpriteToBackgroundLoad("item_2_spr");
  a->AddSpriteToBackgroundLoad("item_1_spr");
  EXPECT_EQ(a->BackgroundLoadList(), (std::vector<std::string>{"item_1_spr", "item_2_spr"}));
  EXPECT_THROW(a->AddSpriteToBackgroundLoad(""), GameAssertion);
  a->EnableBackgroundLoad();
  EXPECT_TRUE(IsBackgroundLoadEnabled("item_2_spr"));
  a->DisableBackgroundLoad();
  EXPECT_FALSE(IsBackgroundLoadEnabled("item_1_spr"));
  // Disabling turns the loading off but keeps both names on the list.
  EXPECT_EQ(a->BackgroundLoadList().size(), 2u);
}

}  // namespace
}  // namespace qm::testing
