// The rules panel of a mini-game.
#include "game/ui/screens/puzzles/pzl_hint_dialog.h"

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

// Builds the rules panel from its layout and slides it in and out. CreateUIWithDesc reads the hide
// flag, fills the labels and takes the slide distance from the background's height. Initialize
// depends on that flag, so it has to run after creation.
std::shared_ptr<PzlHintDialog> PzlHintDialog::Make(std::string location_id, std::string variant) {
  return engine::MakeDialog<PzlHintDialog>(std::move(location_id), std::move(variant));
}

PzlHintDialog::PzlHintDialog(std::string location_id, std::string variant)
    : Dialog(kId), location_id_(std::move(location_id)), variant_(std::move(variant)) {
  SetModal(false);
}

void PzlHintDialog::Create() {
  Dialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void PzlHintDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  using LayoutFields::TableOrEmpty;
  hide_ = IsTrue(desc->Get("hide"));
  const TableRef back = TableOrEmpty(desc, "hint_dlg_back");
  GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "hint_dlg_back", back));
  const TableRef caption = TableOrEmpty(desc, "hint_lbl");
  engine::Label* hint = GUICreator::AddLabel(this, "hint_lbl", caption);
  // The layout's text is a string key, translated here; without one the label keeps what AddLabel
  // gave it.
  if (std::optional<std::string> text = LayoutFields::TextAt(caption, "text"))
    hint->SetText(GetString(*text));
  GUICreator::KeepAsField(*this, hint);
  rules_ = GUICreator::AddLabel(this, "puzzle_hint_lbl", TableOrEmpty(desc, "puzzle_hint_lbl"));
  // A mini-game without rules shows an empty label.
  rules_->SetText(CommonLocations::GetPuzzleHintInfo(location_id_, variant_).value_or(""));
  rules_->SetWrap(true);
  GUICreator::KeepAsField(*this, rules_);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // Done here and not in Create because the height is known only once the layout has been read.
  setTransform(LayoutFields::RectAt(back).h);
}

void PzlHintDialog::setTransform(double height) {
  const engine::Point anchor{512, 384};
  // With a height of 300 the panel starts 300 below its place and reaches it after 250 ms; closing
  // runs the same path backwards.
  SetOpenTransform({{0, 0, height, 1, 1, 0, 1}, {kSlideMs, 0, 0, 1, 1, 0, 1}}, anchor);
  SetCloseTransform({{0, 0, 0, 1, 1, 0, 1}, {kSlideMs, 0, height, 1, 1, 0, 1}}, anchor);
}

void PzlHintDialog::Initialize() {
  if (hide_)
    Close();
  else
    Open();
}

}  // namespace qm
