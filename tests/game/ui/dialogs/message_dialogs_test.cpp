// The message dialogs: the message box and its button placement, its taps and sounds, the season
// decorations and the wide-screen shift; the quit confirmation; the connection-error notice and
// the money dialogs it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/text_files.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/ui/dialogs/base_info_dialog.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/dialogs/exit_game_dialog.h"

namespace qm::testing {
namespace {

// A notice built on the message box, as the game's simple notices are.
class NoticeDialog : public BaseInfoDialog, public DialogInstance<NoticeDialog> {
 public:
  static constexpr std::string_view kDialogId = "notice_dlg";
  explicit NoticeDialog(std::string id) : BaseInfoDialog(std::move(id)) {}
};

// A money dialog of the screen's money container.
class MoneyDialog : public engine::Dialog {
 public:
  // Adds nothing to the plain dialog: the test only needs something that opens and can be closed
  // by the notice.
  explicit MoneyDialog(std::string id) : Dialog(std::move(id)) {}
};

// One screen per test with the three dialog layouts in place. Openings on that screen reuse the
// dialog's instance, so the tests keep the first pointer through later openings.
class MessageDialogsTest : public BaseTest {
 protected:
  void SetUp() override { Start(1024); }

  // Only the width varies; the device class and the height of 768 stay the same, so a wide run
  // differs from the normal one by the shift alone.
  void Start(double width) {
    StartOn(DeviceCase{"tablet", engine::kTabletClass, width, 768});
    for (const char* unit :
         {"base_info_dialog_desc", "exit_game_dialog_desc", "connection_error_dialog_desc"})
      CopySourceFile(std::string("assets/data/scripts/dialogs/desc/") + unit + ".tbl");
    screen_ = LoadPlayScreen("SelectorScreen", &journal_);
    ASSERT_NE(screen_, nullptr);
  }

  static void Settle() { engine::Pump(500); }

  PlayScreen* screen_ = nullptr;
  BaseJournal journal_;
};

TEST_F(MessageDialogsTest, TheMessageBoxIsBuiltInItsOrderAndStartsEmpty) {
  NoticeDialog* box = NoticeDialog::OpenInstance(screen_);
  Settle();
  EXPECT_TRUE(box->IsOpened());
  EXPECT_FALSE(box->DoSerialize());
  // This box waits its turn in the queue, unlike the quit confirmation and the connection notice
  // below.
  EXPECT_TRUE(box->QueueProcess());
  EXPECT_FALSE(box->CloseOnFocusLost());
  EXPECT_EQ(ChildIds(*box),
            (std::vector<std::string>{"UI_disable_btn", "base_info_dialog_back", "title_lbl",
                                      "info_lbl", "close_btn", "ok_btn", "close_round_btn"}));
  // The base box has no texts of its own; a dialog built on it must fill both labels.
  EXPECT_EQ(box->title_lbl()->text(), "");
  EXPECT_EQ(box->info_lbl()->text(), "");
  // This fixture sets no string table, so the captions are expected to read as their string ids.
  EXPECT_EQ(box->ok_btn()->text(), "btn_menu_ok");
  EXPECT_EQ(box->close_btn()->text(), "ho_exit_cancel");
  EXPECT_EQ(box->ok_btn()->sprites().up, "medium_green_btn_up_spr");
  // The disabled state reuses the normal picture, so a disabled button looks no different.
  EXPECT_EQ(box->close_btn()->sprites().disabled, "medium_red_btn_up_spr");
  EXPECT_EQ(box->close_round_btn()->rect(), (engine::Rect{700, 238, 55, 55}));
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 1);
  // The back's parts come from the item-info template with its title plate.
  engine::Widget* back = box->GetField("base_info_dialog_back");
  EXPECT_EQ(back->FindChild("back_img")->rect(), (engine::Rect{287, 260, 446, 232}));
  EXPECT_EQ(back->FindChild("decor_img_sw")->rect(), (engine::Rect{288, 430, 53, 62}));
  EXPECT_NE(back->FindChild("dialog_title"), nullptr);
}

TEST_F(MessageDialogsTest, HidingTheCancelButtonTakesEffectAtTheNextOpening) {
  NoticeDialog* box = NoticeDialog::OpenInstance(screen_);
  Settle();
  // The place of OK when it shares the row with the cancel button.
  EXPECT_EQ(box->ok_btn()->rect(), (engine::Rect{530, 420, 160, 50}));
  box->hideCloseButton(true);
  // The call only stores the wish. The button and the place of OK change when the box is next
  // opened.
  EXPECT_TRUE(box->close_btn()->IsVisible());
  box->Close();
  Settle();
  NoticeDialog::OpenInstance(screen_);
  Settle();
  // Alone in the row, OK moves to the middle of the paper: 430 + 160 / 2 is 510, and so is 287 +
  // 446 / 2.
  EXPECT_EQ(box->ok_btn()->rect(), (engine::Rect{430, 420, 160, 50}));
  EXPECT_FALSE(box->close_btn()->IsVisible());
  box->hideCloseButton(false);
  // Showing the button again waits for the next opening in the same way.
  EXPECT_FALSE(box->close_btn()->IsVisible());
  box->Close();
  Settle();
  NoticeDialog::OpenInstance(screen_);
  Settle();
  EXPECT_TRUE(box->close_btn()->IsVisible());
  EXPECT_EQ(box->ok_btn()->rect(), (engine::Rect{530, 420, 160, 50}));
}

TEST_F(MessageDialogsTest, EachTapOfTheMessageBoxDoesItsPart) {
  struct Case {
    const char* name;
    const char* widget;
    // Whether the tap closes the box. It also decides if the closing sound is expected, while the
    // tap sound is due in each case.
    bool closes;
  };
  const Case cases[] = {
      {"the bare OK only sounds", "ok_btn", false},
      {"cancel", "close_btn", true},
      {"the round close button", "close_round_btn", true},
      {"a tap outside the controls", "UI_disable_btn", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoticeDialog* box = NoticeDialog::OpenInstance(screen_);
    Settle();
    ASSERT_TRUE(box->IsOpened());
    // Without this the sounds of the opening and of the previous pass would be counted too.
    engine::ClearAudioRecord();
    // The catcher lies under the controls and can't be fetched with GetField, so it is hit by
    // tapping the screen's corner.
    if (std::string(c.widget) == "UI_disable_btn") {
      engine::TapAt(10, 10);
      engine::Frame(16);
    } else {
      Tap(box->GetField(c.widget));
    }
    Settle();
    EXPECT_EQ(Sounds("notebook_pages_snd"), 1);
    EXPECT_EQ(box->IsClosed(), c.closes);
    EXPECT_EQ(Sounds("int_dialog_close_snd"), c.closes ? 1 : 0);
    // A box left open by this case would not give the next pass a fresh opening, so it is closed
    // here.
    if (!c.closes) {
      box->Close();
      Settle();
    }
  }
}

TEST_F(MessageDialogsTest, TheSeasonDecorationsLieUnderTheRoundCloseButton) {
  // Saved before the first opening, because the decorations are attached while the box is built.
  UserSaves::Data()->Set("selector_skin", EnumNumber(SelectorSkins::WINTER));
  NoticeDialog* box = NoticeDialog::OpenInstance(screen_);
  Settle();
  std::vector<std::string> ids = ChildIds(*box);
  // Stops the test before the indexes below could run past the end. The plain box has seven
  // children; the decorations take index 6 and push the round button to 7.
  ASSERT_EQ(ids.size(), 8u);
  EXPECT_EQ(ids[6], "skin_cnt");
  EXPECT_EQ(ids[7], "close_round_btn");
  EXPECT_EQ(box->GetField("skin_cnt")->children().size(), 8u);
}

TEST_F(MessageDialogsTest, OpeningWithoutAScreenIsRefused) {
  // Each dialog is checked separately, as each has its own OpenInstance call.
  EXPECT_THROW(NoticeDialog::OpenInstance(nullptr), GameAssertion);
  EXPECT_THROW(ExitGameDialog::OpenInstance(nullptr), GameAssertion);
  EXPECT_THROW(ConnectionErrorDialog::OpenInstance(nullptr), GameAssertion);
}

TEST_F(MessageDialogsTest, TheQuitConfirmationOpensAtOnceAndCancels) {
  NoticeDialog::OpenInstance(screen_);  // a queued box is shown
  Settle();
  ExitGameDialog* exit = ExitGameDialog::OpenInstance(screen_);
  Settle();
  EXPECT_TRUE(exit->IsOpened());
  // It is shown over the queued box that is already open instead of waiting for it to close.
  EXPECT_FALSE(exit->QueueProcess());
  EXPECT_EQ(exit->title_lbl()->text(), "exit_game_title_lbl");
  EXPECT_EQ(exit->info_lbl()->text(), "exit_game_info_lbl");
  EXPECT_TRUE(exit->close_btn()->IsVisible());
  // The back is named after the dialog itself, not after the base box whose layout it shares in
  // form.
  EXPECT_NE(exit->GetField("exit_game_dialog_back"), nullptr);
  engine::TapAt(10, 10);  // outside: cancel
  engine::Frame(16);
  Settle();
  EXPECT_TRUE(exit->IsClosed());
  // Cancelling must close the dialog only, without asking the game to end.
  EXPECT_FALSE(engine::Display().close_requested);
}

TEST_F(MessageDialogsTest, QuittingSavesThroughTheExitStepAndEndsTheGame) {
  ExitGameDialog* exit = ExitGameDialog::OpenInstance(screen_);
  Settle();
  // Three seconds of play give the total time something to grow by; without them the comparison
  // below could see equal values.
  engine::Pump(3000);
  const double before =
      RawGetPath(UserSaves::Data(), {"statistics", "all_game"}).Number().value_or(0);
  Tap(exit->ok_btn());
  // Checked right after the tap, with no wait for the dialog to close.
  EXPECT_TRUE(engine::Display().close_requested);
  const double after = RawGetPath(UserSaves::Data(), {"statistics", "all_game"}).AsNumber();
  EXPECT_GT(after, before);
  // Read back from disk, so the test shows that the new total reached the file and not just the
  // save in memory.
  TableRef file = engine::ReadSaveFile(UserPath(UserSaves::UserFileName)).root;
  ASSERT_NE(file, nullptr);
  EXPECT_DOUBLE_EQ(RawGetPath(file, {"statistics", "all_game"}).AsNumber(), after);
}

TEST_F(MessageDialogsTest, TheConnectionNoticeClosesTheMoneyDialogsThatExist) {
  // Without a money container only the notice closes.
  ConnectionErrorDialog* notice = ConnectionErrorDialog::OpenInstance(screen_);
  Settle();
  EXPECT_TRUE(notice->IsOpened());
  EXPECT_FALSE(notice->QueueProcess());
  EXPECT_EQ(notice->error_message_lbl()->text(), "connection_error_msg_lbl");
  Tap(notice->ok_btn());
  Settle();
  EXPECT_TRUE(notice->IsClosed());

  auto money = engine::Make<engine::Widget>("money_dialog_cnt");
  // Attached as a child and also stored as a field, since the two are separate ways to reach a
  // widget. The same is done for both money dialogs.
  screen_->Attach(money);
  screen_->SetField("money_dialog_cnt", money);
  auto bank = engine::MakeDialog<MoneyDialog>("monetization_dlg");
  money->Attach(bank);
  money->SetField("monetization_dlg", bank);
  // Unlike the first money dialog this one sits on the screen itself, so the notice has to look in
  // both places.
  auto offer = engine::MakeDialog<MoneyDialog>(std::string(DialogId::WelcomePromoOfferDialog));
  screen_->AttachDialog(offer);
  screen_->SetField(std::string(DialogId::WelcomePromoOfferDialog), offer);
  // Both are opened first, so that finding them closed below is the work of the notice.
  bank->Open();
  offer->Open();
  ConnectionErrorDialog::OpenInstance(screen_);
  Settle();
  engine::ClearAudioRecord();
  // The first round closed the notice by OK; this one uses the close button, which must do the
  // same for the money dialogs.
  Tap(notice->close_btn());
  Settle();
  EXPECT_TRUE(notice->IsClosed());
  EXPECT_TRUE(bank->IsClosed());
  EXPECT_TRUE(offer->IsClosed());
  // Three dialogs close, but the tap sounds once.
  EXPECT_EQ(Sounds("notebook_pages_snd"), 1);
}

class WideMessageDialogsTest : public MessageDialogsTest {
 protected:
  // Virtual, so every test of this fixture starts on the wide screen with the same layouts.
  void SetUp() override { Start(1366); }
};

TEST_F(WideMessageDialogsTest, OnAWideScreenEverythingLiesShiftedByHalfTheExtraWidth) {
  NoticeDialog* box = NoticeDialog::OpenInstance(screen_);
  Settle();
  // (1366 - 1024) / 2 is 171, so the title moves from x 304 to 475. Only x changes; y and the
  // sizes stay.
  const double shift = (1366 - 1024) / 2.0;
  EXPECT_EQ(box->title_lbl()->rect(), (engine::Rect{304 + shift, 240, 404, 44}));
  EXPECT_EQ(box->close_round_btn()->rect().x, 700 + shift);
  EXPECT_EQ(box->GetField("base_info_dialog_back")->FindChild("back_img")->rect().x, 287 + shift);
  EXPECT_EQ(box->ok_btn()->rect(), (engine::Rect{530 + shift, 420, 160, 50}));
  // The tap catcher still covers the whole screen.
  EXPECT_EQ(box->GetField("UI_disable_btn"), nullptr);
  // The catcher is found as a child because, as just checked, it is not a field of the box.
  engine::Widget* catcher = box->FindChild("UI_disable_btn");
  ASSERT_NE(catcher, nullptr);
  EXPECT_EQ(catcher->rect().x, 0);
  EXPECT_GE(catcher->rect().x + catcher->rect().w, 1366);
  box->hideCloseButton(true);
  box->Close();
  Settle();
  NoticeDialog::OpenInstance(screen_);
  Settle();
  // The centred place of OK is shifted as well: 430 + 171 is 601.
  EXPECT_EQ(box->ok_btn()->rect(), (engine::Rect{430 + shift, 420, 160, 50}));
}

}  // namespace
}  // namespace qm::testing
