// The analytics facade: typed reports, custom event texts and the resource bookkeeping.
#include "game/bridges/system/kalvo_log.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_store.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/kalvo_log_records.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm {

namespace Records = KalvoLogRecords;

namespace {

// Fetched anew for each report, so no reference to the service is kept between calls.
services::AnalyticsService& Service() {
  return services::Analytics();
}

// One custom event: the name, then the values in parentheses separated by a comma and a blank.
class EventText {
 public:
  // The name and the opening parenthesis go in here and Send adds the closing one, so an event
  // with no values still reads "name()".
  explicit EventText(std::string_view name) : text_(name) { text_ += '('; }

  // Quoting goes through QuotedText, so an apostrophe inside the value can't end the quoted text
  // early.
  EventText& Text(std::string_view value) { return Raw(KalvoLog::QuotedText(value)); }
  EventText& Number(double value) { return Raw(FormatNumber14(value)); }
  EventText& Flag(bool value) { return Raw(value ? "true" : "false"); }
  // A value written as it stands (a number form of its own, or nothing at all).
  EventText& Raw(std::string_view value) {
    // The separator depends on the count of values, not on their text, so an empty value keeps its
    // position: "a", "" and "b" give "a, , b". KalvoLogCEMissionEnd relies on this when TimeBand
    // returns nothing.
    if (count_++ > 0) text_ += ", ";
    text_ += value;
    return *this;
  }

  // Closes the text and moves it out to the service, so a builder is spent after one Send; further
  // values or a second Send would work on a moved-from string.
  void Send() {
    text_ += ')';
    Service().SendCustomEvent(std::move(text_));
  }

 private:
  std::string text_;
  int count_ = 0;
};

// For events without values, whose whole meaning sits in the name. The caller passes the name
// without parentheses, as they are added here.
void SendBare(std::string name) {
  Service().SendCustomEvent(std::move(name) + "()");
}

std::string Str(std::string_view v) {
  return std::string(v);
}

// "<item>: <quantity>" and the like: parts joined by a colon and a blank.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    // Tests the text built so far, not the position: an empty first part leaves no colon behind
    // ("" and "5" give "5"), while an empty part in the middle does ("a", "" and "5" give "a: :
    // 5").
    if (!out.empty()) out += ": ";
    out += part;
  }
  return out;
}

// The player level as written in events: bare, nil when the save holds none.
std::string LevelText() {
  // Callers put this in with Raw, so a missing level reads as a bare nil. A missing mastering
  // level or cause goes through Text instead and reads as 'nil' in quotes.
  std::optional<int64_t> level = User::GetUserLevel();
  return level ? FormatNumber14(static_cast<double>(*level)) : "nil";
}

// Exactly two decimals, independent of the process locale (4.5 gives "4.50").
std::string TwoDecimals(double value) {
  if (!std::isfinite(value)) return FormatNumber14(value);
  // Fixed notation writes out every digit: the largest double has 309 digits before the point, so
  // with a sign, the point and two decimals it takes 313 characters and fits.
  char buffer[400];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (ec != std::errc()) return FormatNumber14(value);
  // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
  return std::string(buffer, end);
}

// A number with its fraction dropped (99.9 gives 99, -1.5 gives -1).
std::string WholeText(double value) {
  if (!std::isfinite(value)) return FormatNumber14(value);
  // Truncation goes toward zero, so a negative value moves up, not down as with floor.
  return FormatInteger(std::trunc(value));
}

// The band of ten the time left falls in: 0-10 for 0 to 10, then 10-20 for 11 to 20 ... 290-300
// for 291 to 300; empty outside 0 to 300.
std::string TimeBand(double time_left) {
  if (!std::isfinite(time_left)) return "";
  // The fraction goes first, so 10.7 still counts as 10 and 300.9 as 300, while -0.5 becomes -1
  // and falls outside the range.
  double t = std::floor(time_left);
  if (t < 0 || t > 300) return "";
  // Subtracting 1 puts each multiple of ten at the top of its band: 20 gives 19 / 10 = 1.9, cut to
  // 1, so "10-20"; 21 gives 2, so "20-30"; 300 gives 29, so "290-300".
  int band = t <= 10 ? 0 : static_cast<int>((t - 1) / 10);
  return std::to_string(band * 10) + "-" + std::to_string(band * 10 + 10);
}

void SendSimple(const char* name, std::string_view text_value) {
  EventText(name).Text(text_value).Send();
}

// The savegame events: game version, which file, the reason or "UNKNOWN".
void SendSavegameFailure(const char* name, bool primary, const std::optional<std::string>& reason) {
  // A missing reason and an empty one are both written as "UNKNOWN", so the third value is there
  // in either case.
  EventText(name)
      .Text(UserSaves::GameVersion())
      .Flag(primary)
      .Text(reason && !reason->empty() ? *reason : "UNKNOWN")
      .Send();
}

void SendReceived(const char* name, const Records::ReceivedCounters& counters) {
  EventText event(name);
  // The counters are written in the order they are stored, without labels, so a value's position
  // is what identifies it; reordering the stored counters would change the event.
  for (double counter : counters) event.Number(counter);
  event.Send();
}

// Splits a visit action text into its kind (before the first ":") and key (after the last ":").
std::pair<std::string, std::string> SplitFriendAction(std::string_view action) {
  // "a:b:c" gives "a" and "c", dropping the middle. A text without a colon is returned as both
  // kind and key, and one that ends in a colon has an empty key.
  std::size_t first = action.find(':');
  if (first == std::string_view::npos) return {Str(action), Str(action)};
  std::size_t last = action.rfind(':');
  return {Str(action.substr(0, first)), Str(action.substr(last + 1))};
}

// Resource booking through the profile's bookkeeping.
void BookEarned(const char* resource, double amount) {
  // Earned is the second of the four amounts. KhvlBalanceChange uses the first for a loss and the
  // fourth for a gift.
  User::AddCommonResourceInfo(resource, 0, amount, 0, 0);
}

// A balance pushed by the social service: the change goes out as gifted and is booked.
void KhvlBalanceChange(const char* resource, double current, std::optional<double> new_balance) {
  if (!new_balance) return;
  // Compares with the balance the profile holds at this moment, so the callers must run before the
  // new balance is stored; afterwards the change would be 0 and nothing would go out.
  double change = *new_balance - current;
  // A NaN fails every comparison, so without this test it would fall through to the last branch
  // and be booked as an amount spent.
  if (change == 0 || std::isnan(change)) return;
  KalvoLogCeResourceChange(resource, change, *new_balance, KalvoLogCause::GIFT);
  // The event carries the signed change, but the booking takes positive amounts: a balance going
  // from 100 to 70 sends -30 and books 30 in the first amount. The cause sent is GIFT in both
  // directions.
  if (change > 0)
    User::AddCommonResourceInfo(resource, 0, 0, 0, change);
  else
    User::AddCommonResourceInfo(resource, -change, 0, 0, 0);
}

// The task-award events by event word and task index.
struct TaskAwards {
  // Must equal the word in kEventWords, since KalvLogCEGetEventTaskAward finds its row by
  // comparing the two.
  std::string_view word;
  std::string_view texts[3];
};
// The texts are complete events, parentheses included, and go to the service as they stand. Their
// order is the task order, which differs between events: the talisman is second for "circus" and
// the avatar is first there but third for "harvest".
constexpr TaskAwards kTaskAwards[] = {
    {"circus", {"ce_get_avatar_circus()", "ce_get_talisman_circus()", "ce_get_award_circus()"}},
    {"summer", {"ce_get_avatar_summer()", "ce_get_parcel_summer()", "ce_get_award_summer()"}},
    {"harvest",
     {"ce_get_parcel_harvest()", "ce_get_talisman_harvest()", "ce_get_avatar_harvest()"}},
    {"halloween",
     {"ce_get_parcel_halloween()", "ce_get_talisman_halloween()", "ce_get_avatar_halloween()"}},
    {"winter", {"ce_get_parcel_winter()", "ce_get_talisman_winter()", "ce_get_avatar_winter()"}},
    {"festival",
     {"ce_get_parcel_festival()", "ce_get_talisman_festival()", "ce_get_avatar_festival()"}},
};

// These words become part of event names. A skin without an entry here gets no start, finish, task
// award or mastering event, as each of those stops when EventWord finds nothing.
constexpr KeyedId<SelectorSkins, std::string_view> kEventWords[] = {
    {SelectorSkins::CIRCUS, "circus"},   {SelectorSkins::SUMMER, "summer"},
    {SelectorSkins::HARVEST, "harvest"}, {SelectorSkins::HALLOWEEN, "halloween"},
    {SelectorSkins::WINTER, "winter"},   {SelectorSkins::FESTIVAL, "festival"},
};

}  // namespace

// ---------------------------------------------------------------- neighbours

namespace KalvoLog {

// Gives nothing when the balance isn't loaded, when the lookup raises a GameError or when the
// price isn't a number. The error is turned into a warning here, so a purchase without a price
// can't interrupt the report that asked for it.
std::optional<double> PurchasePrice(std::string_view purchase_id) {
  if (Balance::Data().IsNil()) return std::nullopt;
  try {
    return Balance::getPurchaseInfo(purchase_id).price.Number();
  } catch (const GameError& error) {
    engine::LogWarning(std::string("[kalvo] no price for a purchase: ") + error.what());
  }
  return std::nullopt;
}

std::optional<std::string> EventLocation(SelectorSkins skin) {
  // The settings are tested first, so the location is looked up just for a skin that the balance
  // describes.
  if (Balance::GetEventSkinSettings(skin).IsNil()) return std::nullopt;
  return Balance::GetEventLocationId(skin);
}

// The name that reports use for a location: house "h1" and location "attic" give "h1_attic". A
// location without a house keeps its bare id, and an empty id stays empty without a lookup.
std::string SceneName(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> house =
      location_id.empty() ? std::nullopt : Locations::GetHouseId(location_id);
  if (!house) return Str(location_id);
  return house->house_id + "_" + Str(location_id);
}

std::optional<std::string_view> EventWord(SelectorSkins skin) {
  return FindKeyedId(kEventWords, skin);
}

std::string QuotedText(std::string_view text) {
  std::string out = "'";
  // Room for the text and its two quotes. Each replaced apostrophe takes three bytes instead of
  // one, so such a text may still make the string grow.
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\'')
      out += "\xE2\x80\x99";  // U+2019: reads as an apostrophe, never ends the quoted text
    else
      out += c;
  }
  out += '\'';
  return out;
}

}  // namespace KalvoLog

// ---------------------------------------------------------------- typed reports

void KalvoLogVersion(std::string_view version) {
  Service().ReportVersion(Str(version));
}

void KalvoLogAchivement(std::string_view achievement_log_id) {
  Assert(!achievement_log_id.empty());
  Service().ReportAchievement(Str(achievement_log_id));
}

void KalvoLogQuestReceive(std::string_view quest_log_id) {
  Service().ReportQuestReceived(Str(quest_log_id));
}

void KalvoLogQuestComplete(std::string_view quest_log_id) {
  Service().ReportQuestCompleted(Str(quest_log_id));
}

void KalvoLogMissionStart(std::string_view mission_id) {
  Service().ReportMissionStart(Str(mission_id));
}

void KalvoLogMissionEnd(std::string_view mission_id, bool success, std::string_view result_id) {
  Service().ReportMissionEnd(Str(mission_id), success, Str(result_id));
}

void KalvoLogIncLevel(double level) {
  // The resource balances go out first, so what was booked before the level gain is reported ahead
  // of the new level.
  KalvoLogCommonResourceChange();
  Service().ReportLevel(level, true);
}

void KalvoLogSocialAction(std::string_view network_id, std::string_view action_id) {
  Service().ReportSocialAction(Str(network_id), Str(action_id));
}

// Reports what was booked for one resource since the last report, together with its current
// amount, and starts the bookkeeping over. Nothing is sent unless the record is flagged as new.
void KalvoLogResourceChange(std::string_view resource_id, double current_amount) {
  Assert(!resource_id.empty());
  TableRef info = User::GetCommonResourceInfo(resource_id);
  if (Truthy(info->Get("is_new"))) {
    // The counters have to be read here, before the reset below; a counter that is missing or not
    // a number is sent as 0.
    Service().ReportResourceBalance(
        Str(resource_id), current_amount, info->Get("spent").Number().value_or(0),
        info->Get("earned").Number().value_or(0), info->Get("purchased").Number().value_or(0),
        info->Get("gifted").Number().value_or(0));
    // Clearing the flag keeps the next call from sending again until the bookkeeping marks the
    // record as new.
    Records::SetNewFlagCommonResourceInfo(resource_id, false);
  }
  // Runs whether or not a report was sent.
  Records::ResetCommonResourceInfo(resource_id);
}

void KalvoLogCommonResourceChange() {
  KalvoLogResourceChange(Records::kMoneyName, Records::GetMoneyValue());
  KalvoLogResourceChange(User::kPremiumName, User::GetPremiumValue());
  KalvoLogResourceChange("energy", Records::GetValueEnergy());
  KalvoLogResourceChange("strength", Records::GetStrengthValue());
}

void KalvoLogGameQuantumBegin(const std::optional<std::string>& location_id) {
  // Without a location there is no scene to name, so the call is dropped quietly;
  // KalvoLogGameQuantumEnd does the same, which keeps begin and end matched.
  if (!location_id || location_id->empty()) return;
  Service().ReportGameQuantumBegin(KalvoLog::SceneName(*location_id),
                                   Records::GetLocationGameQuantum(*location_id),
                                   Records::GetLocationGameGrind(*location_id));
}

void KalvoLogGameQuantumEnd(const std::optional<std::string>& location_id, bool success,
                            std::optional<double> duration_seconds) {
  if (!location_id || location_id->empty()) return;
  // The quantum and grind numbers are read again at the end, so they match those of the begin
  // report just if the records haven't moved on in between. A missing duration is sent as 0.
  Service().ReportGameQuantumEnd(
      KalvoLog::SceneName(*location_id), Records::GetLocationGameQuantum(*location_id),
      Records::GetLocationGameGrind(*location_id), success, duration_seconds.value_or(0));
}

void KalvoLogDownloadPrompt(std::string_view pack_id, double size) {
  Service().ReportDownloadPrompt(Str(pack_id), size);
}

void KalvoLogDownloadConfirm(std::string_view pack_id, double size) {
  Service().ReportDownloadConfirm(Str(pack_id), size);
}

void KalvoLogItemConsume(std::string_view item_id, double quantity) {
  std::string axis;
  double quantum = 0;
  // Which screen shows, for the report.
  engine::Screen* screen = engine::CurrentScreen();
  // With no screen, an adventure screen or a screen without an id, the item is still reported,
  // with an empty scene and a quantum of 0.
  if (screen && screen->GetType() != ScreenType::ADVENTURE && !screen->GetId().empty()) {
    axis = KalvoLog::SceneName(screen->GetId());
    quantum = Records::GetLocationGameQuantum(screen->GetId());
  }
  Service().ReportItemConsumed(Str(item_id), quantity, axis, quantum);
}

void KalvoLogAddItem(std::string_view item_id, double quantity,
                     const std::optional<std::string>& cause) {
  // Comparing an optional with a value is false when it is empty, so an item added without a cause
  // passes both tests and is reported as earned.
  if (cause == KalvoLogCause::GIFT) {
    Service().ReportItemGift(Str(item_id), quantity);
    return;
  }
  // These causes send nothing from here. Bought items have their own report in
  // KalvoLogAddItemOnPurchase, so counting them here too would show them as earned as well.
  if (cause == KalvoLogCause::SUPPORT || cause == KalvoLogCause::PURCHASE ||
      cause == KalvoLogCause::CONVERTION)
    return;
  Service().ReportItemEarned(Str(item_id), quantity);
}

void KalvoLogAddItemOnPurchase(std::string_view item_id, double quantity, bool real_money,
                               std::string_view resource_id, double resource_amount,
                               std::string_view purchase_id) {
  // The flag decides which arguments matter: the resource and its amount for a purchase in game
  // currency, the purchase id for one in real money.
  if (!real_money) {
    KalvoLogItemBuyForResource(item_id, quantity, resource_id, resource_amount);
    return;
  }
  std::optional<double> price = KalvoLog::PurchasePrice(purchase_id);
  // The purchase is still reported without a price, so that the item and its quantity aren't lost.
  if (!price) {
    engine::LogWarning("[kalvo] no price in the balance for the purchase " + Str(purchase_id) +
                       "; reported at 0");
  }
  KalvoLogItemBuyForMoney(item_id, quantity, price.value_or(0));
}

void KalvoLogItemBuyForMoney(std::string_view item_id, double quantity, double price_dollars) {
  // Whole cents: 0.99 dollars is 99 cents, not 98.99999999999999.
  Service().ReportItemBoughtForMoney(Str(item_id), quantity, std::round(price_dollars * 100));
}

void KalvoLogItemBuyForResource(std::string_view item_id, double quantity,
                                std::string_view resource_id, double resource_amount) {
  Service().ReportItemBoughtForResource(Str(item_id), quantity, Str(resource_id), resource_amount);
}

void KalvoSetModeTickId(std::string_view mode_id) {
  Service().SetModeId(Str(mode_id));
}

void KalvoLogBuyAttempt(std::string_view, bool) {}
void KalvoLogBuySuccess(std::string_view, bool) {}

// ---------------------------------------------------------------- custom events

void KalvoLogCEBuyAttempt(std::string_view product_id, bool real_money) {
  EventText("ce_buy_attempt").Text(product_id).Flag(real_money).Send();
}

void KalvoLogCEBuySuccess(std::string_view product_id, bool real_money) {
  EventText("ce_buy_success").Text(product_id).Flag(real_money).Send();
}

void KalvoLogCENotEnoughEnergy(std::string_view location_id) {
  Assert(!location_id.empty());
  SendSimple("ce_not_enough_energy", KalvoLog::SceneName(location_id));
}

void KalvoLogCENotEnoughItems(std::string_view location_id, std::string_view item_id) {
  Assert(!location_id.empty());
  EventText("ce_not_enough_items").Text(KalvoLog::SceneName(location_id)).Text(item_id).Send();
}

void KalvoLogCeResourceChange(std::string_view resource_id, std::optional<double> change,
                              double result, std::string_view reason) {
  // An unknown or zero change is no change, so callers may pass either without testing first.
  if (!change || *change == 0) return;
  EventText("ce_resource_change")
      .Text(resource_id)
      .Number(*change)
      .Number(result)
      .Text(reason)
      .Send();
}

void KalvoLogSpentDollars() {
  // Written with Raw to keep the two decimals: 4.5 goes out as 4.50, without quotes.
  EventText("ce_spent_dollars").Raw(TwoDecimals(Records::GetCommonSpentDollars())).Send();
}

void KalvoLogCeConverted(std::string_view purchase_id) {
  Assert(!purchase_id.empty());
  // The level comes before the id here, while KalvoLogActionStart and KalvoLogActionComplete write
  // the id first.
  EventText("ce_converted").Raw(LevelText()).Text(purchase_id).Send();
}

void KalvoLogSavegameLoadFailure(bool primary, const std::optional<std::string>& reason) {
  SendSavegameFailure("savegame_load_failed", primary, reason);
}

void KalvoLogSavegameUpgradeFailure(bool primary, const std::optional<std::string>& reason) {
  SendSavegameFailure("savegame_upgrade_failed", primary, reason);
}

void KalvoLogCollectionComplete(std::string_view collection_id) {
  SendSimple("ce_collection_complete", collection_id);
}

void KalvoLogArtifactComplete(std::string_view artifact_id) {
  SendSimple("ce_artifact_complete", artifact_id);
}

void KalvoLogActionStart(std::string_view action_id) {
  EventText("ce_action_start").Text(action_id).Raw(LevelText()).Send();
}

void KalvoLogActionFail(std::string_view action_id) {
  // A user already recorded as converted sends no failure for the bank amulet, and the next line
  // does the same for a marketing amulet recorded as done.
  if (action_id == "amulet_bank" && Records::GetUserConverted()) return;
  if (!action_id.empty() && Records::GetMarketingAmuletDone(action_id)) return;
  SendSimple("ce_action_fail", action_id);
}

void KalvoLogActionComplete(std::string_view action_id,
                            const std::optional<std::string>& purchase_id) {
  EventText event("ce_action_complete");
  event.Text(action_id).Raw(LevelText());
  // The third value is left out entirely when there is no purchase, so the event has either two or
  // three values.
  if (purchase_id) event.Text(*purchase_id);
  event.Send();
}

void KalvoLogLocationMastering(std::string_view location_id, std::optional<double> counter) {
  // Level 0 means no mastering has been completed, so there is nothing to report. Further down, a
  // missing counter is sent as 1.
  if (Records::GetLocationMasteringLevel(location_id) == 0) return;
  std::optional<std::string> mastering = Records::GetMasteringLvlId(location_id);
  EventText("ce_ho_scene_mastering_complete")
      .Text(KalvoLog::SceneName(location_id))
      .Text(mastering.value_or("nil"))
      .Number(counter.value_or(1))
      .Send();
}

void KalvoLogTutorialStageComplete(const std::optional<std::string>& stage_log_id) {
  if (!stage_log_id || stage_log_id->empty()) return;
  // The stage's log id is itself the event name: "stage_a" goes out as "stage_a()".
  SendBare(*stage_log_id);
}

void KalvoLogCoinsSpent(double amount, std::string_view item_id, double quantity) {
  EventText("ce_coins_spent")
      .Number(amount)
      .Text(Joined({Str(item_id), FormatNumber14(quantity)}))
      .Send();
}

void KalvoLogPremiumSpent(double amount, std::string_view item_id, double quantity) {
  EventText("ce_premium_spent")
      .Number(amount)
      .Text(Joined({Str(item_id), FormatNumber14(quantity)}))
      .Send();
  // Spending premium currency sends two events, this one under the stamp name. A caller that also
  // calls KalvoLogStampSpent for the same purchase would report it twice.
  KalvoLogStampSpent(amount, item_id);
}

void KalvoLogStampSpent(double amount, std::string_view item_id) {
  EventText("ce_stamp_spent")
      .Text(item_id)
      .Number(amount)
      .Text(Joined({Str(item_id), FormatNumber14(amount)}))
      .Send();
}

void KalvoLogHintSpent(std::string_view hint_id, std::string_view location_id,
                       std::string_view mastering_name, std::string_view mode_text) {
  // The scene is looked up once and used both alone and in the summary, which also goes to the
  // engine's log.
  std::string scene = KalvoLog::SceneName(location_id);
  std::string summary = Joined({Str(hint_id), scene, Str(mastering_name), Str(mode_text)});
  engine::WriteLog(summary);
  EventText("ce_spent_hint")
      .Text(hint_id)
      .Text(scene)
      .Text(mastering_name)
      .Text(mode_text)
      .Text(summary)
      .Send();
}

void KalvoLogFirstPurchaseAfterConversion(std::string_view purchase_id) {
  // Read once, so the bare value and the joined text agree.
  std::string level = LevelText();
  EventText("ce_first_purchase_after_conversion")
      .Text(purchase_id)
      .Raw(level)
      .Text(Joined({Str(purchase_id), level}))
      .Send();
}

void KalvoLogCEMissionEnd(std::string_view location_id, bool win, std::string_view end_condition,
                          std::string_view mode_text, double time_left,
                          const std::optional<KalvoFoundCounts>& found) {
  // The outcome is sent as quoted text, not with Flag, because the same word also starts the
  // joined value, as in 'true: <end condition>'.
  const char* win_text = win ? "true" : "false";
  std::optional<std::string> mastering = Records::GetMasteringLvlId(location_id);
  EventText event("ce_mission_end");
  event.Text(KalvoLog::SceneName(location_id))
      .Text(win_text)
      .Text(end_condition)
      .Text(Joined({win_text, Str(end_condition)}))
      .Text(mode_text)
      .Raw(TimeBand(time_left))
      .Text(mastering.value_or("nil"));
  // The two counts come last, so an event without them keeps the positions of all its other
  // values.
  if (found) event.Number(found->found).Number(found->not_found);
  event.Send();
}

void KalvoLogCELocationUnlock(std::string_view house_id, std::string_view location_id,
                              std::string_view resource_id, double price) {
  // Built from the house id the caller gives, without the lookup in SceneName, but in the same
  // form.
  std::string scene = Str(house_id) + "_" + Str(location_id);
  EventText("ce_unlock_scene")
      .Text(scene)
      .Text(resource_id)
      .Number(price)
      .Text(Joined({scene, Str(resource_id), FormatNumber14(price)}))
      .Send();
}

void KalvoLogGetItem(std::string_view item_id, double quantity,
                     const std::optional<std::string>& cause) {
  EventText("ce_get_item").Text(item_id).Number(quantity).Text(cause.value_or("nil")).Send();
}

void KalvoLogRemoveItem(std::string_view item_id, double quantity,
                        const std::optional<std::string>& cause) {
  EventText("ce_remove_item").Text(item_id).Number(quantity).Text(cause.value_or("nil")).Send();
}

void KalvoLogActionDialog(std::string_view event_name, std::string_view action) {
  EventText("ce_action_dialog").Text(event_name).Text(action).Send();
}

void KalvoLogParcelInfo(std::string_view item_id) {
  SendSimple("ce_parcel_info", item_id);
}

void KalvoLogParcelExchange(std::string_view item_id) {
  SendSimple("ce_parcel_exchange", item_id);
}

void KalvoLogEarnedSweets(std::string_view location_id, std::string_view item_id, double quantity) {
  EventText("ce_sweets_earned")
      .Text(location_id)
      .Text(Joined({Str(item_id), FormatNumber14(quantity)}))
      .Send();
}

void KalvoLogItemsParcelHolds(std::string_view item_id, double quantity) {
  SendSimple("ce_earned_from_action_parcel", Joined({Str(item_id), FormatNumber14(quantity)}));
}

void KalvoLogEnergyItemUsed(std::string_view item_id) {
  SendSimple("ce_use_energy", item_id);
}
void KalvoLogBuyEnergy(std::string_view item_id) {
  SendSimple("ce_buy_energy", item_id);
}

void KalvoLogUseHint(std::string_view item_id, std::string_view mode_text) {
  EventText("ce_use_hint").Text(item_id).Text(mode_text).Send();
}

void KalvoLogBuyHint(std::string_view item_id) {
  SendSimple("ce_buy_hint", item_id);
}
void KalvoLogUseAmulet(std::string_view item_id) {
  SendSimple("ce_use_amulet", item_id);
}
void KalvoLogBuyAmulet(std::string_view item_id) {
  SendSimple("ce_buy_amulet", item_id);
}

void KalvoLogDropTalisman(std::string_view item_id) {
  SendSimple("ce_drop_action_talisman", item_id);
}

void KalvoLogUseHalloweenTalisman(std::string_view item_id, std::string_view place) {
  // Other items are ignored, so callers may pass whichever item was used.
  if (item_id != "amulet_sweet_basket") return;
  EventText("ce_use_action_talisman").Text(item_id).Text(place).Send();
}

void KalvoLogSpecialDealShow(std::string_view offer_id) {
  SendSimple("ce_specialdeal_show", offer_id);
}

void KalvoLogSpecialDealAccept(std::string_view offer_id, std::string_view deal_type,
                               double price) {
  // The price loses its fraction, so 99.9 is sent as 99.
  EventText("ce_specialdeal_accept").Text(offer_id).Text(deal_type).Raw(WholeText(price)).Send();
}

void KalvoLogRealDealAccept(std::string_view offer_id, std::string_view purchase_id) {
  // Shares its event name with KalvoLogSpecialDealAccept; the type "real_deal" tells them apart,
  // and the third value is then a purchase id in quotes instead of a price.
  EventText("ce_specialdeal_accept").Text(offer_id).Text("real_deal").Text(purchase_id).Send();
}

void KalvoLogSpecialDealCancel(std::string_view offer_id) {
  SendSimple("ce_specialdeal_cancel", offer_id);
}

void KalvoLogCEGetStamps() {
  // The changed flag keeps an unchanged table from being sent again. It is cleared after sending;
  // the counters themselves are left as they are.
  if (!Records::ReceivedStampsDataChanged()) return;
  SendReceived("ce_get_stamps", Records::GetReceivedStampsTable());
  Records::SetReceivedStampsDataChanged(false);
}

void KalvoLogCEGetCoins() {
  if (!Records::ReceivedCoinsDataChanged()) return;
  SendReceived("ce_get_coins", Records::GetReceivedCoinsTable());
  Records::SetReceivedCoinsDataChanged(false);
}

void KalvoLogFirstSessionDuration() {
  // A stored time marks the event as already sent, so it goes out for the first session and not
  // for later ones.
  if (Records::GetFirstSessionTime()) return;
  double seconds = Records::getGamePlayTime();
  double minutes = std::floor(seconds / 60);
  // Rounds to the nearest minute with the half going up: 89 seconds give 1 and 90 give 2.
  if (std::isfinite(seconds) && std::fmod(seconds, 60) >= 30) minutes += 1;
  EventText("ce_duration_first_session").Number(minutes).Send();
  // Stored in seconds, unlike the rounded minutes in the event, and written after sending because
  // its presence blocks the next call.
  Records::SetFirstSessionTime(seconds);
}

void KalvoLogCEEventStart(SelectorSkins skin) {
  // For the circus skin this sends "ce_circus_event_start()".
  if (auto word = KalvoLog::EventWord(skin)) SendBare("ce_" + Str(*word) + "_event_start");
}

void KalvoLogCEEventFinish(SelectorSkins skin) {
  if (auto word = KalvoLog::EventWord(skin)) SendBare("ce_" + Str(*word) + "_event_finish");
}

void KalvLogCEGetEventTaskAward(SelectorSkins skin, int task_index) {
  std::optional<std::string_view> word = KalvoLog::EventWord(skin);
  // Task indexes count from 1, and this range test is what keeps the array access below within its
  // three texts. Index 2 of the circus event sends "ce_get_talisman_circus()".
  if (!word || task_index < 1 || task_index > 3) return;
  for (const TaskAwards& awards : kTaskAwards)
    if (awards.word == *word) Service().SendCustomEvent(Str(awards.texts[task_index - 1]));
}

// Sends an event just when an event is running, its skin has a word, the location is that event's
// own and a mastering level exists. With the word "circus" the name is
// "ce_mastering_level_reach_circus_" followed by the level id.
void KalvoLogCEReachLocationMasteringLevelDuringEvent(std::string_view location_id) {
  Assert(!location_id.empty());
  std::optional<SelectorSkins> event = User::GetCurrentEventId();
  if (!event) return;
  std::optional<std::string_view> word = KalvoLog::EventWord(*event);
  if (!word) return;
  std::optional<std::string> event_location = KalvoLog::EventLocation(*event);
  // Compares bare location ids, so the caller must not pass the scene name with the house in
  // front.
  if (!event_location || *event_location != location_id) return;
  std::optional<std::string> mastering = Records::GetMasteringLvlId(location_id);
  if (!mastering) return;  // a location without a level has no level to reach
  SendBare("ce_mastering_level_reach_" + Str(*word) + "_" + *mastering);
}

// ---------------------------------------------------------------- booking

void KalvoLogStartingResources() {
  // The amounts a new game begins with are booked in the fourth place, as gifts, so that the
  // balance has a source. This is bookkeeping alone; no event is sent.
  UserSaves::StartingResources start = UserSaves::Environment().starting_resources();
  User::AddCommonResourceInfo(Records::kMoneyName, 0, 0, 0, start.money);
  User::AddCommonResourceInfo(User::kPremiumName, 0, 0, 0, start.premium_money);
  User::AddCommonResourceInfo("energy", 0, 0, 0, start.energy);
}

// Must run before the award is added to the profile: each result is the current amount plus the
// award, so with 100 coins and an award of 20 it sends 120, but would send 140 if the coins were
// already in. Amounts of zero or less are skipped.
void KalvoLogGaveResourcesTotemAward(double coins, double stamps, double experience,
                                     double energy) {
  const std::string_view reason = KalvoLogCause::TOTEM_AWARD;
  // Experience gets an event but no booking, unlike the three resources below.
  if (experience > 0)
    KalvoLogCeResourceChange("experience_player", experience,
                             Records::getExperienceValue() + experience, reason);
  if (coins > 0) {
    // The booking is what KalvoLogResourceChange later reports as earned; the event below tells of
    // this single change.
    BookEarned(Records::kMoneyName, coins);
    KalvoLogCeResourceChange(Records::kMoneyName, coins, Records::GetMoneyValue() + coins, reason);
  }
  if (stamps > 0) {
    BookEarned(User::kPremiumName, stamps);
    KalvoLogCeResourceChange(User::kPremiumName, stamps, User::GetPremiumValue() + stamps, reason);
  }
  if (energy > 0) {
    BookEarned("energy", energy);
    KalvoLogCeResourceChange("energy", energy, Records::GetValueEnergy() + energy, reason);
  }
}

void KalvoLogKhvlStampsChange(std::optional<double> new_balance) {
  KhvlBalanceChange(User::kPremiumName, User::GetPremiumValue(), new_balance);
}

void KalvoLogKhvlMoneyChange(std::optional<double> new_balance) {
  KhvlBalanceChange(Records::kMoneyName, Records::GetMoneyValue(), new_balance);
}

void KalvoLogCEResourceChangeStrengthbyAction(std::string_view visit_action, double change,
                                              double strength_left) {
  Assert(!visit_action.empty());
  auto [kind, key] = SplitFriendAction(visit_action);
  std::string_view reason;
  // A location text without a key counts as an ordinary location, since IsPuzzle is asked just for
  // a key that isn't empty.
  if (kind == FriendActionType::Location)
    reason = !key.empty() && Locations::IsPuzzle(key) ? KalvoLogCause::CHARGE_FRIEND_PUZZLE
                                                      : KalvoLogCause::CHARGE_FRIEND_LOCATION;
  else if (kind == FriendActionType::Totem)
    reason = KalvoLogCause::CHARGE_FRIEND_TOTEM;
  else
    return;
  // The last amount is the strength after the charge, as the caller gives it, so nothing is added
  // here. A change of 0 is dropped inside the call.
  KalvoLogCeResourceChange("strength", change, strength_left, reason);
}

}  // namespace qm
