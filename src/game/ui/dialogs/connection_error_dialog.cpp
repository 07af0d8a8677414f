// The connection-error notice.
#include "game/ui/dialogs/connection_error_dialog.h"

#include "engine/audio.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/ui/dialogs/base_info_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Builds the notice from its layout and gives the OK button, the round close button and the shade
// one shared handler. That handler first closes the money dialogs and the welcome offer found on
// the notice's screen, then the notice itself. The opening and closing hooks run the base class's
// step before they play their sound.
void CloseDialog(engine::Widget* widget) {
  if (auto* dialog = dynamic_cast<engine::Dialog*>(widget)) dialog->Close();
}

}  // namespace

ConnectionErrorDialog::ConnectionErrorDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetCloseOnFocusLost(false);
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void ConnectionErrorDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void ConnectionErrorDialog::Create() {
  ScriptBaseDialog::Create();
  // The shade's callback ignores the dialog it is given and goes through the handler, so a tap
  // outside closes the money dialogs too and not just the notice.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCloseButtonClick(); });
}

void ConnectionErrorDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddTemplateBackground(*this, "connection_error_dialog_back", desc);
  ok_btn_ = MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                                  "btn_menu_ok", [this] { onCloseButtonClick(); });
  message_ = MessageDialogParts::AddCentredLabel(*this, "error_message_lbl",
                                                 TableAt(desc, "error_message_lbl"));
  message_->SetText(GetString("connection_error_msg_lbl"));
  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableAt(desc, "close_btn"),
                                                       [this] { onCloseButtonClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void ConnectionErrorDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(BaseInfoDialog::kOpenSound);
}

void ConnectionErrorDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(BaseInfoDialog::kCloseSound);
}

void ConnectionErrorDialog::onCloseButtonClick() {
  engine::PlaySound(BaseInfoDialog::kPagesSound);
  if (engine::Screen* screen = GetScreen()) {
    // The welcome offer is looked up on the screen itself, but only when the money container
    // exists.
    if (engine::Widget* money = screen->GetField(kMoneyContainer)) {
      // An id with nothing behind it is harmless: the cast in CloseDialog gives null for a null
      // widget and for one that is not a dialog.
      for (const char* id : kMoneyDialogs) CloseDialog(money->GetField(id));
      // The welcome offer's single instance on the screen.
      CloseDialog(screen->GetField(DialogId::WelcomePromoOfferDialog));
    }
  }
  Close();
}

}  // namespace qm
