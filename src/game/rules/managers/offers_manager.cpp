// The offers manager: dispatch, pending data, gifts, links, chest deals, real-money deals and
// stamps and gold deals.
#include "game/rules/managers/offers_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/link_opener.h"
#include "game/bridges/money/purchase_payload.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "services/json.h"
#include "services/services.h"

namespace qm::offersManager {

namespace {

// Turns an offer table into a grant, a payment or a started purchase. process picks a handler by
// the offer's `type`, and RunHandler runs it, turns a thrown game error into a failed outcome and
// stores the result as that type's pending data. Gifts and links are settled at once and leave
// nothing to complete; a real deal stays pending until consumeRealDeal, and a stamps or gold deal
// only when the player could not pay. Handlers check the offer's form before they pay or grant,
// and nearly all grants end in GrantByRule.
constexpr const char* kTypes[] = {"real_deal", "stamps_deal", "gold_deal",
                                  "gift",      "go_to_link",  "chest_deal"};
// The store keys under which DealLoggingId reports a purchase by its deal name instead of its
// product id.
constexpr const char* kRealDealKeys[] = {"mega_deal",    "super_deal",     "hyper_deal",
                                         "special_deal", "wonderful_deal", "incredible_deal",
                                         "superior_deal"};
// Offer category on the left, purchase type on the right. Two categories may share a type, as the
// two chest deal ones do; a category not listed is used unchanged by PurchaseTypeOf.
constexpr std::pair<const char*, const char*> kCategories[] = {
    {"Regular", "Regular"},
    {"Bank_FMD", "Offer_Bank_FMD"},
    {"Bank_ChestDeal", "Offer_Bank_ChestDeal"},
    {"BankOffers_ChestDealOld", "Offer_Bank_ChestDeal"},
    {"Bank_FlashSale", "Offer_Bank_FlashSale"},
    {"Conversion_NM", "Offer_Conversion_NM"},
    {"Conversion_Donate", "Offer_Conversion_Donate"},
    {"GameItems", "Offer_GameItems"},
    {"GameItems_LevelFail", "Offer_GameItems_LevelFail"},
    {"GameItems_LevelWin", "Offer_GameItems_LevelWin"},
    {"GameItems_MiniGameFail", "Offer_GameItems_MiniGameFail"},
    {"GameItems_MiniGameWin", "Offer_GameItems_MiniGameWin"},
    {"GameItems_EnergyNeed", "Offer_GameItems_EnergyNeed"},
    {"GameItems_ResourceNeed", "Offer_GameItems_ResourceNeed"},
    {"GameItems_CurrencyNeed", "Offer_GameItems_CurrencyNeed"},
    {"GameItems_AppOpen", "Offer_GameItems_AppOpen"},
    {"GameItems_LevelUp", "Offer_GameItems_LevelUp"},
    {"EventGameItems", "Offer_EventGameItems"},
    {"EventGameItems_LevelFail", "Offer_EventGameItems_LevelFail"},
    {"EventGameItems_LevelWin", "Offer_EventGameItems_LevelWin"},
    {"EventGameItems_AppOpen", "Offer_EventGameItems_AppOpen"},
};

State& S() {
  return Run().Get<State>();
}

bool IsType(std::string_view type) {
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Ends the current handler. RunHandler catches the error for new offers and ConsumeCurrencyDeal
// for pending ones, so the text ends up in the log.
[[noreturn]] void Fail(const std::string& text) {
  throw GameError(text);
}

const Table* TableOf(const Value& v) {
  return v.TablePtr();
}

Value Field(const Value& record, const char* key) {
  // A value that is not a table gives nil, so callers can read a field without first checking the
  // record.
  const Table* t = TableOf(record);
  return t ? t->RawGet(key) : Value();
}

bool IsResource(const std::string& id) {
  return id == "resource_coins" || id == "resource_stamps" || id == "resource_energy";
}

bool IsCatalogueItem(const std::string& id) {
  return CommonItems::GetItemType(id).has_value();
}

// A price or a quantity: a whole number above 0, else the offer fails.
double WholePositive(const Value& v, const std::string& what) {
  const std::optional<double> n = v.Number();
  // 3 passes; 0, -1, 2.5, infinity, a value that is not a number and a missing one all fail.
  // Quantities and prices go straight into balances, so nothing fractional may get through.
  if (!n || !std::isfinite(*n) || *n <= 0 || *n != std::floor(*n))
    Fail("\n\nOffer " + what + " must be a whole number above 0");
  return *n;
}

struct Entry {
  std::string item_id;
  double quantity = 0;
};

// The deal's entries: one in the single form, the lists in the pack form (`pack` set); nothing
// when neither form is given. Lists of different lengths fail with `unequal`; a mixed form fails
// with `malformed`.
std::optional<std::vector<Entry>> EntriesOf(const Value& deal, bool& pack,
                                            const std::string& malformed,
                                            const std::string& unequal) {
  const Value item = Field(deal, "item");
  const Value qty = Field(deal, "qty");
  // Set before the first return, so the caller's flag is defined even when nothing is returned.
  pack = false;
  if (item.IsNil() || qty.IsNil()) return std::nullopt;
  std::vector<Entry> entries;
  // The form depends on the types, not on the count: items {a, b} with quantities {2, 3} give a x2
  // and b x3, and lists of one element still make a pack.
  if (item.IsTable() && qty.IsTable()) {
    pack = true;
    const auto items = item.AsTable()->ListPart();
    const auto quantities = qty.AsTable()->ListPart();
    if (items.size() != quantities.size()) Fail(unequal);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].IsString()) Fail(malformed);
      entries.push_back({items[i].AsString(), WholePositive(quantities[i], "quantity")});
    }
    return entries;
  }
  // Reached when at most one side is a list, so a list here means a mixed form. The single form
  // also needs a text id.
  if (item.IsTable() || qty.IsTable() || !item.IsString()) Fail(malformed);
  entries.push_back({item.AsString(), WholePositive(qty, "quantity")});
  return entries;
}

TableRef EntryRecord(const Entry& e) {
  return Table::Map({{"item_id", e.item_id}, {"quantity", e.quantity}});
}

TableRef PackRecord(const std::vector<Entry>& entries) {
  TableRef pack = Table::New();
  for (const Entry& e : entries) pack->Append(EntryRecord(e));
  return pack;
}

std::vector<Entry> EntriesOfPack(const Value& pack) {
  std::vector<Entry> entries;
  // Reads back what PackRecord wrote. An entry without a text id or a numeric quantity is skipped,
  // and a value that is not a table gives an empty list.
  if (const Table* t = TableOf(pack)) {
    for (const Value& v : t->ListPart()) {
      const Value id = Field(v, "item_id");
      const std::optional<double> q = Field(v, "quantity").Number();
      if (id.IsString() && q) entries.push_back({id.AsString(), *q});
    }
  }
  return entries;
}

// ---- the grant rule

struct Grant {
  // Amounts to add, not new totals; 0 means the grant has none of that resource.
  double coins = 0;
  double stamps = 0;
  double energy = 0;
  std::vector<User::FoundItem> items;
};

void StartDrop() {
  GetDelegates().onGrantsDrop();
}

// A screen that shows the grants (the town map) drops the grant at once; elsewhere it waits in
// the delayed rewards. Coins, stamps and energy are credited at once either way.
void GrantByRule(const Grant& g, const std::string& cause, bool start_drop) {
  // The resources are credited before anything is shown or queued, so what follows concerns the
  // display of them and the items.
  User::AddResourcesInUserSave(g.energy, g.coins, g.stamps, std::nullopt, cause);
  Delegates& notices = GetDelegates();
  if (!notices.onGrantShown.Empty()) {
    notices.onGrantShown(g.coins, g.stamps, 0.0, g.items, g.energy, cause);
    // Packs pass false for each entry and start the drop once themselves, so that all their
    // entries fall together.
    if (start_drop) StartDrop();
  } else {
    User::AddCertainDelayedObjects(g.coins, g.stamps, 0, g.items, g.energy, cause);
  }
}

// One resource or item of a gift or a real deal, booked as `as` ("gifted" or "purchased").
bool GrantEntry(const Entry& e, const std::string& cause, bool gifted, bool start_drop) {
  Grant g;
  // A bought resource is booked with the purchase itself (User::LogInAppPurchase).
  auto book = [&](const char* resource, double before) {
    if (!gifted) return;
    User::AddCommonResourceInfo(resource, 0, 0, 0, e.quantity);
    // The total is computed because the credit comes later, in GrantByRule: with 100 held and 50
    // given, 150 is reported.
    KalvoLogCeResourceChange(resource, e.quantity, before + e.quantity, e.item_id);
  };
  bool item = false;
  if (e.item_id == "resource_coins") {
    book("gold", User::GetMoneyValue());
    g.coins = e.quantity;
  } else if (e.item_id == "resource_stamps") {
    book("stamps", User::GetPremiumValue());
    g.stamps = e.quantity;
  } else if (e.item_id == "resource_energy") {
    book("energy", User::GetValueEnergy());
    g.energy = e.quantity;
  } else {
    if (!gifted && Balance::IsCandyItem(e.item_id))
      KalvoLogEarnedSweets("Offer", e.item_id, e.quantity);
    // Whatever is not one of the three resources is treated as an item, so callers check the id
    // against the catalogue beforehand.
    g.items.push_back({e.item_id, e.quantity});
    item = true;
  }
  GrantByRule(g, cause, start_drop);
  const char* source = gifted ? "kithaven" : "purchased";
  User::AddReceivedCoinsValue(Table::Map({{source, g.coins}}));
  User::AddReceivedStampsValue(Table::Map({{source, g.stamps}}));
  // True only for an item; callers use it to decide whether a purchase success is logged.
  return item;
}

std::string DealLoggingId(const std::string& product_id) {
  // A product whose store key is one of the deal names is logged under that key; one with no key,
  // or another key, under its product id.
  if (std::optional<std::string> key = StoreInfo::PurchaseKey(product_id))
    for (const char* deal : kRealDealKeys)
      if (*key == deal) return *key;
  return product_id;
}

// ---- gifts, links and chest deals

TableRef ProcessGift(const std::string& offer_id, const Value& deal) {
  bool pack = false;
  const auto entries = EntriesOf(deal, pack,
                                 "Gift deal process failed. Item ID, quantity or all of "
                                 "these were not specified",
                                 "\n\nGift Deal. Items and quantities sizes are not equal");
  if (!entries)
    Fail("Gift deal process failed. Item ID, quantity or all of these were not specified");
  // Every id is checked before the first grant; otherwise an unknown third entry would fail the
  // gift after two had been handed out.
  for (const Entry& e : *entries)
    if (!IsResource(e.item_id) && !IsCatalogueItem(e.item_id))
      Fail("\n\nGift Deal. Unknown item with ID '" + e.item_id + "'");
  // A single gift starts its own drop; a pack holds it back for the one below.
  for (const Entry& e : *entries) GrantEntry(e, std::string(KalvoLogCause::GIFT), true, !pack);
  if (pack) StartDrop();
  // Claimed after the grants, so a gift that failed a check above is not claimed.
  KalvoOfferManager::ClaimOffer(offer_id);
  KalvoLogSpecialDealAccept(offer_id, "gift", 0);
  return Table::New();
}

TableRef ProcessGoToLink(const std::string& offer_id, const Value& deal) {
  const Value link = Field(deal, "link");
  const Value price = Field(deal, "price");
  // An offer without a text link or a price is not an error: nothing opens or is paid, and the
  // empty result counts as a success.
  if (!link.IsString() || price.IsNil()) return Table::New();
  // The price and the link are checked before the offer is marked as paid, so one that fails here
  // does not use up its single payment.
  const double stamps = WholePositive(price, "price");
  if (!engine::IsOpenableLink(link.AsString()))
    Fail("\n\nLink offer. Only a web address can be opened: '" + link.AsString() + "'");
  // A link pays once, however often the offer is touched.
  if (!S().paid_links.insert(offer_id).second) return Table::New();
  engine::OpenLink(link.AsString());
  User::AddCommonResourceInfo("stamps", 0, 0, 0, stamps);
  // Reported before GrantByRule credits the stamps, hence the sum of the held amount and the
  // reward.
  KalvoLogCeResourceChange("stamps", stamps, User::GetPremiumValue() + stamps,
                           KalvoLogCause::GOTOLINK);
  Grant g;
  g.stamps = stamps;
  GrantByRule(g, std::string(KalvoLogCause::GOTOLINK), true);
  User::AddReceivedStampsValue(Table::Map({{"kithaven", stamps}}));
  KalvoOfferManager::ClaimOffer(offer_id);
  KalvoLogSpecialDealAccept(offer_id, "go_to_link", 0);
  return Table::New();
}

TableRef ProcessChestDeal(const Value& deal) {
  User::SetChestOfferData(deal);
  // Asked after the data is stored, since the notice should go out only for an offer that is ready
  // with this deal in place.
  if (User::IsChestOfferReady()) {
    engine::WriteLog("# Store Chest Offer Data");
    GetDelegates().onChestOfferReady();
  }
  return Table::New();
}

// ---- real-money deals

TableRef ProcessRealDeal(const std::string& offer_id, const Value& deal,
                         const std::string& category) {
  // Starts the store purchase and grants nothing. The record returned becomes the pending data,
  // from which consumeRealDeal later grants the goods.
  const std::string malformed =
      "Real simple deal process failed. Item ID, quantity, price or all of these were not "
      "specified";
  bool pack = false;
  const Value price = Field(deal, "price");
  const auto entries = EntriesOf(deal, pack, malformed,
                                 "\n\nReal Pack Deal. Items and quantities sizes are not equal");
  // The price of a real deal is the store's product id, a text, unlike the whole number the other
  // deals carry.
  if (!entries || !price.IsString()) Fail(malformed);
  const std::string product = price.AsString();
  // Checked before the store is called, since both ids must be fit for a purchase payload.
  if (!PurchasePayload::IsPayloadId(product) || !PurchasePayload::IsPayloadId(offer_id))
    Fail("\n\nReal Deal. A product or offer id a payload cannot hold: '" + product + "'");
  for (const Entry& e : *entries)
    if (!IsResource(e.item_id) && !IsCatalogueItem(e.item_id))
      Fail("\n\nReal Pack Deal. Unknown item with ID '" + e.item_id + "' for purchase " + product);
  // The store is given the purchase type, not the offer's category: "Bank_FMD" goes out as
  // "Offer_Bank_FMD".
  const std::string type = PurchaseTypeOf(category);
  if (pack) {
    std::vector<PurchasePayload::PackEntry> written;
    for (const Entry& e : *entries) written.push_back({e.item_id, e.quantity});
    const auto payload = PurchasePayload::OfferPackForm(offer_id, written);
    if (!payload) Fail("\n\nReal Pack Deal. An id a payload cannot hold");
    KalvoLogCEBuyAttempt(DealLoggingId(product), true);
    services::Store().Purchase(product, *payload, type);
    // The keys here and in the single form below are those consumeRealDeal reads; change them
    // together.
    return Table::Map({{"product_id", product}, {"pack", PackRecord(*entries)}});
  }
  // The single form always yields exactly one entry, so the front exists.
  const Entry& e = entries->front();
  const auto payload = PurchasePayload::OfferItemForm(offer_id, e.item_id, e.quantity);
  if (!payload) Fail("\n\nReal Deal. An id a payload cannot hold");
  services::Store().Purchase(product, *payload, type);
  if (!IsResource(e.item_id)) KalvoLogCEBuyAttempt(e.item_id, true);
  return Table::Map({{"product_id", product}, {"item_id", e.item_id}, {"quantity", e.quantity}});
}

bool GrantRealPack(const std::string& product_id, const std::vector<Entry>& entries) {
  bool item = false;
  // GrantEntry stands on the left of the "or" on purpose: the other way round, the first item
  // found would stop the remaining entries from being granted.
  for (const Entry& e : entries)
    item = GrantEntry(e, std::string(KalvoLogCause::PURCHASE), false, false) || item;
  if (item) KalvoLogCEBuySuccess(DealLoggingId(product_id), true);
  StartDrop();
  // False for a pack without entries, which lets restoreRealDeal report that nothing was granted.
  return !entries.empty();
}

// ---- stamps and gold deals

struct Currency {
  const char* type;          // "stamps_deal", "gold_deal"
  const char* paying;        // "stamps", "gold"
  const char* sells_id;      // "resource_coins", "resource_stamps"
  const char* sells_as;      // "gold", "stamps"
  const char* name;          // "Stamps", "Gold"
  const char* unknown_item;  // the single deal's text for an item outside the catalogue
  const char* pack_name;     // "Stamp", "Gold"
  // Chooses the balance for paying and refunding: true takes stamps and sells coins, false takes
  // gold and sells stamps.
  bool premium;
};

constexpr Currency kStamps{"stamps_deal", "stamps", "resource_coins",
                           "gold",        "Stamps", "\n\nStamps Deal. Unknown item with ID '",
                           "Stamp",       true};
constexpr Currency kGold{"gold_deal", "gold", "resource_stamps",
                         "stamps",    "Gold", "\n\n Gold Deal. Unknown item with ID '",
                         "Gold",      false};

double Paying(const Currency& c) {
  // Both callers read this after the payment, so they report what is left.
  return c.premium ? User::GetPremiumValue() : User::GetMoneyValue();
}

bool Pay(const Currency& c, double price, std::string_view id, double quantity) {
  return c.premium ? User::withdrawPremiumMoney(price, id, quantity)
                   : User::withdrawMoney(price, id, quantity);
}

void Refund(const Currency& c, double price) {
  // The branch must match the one in Pay, so that the price returns to the balance it was taken
  // from.
  if (c.premium) {
    User::addPremiumMoney(price);
    User::AddReceivedStampsValue(Table::Map({{"purchased", price}}));
  } else {
    User::addMoney(price);
    User::AddReceivedCoinsValue(Table::Map({{"purchased", price}}));
  }
}

bool Sellable(const Currency& c, const std::string& id) {
  // A currency cannot buy itself: a stamps deal may sell coins, energy or a catalogue item, but
  // "resource_stamps" is a resource that is not its `sells_id` and is refused.
  return id == c.sells_id || id == "resource_energy" || (!IsResource(id) && IsCatalogueItem(id));
}

// The paid entry's reports, bookkeeping and grant (no drop).
void GrantPaidEntry(const Currency& c, const Entry& e, double price, bool report_spend) {
  // False for the entries of a pack, whose whole price PayPack has already reported once;
  // reporting it per entry would count a price of 30 three times for three entries.
  if (report_spend) {
    KalvoLogCeResourceChange(c.paying, -price, Paying(c), e.item_id);
    User::AddCommonResourceInfo(c.paying, price, 0, 0, 0);
  }
  Grant g;
  if (e.item_id == c.sells_id) {
    // The balance of the bought currency, which is the opposite of the paying one. It is read
    // before the credit: 200 gold and 50 bought are reported as 250.
    const double before = c.premium ? User::GetMoneyValue() : User::GetPremiumValue();
    KalvoLogCeResourceChange(c.sells_as, e.quantity, before + e.quantity, e.item_id);
    User::AddCommonResourceInfo(c.sells_as, 0, 0, e.quantity, 0);
    (c.premium ? g.coins : g.stamps) = e.quantity;
  } else if (e.item_id == "resource_energy") {
    KalvoLogCeResourceChange("energy", e.quantity, User::GetValueEnergy() + e.quantity,
                             "resource_energy");
    User::AddCommonResourceInfo("energy", 0, 0, e.quantity, 0);
    g.energy = e.quantity;
  } else {
    // A pending single deal comes here without the check ProcessCurrencyDeal makes, so the id is
    // tested again. The error makes PaySingle give the price back.
    if (!Sellable(c, e.item_id))
      Fail(std::string("\n\n") + c.name + " Deal. Unknown item with ID '" + e.item_id + "'");
    g.items.push_back({e.item_id, e.quantity});
  }
  // The drop is left to the caller, which starts it once the whole deal has gone through.
  GrantByRule(g, std::string(KalvoLogCause::PURCHASE), false);
  if (g.coins != 0) User::AddReceivedCoinsValue(Table::Map({{"purchased", g.coins}}));
  if (g.stamps != 0) User::AddReceivedStampsValue(Table::Map({{"purchased", g.stamps}}));
  if (!g.items.empty())
    KalvoLogAddItemOnPurchase(e.item_id, e.quantity, false, c.paying, price, "");
}

enum class Paid { Done, Short };

// Pays and grants a single deal; Short when the player cannot pay (the shortage hook ran).
Paid PaySingle(const Currency& c, const Entry& e, double price) {
  // The money is taken first and the goods follow, so without enough money nothing is granted.
  if (!Pay(c, price, e.item_id, e.quantity)) return Paid::Short;
  try {
    GrantPaidEntry(c, e, price, true);
  } catch (...) {
    // Any exception returns the price and then travels on, so the caller still sees the deal as
    // failed.
    Refund(c, price);
    throw;
  }
  StartDrop();
  return Paid::Done;
}

Paid PayPack(const Currency& c, const std::vector<Entry>& entries, double price) {
  // The pack is paid as one purchase, named by the deal type with quantity 1, since no single item
  // stands for it.
  if (!Pay(c, price, c.type, 1)) return Paid::Short;
  KalvoLogCeResourceChange(c.paying, -price, Paying(c), c.type);
  User::AddCommonResourceInfo(c.paying, price, 0, 0, 0);
  try {
    // A separate pass before any grant: an unknown item in the last place is found while nothing
    // has been handed out, and the refund then leaves the player as before.
    for (const Entry& e : entries)
      if (!Sellable(c, e.item_id))
        Fail(std::string("\n\n") + c.name + " Deal. Unknown item with ID '" + e.item_id + "'");
    for (const Entry& e : entries) GrantPaidEntry(c, e, price, false);
  } catch (...) {
    Refund(c, price);
    throw;
  }
  StartDrop();
  return Paid::Done;
}

TableRef ProcessCurrencyDeal(const Currency& c, const std::string& offer_id, const Value& deal) {
  const std::string malformed = std::string(c.name) +
                                " simple deal process failed. Item ID, quantity, price or all of "
                                "these were not specified";
  bool pack = false;
  const auto entries = EntriesOf(
      deal, pack, malformed,
      std::string("\n\n") + c.pack_name + " Pack Deal. Items and quantities sizes are not equal");
  const Value price_value = Field(deal, "price");
  if (!entries || price_value.IsNil()) Fail(malformed);
  const double price = WholePositive(price_value, "price");
  // Stays empty when the deal is paid, which means nothing is left to complete.
  TableRef pending = Table::New();
  if (pack) {
    // Being short of money is not a failure. The price and goods are kept, so that
    // consumeStampsDeal or consumeGoldDeal can pay and grant them later.
    if (PayPack(c, *entries, price) == Paid::Short)
      pending = Table::Map({{"price", price}, {"pack", PackRecord(*entries)}});
  } else {
    const Entry& e = entries->front();
    // Checked before the payment, so a wrong id needs no refund.
    if (!Sellable(c, e.item_id)) Fail(c.unknown_item + e.item_id + "'");
    if (PaySingle(c, e, price) == Paid::Short)
      pending = Table::Map({{"price", price}, {"item_id", e.item_id}, {"quantity", e.quantity}});
  }
  KalvoLogSpecialDealAccept(offer_id, c.type, price);
  return pending;
}

void ConsumeCurrencyDeal(const Currency& c, const Value& deal_info) {
  const Value pack = Field(deal_info, "pack");
  const std::optional<double> price = Field(deal_info, "price").Number();
  // Starts as true so that a record of neither form, such as the empty table of a settled deal, is
  // simply reset with no payment tried.
  bool done = true;
  try {
    if (pack.IsTable() && price) {
      done = PayPack(c, EntriesOfPack(pack), *price) == Paid::Done;
    } else if (Field(deal_info, "item_id").IsString() && Field(deal_info, "quantity").Number() &&
               price) {
      const Entry e{Field(deal_info, "item_id").AsString(), *Field(deal_info, "quantity").Number()};
      done = PaySingle(c, e, *price) == Paid::Done;
    }
  } catch (const GameError& e) {
    // Game errors stop here and the record is kept, as it is when the player is still short, so
    // the deal can be tried again.
    engine::LogError(std::string("[offer] ") + c.type + " not completed: " + e.what());
    done = false;
  } catch (const GameAssertion& e) {
    engine::LogError(std::string("[offer] ") + c.type + " not completed: " + e.what());
    done = false;
  }
  // Cleared only once paid, so that a second call finds an empty record and does not charge again.
  if (done) resetStoredData(c.type);
}

using Handler = std::function<TableRef(const std::string& offer_id, const Value& deal,
                                       const std::string& category)>;

// Gives every type one common signature; the small lambdas drop the arguments their handler does
// not need. An unknown type gives an empty function, which process tests for.
Handler HandlerOf(std::string_view type) {
  if (type == "real_deal") return ProcessRealDeal;
  if (type == "stamps_deal")
    return [](const std::string& id, const Value& d, const std::string&) {
      return ProcessCurrencyDeal(kStamps, id, d);
    };
  if (type == "gold_deal")
    return [](const std::string& id, const Value& d, const std::string&) {
      return ProcessCurrencyDeal(kGold, id, d);
    };
  if (type == "gift")
    return [](const std::string& id, const Value& d, const std::string&) {
      return ProcessGift(id, d);
    };
  if (type == "go_to_link")
    return [](const std::string& id, const Value& d, const std::string&) {
      return ProcessGoToLink(id, d);
    };
  if (type == "chest_deal")
    return
        [](const std::string&, const Value& d, const std::string&) { return ProcessChestDeal(d); };
  return nullptr;
}

// Both outcomes are written in red bold; only a failure is reported as an error.
void LogOutcome(const std::string& type, bool success) {
  engine::WriteLog(
      "[offer] process offer with type '" + type + "' " + (success ? "success." : "failed."),
      engine::LogStyle::RedBold, success ? engine::LogLevel::Info : engine::LogLevel::Error);
}

// Runs the handler; the pending data of the type on success (with the offer id when given), its
// emptied data on an error.
bool RunHandler(const std::string& type, const Handler& handler, const std::string* offer_id,
                const Value& deal, const std::string& category) {
  try {
    // The id is a pointer because the chest deal fetched by checkChestDeal has none; its handler
    // gets an empty text and the result carries no `offer_id`.
    TableRef result = handler(offer_id ? *offer_id : std::string(), deal, category);
    if (!result) result = Table::New();
    if (offer_id) result->Set("offer_id", *offer_id);
    // There is one pending record per type, so a new offer replaces an earlier one of the same
    // type.
    S().stored[type] = result;
    LogOutcome(type, true);
    return true;
  } catch (const GameError& e) {
    engine::LogError(std::string("[offer] ") + e.what());
  } catch (const GameAssertion& e) {
    engine::LogError(std::string("[offer] ") + e.what());
  }
  LogOutcome(type, false);
  // Also removes an earlier pending deal of this type, so a later consume call cannot complete it
  // after a failed offer.
  S().stored[type] = Table::New();
  return false;
}

}  // namespace

Delegates& GetDelegates() {
  // Taken from the current run at each call, like the state, rather than from a static of this
  // unit.
  return Run().Get<Delegates>();
}

std::string PurchaseTypeOf(const std::string& category) {
  for (const auto& [from, to] : kCategories)
    if (category == from) return to;
  return category;
}

// Lowers texts, keys and nested tables, so that {"Type": "GIFT"} becomes {"type": "gift"} and
// matches the handler names. Numbers and other plain values come back unchanged, and the given
// table is not altered.
Value LowerCasedOffer(const Value& offer) {
  if (offer.IsString()) {
    // ASCII capitals only: the bytes of other characters stay as they are.
    std::string s = offer.AsString();
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Value(s);
  }
  const Table* t = TableOf(offer);
  if (!t) return offer;
  TableRef out = Table::New();
  for (const auto& [key, value] : t->Entries()) {
    const Value k = LowerCasedOffer(key);
    // A link keeps its capitals, since the path of a web address can depend on them. The lowered
    // key is compared, so "Link" is covered too.
    out->Set(k, k == Value("link") ? value : LowerCasedOffer(value));
  }
  return Value(out);
}

// The result tells whether the offer was recognised, not whether it succeeded: a handler that
// fails still gives true, and its failure shows in the log and the emptied pending data. `error`
// is written only when the offer is not a table or names no type.
bool process(const std::string& offer_id, const Value& offer_data, const std::string& /*json*/,
             const std::string& category, std::string* error) {
  if (!offer_data.IsTable()) {
    if (error) *error = "\nNill value passed\n";
    return false;
  }
  const Value type_value = Field(offer_data, "type");
  if (!type_value.IsString()) {
    if (error) *error = "\nCan't find offer handler";
    return false;
  }
  const std::string type = type_value.AsString();
  const Handler handler = HandlerOf(type);
  // The deal sits under a field named after its type, as in {type = "gift", gift = {...}}.
  Value deal = Field(offer_data, type.c_str());
  // A chest deal may also come flat, with its fields beside the type.
  if (deal.IsNil() && type == "chest_deal") deal = offer_data;
  if (!handler || deal.IsNil()) {
    LogOutcome(type, false);
    // A known type without a deal still counts as recognised; only an unknown type gives false.
    return IsType(type);
  }
  RunHandler(type, handler, &offer_id, deal, category);
  return true;
}

Value getStoredData(std::string_view offer_type) {
  if (!IsType(offer_type)) return Value();
  State& s = S();
  auto it = s.stored.find(offer_type);
  // A known type with nothing stored gets an empty table at once, so nil is returned only for an
  // unknown type.
  if (it == s.stored.end()) it = s.stored.emplace(std::string(offer_type), Table::New()).first;
  return Value(it->second);
}

void resetStoredData(std::string_view offer_type) {
  // Puts a new table in place instead of emptying the old one, so a record that a caller is still
  // reading is not cleared under it.
  if (IsType(offer_type)) S().stored[std::string(offer_type)] = Table::New();
}

void checkChestDeal() {
  const std::string json = services::Offers().ChestDealJson();
  // An empty object means there is no chest deal, which is neither run nor logged.
  if (json == "{}") return;
  services::json::DecodeResult decoded = services::json::TryDecode(json, "chest deal");
  if (!decoded.error.empty()) {
    engine::WriteLog("[offer] Error occurred \"" + decoded.error + "\"", engine::LogStyle::RedBold);
    LogOutcome("chest_deal", false);
    return;
  }
  // Lowered first, because the handlers look fields up by lower-case keys.
  RunHandler("chest_deal", HandlerOf("chest_deal"), nullptr, LowerCasedOffer(decoded.value), "");
}

void consumeRealDeal(const Value& purchase_info) {
  Assert(purchase_info.IsTable());
  const std::string product = Field(purchase_info, "product_id").String().value_or("");
  const Value pack = Field(purchase_info, "pack");
  // The `pack` field alone decides the form; without it the record must hold one item and its
  // quantity, or the assertion below fails.
  if (pack.IsTable()) {
    GrantRealPack(product, EntriesOfPack(pack));
  } else {
    const Value id = Field(purchase_info, "item_id");
    const std::optional<double> q = Field(purchase_info, "quantity").Number();
    Assert(id.IsString() && q.has_value(), "\n\nNill value passed");
    const Entry e{id.AsString(), *q};
    // A single deal starts its own drop. The purchase reports are made for items only, not for
    // resources.
    if (GrantEntry(e, std::string(KalvoLogCause::PURCHASE), false, true)) {
      KalvoLogCEBuySuccess(e.item_id, true);
      KalvoLogAddItemOnPurchase(e.item_id, e.quantity, true, "", 0, product);
    }
  }
  // Granted once: a repeated confirmation finds no pending deal.
  resetStoredData("real_deal");
}

bool restoreRealDeal(const std::string& purchase_id, const TableRef& purchase_info) {
  if (!purchase_info) return false;
  const Value id = purchase_info->RawGet("item_id");
  const std::optional<double> q = purchase_info->RawGet("quantity").Number();
  // The record is either one entry itself or a list of entries, tried in that order.
  if (id.IsString() && q) {
    // Tested before granting, so an id that is no longer known gives false with nothing handed
    // out.
    if (!IsResource(id.AsString()) && !IsCatalogueItem(id.AsString())) return false;
    if (GrantEntry({id.AsString(), *q}, std::string(KalvoLogCause::PURCHASE), false, true))
      KalvoLogCEBuySuccess(id.AsString(), true);
    return true;
  }
  std::vector<Entry> entries;
  // Unlike a new offer, which fails as a whole, a restored pack drops unknown or incomplete
  // entries and grants the rest: with one unknown id among three, two are given.
  for (const Value& v : purchase_info->ListPart()) {
    const Value item = Field(v, "item_id");
    const std::optional<double> n = Field(v, "quantity").Number();
    if (item.IsString() && n && (IsResource(item.AsString()) || IsCatalogueItem(item.AsString())))
      entries.push_back({item.AsString(), *n});
  }
  // Nothing usable was left, so the purchase is reported as not restored.
  if (entries.empty()) return false;
  return GrantRealPack(purchase_id, entries);
}

void consumeStampsDeal(const Value& deal_info) {
  ConsumeCurrencyDeal(kStamps, deal_info);
}

void consumeGoldDeal(const Value& deal_info) {
  ConsumeCurrencyDeal(kGold, deal_info);
}

}  // namespace qm::offersManager
