// A count on a badge.
#include "game/kit/utils/badge_counter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

using LayoutFields::BadgeLook;
using LayoutFields::BadgePlainEntry;
using LayoutFields::TableOrEmpty;

}  // namespace

// Shows a number over a back picture, in one of two forms chosen by the Make overload. The layout
// form keeps its unit in desc_ and takes offsets, sprites and fonts from it later; the entry form
// reads its entry once while building. Update is where the number and the visibility meet: the
// layout form switches its two parts, the entry form the whole widget.
BadgeCounter::BadgeCounter(std::string id) : Widget(std::move(id)) {}

std::shared_ptr<BadgeCounter> BadgeCounter::Make(std::string id, std::string_view layout_unit) {
  auto counter = engine::detail::MakeUnbuilt<BadgeCounter>(std::move(id));
  counter->Build(layout_unit);
  return counter;
}

std::shared_ptr<BadgeCounter> BadgeCounter::Make(std::string id, const TableRef& entry,
                                                 std::string label_id, double max_shown) {
  auto counter = engine::detail::MakeUnbuilt<BadgeCounter>(std::move(id));
  // The cap and the hiding mode must be set before the build, which ends in Update(0) and reads
  // both.
  counter->max_shown_ = max_shown;
  counter->hides_whole_ = true;
  counter->BuildFromEntry(entry ? entry : Table::New(), std::move(label_id));
  return counter;
}

void BadgeCounter::BuildFromEntry(const TableRef& entry, std::string label_id) {
  const engine::Rect rect = LayoutFields::RectAt(entry);
  // Calls the base directly: this class's own SetRect would move the two parts, which don't exist
  // yet.
  engine::Widget::SetRect(rect);
  auto back = engine::Make<engine::Image>("back_img");
  back->SetSprite(LayoutFields::TextAt(entry, "back").value_or("nill_spr"));
  back->SetRect(rect);
  back->SetMouseTransparent(true);
  back_img_ = Attach(back);
  auto label = engine::Make<engine::Label>(std::move(label_id));
  label->SetRect(rect);
  label->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*label, entry->Get("font"));
  message_lbl_ = Attach(label);
  SetMouseTransparent(true);
  // Writes the first text and hides the badge, since 0 is not a positive count.
  Update(0);
}

void BadgeCounter::Build(std::string_view layout_unit) {
  // The deep copy keeps the badge's layout apart from the unit's own table.
  desc_ = UI::ChooseLayoutEx(DeepCopy(RequireUnit(layout_unit)));
  back_img_ =
      GUICreator::AddImage(this, "back_img", BadgePlainEntry(TableOrEmpty(desc_, "back_img")));
  back_img_->SetMouseTransparent(true);
  message_lbl_ = GUICreator::AddLabel(this, "message_lbl",
                                      BadgePlainEntry(TableOrEmpty(desc_, "message_lbl")));
  message_lbl_->SetAlignment("CENTER|MIDDLE");
  message_lbl_->SetMouseTransparent(true);
  SetMouseTransparent(true);
  SetField("back_img", back_img_->shared_from_this());
  SetField("message_lbl", message_lbl_->shared_from_this());
  // Needs both parts attached, as it sets the sprite of one and the font of the other.
  MakeDark(false);
  Enable(false);
}

engine::Point BadgeCounter::OffsetOf(const char* entry) const {
  return LayoutFields::PairAt(TableOrEmpty(desc_, entry), "offset");
}

void BadgeCounter::SetPos(double x, double y) {
  const engine::Rect size = LayoutFields::RectAt(TableOrEmpty(desc_, "back_img"));
  SetRect(x, y, size.w, size.h);
}

void BadgeCounter::SetRect(double x, double y, double width, double height) {
  engine::Widget::SetRect(x, y, width, height);
  const engine::Point back = OffsetOf("back_img");
  const engine::Point message = OffsetOf("message_lbl");
  // Offsets add to the box's corner while the size is shared: x = 100 with an offset of 5 puts the
  // picture at 105.
  back_img_->SetRect(x + back.x, y + back.y, width, height);
  message_lbl_->SetRect(x + message.x, y + message.y, width, height);
}

void BadgeCounter::Update(std::optional<double> count) {
  // A missing, NaN or infinite count becomes 0.
  const double n = count && std::isfinite(*count) ? *count : 0;
  // Kept uncapped, so SetAllowed can replay it: with a cap of 99, a count of 120 shows 99 but is
  // stored as 120.
  count_ = n;
  message_lbl_->SetText(FormatNumber14(std::min(n, max_shown_)));
  // The forms differ below zero: -1 hides an entry badge but shows a layout badge whose check
  // passes.
  if (hides_whole_)
    SetVisible(allowed_ && n > 0);
  else if (ShouldUpdate())
    Enable(n != 0);
}

void BadgeCounter::SetAllowed(bool allowed) {
  allowed_ = allowed;
  // Replays the last count so that the new permission takes effect at once.
  Update(count_);
}

void BadgeCounter::MakeDark(bool dark) {
  dark_ = dark;
  back_img_->SetSprite(BadgeLook(TableOrEmpty(desc_, "back_img"), "sprites", dark));
  message_lbl_->SetFont(BadgeLook(TableOrEmpty(desc_, "message_lbl"), "fonts", dark));
}

void BadgeCounter::Enable(bool on) {
  back_img_->SetVisible(on);
  message_lbl_->SetVisible(on);
}

bool BadgeCounter::IsEnabled() const {
  return back_img_->IsVisible() && message_lbl_->IsVisible();
}

}  // namespace qm
