// The tickable network control of the tell-your-friends block (`SocialObject`): the network's
// icon, a tick box, the network's name and the stamps a post would pay now. The tick is
// remembered in the save when a dialog posts, so the next block shows the same choice. The
// Facebook and Twitter variants (facebook_object.h, twitter_object.h) add the login, the post and
// the network's own texts and rewards. Also the post kinds (`PostTypes`) and the store names.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SocialObject : public engine::Widget {
 public:
  // What a control is built from: its widget id and the icon's sprites when ticked and not.
  struct Descriptor {
    std::string id;
    std::string active_spr;
    std::string inactive_spr;
  };
  // The rows of a network's save flags, reward values and analytics names.
  struct Network {
    const char* id;                 // "facebook", "twitter"
    const char* name_text;          // the network's name (string id)
    const char* layout_key;         // its entry of the layout unit
    const char* login_reward_key;   // balance, stamps of the first post
    const char* post_reward_key;    // balance, stamps of the first post of a day
    bool (*login_flag)();           // a post went out through the network once
    bool (*posted_on_a_new_day)();  // no post yet today
    bool (*saved_tick)();
    void (*save_tick)(bool ticked);
  };
  // The post kinds: key -> analytics name (the action reported after a post).
  static std::optional<std::string> PostTypes(std::string_view key);
  // The store's name and platform name texts, "default" for an unknown store.
  struct StoreInfo {
    std::string store_name;
    std::string platform_name;
  };
  static StoreInfo GetStoreInfo(std::string_view store_id);

  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/social_web_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  const char* Kind() const override { return "social_object"; }

  void setRect(double x, double y, double width, double height);
  const engine::Rect& area() const { return area_; }
  // Shows the tick wanted, or none while the tutorial runs.
  void setCheckbox(bool ticked);
  bool checked() const { return ticked_; }
  // Decides the shown tick, then updates the reward and places the children.
  virtual void initialize() = 0;
  // The stamps a post pays now, or none.
  void updateRewardInfo();
  void updateControlsPos();
  // The reward and name labels' fonts: {font, shadow font, shadow offset}; none changes nothing.
  void SetFontOverride(const TableRef& fonts);
  // The reward label's font, for a block laid on a light back.
  void SetRewardFont(const std::string& font);
  // The tap on the icon and the tick box.
  virtual void onButtonClick();

  bool reward_shown() const { return reward_shown_; }
  engine::Label* object_name_lbl() const { return name_lbl_; }
  engine::Label* premium_money_lbl() const { return reward_lbl_; }
  engine::Button* message_btn() const { return button_; }
  const Network& network() const { return network_; }

 protected:
  SocialObject(Descriptor descriptor, const Network& network, const char* variant_key = nullptr);
  // Builds the children (the second step of construction).
  void Build();
  // After every tap, with the tick of that moment; empty in every network.
  virtual void processButtonClick(bool /*ticked*/) {}
  // The network's name label font.
  virtual const char* NameFont() const { return "object_name_lbl_fnt"; }
  virtual bool NameTakesTaps() const { return true; }
  // Whether the widget still stands (an answer that comes later checks it).
  std::function<bool()> Alive() const;

 private:
  TableRef Entry(const char* child) const;

  Descriptor descriptor_;
  const Network& network_;
  const char* variant_key_;
  TableRef layout_;
  engine::Rect area_;
  bool ticked_ = false;
  bool reward_shown_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Image* icon_ = nullptr;
  engine::Image* stamp_img_ = nullptr;
  engine::Label* reward_lbl_ = nullptr;
  engine::Image* checkbox_ = nullptr;
  engine::Button* button_ = nullptr;
  engine::Label* name_lbl_ = nullptr;
};

}  // namespace qm
