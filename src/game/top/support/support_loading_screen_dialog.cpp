// The support mode's preview of the loading view.
#include "game/top/support/support_loading_screen_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_layout.h"
#include "game/ui/dialogs/season_button.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// An arrow's sprites: its up sprite also for the disabled and hit states.
TableRef ArrowEntry(const TableRef& layout_entry, const std::string& side) {
  // The copy keeps the new sprite list out of the layout's own table.
  TableRef entry = DeepCopy(layout_entry);
  // For the side "left" the stem is "arrow_left_big_", so the list starts with
  // "arrow_left_big_up_spr", then the over and down sprites.
  const std::string stem = "arrow_" + side + "_big_";
  entry->Set("sprites", Table::List({Value(stem + "up_spr"), Value(stem + "over_spr"),
                                     Value(stem + "down_spr"), Value(stem + "up_spr"),
                                     Value(stem + "up_spr")}));
  return entry;
}

}  // namespace

SupportLoadingScreenDialog::SupportLoadingScreenDialog(std::string id)
    : engine::Dialog(std::move(id)) {
  SetOrder(kOrder);
}

// Looks the preview up among the owner's fields first, so a second call reopens the same dialog
// with its position kept. The pointer returned is not an owning one.
SupportLoadingScreenDialog* SupportLoadingScreenDialog::Open(engine::Widget* owner) {
  if (owner == nullptr) [[unlikely]]
    FailAssertion();
  auto* preview = owner->GetField<SupportLoadingScreenDialog>(kId);
  if (!preview) {
    // Stored under kId before the block ends: the field keeps the dialog alive once `made` is
    // gone, and the next call finds it there instead of building another.
    std::shared_ptr<SupportLoadingScreenDialog> made =
        engine::MakeDialog<SupportLoadingScreenDialog>(std::string(kId));
    made->AttachTo(*owner);
    owner->SetField(kId, made);
    preview = made.get();
  }
  // Runs for a new preview and a kept one alike. This is the dialog's own Open without arguments,
  // which the static Open would hide but for the using declaration in the class.
  preview->Open();
  return preview;
}

// The widgets come from CreateUIWithDesc by way of UI::Create, so the background and the hint can
// be set only after it; before that back_img_ and descr_lbl_ are null.
void SupportLoadingScreenDialog::Create() {
  Dialog::Create();
  hints_ = LoadingScreen::GetHints();
  const std::vector<LoadingHint>& more = LoadingScreen::GetMoreHints();
  // The extra hints go after the usual ones and share one numbering: with 30 usual hints, position
  // 31 is the first extra one.
  hints_.insert(hints_.end(), more.begin(), more.end());
  const Settings::TransformPair& transforms = Settings::InterfaceTransformNotScale();
  SetOpenTransform(transforms.Open.Transform, transforms.Open.Anchor);
  SetCloseTransform(transforms.Close.Transform, transforms.Close.Anchor);
  UI::Create(this, RequireUnit(kLayoutUnit));
  DrawBackground();
  ShowHint();
}

void SupportLoadingScreenDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  if (const TableRef list = LayoutFields::TableAt(desc, "loading_back")) {
    // Layout lists count from 1. An entry that is not a string is passed over, so backgrounds_ can
    // be shorter than the list.
    for (std::size_t i = 1; i <= list->Length(); ++i) {
      const Value sprite = list->Get(Value(static_cast<double>(i)));
      if (sprite.IsString()) backgrounds_.push_back(sprite.AsString());
    }
  }
  back_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "back_img", TableOrEmpty(desc, "back_img")));

  const TableRef label_entry = TableOrEmpty(desc, "descr_lbl");
  TableRef label = DeepCopy(label_entry);
  // With a shade font the label's font becomes a list of the hint font, the shade font and a pair
  // of numbers; without one it is the hint font's name alone.
  const Value shade = label_entry->Get("shade_font");
  if (shade.IsString())
    label->Set("font", Table::List({Value("loading_hint_ho_lbl_fnt"), shade,
                                    Value(Table::List({Value(1), Value(1)}))}));
  else
    label->Set("font", "loading_hint_ho_lbl_fnt");
  label->Set("alignment", "CENTER|MIDDLE");
  label->Set("mouse_transparent", true);
  descr_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "descr_lbl", label));
  // The wrap width is the label's own, so it can be set only once the label has been made from its
  // entry.
  descr_lbl_->SetWrap(true, descr_lbl_->rect().w);

  engine::Button* prev = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "prev_descr_btn", ArrowEntry(TableOrEmpty(desc, "prev_descr_btn"), "left"),
                 [this](engine::Widget*, const engine::Event&) { OnPrevDescrBtnClick(); }));
  // The arrow at the left edge keeps clear of a notch.
  prev->SetRect(SupportLayout::AtLeftEdge(prev->rect()));
  GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "next_descr_btn", ArrowEntry(TableOrEmpty(desc, "next_descr_btn"), "right"),
                 [this](engine::Widget*, const engine::Event&) { OnNextDescrBtnClick(); }));
  // Kept in a variable because both the button and the season settings are made from this one
  // entry.
  const TableRef close_entry = TableOrEmpty(desc, "close_btn");
  engine::Button* close = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close_entry,
                            [this](engine::Widget*, const engine::Event&) { OnCloseBtnClick(); }));
  SeasonButton::ApplySettings(close, close_entry);
}

const std::string& SupportLoadingScreenDialog::background_sprite() const {
  return back_img_->sprite();
}

const std::string& SupportLoadingScreenDialog::hint_text() const {
  return descr_lbl_->text();
}

// Draws one sprite at random, so two openings in a row may show the same picture. With no sprites
// it leaves the image as the layout made it, and `last` never becomes -1. For three sprites the
// draw runs from 0 to 2.
void SupportLoadingScreenDialog::DrawBackground() {
  if (backgrounds_.empty()) return;
  const auto last = static_cast<int64_t>(backgrounds_.size()) - 1;
  back_img_->SetSprite(backgrounds_[static_cast<std::size_t>(Random::NextInt(0, last))]);
}

// Positions count from 1 and the vector from 0, so position 1 shows hints_[0]. The empty check has
// to come first, as position_ is 1 even when there is no hint to show.
void SupportLoadingScreenDialog::ShowHint() {
  if (hints_.empty()) return;
  const LoadingHint& hint = hints_[position_ - 1];
  // A hint with a cursor text has its wording picked through GetStringByCursor; any other is shown
  // as it stands.
  if (hint.cursor_text)
    descr_lbl_->SetText(Utils::GetStringByCursor(hint.text, *hint.cursor_text));
  else
    descr_lbl_->SetText(hint.text);
}

// Leaves position_ alone, which is why the preview comes back at the hint it showed last while the
// picture is drawn anew.
void SupportLoadingScreenDialog::OnOpening() {
  Dialog::OnOpening();
  // Kept out of every queue and the save, it still joins the list the back key closes from.
  ScriptBaseDialog::AddDialogToOpenedQueue(this);
  DrawBackground();
  ShowHint();
}

// Undoes the entry made in OnOpening; the two must stay paired, or the back key's list would still
// hold a closed preview.
void SupportLoadingScreenDialog::OnClosing() {
  Dialog::OnClosing();
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(this);
}

// Stops at the last hint and does not wrap: with 5 hints, position 5 stays 5. With no hints
// position_ stays 1 and ShowHint returns at once.
void SupportLoadingScreenDialog::OnNextDescrBtnClick() {
  if (position_ < hints_.size()) ++position_;
  ShowHint();
}

// Stops at 1. position_ is unsigned, and at 0 the index position_ - 1 in ShowHint would wrap to a
// huge number.
void SupportLoadingScreenDialog::OnPrevDescrBtnClick() {
  if (position_ > 1) --position_;
  ShowHint();
}

void SupportLoadingScreenDialog::OnCloseBtnClick() {
  Close();
}

}  // namespace qm
