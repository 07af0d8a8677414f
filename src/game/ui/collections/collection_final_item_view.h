// The final item at the end of a collection row: behind a locked door until the set is compiled
// once, then the item with its name and count and a tap area that opens its info. Its compile
// effect turns a key in the door and opens it on the first compile (3500 ms), or plays a burst
// over the item on a later one (2000 ms); meanwhile the collections dialog takes no input and the
// view ignores refreshes, and at the end it asks the profile for the dialog that follows a
// compile (the house-upgrade dialog or the compiled notice).
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/data/items_data/common_items.h"

namespace qm {

class CollectionFinalItemView : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_final_item_view";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/collection_final_object_desc";
  static constexpr double ITEM_EFFECT_DURATION = 2000;
  static constexpr double ANIMATION_DURATION = 3500;
  static constexpr double kDimmedAlpha = 0.2;

  static std::shared_ptr<CollectionFinalItemView> Make(std::string access_key);

  // None closes the view.
  void SetViewData(const TableRef& record);
  void Refresh();
  void StartEffect();
  void StartItemEffect();
  void OpenTrobber();
  void CloseTrobber();
  void DebugHide(bool hide);

  bool in_effect() const { return in_effect_; }
  std::string item_id() const;
  engine::Image* item_img() const { return item_img_; }
  engine::Label* item_name_lbl() const { return item_name_lbl_; }
  engine::Label* item_quantity_lbl() const { return item_quantity_lbl_; }
  engine::Button* show_item_info_btn() const { return info_btn_; }
  engine::Image* locked_door_img() const { return door_img_; }
  engine::Image* door_unlock_ani() const { return door_ani_; }

 protected:
  explicit CollectionFinalItemView(std::string access_key);

 private:
  void Build();
  void onKeyAnimationEnd();
  void onTimer();
  void EnableDialog(bool on);

  std::string access_key_;
  TableRef desc_;
  TableRef record_;
  bool in_effect_ = false;
  bool timer_complete_flag_ = false;
  CommonItems::SpriteOffset applied_{};
  Value default_fonts_;
  engine::Image* item_img_ = nullptr;
  engine::Image* trobber_img_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  engine::Label* item_quantity_lbl_ = nullptr;
  engine::Button* info_btn_ = nullptr;
  engine::Image* door_img_ = nullptr;
  engine::ParticleEmitter* item_effect_ = nullptr;
  engine::Image* door_ani_ = nullptr;
  engine::ParticleEmitter* door_effect_ = nullptr;
  engine::Timer* timer_ = nullptr;
};

}  // namespace qm
