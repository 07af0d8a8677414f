// The item of a collection row and its purchase panel.
#include "game/ui/collections/collection_item_view.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_social.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/rules/collections/wishlist_requests.h"
#include "game/ui/collections/buy_collection_item_dialog.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/dialogs/wishlist_button.h"
#include "game/ui/kithaven/friends_dialog.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Every tap handler below that plays a click uses this one sound.
constexpr const char* kClickSound = "all_button_click_snd";

// The event a value of an item record names, when it is one.
std::optional<int> EventOf(const Value& v) {
  // A nil or any other non-number means the item has no event. Callers rely on that empty result
  // instead of a reserved number.
  if (!v.IsNumber()) return std::nullopt;
  return static_cast<int>(v.AsNumber());
}

}  // namespace

// ---- the purchase panel ----

CollectionItemPurchasePanel::CollectionItemPurchasePanel() : Widget(kId) {}

// The constructor leaves both button pointers null. Build fills them, so a panel must come from
// here for the accessors to return its buttons.
std::shared_ptr<CollectionItemPurchasePanel> CollectionItemPurchasePanel::Make() {
  auto panel = engine::detail::MakeUnbuilt<CollectionItemPurchasePanel>();
  panel->Build();
  return panel;
}

void CollectionItemPurchasePanel::Build() {
  const TableRef desc = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  ask_friends_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "ask_friends_btn", TableOrEmpty(desc, "ask_friends_btn"),
                 [this](engine::Widget*, const engine::Event&) { onTellFriendsButtonClick(); }));
  // The divider is only decoration. Being transparent to the mouse, it cannot take a tap meant for
  // something beneath it.
  GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "button_divider_img",
                                                      TableOrEmpty(desc, "button_divider_img")))
      ->SetMouseTransparent(true);
  buy_item_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "buy_item_btn", TableOrEmpty(desc, "buy_item_btn"),
                                   [this](engine::Widget*, const engine::Event&) { onBuyItem(); }));
}

// The tap handlers read an empty item_id_ as a panel that has no item yet and do nothing, which is
// why an empty id is refused here.
void CollectionItemPurchasePanel::SetItemId(std::string_view item_id) {
  Assert(!item_id.empty());
  item_id_ = std::string(item_id);
}

// The support type wins, and the event type is read only when the support type is nil. An item
// tied to event 7 is refused while event 7 runs, but allowed while event 9 runs or when no event
// is running. An item without a numeric tie is allowed whatever is running.
bool CollectionItemPurchasePanel::canAskFriends() const {
  Value tied = CommonItems::GetItemSupportType(item_id_);
  if (tied.IsNil()) tied = CommonItems::GetItemEventType(item_id_);
  const std::optional<int> event = EventOf(tied);
  if (!event) return true;
  const std::optional<SelectorSkins> running = User::GetCurrentEventId();
  return !running || EnumNumber(*running) != *event;
}

void CollectionItemPurchasePanel::onTellFriendsButtonClick() {
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen || item_id_.empty()) return;
  // Either source reporting friends as available is enough to go on. Only when both say no does
  // the info dialog open, and this path returns before the click sound is played.
  if (!User::isFriendsAvailable() && !Balance::isFriendsAvailable()) {
    FriendsInfoDialog::OpenInstance(screen);
    return;
  }
  engine::PlaySound(kClickSound);
  // The order matters: for an item of the running event the help request is not even tried. A
  // request that returns false ends in the same notice as a refused item.
  if (!canAskFriends() || !Kithaven::ShowHelpRequestDialog(item_id_))
    FriendsDisabledInfoDialog::OpenInstance(screen);
}

// An item on sale in the shop opens its offer, and any other item opens its info, so the button
// has an answer in both cases.
void CollectionItemPurchasePanel::onBuyItem() {
  engine::PlaySound(kClickSound);
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen || item_id_.empty()) return;
  if (Balance::IsCollectionItemAvailabeInShop(item_id_))
    BuyCollectionItemDialog::OpenInstance(screen, item_id_);
  else
    ItemInfoDialog::OpenInstance(screen, item_id_);
}

// ---- the item ----

CollectionItemView::CollectionItemView(std::string access_key, std::string type)
    : Widget(kId),
      access_key_(std::move(access_key)),
      type_(std::move(type)),
      user_mode_(CollectionSaveReader::IsUser(access_key_)) {}

// The mode is fixed by the access key in the constructor, and Build depends on it, because the
// wishlist toggle is made only for the player's own save. A view therefore cannot be switched
// later between the player and a friend.
std::shared_ptr<CollectionItemView> CollectionItemView::Make(std::string access_key,
                                                             std::string type) {
  auto view =
      engine::detail::MakeUnbuilt<CollectionItemView>(std::move(access_key), std::move(type));
  view->Build();
  return view;
}

void CollectionItemView::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  // Only the rect is taken from the layout entry. The sprite and its offset depend on the item and
  // arrive with SetViewData.
  item_img_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "item_img",
                           Table::Map({{"rect", TableOrEmpty(desc_, "item_img")->Get("rect")}})));
  item_img_->SetMouseTransparent(true);
  trobber_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(
                 this, "trobber_img",
                 Table::Map({{"rect", TableOrEmpty(desc_, "trobber_img")->Get("rect")}})));
  trobber_img_->SetAnimation("throbber_anim");
  trobber_img_->SetMouseTransparent(true);
  trobber_img_->Hide();
  title_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc_, "title_lbl")));
  title_lbl_->SetAlignment("CENTER|MIDDLE");
  title_lbl_->SetMouseTransparent(true);
  amount_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "amount_lbl", TableOrEmpty(desc_, "amount_lbl")));
  amount_lbl_->SetAlignment("CENTER|MIDDLE");
  amount_lbl_->SetMouseTransparent(true);
  // The picture and both labels above are transparent to the mouse so that taps over them reach
  // this button. A new child placed over the picture needs the same setting, or it would take the
  // taps.
  info_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "info_btn", TableOrEmpty(desc_, "info_btn"),
                            [this](engine::Widget*, const engine::Event&) { onInfoClick(); }));
  // In a friend's view wishlist_btn_ stays null, so code that uses it must check it first.
  if (user_mode_) {
    std::shared_ptr<WishlistButton> toggle = WishlistButton::Make();
    wishlist_btn_ = Attach(toggle);
    SetField(WishlistButton::kId, toggle);
    const engine::Point at = PairAt(TableOrEmpty(desc_, "wishlist_btn"), "pos");
    wishlist_btn_->MoveToPos({x() + at.x, y() + at.y});
    // Adding takes effect at once, while removing first opens a dialog and reaches the delegate
    // only from that dialog's callback. The inner callback captures nothing, so it does not depend
    // on this view still existing when the player answers.
    wishlist_btn_->SetAddBtnClickCallback(
        [](const std::string& id) { User::GetDelegates().onAddWishlistItem(id); });
    wishlist_btn_->SetRemoveBtnClickCallback([this](const std::string& id) {
      engine::Screen* screen = engine::ScreenOf(this);
      if (!screen) return;
      DeleteItemFromWishlistDialog::OpenInstance(screen, id, [](const std::string& item) {
        User::GetDelegates().onRemoveWishlistItem(item);
      });
    });
    // The toggle stays hidden until UpdateWishlistButton finds the current item eligible.
    wishlist_btn_->Hide();
  }
}

// Gives an empty string both without a record and when the record's id is not a string. Callers
// use that as the sign that there is no item.
std::string CollectionItemView::item_id() const {
  return record_ ? record_->RawGet("id").String().value_or(std::string()) : std::string();
}

CollectionItemPurchasePanel* CollectionItemView::purchase_pnl() const {
  return GetField<CollectionItemPurchasePanel>("purchase_pnl");
}

void CollectionItemView::AttachPurchasePanel(std::shared_ptr<CollectionItemPurchasePanel> panel,
                                             engine::Point at) {
  panel->SetPosition(x() + at.x, y() + at.y);
  // The field is set before Attach because Attach is given the pointer by move. In the other order
  // the field would be handed a moved-from, null pointer, and purchase_pnl() would find no panel.
  SetField("purchase_pnl", panel);
  Attach(std::move(panel));
}

void CollectionItemView::SetViewData(const TableRef& record) {
  if (!record) {
    Hide();
    return;
  }
  record_ = record;
  const std::string id = item_id();
  Assert(!id.empty());
  title_lbl_->SetText(CommonItems::GetItemName(id).value_or(std::string()));
  const CommonItems::SpriteOffset offset = type_ == CollectionType::ARTIFACT
                                               ? ArtifactsItemsBase::GetItemSpriteOffset(id)
                                               : CommonItems::GetItemSpriteOffset(id);
  // Move shifts the picture from where it stands, so the offset of the previous item is taken out
  // first. Going from offset (5, 0) to (2, 3) moves it by (-3, 3). Without applied_, offsets would
  // add up each time the view gets another item.
  item_img_->Move(offset.x - applied_.x, offset.y - applied_.y);
  applied_ = offset;
  const std::string sprite = CommonItems::GetItemSprite(id).value_or(std::string());
  // Background loading is requested before the sprite is assigned, and is skipped when the item
  // has no sprite name.
  if (!sprite.empty()) engine::SetSpriteBackgroundLoad(sprite, true);
  item_img_->SetSprite(sprite);
  item_img_->Show();
  // Ends a wait begun by OpenTrobber. The title that OpenTrobber cleared has already been set
  // again above.
  CloseTrobber();
  UpdateAmount();
  if (wishlist_btn_) {
    // The toggle gets its id before UpdateWishlistButton, which may show and update it.
    wishlist_btn_->SetItemId(id);
    UpdateWishlistButton();
  }
}

// Any positive amount shows the picture at full alpha and zero dims it to 0.2, so the alpha has to
// be set on every change and not just when the count first rises.
void CollectionItemView::SetAmount(double amount) {
  Assert(amount >= 0, "a collection item's amount cannot be negative");
  amount_lbl_->SetText(SafeFormat(GetString("item_quantity_lbl"), amount));
  item_img_->SetAlpha(amount > 0 ? 1 : kDimmedAlpha);
}

// Needs a record with an id, or the assertion fails. Refresh checks for the record first, so it
// may be called on a view that has none.
void CollectionItemView::UpdateAmount() {
  const std::string id = item_id();
  Assert(!id.empty());
  SetAmount(CollectionSaveReader::ItemQuantity(id, access_key_));
}

void CollectionItemView::Refresh() {
  if (!record_) return;
  UpdateAmount();
  UpdateWishlistButton();
}

void CollectionItemView::UpdateWishlistButton() {
  if (!wishlist_btn_) return;
  const std::string id = item_id();
  // The type test comes first, so artifacts are turned away without asking the wishlist rules. The
  // toggle is updated only when it is shown.
  const bool eligible = !id.empty() && CommonItems::GetItemType(id) == CollectionType::COLLECTION &&
                        WishlistRequests::IsEligible(id);
  wishlist_btn_->SetVisible(eligible);
  if (eligible) wishlist_btn_->Update();
}

void CollectionItemView::StartItemEffect() {
  // The emitter is made on the first call and started again on later ones. It does not loop, so
  // each Start gives a single burst.
  if (!item_effect_) {
    const TableRef entry = TableOrEmpty(desc_, "item_effect");
    item_effect_ = GUICreator::KeepAsField(
        *this, GUICreator::AddEmitter(this, "item_effect",
                                      Table::Map({{"effect", "collection_item"},
                                                  {"loop", false},
                                                  {"scale", entry->RawGet("scale")},
                                                  {"pos", entry->RawGet("pos")}})));
  }
  item_effect_->Start();
  engine::PlaySound("collection_complete_snd");
}

// The title is cleared here and CloseTrobber does not restore it; SetViewData is what writes the
// name again.
void CollectionItemView::OpenTrobber() {
  item_img_->Hide();
  title_lbl_->SetText(std::string());
  trobber_img_->Show();
  trobber_img_->Play();
}

void CollectionItemView::CloseTrobber() {
  item_img_->Show();
  trobber_img_->Stop();
  trobber_img_->Hide();
}

// Hiding also hides the throbber, but showing brings back only the picture and the amount, since
// the throbber belongs to OpenTrobber.
void CollectionItemView::DebugHide(bool hide) {
  item_img_->SetVisible(!hide);
  amount_lbl_->SetVisible(!hide);
  if (hide) trobber_img_->Hide();
}

void CollectionItemView::onInfoClick() {
  engine::PlaySound(kClickSound);
  engine::Screen* screen = engine::ScreenOf(this);
  const std::string id = item_id();
  if (!screen || id.empty()) return;
  // The order of the cases decides the result. A friend's item gets only the info with an OK
  // button. For the player's own item the shop is asked first, so an item on sale opens its offer
  // even if the later availability test would fail. The notice comes next, and plain info is what
  // remains.
  if (!user_mode_) {
    ItemInfoDialog::OpenInstanceOnlyButtonOk(screen, id);
  } else if (Balance::IsCollectionItemAvailabeInShop(id)) {
    BuyCollectionItemDialog::OpenInstance(screen, id);
  } else if (!Balance::IsCollectionItemAvailableInGame(id)) {
    DialogSteps::Do(DialogStepIds::kOpenNotAvailable, *screen, NotAvailableMode::Default);
  } else {
    ItemInfoDialog::OpenInstance(screen, id);
  }
}

}  // namespace qm
