// The lock widgets of a location card: placement, show and hide by state, the paid unlock and the
// rules of each lock kind.
#include "game/ui/selectors/location_locks.h"
#include "game/ui/tutorial/adviser.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/utils_save_access.h"
#include "game/rules/items/found_item_generator.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/item_small_shop_dialog.h"

namespace qm {

namespace {

using LayoutFields::PairAt;

// Clip for finished or attempted payments; the quick buy of an item switches to kClickSound
// instead when its price could not be withdrawn.
constexpr const char* kBuySound = "shop_btn_buy_snd";
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kUnlockedSound = "sel_quest_new_appear_snd";
constexpr const char* kGlowEffect = "unlock_btn_effect";

// The last two slots repeat the up sprite, so a button dressed here looks the same when disabled.
// PremiumLockObject passes its own five sprites because it needs a distinct disabled look.
void SetGreenSprites(engine::Button* button) {
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
}

void SetBlueSprites(engine::Button* button) {
  button->SetSprites("medium_blue_btn_up_spr", "medium_blue_btn_over_spr",
                     "medium_blue_btn_down_spr", "medium_blue_btn_up_spr",
                     "medium_blue_btn_up_spr");
}

// The cast drops the fraction instead of rounding: 149.9 becomes "149".
std::string NumberText(double value) {
  return SafeFormat("%d", static_cast<int64_t>(value));
}

}  // namespace

// Picks whose progress decides the state: a friend's when visiting, the player's own otherwise. A
// key that is neither trips the assert, so a new kind of save needs its own branch above it.
LocationLockState LocationStateFor(std::string_view access_key, std::string_view location_id) {
  if (access_key == SaveAccessKey::FRIEND) return KithavenFriend::GetLocationState(location_id);
  Assert(access_key == SaveAccessKey::USER, "unknown save access key");
  return User::GetLocationState(location_id);
}

// ---------------------------------------------------------------- the shared frame

LockWidget::LockWidget(std::string id, std::size_t index, const engine::Rect& container_rect)
    : engine::Widget(std::move(id)), index_(index), container_rect_(container_rect) {
  // Card indexes start at 1. PlaceOnRow subtracts one from them, so a zero would wrap around in
  // the unsigned type and throw the lock far off the row.
  Assert(index >= 1);
}

TableRef LockWidget::RequireLayout(std::string_view layout_unit) {
  return RequireUnit(layout_unit);
}

// Computes origin_, the point that the later rects and positions are measured from, so it must run
// before any child is placed. With container x 100, offset x 20, step x 200 and index 3, origin x
// is 100 + 20 + 200 * 2 = 520. Vertically, y_per_card multiplies the step in the same way, giving
// the first card none; without it each card gets the step exactly once and the row stays level.
void LockWidget::PlaceOnRow(const TableRef& place, const char* offset_key, const char* step_key,
                            bool y_per_card) {
  const engine::Point offset = PairAt(place, offset_key);
  const engine::Point step = PairAt(place, step_key);
  const double i = static_cast<double>(index_ - 1);
  origin_ = {container_rect_.x + offset.x + step.x * i,
             container_rect_.y + offset.y + step.y * (y_per_card ? i : 1)};
}

// Reads desc_, so CreateUIWithDesc has to store the layout before anything else. An absent entry
// yields an empty table, which lets callers chain RawGet with a default and skip a null check.
TableRef LockWidget::Entry(std::string_view entry_id) const {
  return LayoutFields::TableOrEmpty(desc_, std::string(entry_id));
}

// The adjust rect is added field by field: x and y move the widget, w and h stretch it. An entry
// at offset 10 with width 50 and adjust {5, 0, 30, 0} starts 15 from the origin and is 80 wide.
engine::Rect LockWidget::GetWidgetRect(std::string_view entry_id,
                                       const engine::Rect& adjust) const {
  Assert(!entry_id.empty());
  const TableRef entry = Entry(entry_id);
  const engine::Point offset = PairAt(entry, "offset");
  const engine::Point size = PairAt(entry, "size");
  return {origin_.x + offset.x + adjust.x, origin_.y + offset.y + adjust.y, size.x + adjust.w,
          size.y + adjust.h};
}

// For things that have a place but no size of their own in the layout, such as particle emitters
// and the price tag.
engine::Point LockWidget::GetWidgetPos(std::string_view entry_id) const {
  Assert(!entry_id.empty());
  const engine::Point offset = PairAt(Entry(entry_id), "offset");
  return {origin_.x + offset.x, origin_.y + offset.y};
}

// Needs desc_ and origin_ ready. The image is both attached as a child and registered under its
// id, which is how GetField finds it later; the returned raw pointer is a shortcut to the same
// widget.
engine::Image* LockWidget::AddImage(const std::string& id, std::string_view entry_id,
                                    std::string sprite) {
  auto image = engine::Make<engine::Image>(id, std::move(sprite));
  image->SetRect(GetWidgetRect(entry_id));
  // Pictures let the mouse through so that they do not take clicks meant for the buttons of the
  // lock.
  image->SetMouseTransparent(true);
  engine::Image* made = Attach(image);
  SetField(id, image);
  return made;
}

// Works as AddImage does, with font, alignment and plate taken from the layout entry. The caller
// sets the text, and may replace the rect afterwards.
engine::Label* LockWidget::AddLabel(const std::string& id, std::string_view entry_id,
                                    std::string font) {
  auto label = engine::Make<engine::Label>(id);
  label->SetRect(GetWidgetRect(entry_id));
  // A lock's layout may give a label a font of its own in place of the usual one.
  label->SetFont(Entry(entry_id)->RawGet("font").String().value_or(std::move(font)));
  label->SetAlignment(Entry(entry_id)->RawGet("alignment").String().value_or("CENTER|MIDDLE"));
  label->SetMouseTransparent(true);
  GUICreator::ApplyPlate(label.get(), Entry(entry_id));
  engine::Label* made = Attach(label);
  SetField(id, label);
  return made;
}

// The caller supplies sprites, caption and font, since those differ by lock kind. The layout gives
// the rect, the alignment and the shift of the caption.
engine::Button* LockWidget::AddButton(const std::string& id, std::string_view entry_id,
                                      std::function<void()> on_click) {
  auto button = engine::Make<engine::Button>(id);
  button->SetRect(GetWidgetRect(entry_id));
  const TableRef entry = Entry(entry_id);
  button->SetAlignment(entry->RawGet("alignment").String().value_or("CENTER|MIDDLE"));
  const engine::Point caption_offset = PairAt(entry, "text_offcet");
  button->SetCaptionOffset(caption_offset.x, caption_offset.y);
  // The callbacks passed in capture a raw pointer to the lock, so the subscription is tied to the
  // lock's own lifetime object.
  button->OnClick([on_click = std::move(on_click)](const engine::Event&) { on_click(); },
                  &lifetime());
  engine::Button* made = Attach(button);
  SetField(id, button);
  return made;
}

// Builds two emitters: the glow, which Update turns on while the lock can be opened, and the
// burst, which a successful unlock fires. The layout may override the effect name and the scale of
// each; the scale is 1 by default.
void LockWidget::AddEffects(const char* glow_effect) {
  const TableRef glow = Entry("effect");
  auto effect = engine::Make<engine::ParticleEmitter>("effect");
  const engine::Point at = GetWidgetPos("effect");
  effect->SetRect(at.x, at.y, 0, 0);
  effect->SetEffect(glow->RawGet("id").String().value_or(glow_effect), true);
  effect->SetScale(glow->RawGet("scale").Number().value_or(1));
  effect_ = Attach(effect);
  SetField("effect", effect);

  const TableRef burst = Entry("unlock_effect");
  auto unlock = engine::Make<engine::ParticleEmitter>("unlock_effect");
  const engine::Point burst_at = GetWidgetPos("unlock_effect");
  unlock->SetRect(burst_at.x, burst_at.y, 0, 0);
  unlock->SetEffect(burst->RawGet("effect").String().value_or("unlock_scene_effect"), false);
  unlock->SetScale(burst->RawGet("scale").Number().value_or(1));
  unlock_effect_ = Attach(unlock);
  SetField("unlock_effect", unlock);
}

// Update may run many times while the lock is shown, so a glow that is already running is left
// alone and does not jump back to its start. The null check covers a lock whose children were not
// built.
void LockWidget::StartGlow() {
  if (effect_ && !effect_->IsRunning()) effect_->Start();
}

void LockWidget::StopGlow() {
  if (effect_) effect_->Stop();
}

// Stopping first makes the burst play from its beginning even if an earlier one has not finished.
void LockWidget::StartUnlockBurst() {
  if (!unlock_effect_) return;
  unlock_effect_->Stop();
  unlock_effect_->Start();
}

// A fade started by CloseLock may still be running on this widget. It is stopped before alpha is
// restored, otherwise it would go on fading the lock that has just been reopened.
void LockWidget::OpenLock() {
  StopTransforms();
  SetAlpha(1);
  Show();
}

// The glow stops even when the lock is already hidden. The visibility check then keeps a repeated
// call from starting a fade on something that cannot be seen.
void LockWidget::CloseLock(bool fade) {
  StopGlow();
  if (!IsVisible()) return;
  if (fade) {
    CloseWithAlphaTransform();
  } else {
    // Ends a fade in progress, so that an immediate close is not followed by leftover animation.
    StopTransforms();
    Hide();
  }
}

void LockWidget::CloseWithAlphaTransform() {
  Utils::AttachCloseAlphaTransform(this);
}

// ---------------------------------------------------------------- the paid unlock

bool RunPaidUnlock(const PaidUnlock& unlock, engine::Button* button,
                   const std::function<void()>& start_burst) {
  // Joins house and location into one id for the withdrawal: house "h1" and location "l2" give
  // "h1_l2".
  const std::string purchase_id = unlock.house_id + "_" + unlock.location_id;
  // A location may have a price in coins, in stamps, in both or in neither. An absent or zero
  // price leaves paid false, so the location is not opened for free.
  const Balance::UnlockPrice price = Balance::GetHOUnlockPrice(unlock.location_id);
  const std::optional<double> amount = unlock.stamps ? price.premium_money : price.money;
  const std::string resource = unlock.stamps ? User::GetPremiumName() : User::GetMoneyName();
  bool paid = false;
  // A button already disabled by an unlock pays nothing, however fast it is tapped again.
  if (amount && *amount > 0 && button->IsEnabled()) {
    // Logged before the withdrawal, so an attempt that fails for lack of funds is counted too.
    // Taps on a disabled button or on a location without a price do not get this far.
    KalvoLogBuyAttempt("unlock_scene", false);
    paid = unlock.stamps ? User::withdrawPremiumMoney(amount, purchase_id, 1.0)
                         : User::withdrawMoney(amount, purchase_id, 1.0);
  }
  if (paid) {
    // Done first among the effects of a payment, because the enabled state is what the check above
    // relies on to refuse a second payment.
    button->Disable();
    start_burst();
    // Read after the withdrawal, so the log receives the remaining balance. With 500 coins and a
    // price of 120 it reports a change of -120 and 380 left.
    const double left = unlock.stamps ? User::GetPremiumValue() : User::GetMoneyValue();
    KalvoLogCeResourceChange(resource, -*amount, left, "spent_scene_unlock");
    User::AddCommonResourceInfo(resource, *amount, 0.0, 0.0, 0.0);
    KalvoLogBuySuccess("unlock_scene", false);
    // The purchase is recorded before the dialog refreshes its locks: their Update methods choose
    // between open and closed from the saved state, and would otherwise still see the old one.
    User::SetLocationPurchase(unlock.location_id);
    // Just the flag of the currency paid is raised, which tells the dialog which kind of lock is
    // to fade.
    LockFadeSettings settings;
    (unlock.stamps ? settings.stamps : settings.coins) = true;
    if (unlock.dialog)
      unlock.dialog->LocationLockUpdateWithAlphaTransform(unlock.location_id, settings);
    FoundItemGenerator::AddFoundItemInHouse(unlock.location_id);
    KalvoLogCELocationUnlock(unlock.house_id, unlock.location_id, resource, *amount);
    engine::PlaySound(kUnlockedSound);
  }
  // Stands outside the paid branch, so it is heard for every outcome of the click; a successful
  // unlock adds its own sound before it.
  engine::PlaySound(kBuySound);
  return paid;
}

// ---------------------------------------------------------------- items lock

ItemsLockObject::ItemsLockObject(std::size_t index, const engine::Rect& container_rect,
                                 std::string house_id)
    : LockWidget("items_lock_obj_" + std::to_string(index), index, container_rect),
      house_id_(std::move(house_id)) {
  // The house and the card's index together identify the location, and both are fixed for the life
  // of this lock. An index with no location in the house becomes an empty id and trips the second
  // assert.
  Assert(!house_id_.empty());
  location_id_ = Locations::GetLocationIdByIndex(house_id_, index).value_or("");
  Assert(!location_id_.empty());
  // This may be empty, for a location that no item opens. The lock then exists without any
  // children, and its methods turn into no-ops by checking item_id_.
  item_id_ = Balance::GetLocationLockItemId(location_id_);
  // A location that names an item but no quantity needs one piece.
  items_quantity_ = Balance::GetLocationLockItemQuantity(location_id_).value_or(1);
  // Optional coins on top of the items. Its presence changes the layout, the button's look and
  // caption, and what the use button withdraws.
  items_add_cost_ = Balance::GetLocationUnlockAdditionalCost(location_id_);
}

// The lock is owned by a shared pointer from the start; onLockedLocBuyClick later depends on
// shared_from_this to hand itself to the shop.
std::shared_ptr<ItemsLockObject> ItemsLockObject::Make(std::size_t index,
                                                       const engine::Rect& container_rect,
                                                       std::string house_id) {
  return Finish(std::shared_ptr<ItemsLockObject>(
      new ItemsLockObject(index, container_rect, std::move(house_id))));
}

// With an extra cost the item's group moves sideways to make room for the coins. The shift is read
// from "item_back" whichever entry is asked for, so the back, the picture and the count move by
// the same amount and stay together.
engine::Rect ItemsLockObject::ItemRect(std::string_view entry_id) const {
  engine::Rect adjust;
  if (items_add_cost_) adjust.x = PairAt(Entry("item_back"), "delta").x;
  return GetWidgetRect(entry_id, adjust);
}

void ItemsLockObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  // Leaves the widget pointers null, so code that touches the children must check item_id_ first
  // or be reached only after such a check.
  if (!item_id_) return;
  const TableRef place = Entry("money_lock_obj");
  PlaceOnRow(place, "cnt_offset", "offset", false);
  const engine::Point size = PairAt(place, "size");
  // Must come before the requirement label is placed, because that label's rect uses width().
  SetRect(origin_.x, origin_.y, size.x, size.y);
  // Decides the buy button's place and caption, and whether a click opens a shop or buys the item
  // directly.
  complex_ = CommonItems::GetItemType(*item_id_).value_or("") == "complex";

  AddImage("lock_buy_btn_money_img", "lock_img", "location_locked_items_spr");
  AddImage("location_price_money_back", "money_back", "item_paper_back_spr");
  AddImage("location_price_money_img", "money_img", "money_object_ico_spr");
  price_lbl_ = AddLabel("location_price_money_lbl", "money_lbl", "premium_and_money_lbl_fnt");
  price_lbl_->SetText(items_add_cost_ ? NumberText(*items_add_cost_) : std::string());
  engine::Image* banner = AddImage("lock_required_lbl_left_back", "lock_required_lbl_back",
                                   "location_locked_substrate_spr");
  // The texture is set to half the banner's width, so two tiles fill it and the second mirrors the
  // first. A banner 200 wide uses tiles of 100.
  banner->SetFillMode(engine::FillMode::MirroredTiled);
  banner->SetTextureSize(banner->width() / 2, banner->height());
  banner->SetFlip(true, false);
  // The same banner gets a second name, the one MoneyLockObject also uses, so it can be looked up
  // alike in both locks.
  SetField("lock_required_lbl_back", banner->shared_from_this());
  engine::Label* required =
      AddLabel("lock_required_lbl", "lock_required_lbl", "house_require_lbl_fnt");
  // The layout width is relative to the lock: an entry of width -20 in a lock 180 wide gives a
  // label of 160.
  required->SetRect(GetWidgetRect("lock_required_lbl", {0, 0, width(), 0}));
  required->SetText(GetString("house_require_lbl"));

  const bool extra = items_add_cost_.has_value();
  // One button serves both variants. Its id stays the same while its layout entry changes, so
  // lookups by name do not depend on the variant.
  const char* place_id = extra || complex_ ? "lock_money_buy_btn_complex" : "lock_money_buy_btn";
  buy_btn_ = AddButton("lock_money_buy_btn", place_id, [this] { onLockedLocBuyClick(); });
  if (extra) {
    SetBlueSprites(buy_btn_);
  } else {
    SetGreenSprites(buy_btn_);
  }
  buy_btn_->SetText(
      GetString(extra || complex_ ? "house_unlock_buy_item_lbl" : "house_unlock_item_lbl"));
  buy_btn_->SetFont("house_unlock_buy_item_fnt", "house_unlock_buy_item_shd_fnt", {1, 1});

  engine::Image* back = AddImage("item_lock_back", "item_back", "item_paper_back_spr");
  // AddImage has used the plain layout rect; this replaces it with the one shifted for an extra
  // cost. The picture and the count below get the same treatment.
  back->SetRect(ItemRect("item_back"));
  item_img_ =
      AddImage("item_img", "item_img", CommonItems::GetItemSprite(*item_id_).value_or("nill_spr"));
  item_img_->SetRect(ItemRect("item_img"));
  quantity_lbl_ = AddLabel("item_quantity_lbl", "item_quantity_lbl", "house_item_quantity_lbl_fnt");
  quantity_lbl_->SetRect(ItemRect("item_quantity_lbl"));
  purchase_msg_lbl_ = AddLabel("purchase_msg_lbl", "purchase_msg_lbl", "house_require_lbl_fnt");
  purchase_msg_lbl_->SetText(SafeFormat(GetString("get_cat_msg_lbl"), 1));
  engine::Label* plus = AddLabel("location_plus_symbol", "plus_symbol", "shop_buttons_lbl_fnt");
  plus->SetText("+");
  // The quick buy's price tag: the item's shop price, in stamps when it has one, else coins.
  std::shared_ptr<ItemPriceObject> price = ItemPriceObject::Make();
  price->Initialize(*item_id_);
  const engine::Point price_at = GetWidgetPos("item_price_obj");
  price->SetPosition(price_at.x, price_at.y);
  // Registered by name because OnOpeningUseBtnCheck looks the tag up through GetField to show or
  // hide it.
  SetField("item_price_obj", price);
  Attach(price);

  // Shares the lock with the buy button; OnOpeningUseBtnCheck shows exactly one of the two.
  use_btn_ = AddButton("lock_use_items_btn", "lock_use_items_btn", [this] { onUseItemsClick(); });
  SetBlueSprites(use_btn_);
  use_btn_->SetText(GetString("house_unlock_use_items_lbl"));
  use_btn_->SetFont("house_unlock_use_items_lbl_fnt", "house_unlock_use_items_shd_fnt", {1, 1});
  AddEffects(kGlowEffect);

  // A third emitter, separate from the unlock burst: it marks the purchase of one item, which may
  // leave the location still locked.
  auto burst = engine::Make<engine::ParticleEmitter>("buy_effect");
  const TableRef buy = Entry("buy_effect");
  const engine::Point at = GetWidgetPos("buy_effect");
  const engine::Point wide = UI::GetAlignmentOffset();
  burst->SetRect(at.x + wide.x, at.y + wide.y, 0, 0);
  burst->SetEffect("item_shop_buy", false);
  burst->SetScale(buy->RawGet("scale").Number().value_or(1));
  buy_effect_ = Attach(burst);
  SetField("buy_effect", burst);
}

// Derives everything from the saved state on each call, so it can be repeated after any change.
// The labels and buttons are refreshed only while the items lock is the current one; in any other
// state the lock closes.
void ItemsLockObject::Update(bool fade) {
  if (!item_id_) return;
  if (User::GetLocationState(location_id_) == LocationLockState::ITEMS) {
    OpenLock();
    StartGlow();
    AdditionalCostMode();
    OnOpeningUseBtnCheck();
    UpdateItemQuantityLabel();
    return;
  }
  CloseLock(fade);
}

// Holding exactly the needed quantity is enough. Without an item the answer is false, so such a
// lock cannot be opened this way.
bool ItemsLockObject::CheckItemsForUnlock() const {
  return item_id_ && User::GetItemQuantity(*item_id_) >= items_quantity_;
}

// The tools shop calls this through the weak pointer it got from onLockedLocBuyClick. The buttons
// are checked before the count is redrawn, and both read the current stock.
void ItemsLockObject::OnComplexItemGiven() {
  OnOpeningUseBtnCheck();
  UpdateItemQuantityLabel();
}

void ItemsLockObject::OnOpeningUseBtnCheck() {
  if (!item_id_) return;
  const bool enough = CheckItemsForUnlock();
  buy_btn_->SetVisible(!enough);
  purchase_msg_lbl_->SetVisible(!enough);
  use_btn_->SetVisible(enough);
  // Written on each check with either value, so a mark set earlier is withdrawn when the stock
  // falls below the need again.
  User::setLocationReadyForUnlock(location_id_, enough);
  engine::Widget* price = GetField("item_price_obj");
  // The plain variant shows the price tag with the buy controls; a complex item's tools shop
  // shows the prices of the tools, and an extra cost never shows it.
  price->SetVisible(!enough && !complex_ && !items_add_cost_);
}

// The held amount is capped at the need and both numbers are padded to two places: 7 held of 5
// gives " 5/ 5", and 3 held of 12 gives " 3/12".
std::string ItemsLockObject::QuantityText(double held, double needed) {
  const double shown = held >= needed ? needed : held;
  // Two 64-bit numbers take at most 20 characters each; with the slash and the terminator that
  // makes 42, so the buffer fits them.
  char text[48];
  std::snprintf(text, sizeof text, "%2lld/%2lld", static_cast<long long>(shown),
                static_cast<long long>(needed));
  return text;
}

void ItemsLockObject::UpdateItemQuantityLabel() {
  if (!item_id_) return;
  const double held = User::GetItemQuantity(*item_id_);
  // The font follows the real stock, before QuantityText caps it, and so agrees with
  // CheckItemsForUnlock.
  quantity_lbl_->SetFont(held >= items_quantity_ ? "house_item_quantity_lbl_fnt"
                                                 : "house_item_quantity_red_fnt");
  quantity_lbl_->SetText(QuantityText(held, items_quantity_));
}

// Looks the widgets up without a null check, so it may run only after CreateUIWithDesc has built
// them; Update calls it past its own check of item_id_.
void ItemsLockObject::AdditionalCostMode() {
  const bool extra = items_add_cost_.has_value();
  for (const char* id : {"location_price_money_back", "location_price_money_img",
                         "location_price_money_lbl", "location_plus_symbol"})
    GetField(id)->SetVisible(extra);
}

void ItemsLockObject::onLockedLocBuyClick() {
  if (!item_id_) return;
  // Both balances are noted first because withdrawItemPrice does not report the currency it used.
  // The difference afterwards shows it: 500 coins falling to 380 means 120 coins, and an unchanged
  // stamp balance is skipped.
  const double money_before = User::GetMoneyValue();
  const double stamps_before = User::GetPremiumValue();
  if (complex_) {
    if (engine::Screen* screen = house_dialog_ ? house_dialog_->GetScreen() : nullptr) {
      // The shop hears back from this lock when it gives the complex item.
      const std::shared_ptr<ComplexItemLock> self(shared_from_this(), this);
      // The lock is passed as a weak pointer, so an open shop does not keep it alive. The shared
      // pointer above shares the lock's ownership but points at its ComplexItemLock part, and ends
      // with this block.
      ItemSmallShopDialog::OpenInstance(screen, *item_id_, location_id_,
                                        std::weak_ptr<ComplexItemLock>(self));
    }
    // A complex item is never bought directly, so this path ends here even when there is no dialog
    // or screen to open the shop on.
    return;
  }
  KalvoLogBuyAttempt(*item_id_, false);
  if (Balance::withdrawItemPrice(*item_id_, 1)) {
    KalvoLogBuySuccess(*item_id_, false);
    engine::PlaySound(kBuySound);
    User::AddItem(*item_id_, 1, std::string("purchase"));
    // This purchase may complete the set: with 3 needed and 2 held, the use button now replaces
    // the buy button.
    OnOpeningUseBtnCheck();
    // Positive for coins spent; the resource log takes it negated, as a loss, while the purchase
    // log takes it as a price.
    const double coins = money_before - User::GetMoneyValue();
    if (coins != 0) {
      User::AddCommonResourceInfo(User::GetMoneyName(), coins, 0.0, 0.0, 0.0);
      KalvoLogCeResourceChange(User::GetMoneyName(), -coins, User::GetMoneyValue(),
                               "spent_buy_item");
      KalvoLogAddItemOnPurchase(*item_id_, 1, false, User::GetMoneyName(), coins, *item_id_);
    }
    const double stamps = stamps_before - User::GetPremiumValue();
    if (stamps != 0) {
      User::AddCommonResourceInfo(User::GetPremiumName(), stamps, 0.0, 0.0, 0.0);
      KalvoLogCeResourceChange(User::GetPremiumName(), -stamps, User::GetPremiumValue(),
                               "spent_buy_item");
      KalvoLogAddItemOnPurchase(*item_id_, 1, false, User::GetPremiumName(), stamps, *item_id_);
    }
    UpdateItemQuantityLabel();
    StartEffects();
  } else {
    engine::PlaySound(kClickSound);
  }
  // The tutorial is told after a failed purchase as well as a successful one, but not when the
  // click went to the complex item's shop.
  Adviser::processAction(Adviser::Action_LocationUnlockDialogItemClosed, Table::New(), nullptr,
                         this);
}

void ItemsLockObject::onUseItemsClick() {
  // In the condition below the withdrawal comes last, so coins are taken only once the button is
  // visible and the items are at hand. Without an extra cost nothing is withdrawn and the items
  // alone suffice.
  if (!item_id_) return;
  // A use button already spent (the lock is fading) hands nothing over twice.
  if (use_btn_->IsVisible() && CheckItemsForUnlock() &&
      (!items_add_cost_ || User::withdrawMoney(items_add_cost_, *item_id_, 1.0))) {
    // Recorded before OnLockStateChanged, so that the dialog's refresh finds the location already
    // bought.
    User::SetLocationPurchase(location_id_);
    // Hiding the button is what makes the visibility test fail for another tap during the fade.
    use_btn_->Hide();
    OnLockStateChanged();
    RemoveItems();
    StopGlow();
    StartUnlockBurst();
    FoundItemGenerator::AddFoundItemInHouse(location_id_);
  }
  engine::PlaySound(kBuySound);
}

// Takes exactly the needed amount and leaves the surplus: 7 held with 5 needed leaves 2.
void ItemsLockObject::RemoveItems() {
  if (item_id_) User::RemoveItem(*item_id_, items_quantity_, std::string("consume"));
}

// Restarts the effect on every purchase, so quick repeated buys each show it from the beginning.
void ItemsLockObject::StartEffects() {
  if (buy_effect_) {
    buy_effect_->Stop();
    buy_effect_->Start();
  }
}

// Raises the items flag alone, just as RunPaidUnlock raises the flag of the currency paid. A lock
// without a dialog skips the refresh.
void ItemsLockObject::OnLockStateChanged() {
  if (house_dialog_)
    house_dialog_->LocationLockUpdateWithAlphaTransform(location_id_, {.items = true});
}

// ---------------------------------------------------------------- coins lock

MoneyLockObject::MoneyLockObject(std::size_t index, const engine::Rect& container_rect,
                                 std::string house_id)
    : LockWidget("money_lock_obj_" + std::to_string(index), index, container_rect),
      house_id_(std::move(house_id)) {
  // Resolves the location once from house and index, as ItemsLockObject does, and stops at an
  // index that has no location.
  Assert(!house_id_.empty());
  location_id_ = Locations::GetLocationIdByIndex(house_id_, index).value_or("");
  Assert(!location_id_.empty());
}

std::shared_ptr<MoneyLockObject> MoneyLockObject::Make(std::size_t index,
                                                       const engine::Rect& container_rect,
                                                       std::string house_id) {
  return Finish(std::shared_ptr<MoneyLockObject>(
      new MoneyLockObject(index, container_rect, std::move(house_id))));
}

// Follows the items lock's layout, down to the "money_lock_obj" entry, but with a single price and
// button. The rect is again set before the requirement label, which is widened by the lock's
// width.
void MoneyLockObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr, "the coins lock has no layout");
  desc_ = desc;
  const TableRef place = Entry("money_lock_obj");
  PlaceOnRow(place, "cnt_offset", "offset", false);
  const engine::Point size = PairAt(place, "size");
  SetRect(origin_.x, origin_.y, size.x, size.y);
  AddImage("lock_buy_btn_money_img", "lock_img", "location_locked_items_spr");
  AddImage("location_price_money_back", "money_back", "item_paper_back_spr");
  AddImage("location_price_money_img", "money_img", "money_object_ico_spr");
  engine::Label* price =
      AddLabel("location_price_money_lbl", "money_lbl", "premium_and_money_lbl_fnt");
  const std::optional<double> coins = Balance::GetHOUnlockPrice(location_id_).money;
  // Without a coin price the label stays empty, and RunPaidUnlock likewise refuses to charge.
  price->SetText(coins ? NumberText(*coins) : std::string());
  engine::Image* banner =
      AddImage("lock_required_lbl_back", "lock_required_lbl_back", "location_locked_substrate_spr");
  banner->SetFillMode(engine::FillMode::MirroredTiled);
  banner->SetTextureSize(banner->width() / 2, banner->height());
  banner->SetFlip(true, false);
  engine::Label* required =
      AddLabel("lock_required_lbl", "lock_required_lbl", "house_require_lbl_fnt");
  required->SetRect(GetWidgetRect("lock_required_lbl", {0, 0, width(), 0}));
  required->SetText(GetString("house_require_lbl"));
  buy_btn_ =
      AddButton("lock_money_buy_btn", "lock_money_buy_btn", [this] { onLockedLocBuyClick(); });
  SetGreenSprites(buy_btn_);
  buy_btn_->SetText(GetString("house_unlock_buy_gold_lbl"));
  buy_btn_->SetFont("house_unlock_buy_gold_lbl_fnt", "house_unlock_buy_gold_shd_fnt", {1, 1});
  AddEffects(kGlowEffect);
}

// The price was set on creation and the location does not change, so only visibility and glow need
// refreshing here.
void MoneyLockObject::Update(bool fade) {
  if (User::GetLocationState(location_id_) == LocationLockState::COINS) {
    OpenLock();
    StartGlow();
    return;
  }
  CloseLock(fade);
}

// The false selects coins. RunPaidUnlock calls the callback before it returns and only after a
// successful payment, so the effects do not play on a refused one.
void MoneyLockObject::onLockedLocBuyClick() {
  RunPaidUnlock({house_id_, location_id_, false, house_dialog_}, buy_btn_, [this] {
    StopGlow();
    StartUnlockBurst();
  });
}

// The buy click does not come through here, since RunPaidUnlock notifies the dialog itself.
void MoneyLockObject::OnLockStateChanged() {
  if (house_dialog_)
    house_dialog_->LocationLockUpdateWithAlphaTransform(location_id_, {.coins = true});
}

// ---------------------------------------------------------------- level lock

PremiumLockObject::PremiumLockObject(std::size_t index, const engine::Rect& container_rect,
                                     std::string access_key)
    : LockWidget("premium_lock_" + std::to_string(index), index, container_rect),
      access_key_(std::move(access_key)) {}

// Takes an access key where the other two paid locks take a house, because it can also show a
// friend's progress and learns its location only in Update.
std::shared_ptr<PremiumLockObject> PremiumLockObject::Make(std::size_t index,
                                                           const engine::Rect& container_rect,
                                                           std::string access_key) {
  return Finish(std::shared_ptr<PremiumLockObject>(
      new PremiumLockObject(index, container_rect, std::move(access_key))));
}

// No location is known yet, so the price, the stamp and the requirement text stay blank and the
// button wears its disabled fonts until the first Update.
void PremiumLockObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr, "the level lock has no layout");
  desc_ = desc;
  const TableRef place = Entry("prem_lock_obj");
  // Here the vertical step counts per card, so the cards of a row may climb or descend.
  PlaceOnRow(place, "cnt_offset", "offset", true);
  // The lock's own rect is that of its picture, whereas the items and coins locks take theirs from
  // the container entry's size.
  SetRect(GetWidgetRect("lock_img"));
  AddImage("lock_back_img", "lock_img",
           Entry("lock_img")->RawGet("sprite").String().value_or("location_locked_spr"));
  required_lbl_ = AddLabel("lock_required_lbl", "lock_required_lbl", "house_require_lbl_fnt");
  const double extra_width = PairAt(place, "size").x;
  engine::Rect label_rect = GetWidgetRect("lock_required_lbl", {0, 0, extra_width, 0});
  // Japanese has its own position in the layout; only x and y are replaced, and the widened size
  // is kept.
  if (Utils::GetCurrentLanguage() == "ja") {
    const engine::Point ja = PairAt(Entry("lock_required_lbl"), "ja_offset");
    label_rect.x = origin_.x + ja.x;
    label_rect.y = origin_.y + ja.y;
  }
  required_lbl_->SetRect(label_rect);
  stamp_img_ = AddImage("lock_buy_btn_stamp_img", "lock_buy_btn_stamp_img", "");
  buy_btn_ =
      AddButton("lock_premium_buy_btn", "lock_premium_buy_btn", [this] { onLockedLocBuyClick(); });
  // The fourth sprite differs from the up sprite, since this button is often shown disabled, while
  // the level is too far off for a buyout.
  buy_btn_->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                       "medium_green_btn_down_spr", "medium_green_btn_dis_spr",
                       "medium_green_btn_up_spr");
  buy_btn_->SetText(GetString("house_unlock_buy_lbl"));
  SetButtonFonts("disable_fonts");
  price_lbl_ = AddLabel("lock_buy_btn_lbl", "lock_buy_btn_lbl", "house_premium_unlock_value_fnt");
  AddEffects(kGlowEffect);
}

// The entry is a list: font, shadow font, shadow offset. Without a table in third place the offset
// is {1, 1}; without the entry itself the button keeps the fonts it has.
void PremiumLockObject::SetButtonFonts(const char* entry) {
  const Value fonts = Entry("lock_premium_buy_btn")->RawGet(entry);
  if (!fonts.IsTable()) return;
  const TableRef& list = fonts.AsTable();
  buy_btn_->SetFont(
      list->RawGet(1.0).String().value_or(""), list->RawGet(2.0).String().value_or(""),
      makePoint(list->RawGet(3.0).IsTable() ? list->RawGet(3.0) : Value(Table::List({1.0, 1.0}))));
}

// Offered when the location has a stamp price and the missing levels do not exceed the allowed
// gap. With a gap of 3 and an unlock level of 12, a player at level 9 gets the offer and one at
// level 8 does not.
bool PremiumLockObject::IsBuyOutOffered(std::string_view location_id, int64_t player_level) {
  const std::optional<double> stamps = Balance::GetHOUnlockPrice(location_id).premium_money;
  const int64_t gap = Balance::getLocationUnlockLevel(location_id) - player_level;
  return stamps.has_value() &&
         static_cast<double>(gap) <= Balance::GetDeltaUserLevelPremiumUnlock();
}

std::string PremiumLockObject::RequirementText(std::string_view location_id) const {
  const int64_t level = Balance::getLocationUnlockLevel(location_id);
  const std::string end = Locations::IsPuzzle(location_id)
                              ? GetString("other", "puzzle_require_end_lbl")
                              : GetString("house_require_end_lbl");
  const std::string language = Utils::GetCurrentLanguage();
  // Languages listed in the layout's "disable_lang" go without the closing words; an empty string
  // is passed in their place.
  bool disabled = false;
  if (Value list = desc_->RawGet("disable_lang"); list.IsTable())
    for (std::size_t i = 1; i <= list.AsTable()->Length(); ++i)
      if (list.AsTable()->RawGet(static_cast<double>(i)).String() == language) disabled = true;
  std::string line1 = GetString("house_require_lbl");
  std::string line2 = SafeFormat("%s %d", GetString("house_requirement_lbl"), level);
  // Japanese puts the level line before the general requirement line.
  if (language == "ja") std::swap(line1, line2);
  const Value formats = Entry("lock_required_lbl")->RawGet("format");
  // The layout may hold two patterns, the first for a text with closing words and the second for
  // one without. A missing pattern falls back to three plain lines, and three arguments are passed
  // in either case.
  auto format = [&](double n) {
    return formats.IsTable() ? formats.AsTable()->RawGet(n).String().value_or("%s\n%s\n%s")
                             : std::string("%s\n%s\n%s");
  };
  return SafeFormat(format(end.empty() ? 2 : 1), line1, line2, disabled ? std::string() : end);
}

// One widget may serve different locations over time, so every branch sets price, stamp, button
// and glow anew and leaves nothing over from the previous one.
void PremiumLockObject::Update(std::string_view location_id, bool fade) {
  Assert(!location_id.empty());
  // Kept for the buy click, which receives no location of its own.
  location_id_ = std::string(location_id);
  if (LocationStateFor(access_key_, location_id) != LocationLockState::LEVEL) {
    CloseLock(fade);
    return;
  }
  // The level comes from the same save as the state above, so a friend's card is measured by the
  // friend's level. A save without a level counts as level 1.
  const int64_t level = Utils::GetSaveDataAccess(access_key_).GetUserLevel().value_or(1);
  if (IsBuyOutOffered(location_id, level)) {
    // The price can be dereferenced because IsBuyOutOffered returns true only when it exists.
    price_lbl_->SetText(NumberText(*Balance::GetHOUnlockPrice(location_id).premium_money));
    stamp_img_->SetSprite("stamp_icon_big_spr");
    // Also undoes the disabling that RunPaidUnlock performed for a location bought earlier through
    // this same widget.
    buy_btn_->Enable();
    SetButtonFonts("enable_fonts");
    StartGlow();
  } else {
    price_lbl_->SetText("");
    stamp_img_->SetSprite("");
    // More than a look: RunPaidUnlock tests the enabled state, so a location too many levels away
    // cannot be paid for.
    buy_btn_->Disable();
    SetButtonFonts("disable_fonts");
    StopGlow();
  }
  required_lbl_->SetText(RequirementText(location_id));
  // Comes last, so the lock appears with its texts and button already matching this location.
  OpenLock();
}

void PremiumLockObject::onLockedLocBuyClick() {
  // Before the first Update there is no location to buy.
  if (!location_id_) return;
  // The lock stores no house, so it is looked up from the location; RunPaidUnlock needs it for the
  // purchase id and the log. An unknown location ends the click without a charge.
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(*location_id_);
  if (!home) return;
  RunPaidUnlock({home->house_id, *location_id_, true, house_dialog_}, buy_btn_, [this] {
    StopGlow();
    StartUnlockBurst();
  });
}

// ---------------------------------------------------------------- update and friend locks

BadgeLockObject::BadgeLockObject(std::size_t index, const engine::Rect& container_rect,
                                 std::string access_key)
    : LockWidget("game_update_lock_" + std::to_string(index), index, container_rect),
      access_key_(std::move(access_key)) {}

// These locks have no button or effects, just a picture and a caption. Their layout gives whole
// rects, which are moved by origin_, instead of the separate offset and size that GetWidgetRect
// reads.
void BadgeLockObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr, "the lock has no layout");
  desc_ = desc;
  PlaceOnRow(Entry("container"), "pos", "offset", true);
  const engine::Rect lock = moveRect(Entry("lock_img")->RawGet("rect"), origin_);
  SetRect(lock);
  auto image = engine::Make<engine::Image>(
      "lock_img", Entry("lock_img")->RawGet("sprite").String().value_or("location_locked_spr"));
  image->SetRect(lock);
  SetField("lock_img", Attach(image)->shared_from_this());
  auto label = engine::Make<engine::Label>("lock_lbl");
  label->SetRect(moveRect(Entry("lock_lbl")->RawGet("rect"), origin_));
  label->SetFont(Entry("lock_lbl")->RawGet("font").String().value_or("house_require_lbl_fnt"));
  label->SetAlignment("CENTER|MIDDLE");
  // Each derived lock supplies its caption through Text(), so this must run on a finished object
  // and not from the base constructor.
  label->SetText(Text());
  label->SetMouseTransparent(true);
  SetField("lock_lbl", Attach(label)->shared_from_this());
}

// Asks the callback which location the card shows now. Without a callback or a location the lock
// keeps its present visibility. Unlike the paid locks it switches at once, with any running
// transform stopped and full alpha restored first.
void BadgeLockObject::Update() {
  if (!callback_) return;
  const std::optional<std::string> location = callback_(index_);
  if (!location || location->empty()) return;
  StopTransforms();
  SetAlpha(1);
  SetVisible(IsOwnState(LocationStateFor(access_key_, *location)));
}

std::shared_ptr<GameUpdateLockObject> GameUpdateLockObject::Make(std::size_t index,
                                                                 const engine::Rect& container_rect,
                                                                 std::string access_key) {
  return Finish(std::shared_ptr<GameUpdateLockObject>(
      new GameUpdateLockObject(index, container_rect, std::move(access_key))));
}

// Disjoint from the states FriendLocationLock claims, so for one location at most one of the two
// badges is shown.
bool GameUpdateLockObject::IsOwnState(LocationLockState state) const {
  return state == LocationLockState::UPDATE;
}

std::string GameUpdateLockObject::Text() const {
  return GetString("other", "game_update_lock_lbl");
}

std::shared_ptr<FriendLocationLock> FriendLocationLock::Make(std::size_t index,
                                                             const engine::Rect& container_rect,
                                                             std::string access_key) {
  return Finish(std::shared_ptr<FriendLocationLock>(
      new FriendLocationLock(index, container_rect, std::move(access_key))));
}

// A visitor cannot open a friend's location, so the four states that ask for a level, stamps,
// items or coins share one badge and caption.
bool FriendLocationLock::IsOwnState(LocationLockState state) const {
  return state == LocationLockState::LEVEL || state == LocationLockState::STAMPS ||
         state == LocationLockState::ITEMS || state == LocationLockState::COINS;
}

std::string FriendLocationLock::Text() const {
  return GetString("other", "friend_lock_lbl");
}

}  // namespace qm
