// `BuyItemEffectContainer`: what plays when an item is bought for coins or stamps. The item's
// picture pops up over the cell it was bought in (it shows enlarged, shrinks onto the picture while
// it fades in, and fades out), with the sound "cat_puff_snd" and, on the town map, a burst of
// particles; the cell's quantity label jolts. The town map, a friend's town and the mini-game
// screen each hold a shared one in their field `buy_item_effect_cnt`; the main shop and several buy
// dialogs hold their own. Its variants differ only in their layout: `ShopItem` (the item buy
// dialogs) and `Bonus` (the bonus purchase dialogs).
//
// Layout: "assets/data/scripts/shop/buy_item_effect_desc", per variant ("plain", "shop_item",
// "bonus") and layout key: "entity" (`offset` from the cell picture, the four key-frame `scales`,
// `anchor`, and `hint_anchor` for the hint mode) and "buy_effect" (the particle `offset` and
// `scale`).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"

namespace qm {

class BuyItemEffectContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "buy_item_effect_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/shop/buy_item_effect_desc";
  static constexpr const char* kBurstSound = "cat_puff_snd";
  static constexpr const char* kShopBurst = "item_shop_buy";
  static constexpr const char* kDialogBurst = "item_info_dialog_item_buy";
  // The key frames' times, in milliseconds; the burst starts with the third.
  static constexpr double kFrameMs[4] = {0, 200, 300, 400};

  enum class Variant { Plain, ShopItem, Bonus };

  // The effect's look on this device, from the variant's layout.
  struct Look {
    engine::Point offset;
    double scales[4] = {1, 1, 1, 1};
    engine::Point anchor;
    std::optional<engine::Point> hint_anchor;
    engine::Point particle_offset;
    double particle_scale = 1;
  };

  static std::shared_ptr<BuyItemEffectContainer> Make(Variant variant = Variant::Plain);
  // The look of a variant on the current device.
  static Look ReadLook(Variant variant);

  // Plays the item's effect at the cell picture's position `finish_pos`. `is_tools_dialog` chooses
  // the burst "item_shop_buy", else "item_info_dialog_item_buy". A missing item id is the
  // assertion "item id is nill value".
  void AddEffectForBuyItem(const std::optional<std::string>& item_id, engine::Point finish_pos,
                           bool is_tools_dialog = false);
  // The same in the hint mode: the record's large sprite and the hint anchor.
  void AddEffectForHintItem(const std::optional<std::string>& item_id, engine::Point finish_pos,
                            bool is_tools_dialog = false);

  // Jolts a quantity label through the shared container of the label's own screen (the label
  // alone when that screen holds none); nothing without a label or off every screen.
  static void StartLabelEffect(engine::Label* label);
  // The jolt: 1 pixel right and 2 up and back within 0.2 s, started again from the label's own
  // place while one runs.
  void ItemQuantityLabelEffect(engine::Label& label);

  Variant variant() const { return variant_; }
  const Look& look() const { return look_; }
  bool hint_mode() const { return hint_mode_; }
  engine::EntityHolder* item_holder() const { return item_holder_; }
  engine::ParticleEmitter* buy_effect() const { return buy_effect_; }
  // The effect object of an item, once it has played here.
  engine::Entity* ItemEntity(const std::string& item_id) const;
  std::size_t effect_object_count() const { return items_.size(); }
  // Labels whose jolt runs.
  std::size_t jolting_label_count() const;

 protected:
  explicit BuyItemEffectContainer(Variant variant);

 private:
  void Build();
  void Play(const std::optional<std::string>& item_id, engine::Point finish_pos,
            bool is_tools_dialog, bool hint);
  void Burst();

  Variant variant_;
  Look look_;
  bool hint_mode_ = false;
  engine::EntityHolder* item_holder_ = nullptr;
  engine::ParticleEmitter* buy_effect_ = nullptr;
  std::map<std::string, std::shared_ptr<engine::Entity>, std::less<>> items_;
  std::vector<std::weak_ptr<engine::Widget>> jolting_;
};

}  // namespace qm
