// The message box of amulets already at work and of plain notices.
#include "game/ui/dialogs/message_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

}  // namespace

// Shows one message box in two modes: a fixed notice, or an amulet notice with a line counting
// down the time left. The widgets are built once in CreateUIWithDesc, and Update fills them from
// the stored mode and amulet id, both on opening and when OpenAgain gives new arguments to a box
// already on view. In Amulet mode the timer keeps re-arming itself to refresh the green line, and
// the box closes itself when no time is left. Closing by any route stops that timer.
MessageDialog::MessageDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void MessageDialog::SetOpenArguments(Modes mode, std::optional<std::string> amulet_id) {
  mode_ = mode;
  amulet_id_ = std::move(amulet_id);
}

bool MessageDialog::OpenAgain(Modes mode, const std::optional<std::string>& amulet_id) {
  const engine::ViewState state = GetViewState();
  // Only a box that is opening or open can be reused; false tells the caller that nothing was
  // changed.
  if (state != engine::ViewState::Opening && state != engine::ViewState::Opened) return false;
  SetOpenArguments(mode, amulet_id);
  Update();
  return true;
}

void MessageDialog::SupportOpenInstance(engine::Screen& screen) {
  // The amulet must be at work before the box opens, because UpdateGreenLabel closes a box whose
  // amulet has no time left.
  AmuletManager::AssignAmulet(AmuletItemId::ExpBoostBig);
  OpenInstance(&screen, Modes::Amulet, std::string(AmuletItemId::ExpBoostBig));
}

void MessageDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, Modes::Info);
}

void MessageDialog::Create() {
  ScriptBaseDialog::Create();
  // The shade's callback takes the same path as both buttons, click sound included.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCloseButtonClick(); });
}

void MessageDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The back is always the item-info template's back and title plate; the layout's list is
  // replaced.
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"),
      Table::Map({{"add_title", true}, {"add_item_back", false}}));
  desc->Set("background", parts);
  back_ = MessageDialogParts::AddBackground(*this, "back_img", parts);

  dividing_line_ = GUICreator::AddImage(this, "dividing_line", TableOrEmpty(desc, "dividing_line"));
  SetField("dividing_line", dividing_line_->shared_from_this());

  const TableRef title_entry = TableOrEmpty(desc, "title_lbl");
  title_ = MessageDialogParts::AddCentredLabel(*this, "title_lbl", title_entry);
  // The layout's text is a string-table id, not the wording itself; without one the title is left
  // alone.
  if (std::optional<std::string> text = title_entry->Get("text").String())
    title_->SetText(GetString(*text));
  message_ =
      MessageDialogParts::AddCentredLabel(*this, "message_lbl", TableOrEmpty(desc, "message_lbl"));
  green_ = MessageDialogParts::AddCentredLabel(*this, "message_green_lbl",
                                               TableOrEmpty(desc, "message_green_lbl"));
  ok_btn_ =
      MessageDialogParts::AddColouredButton(*this, "ok_btn", TableOrEmpty(desc, "ok_btn"), "green",
                                            "btn_menu_ok", [this] { onCloseButtonClick(); });
  UI::CreateFreeSkin(this, desc);

  // An empty entry still takes the season look.
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseButtonClick(); });

  timer_ = &AddTimer(kTimerId);
  timer_->SetHandler([this](engine::Timer&) { OnTimerElapsed(); });

  const engine::Point offset = UI::GetAlignmentOffset();
  // Moved last, so that the offset applies to the finished box.
  Move(offset.x, offset.y);
}

void MessageDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  Update();
}

void MessageDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The timer is null if the interface was never built.
  if (timer_) timer_->Stop();
}

void MessageDialog::onCloseButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void MessageDialog::OnTimerElapsed() {
  // Re-armed before the refresh, because the refresh may close the box and stop the timer; in the
  // other order the timer would be started again after the close.
  timer_->Run(kRefreshMs);
  UpdateGreenLabel();
}

void MessageDialog::Update() {
  // Nothing to fill before a mode is set and the labels exist. The timer is made in the same
  // method as the labels, so it needs no test of its own below.
  if (!mode_ || !message_ || !green_) return;
  if (*mode_ == Modes::Info) {
    message_->SetText(GetString(kInfoText));
    message_->SetFont(GetString(kInfoFont));
    green_->Hide();
    timer_->Stop();  // an Amulet-mode count of an earlier opening must not go on
    return;
  }
  // Text, font, visibility and timer are all set again here, since OpenAgain can switch a box on
  // view from Info to Amulet.
  message_->SetText(GetString(kAmuletText));
  message_->SetFont(GetString(kAmuletFont));
  green_->Show();
  // The timer first: should the filling close the dialog, the close stops it.
  timer_->Run(kRefreshMs);
  UpdateGreenLabel();
}

void MessageDialog::UpdateGreenLabel() {
  const AmuletHost* panel = MapSliceOf<AmuletHost>(*this);
  // A missing amulet id, a missing panel and a panel that reports no time all come out as nullopt,
  // and each closes the box.
  const std::optional<double> left =
      amulet_id_ && panel ? panel->GetAmuletActionTime(*amulet_id_) : std::nullopt;
  if (!left) {
    Close();
    return;
  }
  green_->SetText(
      SafeFormat("%s%s.", GetString(kAmuletTimeText), Utils::GetActionTimeInStringValue(*left)));
  // At 0 the line is still written and then the box closes; at 0.5 it stays for another tick. The
  // negated test also closes it on a NaN.
  if (!(*left > 0)) Close();
}

}  // namespace qm
