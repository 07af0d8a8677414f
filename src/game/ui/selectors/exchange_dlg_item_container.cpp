// The item cell of the event items exchange dialog.
#include "game/ui/selectors/exchange_dlg_item_container.h"

#include "core/error.h"
#include "core/number_text.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

// The first match wins: with "a" listed as 2 and again as 5, the result is 2. No value means the
// item is not listed, which differs from an item listed with the amount 0.
std::optional<double> Find(const std::vector<std::pair<std::string, double>>& list,
                           const std::string& item_id) {
  for (const auto& [id, amount] : list)
    if (id == item_id) return amount;
  return std::nullopt;
}

}  // namespace

std::optional<double> ExchangeResult::Removed(const std::string& item_id) const {
  return Find(remove_items_list, item_id);
}

std::optional<double> ExchangeResult::Added(const std::string& item_id) const {
  return Find(add_items_list, item_id);
}

// The widget's name is composed before `item_id` is moved into its member, since the base class is
// initialised first.
ExchangeDlgItemContainer::ExchangeDlgItemContainer(std::string item_id, TableRef desc_t,
                                                   ResultCallback callback)
    : engine::Widget("event_exchange_dlg_cnt_" + item_id),
      item_id_(std::move(item_id)),
      desc_t_(std::move(desc_t)),
      callback_(std::move(callback)) {}

std::shared_ptr<ExchangeDlgItemContainer> ExchangeDlgItemContainer::Make(std::string item_id,
                                                                         TableRef desc_t,
                                                                         ResultCallback callback) {
  Assert(!item_id.empty());
  Assert(static_cast<bool>(callback));
  auto cell = engine::detail::MakeUnbuilt<ExchangeDlgItemContainer>(
      std::move(item_id), std::move(desc_t), std::move(callback));
  // The callback must be ready to answer at this point, because building the cell already asks it
  // for the amount.
  UI::CreateEx(cell.get(), RequireUnit(kLayoutUnit));
  return cell;
}

void ExchangeDlgItemContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // GetRect reads `desc_t_`, so the table has to be settled before the first rectangle is asked
  // for. A layout given to Make is kept, and the cell's own table serves only when none was given.
  if (!desc_t_) desc_t_ = desc;
  const TableRef images = LayoutFields::TableOrEmpty(desc_t_, "image");
  const std::string sprite = CommonItems::GetItemSprite(item_id_).value_or("nill_spr");
  // The layout list counts from 1, so its first record becomes "image_1". The images share one
  // sprite and differ only in their rectangles.
  for (std::size_t n = 1; n <= images->Length(); ++n) {
    auto image = engine::Make<engine::Image>("image_" + std::to_string(n));
    image->SetSprite(sprite);
    image->SetRect(GetRect("image", static_cast<int>(n)));
    Attach(image);
    SetField(image->id(), image);
  }
  auto label = engine::Make<engine::Label>("label");
  label->SetRect(GetRect("label"));
  label->SetAlignment("LEFT|MIDDLE");
  LayoutFields::ApplyFont(*label, LayoutFields::TableOrEmpty(desc_t_, "label")->Get("fonts"));
  // The amount is read once, while the cell is built. The label does not follow later changes of
  // the exchange.
  label->SetText("x" + FormatNumber14(GetQuantity()));
  label_ = Attach(label);
  SetField("label", label);
}

// With `pos` (100, 50), `offset` (10, 5) and `size` (40, 30) the rectangle is (110, 55, 40, 30)
// before the alignment is applied to it.
engine::Rect ExchangeDlgItemContainer::GetRect(const std::string& key,
                                               std::optional<int> index) const {
  TableRef entry = LayoutFields::TableOrEmpty(desc_t_, key);
  if (index) entry = LayoutFields::TableOrEmpty(entry, *index);
  const engine::Point pos = LayoutFields::PairAt(desc_t_, "pos");
  const engine::Point offset = LayoutFields::PairAt(entry, "offset");
  const engine::Point size = LayoutFields::PairAt(entry, "size");
  return UI::MakeRectWithAlignment(Value(
      LayoutFields::ListOf(engine::Rect{pos.x + offset.x, pos.y + offset.y, size.x, size.y})));
}

// The callback runs on each call, so the answer is always the current one. An item on both lists
// counts as given: with 5 taken and 2 given the result is 2, and a listed gift of 0 still hides
// the amount taken.
double ExchangeDlgItemContainer::GetQuantity() const {
  const ExchangeResult result = callback_();
  if (std::optional<double> added = result.Added(item_id_)) return *added;
  return result.Removed(item_id_).value_or(0);
}

}  // namespace qm
