// The wheel's tokens, prices, draw and prizes.
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/range_random.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/user_saves.h"

namespace qm::WheelOfFortuneLogic {

namespace {

// Handles the wheel's tokens, their price, the prize draw and the payout. A spin takes two steps
// through the save: StartSpin records the prize, takes the tokens and saves, and GrantSpinPrize
// later clears that record and pays from it, so a prize still owed survives a restart. Token
// changes made here are announced through the Delegates held by the current run.
constexpr const char* kSection = "wheel_of_fortune";
constexpr const char* kSpinPrize = "spin_prize";

// Everything that reads or changes the token count comes through here, so those calls need a
// balance that names a token; FreeTokens tests for one before it calls in.
std::string TokenId() {
  std::optional<std::string> id = Balance::GetTokenId();
  Assert(id.has_value() && !id->empty(), "the balance names no wheel token");
  return *id;
}

// A missing price reads as 0, and then a player with no tokens does not count as short of a spin.
double SpinCost() {
  return Balance::GetCostSpinTokens().value_or(0);
}

ItemInSceneTarget* DropTarget(engine::Screen* screen) {
  return dynamic_cast<ItemInSceneTarget*>(screen);
}

// Coins and stamps won are the currency itself, booked as earned.
bool RewardCurrency(engine::Screen* screen, const std::string& id, double amount) {
  const bool coins = id == ItemType::COINS;
  // False sends RewardItem on to its inventory path; only the two currencies are handled here.
  if (!coins && id != ItemType::STAMPS) return false;
  if (coins) {
    User::addMoney(amount);
    User::AddCommonResourceInfo(User::GetMoneyName(), 0, amount, 0, 0);
    // Logged after the money is added, so the balance read here already includes the prize.
    KalvoLogCeResourceChange(User::GetMoneyName(), amount, User::GetMoneyValue(),
                             KalvoLogCause::WHEEL_OF_FORTUNE_REWARD);
  } else {
    User::addPremiumMoney(amount);
    User::AddCommonResourceInfo(User::GetPremiumName(), 0, amount, 0, 0);
    KalvoLogCeResourceChange(User::GetPremiumName(), amount, User::GetPremiumValue(),
                             KalvoLogCause::WHEEL_OF_FORTUNE_REWARD);
  }
  if (ItemInSceneTarget* target = DropTarget(screen))
    target->AddItemInScene(0, coins ? amount : 0, coins ? 0 : amount, 0, nullptr);
  return true;
}

TableRef Section() {
  Value section = UserSaves::Data()->Get(kSection);
  if (section.IsTable()) return section.AsTable();
  TableRef made = Table::Map({});
  // StartSpin and GrantSpinPrize write through the returned reference, so a new table is attached
  // to the save before it is handed out.
  UserSaves::Data()->Set(kSection, Value(made));
  return made;
}

}  // namespace

Delegates& GetDelegates() {
  return Run().Get<Delegates>();
}

double GetAmountTokens() {
  return User::GetItemQuantity(TokenId());
}

std::string GetSpriteToken() {
  return CommonItems::GetItemSprite(TokenId()).value_or(kSpriteEmpty);
}

std::string GetSpriteEmpty() {
  return kSpriteEmpty;
}

// With a cost of 3, holding 1 token gives 2 and holding 5 gives 0.
double GetNotEnoughTokensToSpin() {
  return std::max(0.0, SpinCost() - GetAmountTokens());
}

bool IsNeedGenerateTokens() {
  // The comparison is strict: holding exactly the cost is enough for a spin.
  return GetAmountTokens() < SpinCost();
}

void GenerateTokens() {
  User::AddItem(TokenId(), Balance::GetAmountGenerateTokens().value_or(0),
                std::string(KalvoLogCause::WHEEL_OF_FORTUNE_GENERATED));
  // Both callbacks run after the tokens are added, so a listener that reads GetAmountTokens gets
  // the new count.
  GetDelegates().onGenerateToken();
  GetDelegates().onChangeCountTokens();
}

std::string GetPrizeSprite(const std::string& item_id) {
  if (item_id == ItemType::COINS) return kSpriteCoins;
  if (item_id == ItemType::STAMPS) return kSpriteStamps;
  return CommonItems::GetItemSprite(item_id).value_or(engine::kEmptySprite);
}

std::string GetPrizeName(const std::string& item_id) {
  if (item_id == ItemType::COINS) return GetString("other", "wheel_of_fortune_prize_coins_lbl");
  if (item_id == ItemType::STAMPS) return GetString("other", "wheel_of_fortune_prize_stamps_lbl");
  return CommonItems::GetItemName(item_id).value_or(item_id);
}

bool BuyTokenByStamps() {
  const std::string token = TokenId();
  // Read before the withdrawal so that the spending reported below is the real change in balance:
  // 50 before and 42 after give 8.
  const double before = User::GetPremiumValue();
  KalvoLogBuyAttempt(token, false);
  // A refused withdrawal leaves only the attempt in the log: no token is added, no listener is
  // called and no statistic moves.
  if (!User::withdrawPremiumMoney(Balance::GetCostTokenByStamps(), token, 1.0)) return false;
  User::AddItem(token, 1, std::string(KalvoLogCause::PURCHASE));
  GetDelegates().onChangeCountTokens();
  KalvoLogBuySuccess(token, false);
  User::IncreaseItemsBoughtValue(1);
  User::IncreasePurchasesMadeValue(1);
  const double now = User::GetPremiumValue();
  const double spent = before - now;
  User::AddCommonResourceInfo(User::GetPremiumName(), spent, 0, 0, 0);
  // Spending is logged as a negative change, next to the balance that remains.
  KalvoLogCeResourceChange(User::GetPremiumName(), -spent, now, "spent_buy_item");
  KalvoLogAddItemOnPurchase(token, 1, false, User::GetPremiumName(), spent, "");
  return true;
}

void SpendTokensToSpin() {
  User::RemoveItem(TokenId(), SpinCost(), std::string(KalvoLogCause::WHEEL_OF_FORTUNE_SPEND));
  GetDelegates().onChangeCountTokens();
}

void RewardItem(engine::Screen* screen, const std::optional<std::string>& item_id,
                std::optional<double> amount) {
  // Either part can be missing, from an incomplete prize slot or a damaged record, and then
  // nothing is paid.
  if (!item_id || !amount) return;
  if (RewardCurrency(screen, *item_id, *amount)) return;
  User::AddItem(*item_id, *amount, std::string(KalvoLogCause::WHEEL_OF_FORTUNE_REWARD));
  // Won tokens go into the inventory and are announced to the listeners; they return here without
  // a drop on the screen.
  if (*item_id == TokenId()) {
    GetDelegates().onChangeCountTokens();
    return;
  }
  if (ItemInSceneTarget* target = DropTarget(screen)) {
    TableRef items =
        Table::List({Value(Table::Map({{"id", Value(*item_id)}, {"quantity", *amount}}))});
    target->AddItemInScene(0, 0, 0, 0, items);
  }
}

Balance::Ref GetListRewards() {
  return Balance::GetListRewardsForWheelOfFortune();
}

std::size_t GetCountRewards() {
  return GetListRewards().Length();
}

std::size_t GetIndexRandomReward() {
  std::vector<double> weights;
  for (const Balance::Ref& slot : GetListRewards().List()) {
    std::optional<double> chance = slot.Get(Value("chance")).Number();
    // Each slot must add its weight: skipping one would shift the later positions, and the drawn
    // index would no longer match the reward list.
    Assert(chance.has_value(), "a wheel prize slot without a chance");
    weights.push_back(*chance);
  }
  return range_random(weights);
}

Prize GetRewardAt(std::size_t index) {
  const Balance::Ref slot = GetListRewards().Get(Value(static_cast<double>(index)));
  // An index without a slot gives a prize with neither field; StartSpin then records only the
  // index, and the later grant pays nothing.
  if (!slot.IsTable()) return {};
  return {slot.Get(Value("item_id")).String(), slot.Get(Value("amount")).Number()};
}

void StartSpin(std::size_t index) {
  const Prize prize = GetRewardAt(index);
  TableRef record = Table::Map({{"index", static_cast<double>(index)}});
  if (prize.item_id && prize.amount) {
    // The prize itself is stored beside its index, so a reward list that changes before the grant
    // does not alter what was won.
    record->RawSet("item_id", Value(*prize.item_id));
    record->RawSet("amount", *prize.amount);
  }
  // The prize is recorded before the tokens are taken, and the save below covers both, so the
  // charge is not written without the prize it paid for.
  Section()->Set(kSpinPrize, Value(record));
  SpendTokensToSpin();
  UserSaves::SaveData();
}

bool HasSpinPrize() {
  // Reads the save directly because Section would create the table merely to answer the question.
  Value section = UserSaves::Data()->Get(kSection);
  return section.IsTable() && section.AsTable()->Get(kSpinPrize).IsTable();
}

void GrantSpinPrize(engine::Screen* screen) {
  if (!HasSpinPrize()) return;
  const TableRef record = Section()->Get(kSpinPrize).AsTable();
  // Cleared before paying, so a repeated call, even one made from a listener during the payout,
  // finds no prize. The local reference keeps the record readable.
  Section()->Set(kSpinPrize, Value());
  // A record from a file is outside input: only a text id and a finite amount pay.
  std::optional<double> amount = record->RawGet("amount").Number();
  if (amount && !std::isfinite(*amount)) amount.reset();
  // A record without a usable id or amount pays nothing, yet it is used up and its removal is
  // saved.
  RewardItem(screen, record->RawGet("item_id").String(), amount);
  UserSaves::SaveData();
}

}  // namespace qm::WheelOfFortuneLogic
