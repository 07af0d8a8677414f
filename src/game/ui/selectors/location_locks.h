// The lock widgets that lie over a location card of the house dialog, one of each kind per card:
// the items lock (hand over lock items, with a quick purchase of the missing ones), the coins lock,
// the level lock with its early buy-out for stamps, and the game-update lock. Each watches the
// location's lock state and is open only while the location is in its own state, so at most one
// shows on a card. A paid unlock fades its own lock out; every other lock of the card closes at
// once. The buttons keep the member names by which the tutorial and the adviser reach them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/shop/item_small_shop_dialog.h"

namespace qm {

class LocationDialog;

// What every lock kind does alike: its layout, the placement of its children and its effects.
class LockWidget : public engine::Widget, public UI::Buildable {
 public:
  std::size_t index() const { return index_; }
  const engine::Point& origin() const { return origin_; }
  // The rectangle of a layout entry: the lock's origin plus the entry's `offset` (with the
  // adjustment added to x, y, width and height), the entry's `size`.
  engine::Rect GetWidgetRect(std::string_view entry_id, const engine::Rect& adjust = {}) const;
  engine::Point GetWidgetPos(std::string_view entry_id) const;
  // The fade-out that closes the lock once it completes.
  void CloseWithAlphaTransform();
  engine::ParticleEmitter* glow() const { return effect_; }
  engine::ParticleEmitter* unlock_burst() const { return unlock_effect_; }
  // The house dialog whose card the lock lies over (it refreshes the card after an unlock).
  void SetHouseDialog(LocationDialog* dialog) { house_dialog_ = dialog; }
  LocationDialog* house_dialog() const { return house_dialog_; }

 protected:
  LockWidget(std::string id, std::size_t index, const engine::Rect& container_rect);
  // Every kind of lock only reads its layout.
  bool ReadsLayoutOnly() const override { return true; }
  // Builds a made lock from its kind's layout (the device's layout through the layout kit) and
  // closes it: every lock starts closed.
  template <class T>
  static std::shared_ptr<T> Finish(std::shared_ptr<T> lock) {
    UI::Create(lock.get(), RequireLayout(T::kLayoutUnit));
    lock->Hide();
    return lock;
  }
  static TableRef RequireLayout(std::string_view layout_unit);
  // The lock's origin on the card row from a placement entry: the row's corner, plus the entry's
  // first-card offset, plus its per-card step times (index - 1); the vertical step is applied per
  // card or, for the items and coins locks, once.
  void PlaceOnRow(const TableRef& place, const char* offset_key, const char* step_key,
                  bool y_per_card);
  // The glow "effect" and the unlock burst "unlock_effect" from their layout entries.
  void AddEffects(const char* glow_effect);
  void StartGlow();
  void StopGlow();
  void StartUnlockBurst();
  // Opens the lock fully opaque; closes it at once or with the fade.
  void OpenLock();
  void CloseLock(bool fade);

  engine::Image* AddImage(const std::string& id, std::string_view entry_id, std::string sprite);
  engine::Label* AddLabel(const std::string& id, std::string_view entry_id, std::string font);
  engine::Button* AddButton(const std::string& id, std::string_view entry_id,
                            std::function<void()> on_click);
  TableRef Entry(std::string_view entry_id) const;

  std::size_t index_;
  engine::Rect container_rect_;
  engine::Point origin_;
  TableRef desc_;
  engine::ParticleEmitter* effect_ = nullptr;
  engine::ParticleEmitter* unlock_effect_ = nullptr;
  LocationDialog* house_dialog_ = nullptr;
};

// The paid unlock that the coins lock and the level lock's buy-out share: withdraws the price,
// marks the location bought, fades the paying lock and refreshes the card. False when the player
// was short (the replenish dialog has opened for the lack) or the price is missing.
struct PaidUnlock {
  std::string house_id;
  std::string location_id;
  bool stamps = false;               // the currency: stamps, else coins
  LocationDialog* dialog = nullptr;  // the house dialog that shows the lock
};
bool RunPaidUnlock(const PaidUnlock& unlock, engine::Button* button,
                   const std::function<void()>& start_burst);

// ITEMS: the location opens for a number of one lock item, sometimes with extra coins.
class ItemsLockObject : public LockWidget, public ComplexItemLock {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_location_items_lock_desc";
  static std::shared_ptr<ItemsLockObject> Make(std::size_t index,
                                               const engine::Rect& container_rect,
                                               std::string house_id);

  void Update(bool fade);
  void OnOpeningUseBtnCheck();
  void UpdateItemQuantityLabel();
  void onLockedLocBuyClick();
  void onUseItemsClick();
  bool CheckItemsForUnlock() const override;
  // The tools shop gave the complex item: the buttons and the count follow what the player holds.
  void OnComplexItemGiven() override;
  void RemoveItems();
  void AdditionalCostMode();
  void StartEffects();
  void OnLockStateChanged();

  const std::string& location_id() const { return location_id_; }
  const std::optional<std::string>& item_id() const { return item_id_; }
  double items_quantity() const { return items_quantity_; }
  const std::optional<double>& items_add_cost() const { return items_add_cost_; }

  // "%2d/%2d" of the shown and needed counts: needed/needed once enough are held.
  static std::string QuantityText(double held, double needed);

 protected:
  ItemsLockObject(std::size_t index, const engine::Rect& container_rect, std::string house_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Rect ItemRect(std::string_view entry_id) const;

  std::string house_id_;
  std::string location_id_;
  std::optional<std::string> item_id_;
  double items_quantity_ = 1;
  std::optional<double> items_add_cost_;
  bool complex_ = false;
  engine::Button* buy_btn_ = nullptr;
  engine::Button* use_btn_ = nullptr;
  engine::Label* quantity_lbl_ = nullptr;
  engine::Label* purchase_msg_lbl_ = nullptr;
  engine::Label* price_lbl_ = nullptr;
  engine::Image* item_img_ = nullptr;
  engine::ParticleEmitter* buy_effect_ = nullptr;
};

// COINS: the location opens for its coin price.
class MoneyLockObject : public LockWidget {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/selectors/selector_location_money_lock_desc";
  static std::shared_ptr<MoneyLockObject> Make(std::size_t index,
                                               const engine::Rect& container_rect,
                                               std::string house_id);

  void Update(bool fade);
  void onLockedLocBuyClick();
  void OnLockStateChanged();
  const std::string& location_id() const { return location_id_; }

 protected:
  MoneyLockObject(std::size_t index, const engine::Rect& container_rect, std::string house_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string house_id_;
  std::string location_id_;
  engine::Button* buy_btn_ = nullptr;
};

// LEVEL: the player's level is below the location's; close enough, it can be bought for stamps.
class PremiumLockObject : public LockWidget {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/selectors/selector_location_premium_lock_desc";
  static std::shared_ptr<PremiumLockObject> Make(std::size_t index,
                                                 const engine::Rect& container_rect,
                                                 std::string access_key);

  void Update(std::string_view location_id, bool fade);
  void onLockedLocBuyClick();
  // Whether the buy-out is offered: a stamp price exists and the level gap is within the window.
  static bool IsBuyOutOffered(std::string_view location_id, int64_t player_level);
  // The requirement text of the location for the current language.
  std::string RequirementText(std::string_view location_id) const;
  const std::optional<std::string>& location_id() const { return location_id_; }

 protected:
  PremiumLockObject(std::size_t index, const engine::Rect& container_rect, std::string access_key);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetButtonFonts(const char* entry);

  std::string access_key_;
  std::optional<std::string> location_id_;
  engine::Label* required_lbl_ = nullptr;
  engine::Image* stamp_img_ = nullptr;
  engine::Button* buy_btn_ = nullptr;
  engine::Label* price_lbl_ = nullptr;
};

// The two locks that only inform: a picture and a text, open while the location is in one of the
// lock's states. They sit on cards reused for different houses, so they ask their dialog for the
// location at each refresh.
class BadgeLockObject : public LockWidget {
 public:
  using LocationIdCallback = std::function<std::optional<std::string>(std::size_t index)>;
  void SetLocationIdCallback(LocationIdCallback callback) { callback_ = std::move(callback); }
  // Opens in the lock's own states, closes otherwise, never with a fade. Without a callback or a
  // location for the index the lock stays as it is.
  void Update();

 protected:
  BadgeLockObject(std::size_t index, const engine::Rect& container_rect, std::string access_key);
  virtual bool IsOwnState(LocationLockState state) const = 0;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  virtual std::string Text() const = 0;

  std::string access_key_;
  LocationIdCallback callback_;
};

// UPDATE: the location or its house is not released in this version, or it is hidden.
class GameUpdateLockObject : public BadgeLockObject {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/selectors/selector_location_gameupdate_lock_desc";
  static std::shared_ptr<GameUpdateLockObject> Make(std::size_t index,
                                                    const engine::Rect& container_rect,
                                                    std::string access_key);

 protected:
  using BadgeLockObject::BadgeLockObject;
  bool IsOwnState(LocationLockState state) const override;

 private:
  std::string Text() const override;
};

// On a friend's card: the friend has not opened the location yet (LEVEL, STAMPS, ITEMS, COINS).
class FriendLocationLock : public BadgeLockObject {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_location_friend_lock_desc";
  static std::shared_ptr<FriendLocationLock> Make(std::size_t index,
                                                  const engine::Rect& container_rect,
                                                  std::string access_key);

 protected:
  using BadgeLockObject::BadgeLockObject;
  bool IsOwnState(LocationLockState state) const override;

 private:
  std::string Text() const override;
};

// A location's state read through a save access key: the player's for "user", the visited
// friend's for "friend".
LocationLockState LocationStateFor(std::string_view access_key, std::string_view location_id);

}  // namespace qm
