// The reward row of the quest dialogs.
#include "game/ui/quest/reward_container.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

using LayoutFields::RectOf;
using LayoutFields::TableAt;

// This one string is the caption's widget id, its text key, its layout entry and its field name,
// so changing it means changing the layout and the texts as well.
constexpr const char* kCaption = "quest_awards_lbl";

// The rewards in their fixed order, with their icons.
constexpr struct {
  // Find looks a reward up by this name, and the child ids are built from it: "money" gives
  // "money_img" and "money_lbl".
  const char* name;
  // The item has no fixed picture; initialize sets its sprite from the item's id.
  const char* sprite;
} kRewards[] = {
    {"money", "money_object_ico_spr"},
    {"experience", "star_img_spr"},
    {"energy", "energy_object_ico_spr"},
    {"premium", "stamp_icon_big_spr"},
    {"item", ""},
};

// An absent rectangle stays distinct from a zero one, so that Layout can tell a slot without a big
// variant and keep to the normal one.
std::optional<engine::Rect> OptionalRect(const Value& v) {
  if (!v.IsTable()) return std::nullopt;
  return RectOf(v);
}

}  // namespace

RewardContainer::RewardContainer(std::string id) : engine::Widget(std::move(id)) {}

std::shared_ptr<RewardContainer> RewardContainer::Make(const std::string& id) {
  auto row = engine::detail::MakeUnbuilt<RewardContainer>(id);
  UI::Create(row.get(), RequireUnit(kLayoutUnit));
  return row;
}

void RewardContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  // The base rectangle has to be read before the first Offset call, which subtracts it from every
  // design rectangle below.
  base_ = LayoutFields::RectAt(TableAt(desc, "reward_container"));
  const TableRef caption_entry = LayoutFields::TableOrEmpty(desc, kCaption);
  caption_offset_ = Offset(LayoutFields::RectAt(caption_entry));
  auto caption = engine::Make<engine::Label>(kCaption, GetString(kCaption));
  caption->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*caption, caption_entry->RawGet("font"));
  caption_ = Attach(caption);
  SetField(kCaption, caption);

  if (const TableRef layouts = TableAt(desc, "stationing"))
    for (const Value& layout : layouts->ListPart()) {
      std::vector<Slot> slots;
      if (const Table* list = layout.TablePtr())
        for (const Value& slot : list->ListPart()) {
          const Table* s = slot.TablePtr();
          if (!s) continue;
          slots.push_back({Offset(RectOf(s->RawGet("icon"))), Offset(RectOf(s->RawGet("label"))),
                           std::nullopt, std::nullopt});
          if (std::optional<engine::Rect> big = OptionalRect(s->RawGet("big_icon")))
            slots.back().big_icon = Offset(*big);
          if (std::optional<engine::Rect> big = OptionalRect(s->RawGet("big_label")))
            slots.back().big_label = Offset(*big);
        }
      // The list is added even when the layout entry was not a table. The index must stay the
      // reward count less one, so the layout for three rewards is at index 2 whatever came before
      // it.
      stationing_.push_back(std::move(slots));
    }

  for (const auto& reward : kRewards) {
    Reward r{reward.name};
    auto icon = engine::Make<engine::Image>(std::string(reward.name) + "_img", reward.sprite);
    icon->SetMouseTransparent(true);
    r.icon = Attach(icon);
    SetField(icon->id(), icon);
    auto label = engine::Make<engine::Label>(std::string(reward.name) + "_lbl");
    label->SetFont(kValueFont);
    label->SetAlignment("LEFT|MIDDLE");
    label->SetMouseTransparent(true);
    r.label = Attach(label);
    SetField(label->id(), label);
    icon->Hide();
    label->Hide();
    // `shown_` keeps pointers to elements of this vector, so it must not grow or be reordered once
    // this loop has filled it.
    rewards_.push_back(r);
  }
  auto info = engine::Make<engine::Button>("quest_item_info_btn");
  info->OnClick([this](const engine::Event&) { onItemInfoClick(); }, &lifetime());
  info->Hide();
  info_btn_ = Attach(info);
  SetField(info->id(), info);
  SetRect(base_);
  Layout();
}

// Turns a design rectangle into one relative to the base corner, keeping its size. With the base
// at x 100, a design x of 130 is stored as 30, and after setRect moves the base to x 200 Layout
// puts it at 230.
engine::Rect RewardContainer::Offset(const engine::Rect& design) const {
  return {design.x - base_.x, design.y - base_.y, design.w, design.h};
}

RewardContainer::Reward* RewardContainer::Find(const std::string& name) {
  for (Reward& r : rewards_)
    if (r.name == name) return &r;
  return nullptr;
}

const RewardContainer::Reward* RewardContainer::Find(const std::string& name) const {
  for (const Reward& r : rewards_)
    if (r.name == name) return &r;
  return nullptr;
}

engine::Image* RewardContainer::icon(const std::string& reward) const {
  const Reward* r = Find(reward);
  return r ? r->icon : nullptr;
}

engine::Label* RewardContainer::value_label(const std::string& reward) const {
  const Reward* r = Find(reward);
  return r ? r->label : nullptr;
}

std::vector<std::string> RewardContainer::ShownRewards() const {
  std::vector<std::string> names;
  for (const Reward* r : shown_) names.push_back(r->name);
  return names;
}

// Chooses and fills the rewards but does not place them. Layout gives out the slots, so setRect
// has to follow for a new set of rewards to take its positions. A repeated call starts afresh, as
// everything is hidden and forgotten first.
void RewardContainer::initialize(const Balance::RewardRecord& reward) {
  shown_.clear();
  item_id_.reset();
  for (Reward& r : rewards_) {
    r.icon->Hide();
    r.label->Hide();
  }
  info_btn_->Hide();
  // The order of the calls below is the slot order, because each call appends to `shown_`. The
  // name must be one from the reward table, since the result of Find is used unchecked.
  auto show = [this](const char* name, const std::string& text) {
    Reward* r = Find(name);
    r->label->SetText(text);
    r->icon->Show();
    r->label->Show();
    shown_.push_back(r);
  };
  if (reward.money != 0) show("money", FormatNumber14(reward.money));
  if (reward.experience != 0) show("experience", FormatNumber14(reward.experience));
  if (reward.energy != 0) show("energy", FormatNumber14(reward.energy));
  if (reward.premium != 0) show("premium", FormatNumber14(reward.premium));
  // An item counts only with both an id and a quantity; otherwise `item_id_` stays empty and the
  // info button hidden.
  if (reward.item.id && reward.item.quantity != 0) {
    Find("item")->icon->SetSprite(CommonItems::GetItemSprite(*reward.item.id).value_or(""));
    show("item", SafeFormat("x%d", reward.item.quantity));
    item_id_ = reward.item.id;
    info_btn_->Show();
  }
}

// Only the corner moves the children; the width and height size the row itself, while the slots
// keep their design sizes.
void RewardContainer::setRect(double x, double y, double width, double height) {
  base_ = {x, y, width, height};
  SetRect(base_);
  Layout();
}

void RewardContainer::Layout() {
  auto at = [this](const engine::Rect& offset) {
    return engine::Rect{base_.x + offset.x, base_.y + offset.y, offset.w, offset.h};
  };
  caption_->SetRect(at({caption_offset_.x, caption_offset_.y, kCaptionWidth, kCaptionHeight}));
  const std::size_t n = shown_.size();
  // With no rewards, or more than there are layouts for, only the caption is placed and the icons
  // keep their former rectangles.
  if (n == 0 || n > stationing_.size()) return;
  const std::vector<Slot>& slots = stationing_[n - 1];
  for (std::size_t i = 0; i < n && i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    // The big variant needs the mode on, a single reward and both big rectangles. With money
    // alone, n is 1 and the slot is the first of the first layout; with money and energy, n is 2
    // and the normal rectangles apply whatever the mode.
    const bool big = big_icons_ && n == 1 && slot.big_icon && slot.big_label;
    shown_[i]->icon->SetRect(at(big ? *slot.big_icon : slot.icon));
    shown_[i]->label->SetRect(at(big ? *slot.big_label : slot.label));
  }
  // The button copies the rectangle of the item's icon, so this has to come after the loop that
  // places the icon.
  if (item_id_) info_btn_->SetRect(Find("item")->icon->rect());
}

void RewardContainer::onItemInfoClick() {
  if (item_id_ && on_item_info_) on_item_info_(*item_id_);
}

}  // namespace qm
