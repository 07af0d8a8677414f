// The compile reward strip and its cells.
#include "game/ui/collections/collection_compile_reward.h"

#include <cmath>
#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/collections/item_info_dialog.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";

}  // namespace

// ---------------------------------------------------------------- one cell

CollectionRewardView::CollectionRewardView() : engine::Widget("collection_reward_object") {}

// The cell is built in two steps: the object is made first, then CreateEx fills it from the layout
// unit through CreateUIWithDesc. It starts hidden and shows only once Initialize opens it.
std::shared_ptr<CollectionRewardView> CollectionRewardView::Make(const char* layout_unit) {
  auto view = engine::detail::MakeUnbuilt<CollectionRewardView>();
  UI::CreateEx(view.get(), RequireUnit(layout_unit));
  view->Close();
  return view;
}

void CollectionRewardView::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  // The same sprite fills all five entries, so the back looks alike whichever of them the button
  // draws.
  image_back_ = GUICreator::AddButton(
      this, "image_back",
      Table::Map(
          {{"sprites", Table::List({Value(kCellSprite), Value(kCellSprite), Value(kCellSprite),
                                    Value(kCellSprite), Value(kCellSprite)})}}),
      [this](engine::Widget*, const engine::Event&) {
        // The id is read at the time of the tap, because one cell is refilled with different
        // rewards. A coin or stamp cell has no id, so its tap ends here.
        if (item_id_ && on_click_) on_click_(*item_id_);
      },
      this);
  SetField("image_back", image_back_->shared_from_this());
  // The picture and the label lie over the back, so they let the mouse through; otherwise they
  // would take the taps meant for the button.
  item_image_ = GUICreator::AddImage(this, "item_image", Table::Map({{"mouse_transparent", true}}));
  SetField("item_image", item_image_->shared_from_this());
  item_name_lbl_ = GUICreator::AddLabel(
      this, "item_name_lbl",
      Table::Map({{"mouse_transparent", true},
                  {"font", TableOrEmpty(desc, "item_name_lbl")->Get("font")}}));
  item_name_lbl_->SetAlignment("LEFT|MIDDLE");
  SetField("item_name_lbl", item_name_lbl_->shared_from_this());
}

// Despite its name, `start_offset` is the step between cells, and `offset` applies once to all of
// them. With an area at x 100, a step of 80 and an offset of 10, cell 1 stands at 110 and cell 3
// at 100 + 2 * 80 + 10 = 270.
engine::Point CollectionRewardView::ItemImgCoordCalculate(int index) const {
  const TableRef object = TableOrEmpty(desc_t_, "reward_object");
  const engine::Point step = PairAt(object, "start_offset");
  const engine::Point offset = PairAt(object, "offset");
  return {area_.x + (index - 1) * step.x + offset.x, area_.y + (index - 1) * step.y + offset.y};
}

void CollectionRewardView::Place(engine::Widget* widget, const char* entry,
                                 engine::Point at) const {
  const TableRef e = TableOrEmpty(desc_t_, entry);
  const engine::Point offset = PairAt(e, "offset");
  const engine::Point size = PairAt(e, "size");
  widget->SetRect(at.x + offset.x, at.y + offset.y, size.x, size.y);
}

void CollectionRewardView::Initialize(int index, const Entry& entry, const engine::Rect& area) {
  Open();
  // Must be stored before the place is calculated, since ItemImgCoordCalculate reads `area_`.
  area_ = area;
  item_id_ = entry.item_id;
  const engine::Point at = ItemImgCoordCalculate(index);
  SetRect(at.x, at.y, 0, 0);
  // A catalogue item takes its picture from the catalogue, and the entry's sprite is only the
  // fallback. The house-upgrade id is no catalogue item, so it keeps the entry's sprite, as do
  // coins and stamps. If nothing is left, the `nill_spr` picture is used.
  std::string sprite = entry.sprite;
  if (entry.item_id && *entry.item_id != CollectionCompileReward::RewardId)
    sprite = CommonItems::GetItemSprite(*entry.item_id).value_or(entry.sprite);
  item_image_->SetSprite(sprite.empty() ? std::string("nill_spr") : sprite);
  Place(image_back_, "image_back", at);
  Place(item_image_, "item_image", at);
  // The coin or stamp cell has the wider label.
  Place(item_name_lbl_, entry.item_id ? "item_name_lbl" : "item_name_empty_lbl", at);
  // Fractions are cut off, not rounded: a quantity of 2.7 shows as "x2".
  item_name_lbl_->SetText(SafeFormat("x%d", static_cast<int64_t>(std::floor(entry.quantity))));
}

// ---------------------------------------------------------------- the strip

CollectionCompileReward::CollectionCompileReward() : engine::Widget(kId) {}

std::shared_ptr<CollectionCompileReward> CollectionCompileReward::Make(bool small) {
  auto strip = engine::detail::MakeUnbuilt<CollectionCompileReward>();
  strip->Build(small);
  return strip;
}

void CollectionCompileReward::Build(bool small) {
  back_ =
      GUICreator::AddImage(this, "container_back_img", Table::Map({{"mouse_transparent", true}}));
  SetField("container_back_img", back_->shared_from_this());
  for (std::size_t i = 0; i < kCells; ++i) {
    std::shared_ptr<CollectionRewardView> view = CollectionRewardView::Make(
        small ? CollectionRewardView::kSmallLayoutUnit : CollectionRewardView::kLayoutUnit);
    // Names count from 1, as cell() does, while the array counts from 0: `reward_1` is
    // `cells_[0]`.
    view->SetId("reward_" + std::to_string(i + 1));
    view->SetOnClick([this](const std::string& item_id) { onRewardClick(item_id); });
    SetField(view->id(), view);
    cells_[i] = Attach(view);
  }
}

// Only the back picture takes the rectangle. Initialize reads it from there, so the area must be
// set first, and cells already filled keep their places until the next Initialize.
void CollectionCompileReward::SetRect(double x, double y, double width, double height) {
  back_->SetRect(x, y, width, height);
}

// Rewards take the cells from the left in a fixed order. The house-upgrade mark, two items and
// coins fill all four; with three items the coins no longer fit and are dropped.
void CollectionCompileReward::Initialize(std::string_view final_item_id) {
  // The strip can be filled again for another item, so cells of a longer earlier reward must not
  // stay visible.
  for (CollectionRewardView* view : cells_) view->Close();
  const Balance::CompileReward reward = Balance::getFinalItemCompileReward(final_item_id);
  const engine::Rect area = back_->rect();
  std::size_t next = 0;
  auto fill = [&](const CollectionRewardView::Entry& entry) {
    // Four cells: whatever comes after them is not shown.
    if (next >= kCells) return;
    cells_[next]->Initialize(static_cast<int>(next + 1), entry, area);
    ++next;
  };
  if (reward.mastering_reward && !User::getCompleteCollection(reward.collection_id))
    fill({std::string(RewardId), kMasteringSprite, 1});
  for (const Balance::Ref& item : reward.items) {
    const std::optional<std::string> id = item.Get(Value("item_id")).String();
    // An entry without a text id is skipped and uses up no cell, so the next reward moves into its
    // place. A missing quantity counts as 1.
    if (!id) continue;
    fill({*id, "", item.Get(Value("quantity")).Number().value_or(1)});
  }
  // Presence decides here, not the amount. When both are given, only the coins are shown.
  if (reward.money) {
    fill({std::nullopt, kMoneySprite, *reward.money});
  } else if (reward.premium_money) {
    fill({std::nullopt, kPremiumSprite, *reward.premium_money});
  }
}

// Cells are filled without gaps, so after Initialize the count is also the number of the last
// filled cell.
int CollectionCompileReward::OpenCellCount() const {
  int count = 0;
  for (CollectionRewardView* view : cells_)
    if (view->IsVisible()) ++count;
  return count;
}

void CollectionCompileReward::onRewardClick(const std::string& item_id) {
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen) return;
  // The house-upgrade id has no item to look up, so it must be caught before the ordinary info
  // dialog is opened. This branch returns before the click sound below.
  if (item_id == RewardId) {
    ItemInfoDialog::OpenInstanceMastering(screen, item_id);
    return;
  }
  ItemInfoDialog::OpenInstance(screen, item_id);
  engine::PlaySound(kClickSound);
}

}  // namespace qm
