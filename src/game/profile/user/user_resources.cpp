// Coins, stamps, reward crediting and the resource bookkeeping records.
#include "game/profile/user/user_resources.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_log.h"
#include "game/profile/user/user_amounts.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_seams.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_visit_events.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// How one currency is kept, spent and announced.
struct Currency {
  const char* key;          // save key
  const char* resource_id;  // "gold" / "stamps"
  std::string_view add_event;
  std::string_view remove_event;
  // Used only for the log line when the current screen has no such hook; the call itself goes
  // through the typed hook in ReportShortfall.
  const char* shortfall_hook;
  const char* set_log;
};

// The functions below tell coins from stamps by address (`&c == &kCoins`), so these two objects
// must be passed on by reference. A copy of kCoins would be handled as stamps.
const Currency kCoins{"money",
                      kMoneyName,
                      VisitFriendEvent::ADD_MONEY,
                      VisitFriendEvent::REMOVE_MONEY,
                      "onNotEnoughMoney",
                      "Money value changed: "};
const Currency kStamps{"premium_money",
                       kPremiumName,
                       VisitFriendEvent::ADD_PREMIUM,
                       VisitFriendEvent::REMOVE_PREMIUM,
                       "onNotEnoughPremiumMoney",
                       "Premium money value changed: "};

// A missing or non-numeric entry reads as 0, so a save without the key can be added to and paid
// from like an empty balance.
double Held(const Currency& c) {
  return UserSaves::Data()->Get(c.key).Number().value_or(0);
}

void Store(const Currency& c, double amount) {
  UserSaves::Data()->Set(c.key, amount);
}

// Sends only the resource id, not the balance, so it has to follow Store: whoever reads the
// balance on this signal must find the new one.
void SendCount(const Currency& c) {
  Tell(GetSeams().friends_service.resource_count_changed, std::string(c.resource_id));
}

// Clips the amount to the room left, then stores, and announces what was really added. With
// 99999999999990 held and 20 given, the room is 9: the balance becomes 99999999999999 and the
// event carries 9.
void Add(const Currency& c, double amount_given) {
  const char* operation = &c == &kCoins ? "addMoney" : "addPremiumMoney";
  if (!IsUsableAmount(amount_given, operation)) return;
  const double held = Held(c);
  // SetFromService applies no upper limit, so the balance may already be above the maximum.
  // Without the floor of 0 the room would be negative and the addition would take money away.
  const double room = std::max(0.0, kMaxCurrencyAmount - held);
  double amount = amount_given;
  if (amount > room) {
    amount = room;
    engine::LogWarning("[user] " + std::string(operation) + ": held at the largest amount kept, " +
                       FormatNumber14(std::max(held, kMaxCurrencyAmount)));
  }
  Store(c, held + amount);
  PushEventToStack(c.add_event, {amount});
  if (&c == &kCoins) IncreaseAchievementMoneyValue();
  SendCount(c);
}

// Tells the current screen what the player lacks.
void ReportShortfall(const Currency& c, double lack) {
  // Coins without a matching hook fall through to the log line; the stamps hook is tried only for
  // stamps, because the `else` belongs to the outer test.
  if (&c == &kCoins) {
    if (auto* hook = CurrentScreenHook<NotEnoughMoneyHook>()) return hook->onNotEnoughMoney(lack);
  } else if (auto* hook = CurrentScreenHook<NotEnoughPremiumMoneyHook>()) {
    return hook->onNotEnoughPremiumMoney(lack);
  }
  LogMissingScreenHook(c.shortfall_hook);
}

bool OnAdventureScreen() {
  // Which screen shows is the question.
  engine::Screen* screen = engine::CurrentScreen();
  return screen && screen->GetType() == ScreenType::ADVENTURE;
}

// Checks the amount, then the balance, and writes only after both pass. With 50 held and a price
// of 80, the hook gets a lack of 30 and the result is false; a price of exactly 50 gives a lack of
// 0 and is paid.
bool Withdraw(const Currency& c, std::optional<double> amount_given,
              std::optional<std::string_view> item_id, std::optional<double> quantity) {
  const double amount = amount_given.value_or(0);
  if (!IsUsableAmount(amount, &c == &kCoins ? "withdrawMoney" : "withdrawPremiumMoney"))
    return false;
  const double lack = amount - Held(c);
  if (lack > 0) {
    ReportShortfall(c, lack);
    return false;
  }
  Store(c, Held(c) - amount);
  PushEventToStack(c.remove_event, {amount});
  if (&c == &kCoins) {
    IncreaseMoneySpentValue(amount);
    SendCount(c);
    if (OnAdventureScreen()) Tell(GetSeams().quests.scene_money_spent);
  } else {
    IncreasePremiumMoneySpentValue(amount);
    SendCount(c);
  }
  // A payment of 0 still succeeds and pushes its event, but it sends no spend report and does not
  // use up the one-time report below.
  if (amount != 0) {
    const std::string_view item = item_id.value_or("");
    if (&c == &kCoins)
      SendReport(Reports::CoinsSpent{amount, std::string(item), quantity.value_or(0)});
    else
      SendReport(Reports::PremiumSpent{amount, std::string(item), quantity.value_or(0)});
    // The flag is shared by both currencies, so whichever is spent first after the conversion
    // sends the report. Setting it right after sending keeps later payments from repeating it.
    if (GetUserConverted() && !IsUserMadeFirstPurchaseAfterConversion()) {
      SendReport(Reports::FirstPurchaseAfterConversion{std::string(item)});
      SetUserMadeFirstPurchaseAfterConversion();
    }
  }
  return true;
}

// Replaces the balance instead of adding to it, so no event, statistic or count follows, and the
// amount is not clipped to kMaxCurrencyAmount.
void SetFromService(const Currency& c, std::optional<double> amount) {
  if (!amount) return;
  if (!IsUsableAmount(*amount, &c == &kCoins ? "SetMoney" : "SetPremiumMoney")) return;
  Utils::EngineLog(c.set_log, *amount);
  Store(c, *amount);
}

// Turns a required optional into a plain number: an amount of 0 has to be passed as 0, since an
// absent one fails the assertion.
double Required(std::optional<double> amount) {
  Assert(amount.has_value());
  return *amount;
}

}  // namespace

std::string GetMoneyName() {
  return kMoneyName;
}
std::string GetPremiumName() {
  return kPremiumName;
}

double GetMoneyValue() {
  return Held(kCoins);
}
double GetPremiumValue() {
  return Held(kStamps);
}

void addMoney(double amount) {
  Add(kCoins, amount);
}
void addPremiumMoney(double amount) {
  Add(kStamps, amount);
}

bool withdrawMoney(std::optional<double> amount, std::optional<std::string_view> item_id,
                   std::optional<double> quantity) {
  return Withdraw(kCoins, amount, item_id, quantity);
}
bool withdrawPremiumMoney(std::optional<double> amount, std::optional<std::string_view> item_id,
                          std::optional<double> quantity) {
  return Withdraw(kStamps, amount, item_id, quantity);
}

void SetMoney(std::optional<double> amount) {
  SetFromService(kCoins, amount);
}
void SetPremiumMoney(std::optional<double> amount) {
  SetFromService(kStamps, amount);
}

void AddResourcesInUserSave(std::optional<double> energy, std::optional<double> money,
                            std::optional<double> premium_money, std::optional<double> experience,
                            std::string_view cause) {
  // A named object, so it lasts until the function returns and covers all four credits; an unnamed
  // temporary would be gone before the first.
  const ChangeCause credited(cause);
  auto given = [](std::optional<double> v) { return v && *v != 0; };
  if (given(energy)) addEnergy(*energy);
  // Runs before the currencies, so a level-up hook called from here sees balances without this
  // reward's coins and stamps.
  if (given(experience)) addExperience(*experience);
  if (given(money)) addMoney(*money);
  if (given(premium_money)) addPremiumMoney(*premium_money);
}

TableRef GetCommonResourceInfo(std::string_view resource_id) {
  Assert(!resource_id.empty());
  TableRef record = UserRecords::Ensure(UserSaves::Data(), Value(resource_id), "");
  Table& info = *record;
  // Only fields that hold no number are reset, so existing totals survive. AddCommonResourceInfo
  // relies on this when it reads them with AsNumber.
  for (const char* field : {"spent", "earned", "purchased", "gifted"})
    if (!info.Get(field).IsNumber()) info.Set(field, 0);
  if (info.Get("is_new").IsNil()) info.Set("is_new", false);
  return record;
}

void AddCommonResourceInfo(std::string_view resource_id, std::optional<double> spent,
                           std::optional<double> earned, std::optional<double> purchased,
                           std::optional<double> gifted) {
  // All four amounts are checked while this array is built, before the record is fetched, so an
  // absent one fails with no total half updated.
  const std::pair<const char*, double> amounts[] = {{"spent", Required(spent)},
                                                    {"earned", Required(earned)},
                                                    {"purchased", Required(purchased)},
                                                    {"gifted", Required(gifted)}};
  TableRef info = GetCommonResourceInfo(resource_id);
  // Collects whether any amount was positive. Earned 5 with the rest 0 sets the flag; all zero or
  // negative leaves the stored flag as it was, and never clears it.
  bool is_new = false;
  for (const auto& [field, amount] : amounts) {
    info->Set(field, info->Get(field).AsNumber() + amount);
    if (amount > 0) is_new = true;
  }
  if (is_new) info->Set("is_new", true);
}

void SetNewFlagCommonResourceInfo(std::string_view resource_id, std::optional<bool> flag) {
  Assert(flag.has_value());
  GetCommonResourceInfo(resource_id)->Set("is_new", *flag);
}

void ResetCommonResourceInfo(std::string_view resource_id) {
  // Fetching through GetCommonResourceInfo means that resetting a resource without a record
  // creates one.
  TableRef info = GetCommonResourceInfo(resource_id);
  for (const char* field : {"spent", "earned", "purchased", "gifted"}) info->Set(field, 0);
}

}  // namespace qm::User
