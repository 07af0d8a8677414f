// The dialog-module template's opening: arguments handed over, and the open-again hook of an
// instance that is already shown.
#include "game/base/dialog_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialog.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm {
namespace {

// A dialog that notes what the template asks of it; its hook serves the request when `serve`.
class NotingDialog : public engine::Dialog, public DialogInstance<NotingDialog> {
 public:
  static constexpr std::string_view kDialogId = "noting_dlg";
  explicit NotingDialog(std::string id) : Dialog(std::move(id)) {}

  void SetOpenArguments(const std::string& what) { notes.push_back("set " + what); }
  bool OpenAgain(const std::string& what) {
    notes.push_back("again " + what);
    return serve;
  }

  std::vector<std::string> notes;
  bool serve = true;
};

class DialogInstanceTest : public testing::RunTest {
 protected:
  // A new screen on the stage, holding no instance yet.
  static engine::Screen* NewScreen() {
    return engine::Stage().Attach(engine::MakeScreen<engine::Screen>("host"));
  }
};

TEST_F(DialogInstanceTest, AClosedInstanceTakesTheArgumentsAndOpens) {
  NotingDialog* dialog = NotingDialog::OpenInstance(NewScreen(), std::string("first"));
  EXPECT_EQ(dialog->notes, (std::vector<std::string>{"set first"}));
  EXPECT_FALSE(dialog->IsClosed());
}

TEST_F(DialogInstanceTest, AShownInstanceGoesThroughItsOpenAgainHook) {
  struct Case {
    const char* name;
    bool serve;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {"served", true, {"set first", "again second"}},
      {"not served", false, {"set first", "again second", "set second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Screen* screen = NewScreen();
    NotingDialog* dialog = NotingDialog::OpenInstance(screen, std::string("first"));
    dialog->serve = c.serve;
    EXPECT_EQ(NotingDialog::OpenInstance(screen, std::string("second")), dialog);
    EXPECT_EQ(dialog->notes, c.notes);
    EXPECT_FALSE(dialog->IsClosed());
  }
}

}  // namespace
}  // namespace qm
