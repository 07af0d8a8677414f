// Collection and artifact values of the balance (availability and price of the items, the tools
// and rewards of compiling) and the values of the bank's look.
#include "game/data/balance/balance_collection_values.h"

#include <string>

#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_store.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"

namespace qm::Balance {

namespace {

// Works out what collection items cost, what compiling a set needs and gives, and how the bank's
// buttons look. Item questions first map the item to its collection through the item registries,
// then read that collection's row in `collections`, falling back to the `Default` row for prices,
// shop availability and reward amounts. Compile rewards and tool lists are built into new vectors
// with empty records left out. The second half checks a balance copy with the same layout in mind,
// so a change to a fallback above usually needs a matching change there.
Ref Collections() {
  return Key("collections");
}

// The row that stands in when an item has no price of its own or a compile reward lacks an amount.
// It sits among the collection rows, so code that walks them has to step over it.
Ref DefaultRow() {
  return Collections().Get(Value(kDefaultKey));
}

// The item's record in its collection's `items`; nil when the item, its collection's entry or the
// record is absent.
Ref ItemRecord(std::string_view item_id) {
  if (item_id.empty()) return Ref();
  // The caller knows only the item, so its collection comes from the registry; an artifact's final
  // item may not be found here.
  auto collection = CollectionsItemsBase::GetCollectionIdByItemId(item_id);
  if (!collection) return Ref();
  return Collections().Path({Value(*collection), "items", Value(item_id)});
}

// The item's own price record when it has one, else the default one; never mixed.
Ref PriceRecord(std::string_view item_id) {
  const Ref own = ItemRecord(item_id).Get(Value("price"));
  // The own record wins as a whole. With own `money` = 50 and a default of `premium_money` = 3,
  // the item costs 50 coins and has no stamp price.
  if (!own.IsNil()) return own;
  return DefaultRow().Path({"items", "price"});
}

// True only for a table without entries; nil and plain values are not empty records. The list
// readers drop such records and the validator lets them pass.
bool IsEmptyRecord(const Ref& record) {
  return record.IsTable() && record.Entries().empty();
}

// A compile reward amount: the reward's own, else the default reward's; 0 counts as none.
std::optional<double> RewardAmount(const Ref& reward, const char* field) {
  Ref amount = reward.Get(Value(field));
  // Only an absent amount takes the default, so a stored 0 switches the reward off. With a default
  // `money` of 100, a reward without `money` gives 100, while one with `money` = 0 gives none.
  if (amount.IsNil()) amount = DefaultRow().Path({"collection_compile_reward", field});
  auto n = amount.Number();
  if (n && *n == 0) return std::nullopt;
  return n;
}

double PromoOffset(std::string_view label) {
  const std::string_view layout = LayoutFields::DeviceLayoutKey();
  const Ref offsets = Key("bank_promo_offer_offset");
  const Ref record = offsets.Get(Value(layout));
  // The layout's record is mandatory, whereas a label missing from it just means no shift.
  // `DataErrorAt` is given the parent table and the key that was looked up.
  if (!record.IsTable())
    DataErrorAt(offsets, Value(layout),
                "bank_promo_offer_offset has no record for the layout " + std::string(layout));
  return record.Get(Value(label)).Number().value_or(0);
}

}  // namespace

// An item without a record counts as available, because a missing `disabled` flag reads as false.
bool IsCollectionItemAvailableInGame(std::string_view item_id) {
  return !ItemRecord(item_id).Get(Value("disabled")).Truthy();
}

bool IsCollectionItemAvailabeInShop(std::string_view item_id) {
  if (ItemRecord(item_id).Get(Value("available_in_shop")).Truthy()) return true;
  return DefaultRow().Path({"items", "available_in_shop"}).Truthy();
}

std::optional<double> getCollectionItemPremiumMoney(std::string_view item_id) {
  return PriceRecord(item_id).Get(Value("premium_money")).Number();
}

std::optional<double> getCollectionItemMoney(std::string_view item_id) {
  return PriceRecord(item_id).Get(Value("money")).Number();
}

ItemPrice getCollectionItemPrice(std::string_view item_id) {
  const Ref price = PriceRecord(item_id);
  // Stamps take precedence when both amounts are stored: `premium_money` = 2 with `money` = 300
  // gives 2 and "premium". Presence decides, not size, so a stored 0 still picks stamps.
  if (auto stamps = price.Get(Value("premium_money")).Number()) return {stamps, "premium"};
  return {price.Get(Value("money")).Number(), "money"};
}

bool withdrawCollectionItemPrice(std::string_view item_id) {
  // The record is fetched once, so both amounts handed over come from the same price, own or
  // default.
  const Ref price = PriceRecord(item_id);
  return withdrawPrice(price.Get(Value("premium_money")).Number(),
                       price.Get(Value("money")).Number(), item_id, 1);
}

CompileReward getFinalItemCompileReward(std::string_view final_item_id) {
  CheckPlain(!final_item_id.empty());
  // Artifacts are asked first, so an id known to both registries is treated as an artifact. The
  // collection registry is consulted only when that finds nothing.
  std::optional<std::string> collection =
      ArtifactsItemsBase::GetArtifactIdByFinalItemId(final_item_id);
  if (!collection) {
    collection = CollectionsItemsBase::GetCollectionIdByItemId(final_item_id);
    Check(collection.has_value(),
          "there is no " + std::string(final_item_id) + " in CollectionsItemsBase");
  }
  const Ref reward = Collections().Path({Value(*collection), "collection_compile_reward"});
  // This also fires when the row exists but has no `collection_compile_reward`. The message names
  // the collection or artifact and not the final item passed in.
  Check(!reward.IsNil(), "there is no " + *collection + " in balance");

  CompileReward out;
  // Dropping empty records here keeps `items.size()` equal to the number of item places to show,
  // which `getCollectionCompileRewardsQuantity` counts on.
  for (const Ref& item : reward.Get(Value("items")).List())
    if (!IsEmptyRecord(item)) out.items.push_back(item);
  out.money = RewardAmount(reward, "money");
  out.premium_money = RewardAmount(reward, "premium_money");
  out.mastering_reward = reward.Get(Value("mastering_reward")).Truthy();
  out.collection_id = *collection;
  return out;
}

int64_t getCollectionCompileRewardsQuantity(std::string_view final_item_id) {
  const CompileReward reward = getFinalItemCompileReward(final_item_id);
  int64_t places = static_cast<int64_t>(reward.items.size());
  // Coins and stamps share one place. Two items with 100 coins, 5 stamps and a pending mastery
  // reward make 2 + 1 + 1 = 4 places, and 3 once the set has been compiled. Amounts of 0 are
  // already absent at this point.
  if (reward.money || reward.premium_money) ++places;
  // An artifact's mastery reward is counted by the artifact's own compiled mark.
  if (reward.mastering_reward && !FeaturePlayer().getCompleteCollection(reward.collection_id))
    ++places;
  return places;
}

std::vector<Ref> getCollectionToolList(std::string_view collection_id) {
  CheckPlain(!collection_id.empty());
  const std::string id(collection_id);
  const Ref entry = Collections().Get(Value(id));
  Check(!entry.IsNil(), "there is no " + id + " in balance");
  // Checked apart from the row itself, so the message tells an unknown set from a set that has no
  // tools.
  const Ref tools = entry.Get(Value("collection_compile_tools"));
  Check(!tools.IsNil(), "there is no tools for " + id + " in balance");
  std::vector<Ref> out;
  // Positions in the result can differ from the stored ones: a list of A, an empty record and B
  // comes back as A, B.
  for (const Ref& tool : tools.List())
    if (!IsEmptyRecord(tool)) out.push_back(tool);
  return out;
}

// Asks without asserting, so call it before `getCollectionToolList` for a set that may have no
// tools. Only presence is tested: a stored empty list still answers true.
bool HasCollectionToolList(std::string_view collection_id) {
  return !Collections().Path({Value(collection_id), Value("collection_compile_tools")}).IsNil();
}

// Inherits the assertions of `getCollectionToolList`, so a set without tools fails here and does
// not give 0. The 0 stands for a tool not in the list or a record without a numeric quantity.
double getCollectionToolQuantity(std::string_view collection_id, std::string_view tool_id) {
  const Value wanted(tool_id);
  for (const Ref& tool : getCollectionToolList(collection_id))
    if (tool.Get(Value("item_id")).Raw() == wanted)
      return tool.Get(Value("quantity")).Number().value_or(0);
  return 0;
}

// The flag lies directly in `collections`, beside the rows keyed by id.
bool DoGiveAmuletWithArtifact() {
  return Collections().Get(Value("give_amulet")).Truthy();
}

bool DoHighlightBankButton(std::string_view button_id) {
  return At({"purchases", "promotional_buttons_to_higlight", Value(button_id)}).Truthy();
}

bool DoShowBankIcons() {
  return Key("show_bank_action_icons").Truthy();
}

double GetPromoButtonMoneyLblOffset() {
  return PromoOffset("promo_money_lbl");
}

double GetPromoButtonPremiumLblOffset() {
  return PromoOffset("promo_premium_lbl");
}

// The button id serves as the label, so it shares the layout's record with the two promo labels
// above.
double GetBankButtonLblOffset(std::string_view button_id) {
  return PromoOffset(button_id);
}

std::optional<std::string> GetOldPromoMoneyId() {
  return getMoneyPurchaseId(1);
}

std::optional<std::string> GetOldPromoPremiumId() {
  return getPremiumPurchaseId(1);
}

namespace {

void CheckPrice(DataCheck& check, const Ref& price, const std::string& name) {
  if (!check.Table(price, name)) return;
  check.OptionalNumber(price.Get(Value("money")), name + ".money");
  check.OptionalNumber(price.Get(Value("premium_money")), name + ".premium_money");
  // At least one currency is required because an own price record is used whole: an empty one
  // would leave the item without a price and not fall back to the default.
  if (price.Get(Value("money")).IsNil() && price.Get(Value("premium_money")).IsNil())
    check.Fail("'" + name + "' names neither money nor premium_money");
}

void CheckItemList(DataCheck& check, const Ref& list, const std::string& name) {
  if (!check.Table(list, name)) return;
  for (const Ref& record : list.List()) {
    if (!check.Table(record, name + " entry")) return;
    // Has to come before the field checks, since an empty record has neither an id nor a quantity
    // and would fail them.
    if (IsEmptyRecord(record)) continue;
    check.Text(record.Get(Value("item_id")), name + " entry.item_id");
    check.Number(record.Get(Value("quantity")), name + " entry.quantity");
  }
}

// Every part of a row is optional, but a part that is present must have the right shape. Where a
// nested value is not a table, the function returns early, as there is nothing below it to
// inspect.
void CheckEntry(DataCheck& check, const Ref& entry, const std::string& name) {
  if (!check.Table(entry, name)) return;
  check.OptionalNumber(entry.Get(Value("unlock_level")), name + ".unlock_level");
  if (const Ref items = entry.Get(Value("items")); !items.IsNil() && check.Table(items, name)) {
    for (const auto& [item, record] : items.Entries()) {
      const std::string item_name = name + ".items." + (item.IsString() ? item.AsString() : "?");
      if (!check.Table(record, item_name)) return;
      if (const Ref price = record.Get(Value("price")); !price.IsNil())
        CheckPrice(check, price, item_name + ".price");
    }
  }
  if (const Ref tools = entry.Get(Value("collection_compile_tools")); !tools.IsNil())
    CheckItemList(check, tools, name + ".collection_compile_tools");
  if (const Ref reward = entry.Get(Value("collection_compile_reward")); !reward.IsNil()) {
    if (!check.Table(reward, name + ".collection_compile_reward")) return;
    if (const Ref items = reward.Get(Value("items")); !items.IsNil())
      CheckItemList(check, items, name + ".collection_compile_reward.items");
    check.OptionalNumber(reward.Get(Value("money")), name + ".collection_compile_reward.money");
    check.OptionalNumber(reward.Get(Value("premium_money")),
                         name + ".collection_compile_reward.premium_money");
  }
}

}  // namespace

void RegisterCollectionValidators() {
  AddValidator("collections", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref collections = root.Get(Value("collections"));
    if (!check.Table(collections, "collections")) return check.Result();
    const Ref fallback = collections.Get(Value(kDefaultKey));
    // The order matters: `items` is examined only after the row has proved to be a table, and the
    // default price only after both. The default row is required because the getters fall back to
    // it.
    if (check.Table(fallback, "collections.Default") &&
        check.Table(fallback.Get(Value("items")), "collections.Default.items")) {
      CheckPrice(check, fallback.Path({"items", "price"}), "collections.Default.items.price");
      check.Table(fallback.Get(Value("collection_compile_reward")),
                  "collections.Default.collection_compile_reward");
    }
    for (const auto& [id, entry] : collections.Entries()) {
      // Tested at the top so that a failure in the default row also keeps the loop from starting
      // on the other rows.
      if (!check.ok()) break;
      // `Default` was checked above under its own rules, and `give_amulet` is a flag, which would
      // fail as a row.
      if (!id.IsString() || id.AsString() == kDefaultKey || id.AsString() == "give_amulet")
        continue;
      CheckEntry(check, entry, "collections." + id.AsString());
    }
    return check.Result();
  });
  AddValidator("bank look", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref offsets = root.Get(Value("bank_promo_offer_offset"));
    if (check.Table(offsets, "bank_promo_offer_offset")) {
      // Both layouts must be there whatever the running device is, since `PromoOffset` raises a
      // data error for a layout without a record.
      for (std::string_view layout : {TabletKey, SmartPhoneKey}) {
        const std::string name = "bank_promo_offer_offset." + std::string(layout);
        const Ref record = offsets.Get(Value(layout));
        if (!check.Table(record, name)) break;
        for (const auto& [label, offset] : record.Entries())
          check.Number(offset, name + "." + (label.IsString() ? label.AsString() : "?"));
      }
    }
    // Optional: without this table `DoHighlightBankButton` reads as false for every button.
    if (const Ref buttons = root.Path({"purchases", "promotional_buttons_to_higlight"});
        !buttons.IsNil())
      check.Table(buttons, "purchases.promotional_buttons_to_higlight");
    return check.Result();
  });
}

}  // namespace qm::Balance
