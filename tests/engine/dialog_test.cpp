// The engine's dialog: view states through the open and close transforms, instant open and close,
// the close at once with its hooks, the order of the hooks, modal tap blocking, the open-dialog
// list of a screen and its lifetime, and each run's own list.
#include "engine/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/stage.h"
#include "engine/tree_dump.h"
#include "screen_test_support.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using testing::Journal;
using testing::JournalDialog;

// Follows dialogs from opening to destruction, on the stage and on screens. Open takes a dialog
// from Closed through Opening to Opened, and Close takes it through Closing back to Closed; with a
// transform the last step waits for frames, without one it happens inside the call. JournalDialog
// writes the hooks it runs into the fixture's journal, so comparing the journal checks both which
// hooks ran and their order. The later tests cover which dialogs a screen or a run counts as open,
// and who keeps them alive.
class DialogTest : public qm::testing::RunTest {
 protected:
  // The dialog is returned closed but already attached to the stage, so that Frame moves its
  // transforms.
  std::shared_ptr<JournalDialog> MakeJournalDialog(const std::string& id = "test_dlg") {
    auto dialog = MakeDialog<JournalDialog>(id, &journal_);
    Stage().Attach(dialog);
    return dialog;
  }
  Journal journal_;
};

TEST_F(DialogTest, StatesFollowTheOpenAndCloseTransforms) {
  auto dialog = MakeJournalDialog();
  dialog->SetOpenTransform(Dialog::AlphaFrames(0, 1, 300));
  dialog->SetCloseTransform(Dialog::AlphaFrames(1, 0, 200));
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
  EXPECT_FALSE(dialog->IsVisible());

  dialog->Open();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opening);
  EXPECT_TRUE(dialog->IsVisible());
  // IsOpen already holds while the dialog is opening, whereas IsOpened is still false at this
  // point.
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(dialog->IsOpened());
  EXPECT_EQ(journal_, (Journal{"OnOpening"}));
  Frame(100);
  Frame(100);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opening);
  // Two frames of 100 ms are 200 of the 300 ms, so an alpha going evenly from 0 to 1 stands at
  // 2/3.
  EXPECT_NEAR(dialog->visual().alpha, 2.0 / 3, 1e-9);
  Frame(100);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opened);
  EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened"}));

  dialog->Close();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closing);
  // The dialog has to stay visible while closing, or its close transform would not be seen.
  EXPECT_TRUE(dialog->IsVisible());
  Frame(100);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closing);
  Frame(100);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened", "OnClosing", "OnClosed"}));
}

TEST_F(DialogTest, WithoutTransformsOpenAndCloseCompleteInTheCall) {
  auto dialog = MakeJournalDialog();
  dialog->Open();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opened);
  dialog->Close();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
  // The same four hooks run in the same order as with transforms; a caller just never sees Opening
  // or Closing once the call has returned.
  EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened", "OnClosing", "OnClosed"}));
}

TEST_F(DialogTest, RepeatedOpenOrCloseDoesNothing) {
  auto dialog = MakeJournalDialog();
  dialog->SetOpenTransform(Dialog::AlphaFrames(0, 1, 100));
  // Closing a closed dialog runs no hook. Of the three Open calls after it, the second falls
  // during the opening and the third after it, so only the first counts.
  dialog->Close();
  dialog->Open();
  dialog->Open();
  Frame(100);
  dialog->Open();
  EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened"}));
}

TEST_F(DialogTest, InstantOpenAndCloseRunNoHookAndNoTransform) {
  auto dialog = MakeJournalDialog();
  dialog->SetOpenTransform(Dialog::AlphaFrames(0, 1, 300));
  dialog->SetCloseTransform(Dialog::AlphaFrames(1, 0, 300));
  int events = 0;
  dialog->AddListener(kEventDialogOpened, [&](const Event&) { ++events; });
  dialog->AddListener(kEventDialogClosed, [&](const Event&) { ++events; });

  dialog->InstantOpen();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opened);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_FALSE(dialog->IsTransformRunning());
  // A started open transform would have put alpha at its first value, 0.
  EXPECT_EQ(dialog->visual().alpha, 1);

  dialog->InstantClose();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(events, 0);
}

TEST_F(DialogTest, InstantCloseCutsAnOpeningShort) {
  auto dialog = MakeJournalDialog();
  dialog->SetOpenTransform(Dialog::AlphaFrames(0, 1, 300));
  dialog->Open();
  Frame(100);
  dialog->InstantClose();
  // The opening had 200 ms left. Waiting 500 would let a transform that was still running finish
  // and add OnOpened to the journal.
  Frame(500);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
  EXPECT_EQ(journal_, (Journal{"OnOpening"}));
}

// Closed at once: the handler's own close and whatever it leaves open finish in the call, with
// every closing hook and notice, and without the transform; a closing under way ends at once.
TEST_F(DialogTest, CloseAtOnceRunsTheClosingHooksWithoutTheTransform) {
  // The flags choose who closes the dialog: the handler, CloseAtOnce itself after a handler that
  // did not, or a Close made before the call.
  struct Case {
    const char* name;
    bool handler_closes;
    bool already_closing;
  };
  for (const Case& c :
       {Case{"the handler closes", true, false}, Case{"the handler leaves it open", false, false},
        Case{"a closing under way", false, true}}) {
    SCOPED_TRACE(c.name);
    // The cases share one journal, so it is emptied for each new dialog.
    journal_.clear();
    auto dialog = MakeJournalDialog();
    dialog->SetCloseTransform(Dialog::AlphaFrames(1, 0, 300));
    int closed_events = 0;
    dialog->AddListener(kEventDialogClosed, [&](const Event&) { ++closed_events; });
    dialog->Open();
    if (c.already_closing) dialog->Close();
    int handled = 0;
    dialog->CloseAtOnce([&] {
      ++handled;
      if (c.handler_closes) dialog->Close();
    });
    EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
    EXPECT_FALSE(dialog->IsTransformRunning());
    // With a closing already under way the handler is not called at all; CloseAtOnce only
    // completes that closing.
    EXPECT_EQ(handled, c.already_closing ? 0 : 1);
    EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened", "OnClosing", "OnClosed"}));
    EXPECT_EQ(closed_events, 1);
    dialog->Open();
    dialog->Close();
    EXPECT_EQ(dialog->GetViewState(), ViewState::Closing) << "the transform is back afterwards";
  }
}

TEST_F(DialogTest, AnInterruptedTransitionFinishesItsHooksFirst) {
  auto dialog = MakeJournalDialog();
  dialog->SetOpenTransform(Dialog::AlphaFrames(0, 1, 300));
  dialog->SetCloseTransform(Dialog::AlphaFrames(1, 0, 300));

  dialog->Open();
  Frame(100);
  dialog->Close();  // while opening
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closing);
  // OnOpened runs although only 100 of the 300 ms had passed. Each opening hook is thus followed
  // by its closing counterpart, even when the transition is cut short.
  EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened", "OnClosing"}));

  Frame(100);
  dialog->Open();  // while closing
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opening);
  EXPECT_EQ(journal_, (Journal{"OnOpening", "OnOpened", "OnClosing", "OnClosed", "OnOpening"}));

  Frame(1000);  // the replaced close transform never completes the dialog again
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opened);
  // The sixth entry is the OnOpened of the second opening. A late end of the replaced close
  // transform would have added more.
  EXPECT_EQ(journal_.size(), 6u);
}

TEST_F(DialogTest, AHookThatClosesTheDialogWins) {
  class SelfClosing : public Dialog {
   public:
    SelfClosing() : Dialog("self_dlg") {}

   protected:
    void OnOpened() override {
      Dialog::OnOpened();
      // With no open transform, OnOpened runs inside Open, and this Close completes there too. The
      // dialog is therefore already closed when Open returns.
      Close();
    }
  };
  auto dialog = MakeDialog<SelfClosing>();
  Stage().Attach(dialog);
  int opened_events = 0;
  dialog->AddListener(kEventDialogOpened, [&](const Event&) { ++opened_events; });
  dialog->Open();
  EXPECT_EQ(dialog->GetViewState(), ViewState::Closed);
  EXPECT_EQ(opened_events, 0);  // the state moved on before the notice
}

TEST_F(DialogTest, OpenedAndClosedReachTheDialogAndTheBus) {
  auto dialog = MakeJournalDialog("bank_dlg");
  std::vector<std::string> seen;
  // The event carries the dialog's id as its value, which is how a listener on the bus can tell
  // the dialogs apart.
  AddGlobalListener(kEventDialogOpened,
                    [&](const Event& e) { seen.push_back("opened " + e.value.AsString()); });
  AddGlobalListener(kEventDialogClosed,
                    [&](const Event& e) { seen.push_back("closed " + e.value.AsString()); });
  dialog->Open();
  dialog->Close();
  EXPECT_EQ(seen, (std::vector<std::string>{"opened bank_dlg", "closed bank_dlg"}));
}

// A screen that notes each dialog attached to it and whether it stood on the screen by then.
class HostScreen : public Screen {
 public:
  explicit HostScreen(std::string id) : Screen(std::move(id)) {}
  std::vector<std::pair<Dialog*, bool>> attached;

 protected:
  void OnDialogAttached(Dialog& dialog) override {
    // The parent is compared while the hook runs, so a hook called before the dialog was in place
    // would record false.
    attached.emplace_back(&dialog, dialog.parent() == this);
  }
};

TEST_F(DialogTest, AScreenHearsOfEachDialogAttachedToItOnceItStandsThere) {
  auto screen = MakeScreen<HostScreen>("host");
  auto first = MakeDialog<JournalDialog>("first", &journal_);
  auto second = MakeDialog<JournalDialog>("second", &journal_);
  auto widget = MakeDialog<JournalDialog>("attached_as_a_widget", &journal_);
  screen->AttachDialog(first);
  // Attached as an ordinary widget, this dialog does not reach OnDialogAttached, and the list
  // expected below leaves it out.
  screen->Attach(widget);
  screen->AttachDialog(second);
  EXPECT_EQ(screen->attached,
            (std::vector<std::pair<Dialog*, bool>>{{first.get(), true}, {second.get(), true}}));
}

TEST_F(DialogTest, APausedScreenHoldsItsDialogsTransforms) {
  auto screen = MakeScreen<Screen>("paused_screen");
  Stage().Attach(screen);
  auto dialog = MakeDialog<JournalDialog>("dlg", &journal_);
  screen->AttachDialog(dialog);
  dialog->SetOpenTransform(Dialog::AlphaFrames(0, 1, 100));
  screen->Pause(true);
  dialog->Open();
  // Five times the length of the transform passes, yet the dialog is still opening, because time
  // spent paused does not count for it.
  Frame(500);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opening);
  screen->Pause(false);
  Frame(100);
  EXPECT_EQ(dialog->GetViewState(), ViewState::Opened);
}

// One row of the table for modal taps. The button misses its click only when the dialog is modal,
// open and above it; changing any one of the three lets the tap through.
struct TapCase {
  const char* name;
  bool modal;
  bool open;
  bool above;  // the button lies above the dialog in z-order
  bool button_clicked;
};
// googletest finds this function through the type's namespace and uses it to print a case by name,
// not as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

class ModalTapTest : public DialogTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ModalTapTest, ModalDialogsTakeTheTapsBelowThem) {
  const TapCase& c = GetParam();
  auto screen = MakeScreen<Screen>("screen");
  Stage().Attach(screen);
  auto button = Make<Widget>("under_btn");
  button->SetRect(10, 10, 100, 40);
  // The dialog gets order 10 below, so 20 puts the button above it and 0 beneath it.
  button->SetZ(c.above ? 20 : 0);
  int clicks = 0;
  button->AddListener(kEventClick, [&](const Event&) { ++clicks; });
  screen->Attach(button);

  auto dialog = MakeDialog<Dialog>("small_dlg");
  dialog->SetRect(300, 300, 200, 100);  // away from the button
  dialog->SetModal(c.modal);
  dialog->SetOrder(10);
  screen->AttachDialog(dialog);
  if (c.open) dialog->Open();

  // The point lies inside the button and outside the dialog's own rectangle. When the tap is
  // blocked, it is modality that blocks it and not overlap.
  TapAt(50, 30);
  Frame(16);
  EXPECT_EQ(clicks, c.button_clicked ? 1 : 0) << c.name;
}

// The names become part of the test names, where googletest needs them to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModalTapTest,
    ::testing::Values(TapCase{"modal_open_blocks", true, true, false, false},
                      TapCase{"modal_closed_lets_through", true, false, false, true},
                      TapCase{"non_modal_open_lets_through", false, true, false, true},
                      TapCase{"widget_above_modal_still_taps", true, true, true, true}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ModalDialogWidgetsStillTakeTaps) {
  auto screen = MakeScreen<Screen>("screen");
  Stage().Attach(screen);
  auto dialog = MakeDialog<Dialog>("modal_dlg");
  screen->AttachDialog(dialog);
  auto ok = Make<Widget>("ok_btn");
  ok->SetRect(400, 400, 100, 40);
  int clicks = 0;
  ok->AddListener(kEventClick, [&](const Event&) { ++clicks; });
  dialog->Attach(ok);
  dialog->Open();
  // Inside its own rectangle the child wins over the modal dialog that holds it.
  EXPECT_EQ(HitTestStage(450, 420), ok.get());
  EXPECT_EQ(HitTestStage(5, 5), dialog.get());  // the shaded area is the dialog's
  TapAt(450, 420);
  Frame(16);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, ShadingAndStateShowInTheTextView) {
  auto dialog = MakeJournalDialog("pause_dlg");
  dialog->SetModal(false);
  dialog->RenderShading();
  dialog->SetShadingColor(0xE0000000u);
  dialog->InstantOpen();
  std::string dump = DumpTree(Stage());
  // One search string covers state, modality and shading, so their order and spacing in the dump
  // matter as well.
  EXPECT_NE(dump.find("state=opened non-modal shading=0xE0000000"), std::string::npos) << dump;
}

TEST_F(DialogTest, OpenDialogsOfAScreenTopMostFirst) {
  auto screen = MakeScreen<Screen>("screen");
  Stage().Attach(screen);
  auto scene = MakeDialog<Dialog>("scene");
  scene->SetModal(false);
  screen->AttachDialog(scene)->InstantOpen();
  auto low = MakeDialog<Dialog>("low_dlg");
  low->SetOrder(1);
  screen->AttachDialog(low)->Open();
  auto high = MakeDialog<Dialog>("high_dlg");
  high->SetOrder(10);
  screen->AttachDialog(high)->Open();
  auto closed = MakeDialog<Dialog>("closed_dlg");
  // This has the highest order of all, so it would head the list if closed dialogs were counted.
  closed->SetOrder(20);
  screen->AttachDialog(closed);
  auto inner = MakeDialog<Dialog>("scene_inner_dlg");
  // This dialog hangs from the scene and not directly from the screen, yet it finds the same
  // screen and is listed just above the dialog that holds it.
  inner->AttachTo(*scene)->Open();
  EXPECT_EQ(inner->GetScreen(), screen.get());

  std::vector<std::string> ids;
  for (Dialog* d : screen->OpenDialogs()) ids.push_back(d->id());
  // The scene layer (order 0) and what it holds lie below the dialogs of orders 1 and 10.
  EXPECT_EQ(ids, (std::vector<std::string>{"high_dlg", "low_dlg", "scene_inner_dlg", "scene"}));
  EXPECT_EQ(screen->TopDialog(), high.get());
}

// The list follows what is shown: a dialog under a hidden widget, a deleted one, one taken out of
// its screen or moved to another, and one destroyed while open.
TEST_F(DialogTest, OpenDialogsFollowWhatTheScreenShows) {
  auto screen = MakeScreen<Screen>("screen");
  Stage().Attach(screen);
  auto other = MakeScreen<Screen>("other");
  Stage().Attach(other);
  auto ids = [](const Screen& s) {
    std::vector<std::string> out;
    for (Dialog* d : s.OpenDialogs()) out.push_back(d->id());
    return out;
  };
  // An ordinary widget between the screen and a dialog, which shows that the list reaches deeper
  // than the screen's direct children.
  auto holder = Make<Widget>("holder");
  screen->Attach(holder);
  auto held = MakeDialog<Dialog>("held_dlg");
  held->AttachTo(*holder)->InstantOpen();
  auto moved = MakeDialog<Dialog>("moved_dlg");
  moved->SetOrder(5);
  screen->AttachDialog(moved)->InstantOpen();
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"moved_dlg", "held_dlg"}));

  // Hiding the holder drops held_dlg from the list without closing it. Once the holder is visible
  // again the dialog is back, with no second open.
  holder->SetVisible(false);
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"moved_dlg"}));
  holder->SetVisible(true);

  // Detach hands back the dialog as a widget pointer, which is cast to its real type and keeps it
  // alive between the screens. It stays open throughout, so the other screen lists it as soon as
  // it is attached.
  std::shared_ptr<Dialog> taken = std::static_pointer_cast<Dialog>(moved->Detach());
  EXPECT_EQ(ids(*screen), (std::vector<std::string>{"held_dlg"}));
  other->AttachDialog(taken);
  EXPECT_EQ(ids(*other), (std::vector<std::string>{"moved_dlg"}));
  taken->InstantClose();
  EXPECT_TRUE(ids(*other).empty());

  held->Delete();
  EXPECT_TRUE(ids(*screen).empty());
  {
    auto brief = MakeDialog<Dialog>("brief_dlg");
    screen->AttachDialog(brief)->Open();
    EXPECT_EQ(ids(*screen), (std::vector<std::string>{"brief_dlg"}));
    // This gives up the tree's reference. The local pointer is then the last one, and the end of
    // the block destroys the dialog while it is still open.
    brief->Detach();
  }
  // Destroyed while open: gone from the list, nothing left dangling.
  EXPECT_TRUE(ids(*screen).empty());
  EXPECT_TRUE(OpenDialogsIn(Stage()).empty());
}

// The open dialogs are the run's, as its stage is: a run lists only its own, and a dialog leaves
// the list of the run it opened in, whichever run is current when it goes, or none.
TEST(OpenDialogListTest, EachRunListsItsOwnOpenDialogsWhereverTheyAreDestroyed) {
  std::shared_ptr<Dialog> outliving;
  {
    qm::testing::TestRun outer;
    auto mine = MakeDialog<Dialog>("outer_dlg");
    Stage().Attach(mine);
    mine->InstantOpen();
    outliving = MakeDialog<Dialog>("outliving_dlg");
    Stage().Attach(outliving);
    outliving->InstantOpen();
    {
      // Stage() now means the inner run's stage until this block ends, so the two dialogs open in
      // the outer run must not show up in its list.
      qm::testing::TestRun inner;
      auto theirs = MakeDialog<Dialog>("inner_dlg");
      Stage().Attach(theirs);
      theirs->InstantOpen();
      EXPECT_EQ(OpenDialogsIn(Stage()), (std::vector<Dialog*>{theirs.get()}));
      // Detaching and then resetting drops both references, so the dialog really is destroyed here
      // and not merely taken off its stage.
      mine->Detach();
      mine.reset();  // destroyed while another run is current
      EXPECT_EQ(OpenDialogsIn(Stage()), (std::vector<Dialog*>{theirs.get()}));
    }
    // Back in the outer run, the dialog destroyed in the meantime is gone from its list, while the
    // other open one is still there.
    EXPECT_EQ(OpenDialogsIn(Stage()), (std::vector<Dialog*>{outliving.get()}));
  }
  outliving.reset();  // destroyed after its run, with no run current
  qm::testing::TestRun later;
  EXPECT_TRUE(OpenDialogsIn(Stage()).empty());
}

TEST_F(DialogTest, DialogsDieWithTheirScreen) {
  auto screen = MakeScreen<Screen>("screen");
  Stage().Attach(screen);
  std::weak_ptr<Dialog> weak;
  {
    auto dialog = MakeDialog<Dialog>("dlg");
    screen->AttachDialog(dialog)->Open();
    weak = dialog;
  }
  screen->Delete();
  // The test's reference to the screen has to go as well, or the screen would live on and keep its
  // dialog with it.
  screen.reset();
  Frame(16);
  EXPECT_TRUE(weak.expired());
}

TEST_F(DialogTest, TwoStepConstructionRunsCreateOnce) {
  class Built : public Dialog {
   public:
    explicit Built(int* creates) : Dialog("built_dlg"), creates_(creates) {}

   protected:
    // C++ does not dispatch a virtual call from a base constructor to a derived override, so a
    // dialog's widgets are made in this separate step once the whole object exists.
    void Create() override {
      Dialog::Create();
      ++*creates_;
      // Attach returns a plain pointer, so shared_from_this supplies the shared one that is stored
      // under the field's name.
      SetField("ok_btn", Attach(Make<Widget>("ok_btn"))->shared_from_this());
    }

   private:
    // Points at the test's counter, which has to exist whenever Create runs.
    int* creates_;
  };
  int creates = 0;
  auto dialog = MakeDialog<Built>(&creates);
  dialog->Build();
  EXPECT_EQ(creates, 1);
  EXPECT_NE(dialog->GetField("ok_btn"), nullptr);
}

// A stored code and the state it stands for; an empty state means the code is refused.
struct CodeCase {
  Value code;
  std::optional<ViewState> state;
};

TEST(ViewStateCodes, StoredCodesMapBackAndOthersAreRefused) {
  // Codes 0 to 3 stand for Closed, Opening, Opened and Closing. Nothing is rounded or converted to
  // fit: 1.5, the text "1", true and an empty value are refused just like 4 and -1.
  const CodeCase cases[] = {
      {Value(0), ViewState::Closed},  {Value(1), ViewState::Opening}, {Value(2), ViewState::Opened},
      {Value(3), ViewState::Closing}, {Value(4), std::nullopt},       {Value(-1), std::nullopt},
      {Value(1.5), std::nullopt},     {Value("1"), std::nullopt},     {Value(), std::nullopt},
      {Value(true), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ViewStateFromCode(c.code), c.state);
  // Each state is turned into its code and back, so the two conversions cannot drift apart
  // unnoticed.
  for (ViewState s : {ViewState::Closed, ViewState::Opening, ViewState::Opened, ViewState::Closing})
    EXPECT_EQ(ViewStateFromCode(Value(ViewStateCode(s))), s);
}

}  // namespace
}  // namespace qm::engine
