// The hint overlay's text box.
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/complex_title_container.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_complex_title.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

// Builds the hint's text box once from its layout unit, then moves and refills the same widgets
// for each hint. CreateUIWithDesc makes the parts at the box's origin and keeps their layout
// offsets. SetInnerDialogSettings only stores a record, a position and a size; the widgets change
// when OpenDialogIfNeeded has closed the box, checked the record and run UpdateDialog. The parts
// must exist by then, because UpdateDialog uses their pointers without testing them.
constexpr double kOpenMs = 300;

// The x and y of `offset_ex` count from the box's corner. What w and h mean depends on the part:
// UpdateDialog adds both to the box's size for the explanation, adds only w for the hint, and
// takes both as the plain size of the title and the button.
engine::Rect OffsetEx(const TableRef& desc, const char* key) {
  return LayoutFields::RectAt(TableAt(desc, key), "offset_ex");
}

std::optional<std::string> TextOf(const TableRef& record, const char* key) {
  return record ? record->Get(key).String() : std::nullopt;
}

}  // namespace

TutorialHintInnerDialog::TutorialHintInnerDialog(std::string id) : engine::Dialog(std::move(id)) {
  SetModal(false);
  SetOpenTransform(AlphaFrames(0, 1, kOpenMs));
}

void TutorialHintInnerDialog::Create() {
  // Building works on a deep copy, so a change made to this layout does not reach the unit itself.
  TableRef layout = DeepCopy(RequireUnit(kLayoutUnit));
  UI::CreateEx(this, layout);
}

engine::Widget* TutorialHintInnerDialog::dialog_title() const {
  return title_plate_;
}

void TutorialHintInnerDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  background_ = MessageDialogParts::AddBackground(*this, "tutorial_hint_dlg_dynamic_back",
                                                  TableOrEmpty(desc, "background"));
  // The background has to be built first: its `back_img` part gives the box its layout size and
  // the title plate its base rectangle.
  const engine::Rect back = background_->GetPartRect("back_img");
  size_ = {back.w, back.h};

  auto plate = ComplexTitleContainer::Make("dialog_title");
  plate->EnableOffset(false);
  plate->SetData(DynamicComplexTitle::CreateTitleData(TableAt(desc, "dialog_title")));
  plate->SetBaseRect(back.x, back.y, back.w, back.h);
  title_plate_ = Attach(plate);
  SetField("dialog_title", plate);
  plate->Update();

  line_rect_ = LayoutFields::RectAt(TableAt(desc, "dividing_line"));
  auto line = engine::Make<engine::Image>("dividing_line_img", "dividing_line_spr");
  line->SetRect(line_rect_);
  line_ = Attach(line);
  SetField("dividing_line_img", line);

  info_ = MessageDialogParts::AddCentredLabel(*this, "info_txt_lbl", TableAt(desc, "info_txt_lbl"));
  info_->SetWrap(true);
  hint_ = MessageDialogParts::AddCentredLabel(*this, "hint_txt_lbl", TableAt(desc, "hint_txt_lbl"));
  hint_->SetWrap(true);
  title_ = MessageDialogParts::AddCentredLabel(*this, "dialog_title_lbl",
                                               TableAt(desc, "dialog_title_lbl"));
  info_ex_ = OffsetEx(desc, "info_txt_lbl");
  hint_ex_ = OffsetEx(desc, "hint_txt_lbl");
  title_ex_ = OffsetEx(desc, "dialog_title_lbl");
  ok_ex_ = OffsetEx(desc, "ok_btn");
  if (TableRef title = TableAt(desc, "dialog_title_lbl")) layout_fonts_ = title->Get("fonts");

  auto ok = engine::Make<engine::Button>("ok_btn");
  ok->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                 "medium_green_btn_down_spr", "medium_green_btn_up_spr", "medium_green_btn_up_spr");
  ok->SetText(GetString("btn_menu_ok"));
  ok->SetAlignment("CENTER|MIDDLE");
  if (TableRef entry = TableAt(desc, "ok_btn")) LayoutFields::ApplyFont(*ok, entry->Get("fonts"));
  ok_ = Attach(ok);
  SetField("ok_btn", ok);
  ok_->OnClick(
      [this](const engine::Event&) {
        // The callback is read at the click, so one set after building still counts, and an empty
        // one makes the click do nothing.
        if (callback_) callback_();
      },
      &lifetime());
  ok_->Hide();
}

void TutorialHintInnerDialog::SetInnerDialogSettings(const TableRef& settings,
                                                     engine::Point position, engine::Point size) {
  settings_ = settings;
  position_ = position;
  size_ = size;
}

void TutorialHintInnerDialog::OpenDialogIfNeeded() {
  InstantClose();
  // The old box is already closed here, so a missing record, a record without a text or a false
  // `show_text` leaves nothing open.
  if (!settings_ || !TextOf(settings_, "text") || IsFalse(settings_->Get("show_text"))) return;
  UpdateDialog();
  Open();
}

void TutorialHintInnerDialog::Place(engine::Widget* part, engine::Point at,
                                    const engine::Rect& offset_ex, double w, double h) {
  part->SetRect(at.x + offset_ex.x, at.y + offset_ex.y, w, h);
}

void TutorialHintInnerDialog::UpdateDialog() {
  // 1. The title plate.
  title_plate_->SetVisible(!IsTrue(settings_->Get("no_title")));
  // 2. The box's place (its parts were built at the box's origin) and its dimming.
  background_->Move(position_.x - placed_at_.x, position_.y - placed_at_.y);
  title_plate_->Move(position_.x - placed_at_.x, position_.y - placed_at_.y);
  line_->Move(position_.x - placed_at_.x, position_.y - placed_at_.y);
  // Move takes a distance, so the place reached must be remembered: from (0, 0) to (100, 50) the
  // parts move by (100, 50), and a next hint at (120, 50) moves them by (20, 0). Without this the
  // whole position would be added again for each hint.
  placed_at_ = position_;
  RenderShading(IsTrue(settings_->Get("shading_screen")));
  // 3. The touch or cursor variants of the texts.
  Tutorial::SetTextsByCursor(Value(settings_));
  const std::optional<std::string> text = TextOf(settings_, "text");
  const std::optional<std::string> hint = TextOf(settings_, "hint_text");
  const std::optional<std::string> title = TextOf(settings_, "title");
  const engine::Point at = position_;
  const double w = size_.x, h = size_.y;
  // 4. The explanation.
  Place(info_, at, info_ex_, w + info_ex_.w, h + info_ex_.h);
  const engine::Point text_offset = LayoutFields::PairOf(settings_->Get("text_offset"));
  // Place has just set an absolute rectangle, so this shift does not add up from hint to hint.
  info_->Move(text_offset.x, text_offset.y);
  info_->SetText(text.value_or(""));
  info_->Show();
  // 5. The hint.
  if (hint) {
    Place(hint_, at, hint_ex_, w + hint_ex_.w, hint_ex_.h);
    hint_->SetText(*hint);
    hint_->Show();
  } else {
    hint_->Hide();
  }
  // 6. The title.
  if (title) {
    Place(title_, at, title_ex_, title_ex_.w, title_ex_.h);
    const Value fonts = settings_->Get("fonts");
    // Without a font table in the record the layout's fonts are applied again; otherwise the label
    // would keep the font of an earlier hint.
    LayoutFields::ApplyFont(*title_, fonts.IsTable() ? fonts : layout_fonts_);
    title_->SetText(*title);
    title_->Show();
  } else {
    title_->Hide();
  }
  // 7. The OK button, only when asked for.
  Place(ok_, at, ok_ex_, ok_ex_.w, ok_ex_.h);
  ok_->SetVisible(IsTrue(settings_->Get("show_ok_btn")));
  // 8. An explanation without a hint takes the hint's place as well.
  if (text && !hint) {
    const double info_top = at.y + info_ex_.y;
    const double hint_top = at.y + hint_ex_.y;
    // The explanation now ends where the hint would. With info_ex_.y 20, hint_ex_.y 150 and
    // hint_ex_.h 40 the height is 150 - 20 + 40 = 170; the box's own y cancels out.
    info_->SetSize(info_->width(), hint_top - info_top + hint_ex_.h);
    line_->Hide();
  } else {
    line_->Show();
  }
}

}  // namespace qm
