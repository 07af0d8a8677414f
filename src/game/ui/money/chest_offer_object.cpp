// The chest add-on of a bank pack button.
#include "game/ui/money/chest_offer_object.h"

#include "core/safe_format.h"
#include "game/bridges/money/purchase_payload.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_items.h"

namespace qm {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Puts a chest badge beside a bank pack's amount and hands over the chests when the pack is
// bought. Make builds the four widgets hidden, and Update fills and shows them once the offer has
// a chest for this pack. Update, HasChest and UnpackChest all rest on CheckProperChest, which
// reads the stored offer at each call, so no answer outlives the offer. The owner has to set the
// pack index first, because without one the pack counts as having no chest, and the rect callback
// before UpdateRects can place anything.
std::shared_ptr<ChestOfferObject> ChestOfferObject::Make(std::string id, bool premium) {
  auto object = engine::detail::MakeUnbuilt<ChestOfferObject>(std::move(id), premium);
  UI::Create(object.get(), RequireUnit(kLayoutUnit));
  return object;
}

void ChestOfferObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because UpdateRects hands the layout to the rect callback later.
  desc_ = desc;
  // One id serves as layout key, widget id and field name. UpdateRects depends on this when it
  // asks for a rect by the widget's id.
  auto label = [this, &desc](const char* id, std::string text) {
    const TableRef entry = TableOrEmpty(desc, id);
    auto made = engine::Make<engine::Label>(id, std::move(text));
    made->SetRect(RectAt(entry));
    made->SetAlignment("CENTER|MIDDLE");
    made->SetMouseTransparent(true);
    LayoutFields::ApplyFont(*made, entry->RawGet("font"));
    engine::Label* raw = Attach(made);
    SetField(id, made);
    return raw;
  };
  auto image = [this, &desc](const char* id) {
    auto made = engine::Make<engine::Image>(id);
    made->SetRect(RectAt(TableOrEmpty(desc, id)));
    made->SetMouseTransparent(true);
    engine::Image* raw = Attach(made);
    SetField(id, made);
    return raw;
  };
  plus_ = label("chest_offer_plus_lbl", "+");
  back_ = image("chest_back_img");
  chest_ = image("chest_img");
  quantity_ = label("chest_quantity_lbl", "");
  // Hidden until Update finds a chest for the pack.
  SetVisible(false);
}

engine::Rect ChestOfferObject::GetRectWithOffset(const std::string& key, bool bonus,
                                                 const TableRef& layout) const {
  return rect_ ? rect_(key, bonus, layout) : engine::Rect{};
}

void ChestOfferObject::UpdateRects() {
  // Without a callback the widgets keep their layout rects, whereas GetRectWithOffset answers an
  // empty rect in that case.
  if (!rect_) return;
  for (engine::Widget* w :
       {static_cast<engine::Widget*>(plus_), static_cast<engine::Widget*>(back_),
        static_cast<engine::Widget*>(chest_), static_cast<engine::Widget*>(quantity_)})
    w->SetRect(rect_(w->id(), false, desc_));
}

TableRef ChestOfferObject::Record() const {
  if (!CheckProperChest()) return nullptr;
  return User::GetChestOfferBankButtonData(index_ ? std::optional<double>(*index_) : std::nullopt,
                                           premium_);
}

// The offer must be ready, its amulet in the panel, and one record must match both index and kind.
// A stamps pack with index 2 matches a record of index 2 and type "stamps", but not one of index 2
// and type "coins".
bool ChestOfferObject::CheckProperChest() const {
  if (!User::IsChestOfferReady() || !User::IsAmuletInPanel(AmuletItemId::ChestOffer)) return false;
  if (!index_) return false;
  const TableRef buttons = User::GetChestOfferBankButtonsData();
  if (!buttons) return false;
  const char* kind = premium_ ? "stamps" : "coins";
  for (const Value& v : buttons->ListPart()) {
    const Table* record = v.TablePtr();
    if (record && record->RawGet("index").Number() == std::optional<double>(*index_) &&
        record->RawGet("type").String() == std::optional<std::string>(kind))
      return true;
  }
  return false;
}

void ChestOfferObject::Update() {
  const TableRef record = Record();
  if (!record) {
    SetVisible(false);
    return;
  }
  const std::string chest = record->RawGet("chest").String().value_or("");
  const double quantity = record->RawGet("quantity").Number().value_or(0);
  // For a chest without item data the picture set earlier stays.
  if (const TableRef data = CommonItems::GetItemData(chest))
    chest_->SetSprite(data->RawGet("small_sprite").String().value_or("nill_spr"));
  // One chest gets the plain back and no number; three get the big back and "x3".
  const bool many = quantity > 1;
  back_->SetSprite(many ? "chest_offer_big_back_spr" : "chest_offer_back_spr");
  quantity_->SetText(SafeFormat("x%d", {Value(quantity)}));
  quantity_->SetVisible(many);
  SetVisible(true);
}

// The product id plays no part: the pack is known by its index and kind alone.
bool ChestOfferObject::HasChest(const std::string& /*product_id*/) const {
  return CheckProperChest();
}

std::string ChestOfferObject::UnpackChest(const std::string& /*product_id*/) {
  const TableRef record = Record();
  if (!record) return "";
  const Value chest = record->RawGet("chest");
  const std::optional<double> quantity = record->RawGet("quantity").Number();
  // Both values are checked before the profile is touched, so an incomplete record unpacks nothing
  // and answers "".
  if (!chest.IsString() || !quantity) return "";
  // This changes the profile, and each call adds the chests again, so it must run once per
  // purchase. HasChest is the question without side effects.
  User::AddUnpackedChest(chest.AsString(), *quantity);
  return PurchasePayload::ChestPart(chest.AsString(), *quantity).value_or("");
}

}  // namespace qm
