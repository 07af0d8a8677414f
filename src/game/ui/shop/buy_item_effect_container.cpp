// The buy effects.
#include "game/ui/shop/buy_item_effect_container.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

// Plays the pop of a bought or hinted item with its burst, and the small jolt of a quantity label.
// `Build` reads the variant's look and makes the holder and the emitter, which `Play` then uses
// for every item. `Play` runs a four-frame transform on the item's entity, and its third frame
// sets off `Burst`. Label jolts are separate: `StartLabelEffect` hands them to the container
// registered on the label's screen, which lists the running ones in `jolting_`, or runs them
// unlisted when there is none.
constexpr const char* kTownMapId = "SelectorScreen";

const char* VariantKey(BuyItemEffectContainer::Variant variant) {
  switch (variant) {
    case BuyItemEffectContainer::Variant::ShopItem:
      return "shop_item";
    case BuyItemEffectContainer::Variant::Bonus:
      return "bonus";
    case BuyItemEffectContainer::Variant::Plain:
      break;
  }
  // `Plain` breaks out to this return, so the function also has a result after the switch.
  return "plain";
}

}  // namespace

BuyItemEffectContainer::BuyItemEffectContainer(Variant variant)
    : engine::Widget(kId), variant_(variant) {}

std::shared_ptr<BuyItemEffectContainer> BuyItemEffectContainer::Make(Variant variant) {
  std::shared_ptr<BuyItemEffectContainer> container(new BuyItemEffectContainer(variant));
  container->Build();
  return container;
}

BuyItemEffectContainer::Look BuyItemEffectContainer::ReadLook(Variant variant) {
  const TableRef variants = LayoutFields::TableAt(RequireUnit(kLayoutUnit), VariantKey(variant));
  Assert(variants != nullptr, "\n\nno buy effect layout for " + std::string(VariantKey(variant)));
  TableRef layout = LayoutFields::TableAt(variants, UI::GetDescKey());
  // A screen size without its own layout uses the "1024x768" one; if that is missing too, the
  // table is empty and the scales fall back to 1.
  if (!layout) layout = TableOrEmpty(variants, "1024x768");
  const TableRef entity = TableOrEmpty(layout, "entity");
  const TableRef burst = TableOrEmpty(layout, "buy_effect");
  Look look;
  look.offset = PairAt(entity, "offset");
  const TableRef scales = TableOrEmpty(entity, "scales");
  // The layout's list counts from 1 and the array from 0, so entry 1 fills `scales[0]`; a missing
  // entry counts as 1.
  for (int i = 0; i < 4; ++i) look.scales[i] = scales->RawGet(i + 1).Number().value_or(1);
  look.anchor = PairAt(entity, "anchor");
  // Optional: without it, `Play` uses the ordinary anchor for hints as well.
  look.hint_anchor = LayoutFields::CompletePairAt(entity, "hint_anchor");
  look.particle_offset = PairAt(burst, "offset");
  look.particle_scale = LayoutFields::NumberAt(burst, "scale", 1);
  return look;
}

void BuyItemEffectContainer::Build() {
  look_ = ReadLook(variant_);
  // Taps pass through the effect layer to what lies beneath.
  SetMouseTransparent(true);
  auto holder = engine::Make<engine::EntityHolder>("item_holder");
  holder->SetSmartTap(false);
  holder->SetMouseTransparent(true);
  item_holder_ = Attach(holder);
  SetField("item_holder", holder);
  auto emitter = engine::Make<engine::ParticleEmitter>("buy_effect");
  buy_effect_ = Attach(emitter);
  SetField("buy_effect", emitter);
}

engine::Entity* BuyItemEffectContainer::ItemEntity(const std::string& item_id) const {
  // Null for an item that has not been played in this container.
  auto it = items_.find(item_id);
  return it == items_.end() ? nullptr : it->second.get();
}

void BuyItemEffectContainer::AddEffectForBuyItem(const std::optional<std::string>& item_id,
                                                 engine::Point finish_pos, bool is_tools_dialog) {
  Play(item_id, finish_pos, is_tools_dialog, false);
}

void BuyItemEffectContainer::AddEffectForHintItem(const std::optional<std::string>& item_id,
                                                  engine::Point finish_pos, bool is_tools_dialog) {
  Play(item_id, finish_pos, is_tools_dialog, true);
}

void BuyItemEffectContainer::Play(const std::optional<std::string>& item_id,
                                  engine::Point finish_pos, bool is_tools_dialog, bool hint) {
  Assert(item_id.has_value() && !item_id->empty(), "item id is nill value");
  hint_mode_ = hint;
  // The first play of an item creates an empty slot here and fills it below; later plays reuse the
  // entity.
  std::shared_ptr<engine::Entity>& entity = items_[*item_id];
  if (!entity) {
    std::string sprite = CommonItems::GetItemSprite(*item_id).value_or("nill_spr");
    if (hint) {
      if (const TableRef record = CommonItems::GetItemData(*item_id))
        if (auto big = record->RawGet("sprite_big").String()) sprite = *big;
    }
    entity = engine::Make<engine::Entity>("item_entity", sprite);
  }
  // The emitter is only prepared here; `Burst` starts it when the third frame begins.
  buy_effect_->SetScale(look_.particle_scale);
  buy_effect_->SetPosition(finish_pos.x + look_.particle_offset.x,
                           finish_pos.y + look_.particle_offset.y);
  buy_effect_->SetEffect(is_tools_dialog ? kShopBurst : kDialogBurst, false);

  // The entity may still be attached and moving from an earlier play of the same item, so it is
  // taken out and stopped before it starts afresh.
  if (entity->parent()) entity->Detach();
  entity->StopTransforms();
  const engine::Point anchor = hint && look_.hint_anchor ? *look_.hint_anchor : look_.anchor;
  entity->SetAnchor(anchor.x, anchor.y);
  entity->SetPos(finish_pos.x + look_.offset.x, finish_pos.y + look_.offset.y);
  item_holder_->AddEntity(entity);

  engine::KeyFrameTransform pop;
  // The item fades in up to the second frame, stays opaque until the third and fades out by the
  // fourth.
  const double alphas[4] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i)
    pop.frames.push_back(
        engine::KeyFrame{kFrameMs[i], 0, 0, look_.scales[i], look_.scales[i], 0, alphas[i]});
  pop.anchor = anchor;
  pop.anchor_relative = true;
  // Callbacks match frames by position: the first two frames have none, the third calls `Burst`.
  pop.frame_started = {nullptr, nullptr, [this](engine::Widget&) { Burst(); }};
  // A strong pointer here would make the entity own a transform that owns the entity, and it would
  // never be freed.
  std::weak_ptr<engine::Entity> weak = entity;
  pop.on_finish = [weak](engine::Widget&) {
    if (auto played = weak.lock(); played && played->parent()) played->Detach();
  };
  entity->RunTransform(std::move(pop));
}

void BuyItemEffectContainer::Burst() {
  engine::PlaySound(kBurstSound);
  const engine::Screen* screen = engine::ScreenOf(this);
  // The sound plays on any screen, the particles only on the town map. Stopping first lets a burst
  // that is still running begin again.
  if (screen && screen->GetId() == kTownMapId) {
    buy_effect_->Stop();
    buy_effect_->Start();
  }
}

void BuyItemEffectContainer::StartLabelEffect(engine::Label* label) {
  engine::Screen* screen = engine::ScreenOf(label);
  if (!label || !screen) return;
  // The shared container keeps count of its running jolts, so it is preferred; the plain jolt
  // below makes the same movement without the count.
  if (auto* shared = screen->GetField<BuyItemEffectContainer>(kId)) {
    shared->ItemQuantityLabelEffect(*label);
    return;
  }
  engine::KeyFrameTransform jolt;
  jolt.frames = {engine::KeyFrame{0, 0, 0}, engine::KeyFrame{100, 1, -2},
                 engine::KeyFrame{200, 0, 0}};
  label->RunTransform(std::move(jolt));
}

void BuyItemEffectContainer::ItemQuantityLabelEffect(engine::Label& label) {
  std::erase_if(jolting_, [](const std::weak_ptr<engine::Widget>& w) { return w.expired(); });
  std::shared_ptr<engine::Widget> self = label.shared_from_this();
  // A label jolted again before its first jolt ends stays listed once, so it counts as one.
  const bool listed = std::any_of(jolting_.begin(), jolting_.end(),
                                  [&](const auto& w) { return w.lock() == self; });
  if (!listed) jolting_.push_back(self);
  // The jolt is an offset from the label's own place, so a jolt started again while one runs
  // never leaves the label displaced.
  engine::KeyFrameTransform jolt;
  // The label moves by 1 and -2 within 100 ms and is back at its own place at 200 ms.
  jolt.frames = {engine::KeyFrame{0, 0, 0}, engine::KeyFrame{100, 1, -2},
                 engine::KeyFrame{200, 0, 0}};
  // Weak references on both sides keep a running jolt from holding the label or the container
  // alive; if the container is gone at the end, there is no list left to update.
  std::weak_ptr<engine::Widget> weak = self;
  std::weak_ptr<engine::Widget> owner = shared_from_this();
  jolt.on_finish = [owner, weak](engine::Widget&) {
    auto container = std::static_pointer_cast<BuyItemEffectContainer>(owner.lock());
    if (!container) return;
    // Takes out the finished label together with any that have since been destroyed.
    std::erase_if(container->jolting_, [&](const std::weak_ptr<engine::Widget>& w) {
      return w.expired() || w.lock() == weak.lock();
    });
  };
  label.RunTransform(std::move(jolt));
}

std::size_t BuyItemEffectContainer::jolting_label_count() const {
  // Destroyed labels can stay in the list until the next cleanup, so only live ones are counted.
  return static_cast<std::size_t>(
      std::count_if(jolting_.begin(), jolting_.end(), [](const auto& w) { return !w.expired(); }));
}

}  // namespace qm
