// The common form of the support mode's tool dialogs.
#include "game/top/support/support_hub_dialog.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

// Gives the tool dialogs one way to be built and one way to close. Create lays the tap catcher
// first and the layout's widgets after it, and derived dialogs use the helpers here to place their
// controls and set their slide. A tap on the catcher and a cancel both end in the virtual
// onCloseBtnClick, so overriding that changes both.
SupportHubDialog::SupportHubDialog(std::string id, const char* layout_unit, const Flags& flags)
    : ScriptBaseDialog(std::move(id)), layout_unit_(layout_unit) {
  if (flags.order) SetOrder(*flags.order);
  SetModal(flags.modal);
  SetDoSerialize(false);
  SetQueueProcess(false);
  // This flag and the next are only ever switched on; false leaves the base class's setting as it
  // was.
  if (flags.closes_on_focus_lost) SetCloseOnFocusLost(true);
  if (flags.back_key_closes) SetBackButtonClose(true);
}

void SupportHubDialog::Create() {
  ScriptBaseDialog::Create();
  // Beneath the controls: a tap beside them closes the dialog.
  Utils::UIdisabled(*this, Value("touch"), [](engine::Dialog& dialog) {
    // The cast holds because the catcher is created for this very dialog.
    if (dialog.IsOpened()) static_cast<SupportHubDialog&>(dialog).onCloseBtnClick();
  });
  UI::CreateEx(this, Layout());
}

TableRef SupportHubDialog::Layout() {
  // A deep copy lets a dialog alter its layout without changing the loaded unit.
  return DeepCopy(RequireUnit(layout_unit_));
}

void SupportHubDialog::SlideIn(const TableRef& desc, const char* entry, engine::Point anchor) {
  const TableRef slide = Entry(desc, entry);
  const engine::Point away = LayoutFields::PairAt(slide, "offset");
  const engine::Point home = LayoutFields::PairAt(slide, "offset_2");
  SetOpenTransform(
      {engine::KeyFrame{0, away.x, away.y}, engine::KeyFrame{kSlideMs, home.x, home.y}}, anchor);
  SetCloseTransform(
      {engine::KeyFrame{0, home.x, home.y}, engine::KeyFrame{kSlideMs, away.x, away.y}}, anchor);
}

TableRef SupportHubDialog::Entry(const TableRef& desc, const char* id) const {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) {
    const std::string path(layout_unit_);
    // Keeps the part after the last slash. Without a slash, rfind gives npos, adding 1 wraps to 0,
    // and the whole path is used.
    throw GameError(path.substr(path.rfind('/') + 1) + " has no entry " + id);
  }
  return entry;
}

engine::Button* SupportHubDialog::AddToolButtonAt(const TableRef& entry, const std::string& id,
                                                  const std::string& text,
                                                  std::function<void()> tap) {
  engine::Button* button = GUICreator::AddButton(this, id, entry);
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  button->SetText(text);
  // Calling an empty std::function would throw, so no handler is bound without a tap.
  if (tap) button->OnClick([tap = std::move(tap)](const engine::Event&) { tap(); }, &lifetime());
  return GUICreator::KeepAsField(*this, button);
}

void SupportHubDialog::onCloseBtnClick() {
  // A repeated tap or key press after closing does nothing.
  if (IsOpen()) Close();
}

void SupportHubDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
