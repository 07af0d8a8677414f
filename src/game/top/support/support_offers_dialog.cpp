// The tester's offer test strip.
#include "game/top/support/support_offers_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/store_info.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/support/support_chest_offer.h"
#include "services/json.h"

namespace qm {

namespace {

// Lets a tester trigger offers by hand, in two main ways. A deal button closes the strip, finds
// its record in the offers unit, has OfferText turn it into JSON and hands that to
// KalvoOfferManager as a touched offer; a placement button passes a placement name to ShowOffer
// and does not close the strip itself. CreateTools makes these buttons from the unit's records and
// from this table, whose first column is the layout entry and whose second is both the label and
// the name passed on.
const std::array<SupportOffersDialog::Placement, 9> kPlacements = {{
    {"app_open_btn", "appOpen"},
    {"map_enter_btn", "on_the_city_map_enter"},
    {"map_stamps_need_btn", "on_the_city_map_stamps_need"},
    {"map_coins_need_btn", "on_the_city_map_coins_need"},
    {"map_energy_need_btn", "on_the_city_map_energy_need"},
    {"map_win_scene_btn", "on_the_city_map_win_scene"},
    {"map_fail_scene_btn", "on_the_city_map_fail_scene"},
    {"minigame_fail_btn", "minigame_fail"},
    {"minigame_win_btn", "minigame_win"},
}};

constexpr const char* kOffersFile = "support_test_offers.tbl";

// An absent, non-text or empty field throws with the file and key named, so TestOffers never
// returns an offer with a blank button, text or type.
std::string TextOf(const Table& record, const char* key) {
  const Value v = record.RawGet(key);
  if (!v.IsString() || v.AsString().empty())
    throw GameError(std::string(kOffersFile) + ": a test offer without its " + key);
  return v.AsString();
}

}  // namespace

const std::array<SupportOffersDialog::Placement, 9>& SupportOffersDialog::Placements() {
  return kPlacements;
}

std::vector<SupportOffersDialog::TestOffer> SupportOffersDialog::TestOffers() {
  std::vector<TestOffer> offers;
  for (const Value& entry : RequireUnit(kOffersUnit)->ListPart()) {
    const Table* record = entry.TablePtr();
    if (!record) throw GameError(std::string(kOffersFile) + ": a test offer that is no record");
    const Value deal = record->RawGet("deal");
    if (!deal.IsTable())
      throw GameError(std::string(kOffersFile) + ": a test offer without its deal");
    offers.push_back({TextOf(*record, "button"), TextOf(*record, "text"), TextOf(*record, "type"),
                      deal.AsTable()});
  }
  return offers;
}

std::optional<std::string> SupportOffersDialog::OfferText(const TestOffer& offer) {
  // Edits go to a deep copy, so offer.deal keeps its purchase key and can be encoded again.
  TableRef deal = DeepCopy(offer.deal);
  if (const Value key = deal->RawGet("purchase"); key.IsString()) {
    const std::optional<std::string> product = StoreInfo::ProductId(key.AsString());
    // No product for the key means no offer text at all; the caller reports it.
    if (!product) return std::nullopt;
    deal->RawSet("purchase", Value());
    deal->RawSet("price", *product);
  }
  // The type is both a value and the key of the deal: type gift gives {"type": "gift", "gift":
  // {...}}.
  return services::json::Encode(
      Value(Table::Map({{"type", Value(offer.type)}, {offer.type, Value(deal)}})));
}

std::shared_ptr<SupportOffersDialog> SupportOffersDialog::Make() {
  return engine::MakeDialog<SupportOffersDialog>(std::string(kDialogId));
}

SupportOffersDialog::SupportOffersDialog(std::string id)
    : SupportStripDialog(std::move(id), kLayoutUnit, "dialog", kOrder) {}

void SupportOffersDialog::CreateTools(const TableRef& desc) {
  for (const TestOffer& offer : TestOffers()) {
    const std::string button = offer.button;
    AddToolButton(desc, button.c_str(), offer.text, [this, button] { OnDealButtonClick(button); });
  }
  AddToolButton(desc, "chest_offer_btn", "Chest Offer", [] { OnChestOfferBtnClick(); });
  for (const Placement& placement : kPlacements) {
    const std::string id = placement.id;
    AddToolButton(desc, placement.entry, id, [this, id] { OnPlacementButtonClick(id); });
  }
}

bool SupportOffersDialog::OnChestOfferBtnClick() {
  return SupportChestOffer::Feed();
}

// This and the four handlers after it pass fixed ids, which have to equal a record's button field
// to show anything.
void SupportOffersDialog::onRealDealButtonClick() {
  OnDealButtonClick("real_deal_btn");
}
void SupportOffersDialog::onStampsDealButtonClick() {
  OnDealButtonClick("stamps_deal_btn");
}
void SupportOffersDialog::onGoldDealButtonClick() {
  OnDealButtonClick("gold_deal_btn");
}
void SupportOffersDialog::onGiftButtonClick() {
  OnDealButtonClick("gift_btn");
}
void SupportOffersDialog::onGoToLinkButtonClick() {
  OnDealButtonClick("go_to_link_btn");
}

void SupportOffersDialog::OnDealButtonClick(const std::string& button) {
  // Closing comes first, whatever the search finds. For a tapped button, the button argument
  // refers to the string held in its handler, so that handler must survive the close.
  onCloseBtnClick();
  // The records are gathered again at the tap and the first match wins; an id without a record
  // does nothing more than close the strip.
  for (const TestOffer& offer : TestOffers()) {
    if (offer.button != button) continue;
    const std::optional<std::string> text = OfferText(offer);
    if (!text) {
      const std::string line = offer.text + ": this store sells no such product";
      engine::LogWarning("[support.offers] " + line);
      DebugMessage(line, 5);
      return;
    }
    KalvoOfferManager::OnOfferTouched(kPlacement, *text, kCategory);
    return;
  }
}

void SupportOffersDialog::OnPlacementButtonClick(const std::string& placement) {
  KalvoOfferManager::ShowOffer(placement);
}

void SupportOffersDialog::OnCloseBtnClick() {
  onCloseBtnClick();
}

}  // namespace qm
