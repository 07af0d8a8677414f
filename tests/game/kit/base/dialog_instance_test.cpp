// The dialog-module template's opening: arguments handed over, the open-again hook of an
// instance that is already shown, and the showcase a module registers for the layout check.
#include "game/kit/base/dialog_instance.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/top/screens/game_dialogs.h"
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

// What the showcases and samples below opened, in order.
std::vector<std::string>& Opened() {
  return Run().Get<std::vector<std::string>>();
}

// Modules with a showcase of their own, with only a support sample, and with neither.
class ShowcasedDialog : public engine::Dialog, public DialogInstance<ShowcasedDialog> {
 public:
  static constexpr std::string_view kDialogId = "showcased_dlg";
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  explicit ShowcasedDialog(std::string id) : Dialog(std::move(id)) {}
  static void SupportOpenInstance(engine::Screen& screen) {
    Opened().push_back("support on " + screen.GetId());
  }
  static void ShowcaseOpenInstance(engine::Screen& screen) {
    Opened().push_back("showcase on " + screen.GetId());
  }
};
class SampledDialog : public engine::Dialog, public DialogInstance<SampledDialog> {
 public:
  static constexpr std::string_view kDialogId = "sampled_dlg";
  explicit SampledDialog(std::string id) : Dialog(std::move(id)) {}
  static void SupportOpenInstance(engine::Screen& screen) {
    Opened().push_back("sample on " + screen.GetId());
  }
};
class BareDialog : public engine::Dialog, public DialogInstance<BareDialog> {
 public:
  static constexpr std::string_view kDialogId = "bare_dlg";
  explicit BareDialog(std::string id) : Dialog(std::move(id)) {}
};
class ShowcaseOnlyDialog : public engine::Dialog, public DialogInstance<ShowcaseOnlyDialog> {
 public:
  static constexpr std::string_view kDialogId = "showcase_only_dlg";
  explicit ShowcaseOnlyDialog(std::string id) : Dialog(std::move(id)) {}
  static void ShowcaseOpenInstance(engine::Screen& screen) {
    Opened().push_back("only on " + screen.GetId());
  }
};

class DialogInstanceTest : public testing::RunTest {
 protected:
  // A new screen on the stage, holding no instance yet.
  static engine::Screen* NewScreen(std::string id = "host") {
    return engine::Stage().Attach(engine::MakeScreen<engine::Screen>(std::move(id)));
  }
};

TEST_F(DialogInstanceTest, AClosedInstanceTakesTheArgumentsAndOpens) {
  NotingDialog* dialog = NotingDialog::OpenInstance(NewScreen(), std::string("first"));
  EXPECT_EQ(dialog->notes, (std::vector<std::string>{"set first"}));
  EXPECT_FALSE(dialog->IsClosed());
}

// Every form refuses a missing screen before it uses one; so does every dialog module's creator.
TEST_F(DialogInstanceTest, EveryFormRefusesAMissingScreen) {
  auto refused = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const GameAssertion& e) {
      return std::string(e.what()) == kNilValuePassed;
    }
    return false;
  };
  EXPECT_TRUE(refused([] { NotingDialog::GetInstance(nullptr); }));
  EXPECT_TRUE(refused([] { NotingDialog::CreateInstance(nullptr); }));
  EXPECT_TRUE(refused([] { NotingDialog::OpenInstance(nullptr, std::string("x")); }));
  EXPECT_TRUE(refused([] { BareDialog::OpenInstance(nullptr); }));
  EXPECT_TRUE(refused([] { NotingDialog::CloseInstance(nullptr); }));
  EXPECT_TRUE(refused([] { NotingDialog::IsInstanceOpen(nullptr); }));
  RegisterGameDialogs();
  ASSERT_FALSE(DialogCreationLinks::LinkedIds().empty());
  for (const std::string& id : DialogCreationLinks::LinkedIds()) {
    SCOPED_TRACE(id);
    DialogCreationLinks::Creator create = DialogCreationLinks::GetLink(id);
    EXPECT_TRUE(refused([&] { create(nullptr); }));
  }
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

TEST_F(DialogInstanceTest, AShowcaseIsTheModulesOwnElseItsSupportSampleElseNone) {
  ShowcasedDialog::RegisterCreationLink();
  SampledDialog::RegisterCreationLink();
  BareDialog::RegisterCreationLink();
  const DialogCreationLinks::Showcase* showcased =
      DialogCreationLinks::GetShowcase("showcased_dlg");
  const DialogCreationLinks::Showcase* sampled = DialogCreationLinks::GetShowcase("sampled_dlg");
  ASSERT_NE(showcased, nullptr);
  ASSERT_NE(sampled, nullptr);
  EXPECT_EQ(DialogCreationLinks::GetShowcase("bare_dlg"), nullptr);
  EXPECT_EQ(showcased->screen, DialogCreationLinks::ShowcaseScreen::Scene);
  EXPECT_EQ(sampled->screen, DialogCreationLinks::ShowcaseScreen::TownMap);
  // Each opens on the screen it is handed, whichever screen is current.
  showcased->open(*NewScreen("scene"));
  sampled->open(*NewScreen("map"));
  DialogCreationLinks::GetSampleOpening("showcased_dlg")(*NewScreen("support"));
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{"showcase on scene", "sample on map", "support on support"}));
  EXPECT_EQ(DialogCreationLinks::ShowcaseIds(),
            (std::vector<std::string>{"showcased_dlg", "sampled_dlg"}));
  // A module that no saved queue rebuilds registers its showcase alone: no creation link.
  ShowcaseOnlyDialog::RegisterShowcase();
  EXPECT_NE(DialogCreationLinks::GetShowcase("showcase_only_dlg"), nullptr);
  EXPECT_FALSE(static_cast<bool>(DialogCreationLinks::GetLink("showcase_only_dlg")));
}

}  // namespace
}  // namespace qm
