// The wishlist strip and its places.
#include "game/ui/collections/wishlist_container.h"

#include <cmath>
#include <utility>

#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/user_wishlist.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/rules/collections/wishlist_requests.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/collections/wishlist_tell_friends_dialog.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// ---- a place ----

WishlistItemContainer::WishlistItemContainer(bool view_only) : Widget(kId), view_only_(view_only) {}

// Build runs before the place is returned because Update needs the back picture and the item
// picture to exist.
std::shared_ptr<WishlistItemContainer> WishlistItemContainer::Make(bool view_only) {
  auto place = engine::detail::MakeUnbuilt<WishlistItemContainer>(view_only);
  place->Build();
  return place;
}

void WishlistItemContainer::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const TableRef empty = TableOrEmpty(TableOrEmpty(desc_, "item_back_img"), "empty");
  back_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_back_img",
                                  Table::Map({{"rect", empty->Get("rect")},
                                              {"sprite", "wishlist_cnt_item_back_empty_spr"},
                                              {"mouse_transparent", true}})));
  item_img_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "item_img",
                           Table::Map({{"rect", TableOrEmpty(desc_, "item_img")->Get("rect")},
                                       {"mouse_transparent", true}})));
  item_img_->Hide();
  // A view-only place has no close button, so close_btn_ stays null and has to be tested before
  // use.
  if (!view_only_) {
    close_btn_ = GUICreator::KeepAsField(
        *this, GUICreator::AddButton(this, "close_btn", TableOrEmpty(desc_, "close_btn"),
                                     [this](engine::Widget*, const engine::Event&) {
                                       // The id is read at the moment of the tap, so one handler
                                       // serves whatever item the place shows later. An empty
                                       // place, or one without a callback, ignores the tap.
                                       if (item_id_ && callback_) callback_(*item_id_);
                                     }));
    close_btn_->Hide();
  }
}

void WishlistItemContainer::SetItem(std::optional<std::string> item_id) {
  // A new place already holds no item, so without drawn_ a first SetItem with none would look
  // unchanged and Update would never set the back picture for the empty look.
  if (drawn_ && item_id == item_id_) return;
  item_id_ = std::move(item_id);
  Update();
}

// Lays the pictures out from the place's current position: with the place at x 100 and a layout x
// of 5, the back goes to 105. The place therefore has to be moved before its first SetItem, as the
// strip does.
void WishlistItemContainer::Update() {
  drawn_ = true;
  const TableRef backs = TableOrEmpty(desc_, "item_back_img");
  const TableRef back = TableOrEmpty(backs, item_id_ ? "fill" : "empty");
  const engine::Rect r = RectAt(back);
  back_img_->SetRect(x() + r.x, y() + r.y, r.w, r.h);
  back_img_->SetSprite(
      back->RawGet("sprite").String().value_or("wishlist_cnt_item_back_empty_spr"));
  if (close_btn_) close_btn_->SetVisible(item_id_.has_value());
  if (!item_id_) {
    item_img_->Hide();
    return;
  }
  const TableRef image = TableOrEmpty(desc_, "item_img");
  const engine::Rect at = RectAt(image);
  const double scale = LayoutFields::NumberAt(image, "offset_scale", 1);
  const CommonItems::SpriteOffset offset = CommonItems::GetItemSpriteOffset(*item_id_);
  // The item's own sprite offset is scaled, then rounded up to whole units: an offset of 3 at
  // scale 0.5 gives 1.5 and moves the picture by 2, while -3 gives -1.5 and moves it by -1.
  item_img_->SetRect(x() + at.x + std::ceil(offset.x * scale),
                     y() + at.y + std::ceil(offset.y * scale), at.w, at.h);
  item_img_->SetSprite(CommonItems::GetItemSprite(*item_id_).value_or(std::string()));
  item_img_->Show();
}

// ---- the strip ----

WishlistContainer::WishlistContainer(std::function<void(const std::string&)> on_changed,
                                     bool view_only)
    : Widget(kId), on_changed_(std::move(on_changed)), view_only_(view_only) {}

// The handlers registered in Build capture this, so they must be gone before the strip is. The
// strip's address is the key for both Add and Remove; a view-only strip registers none but goes
// through the same calls.
WishlistContainer::~WishlistContainer() {
  User::GetDelegates().onAddWishlistItem.Remove(this);
  User::GetDelegates().onRemoveWishlistItem.Remove(this);
}

std::shared_ptr<WishlistContainer> WishlistContainer::Make(
    std::function<void(const std::string&)> on_changed, bool view_only) {
  auto strip = engine::detail::MakeUnbuilt<WishlistContainer>(std::move(on_changed), view_only);
  strip->Build();
  return strip;
}

void WishlistContainer::Build() {
  const TableRef desc = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const engine::Rect box = RectAt(TableOrEmpty(desc, "container"));
  // The layout box is an offset from where the strip stands. From here on x() and y() include it,
  // and the places below are laid out from that shifted corner.
  engine::Widget::SetRect(x() + box.x, y() + box.y, box.w, box.h);
  engine::Label* caption = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "my_offers_info_lbl", TableOrEmpty(desc, "my_offers_info_lbl")));
  caption->SetMouseTransparent(true);
  caption->SetAlignment("CENTER|MIDDLE");
  const TableRef items = TableOrEmpty(desc, "items");
  const engine::Point start = PairAt(items, "start_pos");
  const double distance = LayoutFields::NumberAt(items, "distance", 0);
  for (std::size_t k = 0; k < kPlaces; ++k) {
    std::shared_ptr<WishlistItemContainer> place = WishlistItemContainer::Make(view_only_);
    // Places run in a row at equal steps. With the strip at x 200, a start of 10 and a distance of
    // 50, the third place (k = 2) stands at 200 + 10 + 100 = 310.
    place->Move(x() + start.x + distance * static_cast<double>(k), y() + start.y);
    // Set for view-only places as well, where it is never called because they have no close
    // button.
    place->SetCallback([this](const std::string& id) { AskRemove(id); });
    items_[k] = Attach(place);
    // Field names count from 1, item_1 to item_5, in step with slot(), which also takes 1 for the
    // first place.
    SetField("item_" + std::to_string(k + 1), place);
  }
  if (!view_only_) {
    tell_friends_btn_ = GUICreator::KeepAsField(
        *this, GUICreator::AddButton(
                   this, "tell_friends_btn", TableOrEmpty(desc, "tell_friends_btn"),
                   [this](engine::Widget*, const engine::Event&) { onTellFriendsClick(); }));
    tell_friends_btn_->SetAlignment("CENTER|MIDDLE");
    // Only the player's own strip listens to the profile's requests. If a view-only strip listened
    // too, one request would be carried out once for each strip alive.
    User::Delegates& d = User::GetDelegates();
    d.onAddWishlistItem.Add(this, [this](const std::string& id) { addWishlistItem(id); });
    d.onRemoveWishlistItem.Add(this, [this](const std::string& id) { removeWishlistItem(id); });
  }
  Update();
}

// Reads the whole list from the profile each time, so the strip keeps no copy that could go stale.
// With two items, places 0 and 1 are filled and 2 to 4 become empty; items past the fifth are not
// shown.
void WishlistContainer::Update() {
  const std::vector<std::string> list = User::GetWishlist();
  for (std::size_t k = 0; k < kPlaces; ++k)
    items_[k]->SetItem(k < list.size() ? std::optional<std::string>(list[k]) : std::nullopt);
  // The button is null in a view-only strip. An unknown tutorial state counts as no tutorial
  // running.
  if (tell_friends_btn_)
    tell_friends_btn_->SetVisible(!User::isTutorialActive().value_or(false) &&
                                  User::isSocialWebEnabled());
}

void WishlistContainer::addWishlistItem(const std::string& item_id) {
  engine::Screen* screen = engine::ScreenOf(this);
  const WishlistRequests::Added added = WishlistRequests::Add(item_id);
  // A refusal ends here with a notice, if there is a screen to show it on; the owner is not told
  // and the strip is not redrawn.
  if (added.result == WishlistRequests::AddResult::Refused) {
    if (screen)
      DialogSteps::Do(DialogStepIds::kOpenNotAvailable, *screen, NotAvailableMode::Default);
    return;
  }
  // One request can change several items, so the owner hears of each id. It hears before the strip
  // is redrawn, so on_changed_ should read the profile and not the places.
  for (const std::string& id : added.changed)
    if (on_changed_) on_changed_(id);
  Update();
}

// Carries out a removal that has already been confirmed or was requested elsewhere; the question
// to the player belongs to AskRemove.
void WishlistContainer::removeWishlistItem(const std::string& item_id) {
  WishlistRequests::Remove(item_id);
  if (on_changed_) on_changed_(item_id);
  Update();
}

// Only asks. On OK the profile's onRemoveWishlistItem is raised, which comes back to
// removeWishlistItem through the handler added in Build, so a tap here and a request from
// elsewhere take the same path.
void WishlistContainer::AskRemove(const std::string& item_id) {
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen) return;
  // The callback captures nothing from the strip, so it stays valid if the strip is destroyed
  // while the question is open.
  DeleteItemFromWishlistDialog::OpenInstance(screen, item_id, [](const std::string& id) {
    User::GetDelegates().onRemoveWishlistItem(id);
  });
}

void WishlistContainer::onTellFriendsClick() {
  engine::PlaySound("all_button_click_snd");
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen) return;
  // The switch for the whole feature is tested before the list, so a disabled wishlist gives the
  // not-available notice even when it is empty. The tell-friends dialog is reached only with at
  // least one item to name.
  if (!Balance::IsWishlistEnable()) {
    DialogSteps::Do(DialogStepIds::kOpenNotAvailable, *screen, NotAvailableMode::Default);
  } else if (User::GetWishlist().empty()) {
    EmptyWishlistInfoDialog::OpenInstance(screen);
  } else {
    WishlistTellFriendsDialog::OpenInstance(screen);
  }
}

}  // namespace qm
