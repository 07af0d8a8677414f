// The stamps and coins row of the purchase dialogs.
#include "game/ui/money/current_cash_container.h"

#include <algorithm>

#include "core/number_text.h"
#include "game/common/utils/layout_fields.h"
#include "game/profile/user/user_resources.h"

namespace qm {

namespace {
// The room between an icon and its amount, as a share of the row's height.
constexpr double kIconGap = 0.2;
}  // namespace

// One lambda builds both icon and label pairs and stores the new widgets in the row's raw pointers
// through its reference parameters. Parts are attached and also kept as fields under their ids.
// They have no rectangle and no text yet, and setRect and UpdatePremiumAndMoneyValue use the four
// pointers without a null check, so a row has to come from here before either is called.
std::shared_ptr<CurrentCashContainer> CurrentCashContainer::Make(std::string id,
                                                                 const std::string& font) {
  auto row = engine::detail::MakeUnbuilt<CurrentCashContainer>(std::move(id));
  auto part = [&](const char* image_id, const char* sprite, const char* label_id,
                  engine::Image*& image, engine::Label*& label) {
    auto icon = engine::Make<engine::Image>(image_id, sprite);
    image = row->Attach(icon);
    row->SetField(image_id, icon);
    auto amount = engine::Make<engine::Label>(label_id, "");
    amount->SetFont(font);
    amount->SetAlignment("LEFT|MIDDLE");
    label = row->Attach(amount);
    row->SetField(label_id, amount);
  };
  part("premium_img", kPremiumSprite, "premium_value_lbl", row->premium_img_, row->premium_lbl_);
  part("money_img", kMoneySprite, "money_value_lbl", row->money_img_, row->money_lbl_);
  return row;
}

CurrentCashContainer* CurrentCashContainer::AddTo(engine::Widget& dialog, const TableRef& entry) {
  const std::string font =
      entry ? entry->Get("font").String().value_or(std::string()) : std::string();
  std::shared_ptr<CurrentCashContainer> row = Make("current_cash_cnt", font);
  CurrentCashContainer* raw = dialog.Attach(row);
  // The dialog's position is read once, at this call, so it has to be final before the row is
  // added.
  raw->setRect(LayoutFields::RectAt(entry).Moved(dialog.position()));
  dialog.SetField("current_cash_cnt", row);
  return raw;
}

void CurrentCashContainer::setRect(const engine::Rect& area) {
  SetRect(area);
  const double half = area.w / 2;
  // The cap at half the width keeps an icon inside its own half. In a 200 by 40 row, half is 100,
  // the icon 40 and the gap 8, so the stamp amount starts at x + 48 and is 52 wide, and the coin
  // icon starts at x + 100.
  const double icon = std::min(area.h, half);
  const double gap = area.h * kIconGap;
  premium_img_->SetRect(area.x, area.y + (area.h - icon) / 2, icon, icon);
  premium_lbl_->SetRect(area.x + icon + gap, area.y, half - icon - gap, area.h);
  money_img_->SetRect(area.x + half, area.y + (area.h - icon) / 2, icon, icon);
  money_lbl_->SetRect(area.x + half + icon + gap, area.y, half - icon - gap, area.h);
}

void CurrentCashContainer::UpdatePremiumAndMoneyValue() {
  premium_lbl_->SetText(FormatNumber14(User::GetPremiumValue()));
  money_lbl_->SetText(FormatNumber14(User::GetMoneyValue()));
}

}  // namespace qm
