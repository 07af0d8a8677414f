// The notice that the Twitter login or a tweet did not succeed.
#include "game/ui/social/twitter_login_dialog.h"

#include "engine/screen.h"
#include "game/common/utils/strings.h"

namespace qm {

TwitterLoginDialog::TwitterLoginDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetCloseOnFocusLost(true);
  SetQueueProcess(false);
}

TableRef TwitterLoginDialog::getUIDescTable() {
  TableRef desc = BaseInfoDialog::getUIDescTable();
  for (const char* device : {"1024x768", "480x320"})
    if (Table* layout = desc->Get(device).TablePtr())
      if (Table* info = layout->Get("info_lbl").TablePtr())
        info->Set("font", std::string(device) == "1024x768" ? "friends_info_fnt"
                                                            : "friends_info_iphone_fnt");
  return desc;
}

void TwitterLoginDialog::Create() {
  BaseInfoDialog::Create();
  hideCloseButton(true);
  SetTitleText(GetString("other", "twitter_login_fail_title_lbl"));
  SetInfoText(GetString("other", "twitter_login_fail_lbl"));
}

void TwitterLoginDialog::OnOpening() {
  BaseInfoDialog::OnOpening();
  // Not queued, so the screen's focus loss does not reach it through the queue: it listens to the
  // screen it opens on itself.
  engine::Screen* screen = GetScreen();
  if (!screen || screen == focus_screen_) return;
  focus_screen_ = screen;
  screen->AddListener(
      engine::kEventFocusLost,
      [this](const engine::Event&) {
        if (!IsClosed()) Close();
      },
      &lifetime());
}

void TwitterLoginDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
}

void TwitterLoginDialog::CloseInstance(engine::Screen* screen) {
  CreateInstance(screen)->Close();
}

void TwitterLoginDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

}  // namespace qm
