// The tester's zoom settings tool.
#include "game/top/support/support_zoom_settings_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_zoom_setting_container.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Builds the tool from its layout table, fills one row per parameter from a private copy of the
// screen's zoom description, and passes the rows' values back through the tester view. Layout
// takes that copy first, because building the widgets chooses the note's text and fills the rows
// from it. From then on the rows hold the edited state: the copy is not written to, and Values
// gathers the rows when ApplyCurrentZoomParams needs them.
void GreenLook(engine::Button& button) {
  button.SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                    "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                    "medium_green_btn_up_spr");
  button.SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button.SetAlignment("CENTER|MIDDLE");
}

}  // namespace

std::shared_ptr<SupportZoomSettingsDialog> SupportZoomSettingsDialog::Make(const TesterView& view) {
  return engine::MakeDialog<SupportZoomSettingsDialog>(std::string(kDialogId), view);
}

TableRef SupportZoomSettingsDialog::GetZoomDescTable(const TesterView& view) {
  const TableRef desc = view.zoom ? view.zoom->GetZoomDescTable() : nullptr;
  return desc ? DeepCopy(desc) : nullptr;
}

// The back key closes the tool as its close button does, the tutorial running or not.
SupportZoomSettingsDialog::SupportZoomSettingsDialog(std::string id, const TesterView& view)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags().Order(kOrder).BackKeyCloses()),
      view_(view) {}

// What the rows show is read before they are built.
TableRef SupportZoomSettingsDialog::Layout() {
  zoom_desc_ = GetZoomDescTable(view_);
  // This flag only picks the note's text. ApplyCurrentZoomParams asks the view again, because the
  // answer may have changed while the tool was kept.
  has_zoom_view_ = view_.zoom && view_.zoom->HasZoomView();
  return SupportHubDialog::Layout();
}

// Opening runs from `offset` to `offset_2` and closing runs the same path backwards, so the strip
// closes from where it came to rest.
void SupportZoomSettingsDialog::SetTransforms(const TableRef& desc) {
  const TableRef slide = Entry(desc, "support_main_dlg");
  const engine::Point from = LayoutFields::PairAt(slide, "offset");
  const engine::Point to = LayoutFields::PairAt(slide, "offset_2");
  SetOpenTransform({engine::KeyFrame{0, from.x, from.y}, engine::KeyFrame{kSlideMs, to.x, to.y}});
  SetCloseTransform({engine::KeyFrame{0, to.x, to.y}, engine::KeyFrame{kSlideMs, from.x, from.y}});
}

void SupportZoomSettingsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  SetTransforms(desc);

  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  const engine::Rect back_rect = LayoutFields::RectAt(back);
  back_img->SetSprite("support_back_spr");
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(back_rect));

  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
  const engine::Rect close_rect = LayoutFields::RectAt(close);
  // The layout's x is not used: the button is set flush with the right of the base width, so a
  // width of 60 on a base of 1000 gives x 940 before AtRightEdge adjusts it.
  close_btn->SetRect(SupportLayout::AtRightEdge(
      engine::Rect{UI::BaseWidth() - close_rect.w, close_rect.y, close_rect.w, close_rect.h}));
  close_btn->SetSprites("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr", "nill_spr",
                        "close_btn_up_spr");

  const TableRef rows = Entry(desc, "setting_containers");
  for (const char* key : kKeys) {
    const TableRef entry = Entry(rows, key);
    const Value step = entry->Get("step");
    // Checked before the row is made, because `*step.Number()` below needs a number to be there. A
    // missing or non-numeric step stops the build and names the key.
    if (!step.IsNumber())
      throw GameError(std::string("support_zoom_settings_dlg_desc: the row ") + key +
                      " has no step");
    std::shared_ptr<SupportZoomSettingContainer> row = SupportZoomSettingContainer::Make(key);
    const engine::Point pos = LayoutFields::PairAt(entry, "pos");
    row->SetPosition(pos.x + UI::GetAlignmentOffset().x, pos.y);
    row->SetSettingName(LayoutFields::TextAt(entry, "setting_name").value_or(key));
    row->SetStep(*step.Number());
    row->UpdateLabels();
    // The map keeps plain pointers for lookups and owns nothing. SetField takes over `row`, so
    // Attach has to come first.
    setting_containers_[key] = Attach(row);
    SetField(key, std::move(row));
  }

  const TableRef apply = Entry(desc, "apply_btn");
  engine::Button* apply_btn = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "apply_btn", apply,
                            [this](engine::Widget*, const engine::Event&) { onApplyBtnClick(); }));
  apply_btn->SetRect(UI::MakeRectWithAlignment(apply->Get("rect")));
  GreenLook(*apply_btn);
  apply_btn->SetText("Apply Settings");

  const TableRef note = Entry(desc, "note_lbl");
  note_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "note_lbl", note));
  note_lbl_->SetRect(UI::MakeRectWithAlignment(note->Get("rect")));
  note_lbl_->SetFont("all_black_normal_04_fnt", "all_white_normal_04_fnt", {1, 1});
  note_lbl_->SetAlignment("CENTER|MIDDLE");
  note_lbl_->SetMouseTransparent(true);
  // A missing view wins over a missing description when both are absent; with both present the
  // label gets no text.
  if (!has_zoom_view_)
    note_lbl_->SetText(kNoZoomViewNote);
  else if (!zoom_desc_)
    note_lbl_->SetText(kNoDescriptionNote);

  // Comes after the loop, since it fills the rows through setting_containers_; without a
  // description they stay at 0.
  LoadZoomSettingsFromDescTable();
}

void SupportZoomSettingsDialog::LoadZoomSettingsFromDescTable() {
  if (!zoom_desc_) return;
  for (auto& [key, row] : setting_containers_) {
    // A value that is absent or not a number becomes 0. SetValue only stores the number, so the
    // labels need the rewrite that follows.
    row->SetValue(zoom_desc_->Get(key).Number().value_or(0));
    row->UpdateLabels();
  }
}

bool SupportZoomSettingsDialog::ApplyCurrentZoomParams() {
  if (!zoom_desc_ || !view_.zoom || !view_.zoom->HasZoomView()) {
    engine::WriteLog(std::string("[support.zoom] ") + note());
    return false;
  }
  view_.zoom->ApplyZoomParams(Values());
  return true;
}

void SupportZoomSettingsDialog::onApplyBtnClick() {
  ApplyCurrentZoomParams();
  Close();
}

SupportZoomSettingContainer* SupportZoomSettingsDialog::Row(std::string_view key) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  auto it = setting_containers_.find(key);
  return it == setting_containers_.end() ? nullptr : it->second;
}

std::map<std::string, double> SupportZoomSettingsDialog::Values() const {
  // Sorted by key, not in the order of kKeys: max_scale comes before min_scale.
  std::map<std::string, double> values;
  for (const auto& [key, row] : setting_containers_) values[key] = row->value();
  return values;
}

const std::string& SupportZoomSettingsDialog::note() const {
  // Needs the built widgets, as note_lbl_ is null until CreateUIWithDesc has run.
  return note_lbl_->text();
}

}  // namespace qm
