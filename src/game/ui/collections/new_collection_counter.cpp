// The ready-to-compile badge.
#include "game/ui/collections/new_collection_counter.h"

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

// Builds a picture and a number label from the layout, starting light and hidden. Update writes
// the number and decides whether both parts show, while MakeDark swaps only their sprite and font,
// so look and visibility change independently. Both parts take the same coordinates as the badge
// itself, which is why every placement goes through SetRect.
NewCollectionCounter::NewCollectionCounter(std::string id) : Widget(std::move(id)) {}

// The constructor only names the widget. Build creates the two parts that the other methods use
// without a null check, so it has to run before the badge is handed out.
std::shared_ptr<NewCollectionCounter> NewCollectionCounter::Make(std::string id) {
  auto counter = engine::detail::MakeUnbuilt<NewCollectionCounter>(std::move(id));
  counter->Build();
  return counter;
}

void NewCollectionCounter::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const TableRef back = TableOrEmpty(desc_, "back_img");
  const TableRef message = TableOrEmpty(desc_, "message_lbl");
  back_img_ = GUICreator::AddImage(this, "back_img", BadgePlainEntry(back));
  back_img_->SetMouseTransparent(true);
  message_lbl_ = GUICreator::AddLabel(this, "message_lbl", BadgePlainEntry(message));
  message_lbl_->SetAlignment("CENTER|MIDDLE");
  message_lbl_->SetMouseTransparent(true);
  // MakeDark reads desc_ and uses both parts, so it can only come after them.
  MakeDark(false);
  Enable(false);
}

// NaN and infinity count as 0 too. A negative count such as -1 is not 0 and shows the badge.
void NewCollectionCounter::Update(std::optional<double> count) {
  const double n = count && std::isfinite(*count) ? *count : 0;
  message_lbl_->SetText(FormatNumber14(n));
  Enable(n != 0);
}

void NewCollectionCounter::MakeDark(bool dark) {
  dark_ = dark;
  back_img_->SetSprite(BadgeLook(TableOrEmpty(desc_, "back_img"), "sprites", dark));
  message_lbl_->SetFont(BadgeLook(TableOrEmpty(desc_, "message_lbl"), "fonts", dark));
}

void NewCollectionCounter::SetPos(double x, double y) {
  const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc_, "back_img"));
  SetRect(x, y, r.w, r.h);
}

void NewCollectionCounter::SetRect(double x, double y, double width, double height) {
  engine::Widget::SetRect(x, y, width, height);
  back_img_->SetRect(x, y, width, height);
  message_lbl_->SetRect(x, y, width, height);
}

// Switches the two parts, not the widget's own visibility.
void NewCollectionCounter::Enable(bool on) {
  back_img_->SetVisible(on);
  message_lbl_->SetVisible(on);
}

}  // namespace qm
