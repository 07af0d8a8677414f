// The tickable network control of the tell-your-friends block.
#include "game/ui/social/social_object.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_tutorial.h"

namespace qm {

namespace {

// Builds and lays out a control with a tick, a network name and the reward that a login or post
// would bring, leaving what is network-specific to a table of keys and functions. Build creates
// the children once and takes their layout; setRect stores the area, updateRewardInfo decides
// whether a reward shows, and updateControlsPos places the children from both, so it has to come
// last. The tick is held in one flag, and the sprites are redrawn from it. Two lookup tables
// translate post types and store ids.
constexpr const char* kCheckedSprite = "check_icon_spr";
constexpr const char* kUncheckedSprite = "checkbox_spr";

// Pairs the key a caller uses with the name PostTypes returns for it. The two may be equal, as for
// "totem_receive", or differ, as with "map" and "post_map".
struct PostType {
  const char* key;
  const char* name;
};
constexpr PostType kPostTypes[] = {
    {"first_login", "first_login"},
    {"map", "post_map"},
    {"achievement", "post_achievement"},
    {"quest", "post_quest_complete"},
    {"level_up", "post_level_up"},
    {"collection", "post_collection"},
    {"location", "post_location_update"},
    {"house", "post_house_update"},
    {"location_unlock", "post_location_unlock"},
    {"totem_receive", "totem_receive"},
    {"wishlist", "post_wishlist"},
    {"wheel_of_fortune", "post_wheel_of_fortune"},
    {"reputation_level_up", "reputation_level_up"},
    {"visit_friend_reward", "visit_friend_reward"},
};

// Holds text ids, not texts: the store name is looked up in its own section, the platform name in
// "other".
struct StoreRow {
  const char* store;
  const char* name_section;
  const char* name_id;
  const char* platform_id;
};
constexpr StoreRow kStores[] = {
    {"apple", "quests", "lbl_quest_giver_Appstore_lbl", "ios_platform_name"},
    {"amazon", "quests", "lbl_quest_giver_AmazonAppstore_lbl", "amazon_platform_name"},
    {"google", "quests", "lbl_quest_giver_GooglePlay_lbl", "android_platform_name"},
    {"nook", "quests", "lbl_quest_giver_NookMarket_lbl", "nook_platform_name"},
    {"mac", "quests", "lbl_quest_giver_MacAppstore_lbl", "mac_platform_name"},
    {"winrt", "quests", "lbl_quest_giver_WinStore_lbl", "win_platform_name"},
};

// With from_right the offset counts from the area's right edge, so a negative x lies inside it.
// For an area at x 100 with width 200, an offset of -20 gives 280 from the right and 80 from the
// left.
engine::Rect PlacedAt(const engine::Rect& area, const TableRef& entry, bool from_right,
                      engine::Point extra) {
  const engine::Point offset = LayoutFields::PairAt(entry, "offset");
  const engine::Point size = LayoutFields::PairAt(entry, "size");
  const double left = from_right ? area.x + area.w : area.x;
  return {left + offset.x + extra.x, area.y + offset.y + extra.y, size.x, size.y};
}

}  // namespace

// The key must match exactly, including case: "level_up" gives "post_level_up", while an unlisted
// key gives no value rather than the key itself.
std::optional<std::string> SocialObject::PostTypes(std::string_view key) {
  for (const PostType& type : kPostTypes)
    if (key == type.key) return std::string(type.name);
  return std::nullopt;
}

SocialObject::StoreInfo SocialObject::GetStoreInfo(std::string_view store_id) {
  // An empty id breaks the caller's contract. An id that is given but not listed is accepted and
  // gets the two fixed texts at the end.
  Assert(!store_id.empty());
  for (const StoreRow& row : kStores)
    if (store_id == row.store)
      return {GetString(row.name_section, row.name_id), GetString("other", row.platform_id)};
  return {"unknown store", "unknown platform"};
}

// The base class is initialised before the members, so descriptor.id is read before the descriptor
// is moved away. Without a variant key the network's own layout key applies.
SocialObject::SocialObject(Descriptor descriptor, const Network& network, const char* variant_key)
    : engine::Widget(descriptor.id),
      descriptor_(std::move(descriptor)),
      network_(network),
      variant_key_(variant_key ? variant_key : network.layout_key) {}

// The returned check holds only a weak reference, so it can outlive the control without keeping
// anything alive, and it answers false once alive_ is gone.
std::function<bool()> SocialObject::Alive() const {
  std::weak_ptr<bool> alive = alive_;
  return [alive] { return !alive.expired(); };
}

TableRef SocialObject::Entry(const char* child) const {
  return LayoutFields::TableOrEmpty(layout_, child);
}

void SocialObject::Build() {
  const TableRef unit = RequireUnit(kLayoutUnit);
  // Narrows the unit twice, first to the variant and then to the current layout key. A missing
  // level becomes an empty table, so later lookups still have a table to read.
  layout_ =
      LayoutFields::TableOrEmpty(LayoutFields::TableOrEmpty(unit, variant_key_), UI::GetDescKey());
  // Takes over only the flag; the sprites below start unticked and follow it at the next
  // setCheckbox.
  ticked_ = network_.saved_tick();
  // The ids of the icon, checkbox and button are also the names of their layout entries, which
  // updateControlsPos looks up by id. Renaming a child here would lose its place.
  auto icon = engine::Make<engine::Image>("message_img", descriptor_.inactive_spr);
  // Mouse-transparent children let taps through to the button, which is the child with the click
  // handler.
  icon->SetMouseTransparent(true);
  icon_ = Attach(icon);
  auto stamp = engine::Make<engine::Image>("premium_money_img", "stamp_icon_big_spr");
  stamp->SetMouseTransparent(true);
  stamp_img_ = Attach(stamp);
  auto reward = engine::Make<engine::Label>("premium_money_lbl");
  reward->SetFont("social_reward_lbl_fnt");
  reward->SetAlignment("RIGHT|MIDDLE");
  reward->SetMouseTransparent(true);
  reward_lbl_ = Attach(reward);
  auto checkbox = engine::Make<engine::Image>("checkbox_img", kUncheckedSprite);
  checkbox->SetMouseTransparent(true);
  checkbox_ = Attach(checkbox);
  auto button = engine::Make<engine::Button>("message_btn");
  button->OnClick([this](const engine::Event&) { onButtonClick(); }, &lifetime());
  button_ = Attach(button);
  auto name = engine::Make<engine::Label>("object_name_lbl");
  name->SetFont(NameFont());
  name->SetAlignment("CENTER|MIDDLE");
  name->SetText(GetString(network_.name_text));
  // A variant that answers false to NameTakesTaps lets taps on the name pass through as well.
  name->SetMouseTransparent(!NameTakesTaps());
  name_lbl_ = Attach(name);
  for (engine::Widget* child : std::initializer_list<engine::Widget*>{
           icon_, stamp_img_, reward_lbl_, checkbox_, button_, name_lbl_})
    SetField(child->id(), child->shared_from_this());
}

// Moves the widget itself but not its children, which stay where they were until updateControlsPos
// runs.
void SocialObject::setRect(double x, double y, double width, double height) {
  area_ = {x, y, width, height};
  SetRect(area_);
}

void SocialObject::setCheckbox(bool ticked) {
  // No tick is accepted while the tutorial runs, and an unknown tutorial state counts as not
  // running. Callers should therefore read the flag afterwards and not rely on the value they
  // passed.
  ticked_ = ticked && !User::isTutorialActive().value_or(false);
  checkbox_->SetSprite(ticked_ ? kCheckedSprite : kUncheckedSprite);
  icon_->SetSprite(ticked_ ? descriptor_.active_spr : descriptor_.inactive_spr);
}

void SocialObject::updateRewardInfo() {
  std::optional<double> amount;
  // The login reward takes precedence: until the login flag is set the post reward is not
  // considered. After that the post reward shows when the last post was not today, and otherwise
  // none does. A key without a number counts as 0 and still shows a reward.
  if (!network_.login_flag())
    amount = Balance::Key(network_.login_reward_key).Number().value_or(0);
  else if (network_.posted_on_a_new_day())
    amount = Balance::Key(network_.post_reward_key).Number().value_or(0);
  reward_shown_ = amount.has_value();
  stamp_img_->SetVisible(reward_shown_);
  reward_lbl_->SetVisible(reward_shown_);
  if (amount) reward_lbl_->SetText("+" + FormatNumber14(*amount));
}

void SocialObject::updateControlsPos() {
  for (engine::Widget* child :
       {static_cast<engine::Widget*>(icon_), static_cast<engine::Widget*>(checkbox_),
        static_cast<engine::Widget*>(button_)}) {
    const TableRef entry = Entry(child->id().c_str());
    // Without a reward the icon, checkbox and button shift by their "delta" to use the freed
    // space: an x offset of 40 with a delta of -15 becomes 25.
    const engine::Point delta =
        reward_shown_ ? engine::Point{} : LayoutFields::PairAt(entry, "delta");
    child->SetRect(PlacedAt(area_, entry, false, delta));
  }
  if (reward_shown_) {
    stamp_img_->SetRect(PlacedAt(area_, Entry("premium_money_img"), false, {}));
    reward_lbl_->SetRect(PlacedAt(area_, Entry("premium_money_lbl"), false, {}));
  }
  const engine::Rect name = PlacedAt(area_, Entry("object_name_lbl"), true, {});
  name_lbl_->SetRect(name);
  // The phone layout puts the name beyond the screen: phones show no network name.
  const UI::ScreenSize screen = UI::GetScreenSize();
  // Shown if any part lies within the screen's width. On a screen 800 wide, a name at x 800 is
  // hidden, and so is one at x -50 with width 50, as its right edge is 0.
  name_lbl_->SetVisible(name.x < screen.width && name.x + name.w > 0);
}

void SocialObject::SetFontOverride(const TableRef& fonts) {
  // Without a table both labels keep the fonts Build gave them.
  if (!fonts) return;
  for (engine::Label* label : {reward_lbl_, name_lbl_})
    LayoutFields::ApplyFont(*label, Value(fonts));
}

void SocialObject::SetRewardFont(const std::string& font) {
  reward_lbl_->SetFont(font);
}

void SocialObject::onButtonClick() {
  engine::PlaySound(kClickSound);
  setCheckbox(!ticked_);
  updateRewardInfo();
  // Reports the flag as setCheckbox left it, so a tick refused by the tutorial is passed on as
  // unticked.
  processButtonClick(ticked_);
}

}  // namespace qm
