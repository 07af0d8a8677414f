// Totem and wheel-of-fortune values of the balance: what a totem pays at each grade, how long it
// recharges, which house mastery raises it and what a friend's boost adds; the wheel's switch,
// unlock level, sectors and tokens.
#include "game/data/balance/balance_totems.h"

#include <algorithm>
#include <string>

#include "game/data/balance/balance_data_check.h"

namespace qm::Balance {

namespace {

// The lower-case fallback row of the totems.
constexpr const char* kTotemDefault = "default";

Ref Totems() {
  return Key("totems");
}

// The starting point of the totem getters. The fallback replaces the whole row, so a totem with
// its own row must bring its own lists, apart from `friend_awards`, which `BoostAward` handles.
Ref Row(std::string_view totem_id) {
  Check(!totem_id.empty());
  Ref row = Totems().Get(Value(totem_id));
  // Only an absent row is replaced. A row that exists but is not a table goes on to the data error
  // below.
  if (row.IsNil()) row = Totems().Get(Value(kTotemDefault));
  if (!row.IsTable())
    DataError("totems has no row for '" + std::string(totem_id) + "' nor a default");
  return row;
}

// A list missing from the totem's own row is an error, even when the `default` row has one.
Ref RowList(std::string_view totem_id, const char* field) {
  const Ref row = Row(totem_id);
  const Ref list = row.Get(Value(field));
  if (!list.IsTable())
    DataErrorAt(row, Value(field),
                "the totem row of '" + std::string(totem_id) + "' has no list '" + field + "'");
  return list;
}

// An award record holds its `award_type` by name and its entries by number; the id, quantity and
// drop group are read from entry 1.
Ref FirstEntry(std::string_view totem_id, int64_t level) {
  return GetTotemAward(totem_id, level).Get(Value(1));
}

Ref BoostAward(std::string_view totem_id, int64_t level) {
  Ref list = Row(totem_id).Get(Value("friend_awards"));
  // Here the fallback works on one field: a totem with its own row but no `friend_awards` uses
  // those of the `default` row.
  if (list.IsNil()) list = Totems().Path({kTotemDefault, "friend_awards"});
  // Levels 0 and 1 both read entry 1, and level 3 reads entry 3. There is no upper limit and no
  // step back to the last entry.
  return list.Get(Value(std::max<int64_t>(level, 1)));
}

Ref Wheel(const char* field) {
  return At({"wheel_of_fortune", field});
}

}  // namespace

// The level is the key as it stands, with no clamping as in `BoostAward`, so each level that is
// asked for needs its own record.
Ref GetTotemAward(std::string_view totem_id, int64_t level) {
  const Ref awards = RowList(totem_id, "awards");
  const Ref award = awards.Get(Value(level));
  if (!award.IsTable())
    DataErrorAt(
        awards, Value(level),
        "the totem '" + std::string(totem_id) + "' has no award at level " + std::to_string(level));
  return award;
}

// The type is read from the award record itself, not from its first entry.
std::optional<std::string> GetTotemAwardType(std::string_view totem_id, int64_t level) {
  return GetTotemAward(totem_id, level).Get(Value("award_type")).String();
}

Ref GetTotemAwardId(std::string_view totem_id, int64_t level) {
  return FirstEntry(totem_id, level).Get(Value("id"));
}

std::optional<double> GetTotemAwardQuantity(std::string_view totem_id, int64_t level) {
  return FirstEntry(totem_id, level).Get(Value("quantity")).Number();
}

Ref GetTotemDropGroups(std::string_view totem_id, int64_t level) {
  return FirstEntry(totem_id, level).Get(Value("drop_group"));
}

// A missing list is a data error, but a missing level is not: with a list of 600 and 500, level 2
// gives 500 and level 3 gives 1000.
double GetChargeTime(std::string_view totem_id, int64_t level) {
  return RowList(totem_id, "charge_time").Get(Value(level)).Number().value_or(1000);
}

Ref GetTotemHouseMasteringLevels(std::string_view totem_id) {
  return RowList(totem_id, "house_mastering_lvl");
}

int64_t GetTotemHouseMastering(std::string_view totem_id, int64_t level) {
  const Ref list = RowList(totem_id, "house_mastering_lvl");
  // With a list of 2, 4 and 6, level 0 needs mastery 2 and level 2 needs 6. Level 3 finds no
  // fourth entry and takes the last one, 6.
  if (auto next = list.Get(Value(level + 1)).Int()) return *next;
  if (auto last = list.Get(Value(list.Length())).Int()) return *last;
  // Reached when the last entry gives no integer either, as with an empty list. The function has
  // no return after this, so it relies on `DataError` not coming back.
  DataError("the totem row of '" + std::string(totem_id) + "' has an empty house_mastering_lvl");
}

// The boost getters share `BoostAward`, so type, id, quantity and drop group come from the same
// entry for a given totem and level.
std::optional<std::string> GetTotemBoostAwardType(std::string_view totem_id, int64_t level) {
  return BoostAward(totem_id, level).Get(Value("award_type")).String();
}

Ref GetTotemBoostAwardId(std::string_view totem_id, int64_t level) {
  return BoostAward(totem_id, level).Get(Value("id"));
}

std::optional<double> GetTotemBoostAwardQuantity(std::string_view totem_id, int64_t level) {
  return BoostAward(totem_id, level).Get(Value("quantity")).Number();
}

Ref GetTotemBoostDropGroup(std::string_view totem_id, int64_t level) {
  return BoostAward(totem_id, level).Get(Value("drop_group"));
}

// --- the wheel of fortune

bool IsEnabledWheelOfFortune() {
  return Wheel("enabled").Truthy();
}

std::optional<double> GetUnlockLevelWheelOfFortune() {
  return Wheel("unlock_level").Number();
}

std::optional<std::string> GetTokenId() {
  return Wheel("token_id").String();
}

std::optional<double> GetCostSpinTokens() {
  return Wheel("cost_spin_by_tokens").Number();
}

std::optional<double> GetCostTokenByStamps() {
  return Wheel("cost_token_by_stamps").Number();
}

std::optional<double> GetTimeGenerateTokens() {
  return Wheel("time_generate_tokens").Number();
}

std::optional<double> GetAmountGenerateTokens() {
  return Wheel("amount_generate_tokens").Number();
}

Ref GetListRewardsForWheelOfFortune() {
  return Wheel("list_rewards");
}

namespace {

// Shared by the award entries and the boost entries. Quantity and drop group may be absent, but
// must have the right form when present.
void CheckAwardEntry(DataCheck& check, const Ref& entry, const std::string& name) {
  if (!check.Table(entry, name)) return;
  check.OptionalNumber(entry.Get(Value("quantity")), name + ".quantity");
  if (const Ref groups = entry.Get(Value("drop_group")); !groups.IsNil())
    check.NumberList(groups, name + ".drop_group");
}

void CheckRow(DataCheck& check, const Ref& row, const std::string& name) {
  if (!check.Table(row, name)) return;
  const Ref awards = row.Get(Value("awards"));
  if (check.Table(awards, name + ".awards")) {
    // An empty list would pass the loop below without a single check, so it is refused here.
    if (awards.Length() == 0) check.Fail("'" + name + ".awards' must list an award per level");
    for (const Ref& award : awards.List()) {
      // Leaves the whole row, since the fields of a broken entry cannot be checked.
      if (!check.Table(award, name + ".awards entry")) return;
      check.Text(award.Get(Value("award_type")), name + ".awards entry.award_type");
      CheckAwardEntry(check, award.Get(Value(1)), name + ".awards entry 1");
    }
  }
  // This list and the next are required in each row, because `RowList` does not look in the
  // `default` row for them.
  check.NumberList(row.Get(Value("charge_time")), name + ".charge_time");
  check.NumberList(row.Get(Value("house_mastering_lvl")), name + ".house_mastering_lvl");
  // Optional, because `BoostAward` falls back to the `default` row when it is absent.
  if (const Ref boosts = row.Get(Value("friend_awards")); !boosts.IsNil()) {
    if (check.Table(boosts, name + ".friend_awards"))
      for (const Ref& boost : boosts.List()) {
        CheckAwardEntry(check, boost, name + ".friend_awards entry");
        // `CheckAwardEntry` has already examined whether the boost is a table, so a wrong one is
        // only skipped here.
        if (boost.IsTable())
          check.Text(boost.Get(Value("award_type")), name + ".friend_awards entry.award_type");
      }
  }
}

}  // namespace

void RegisterTotemValidators() {
  AddValidator("totems", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref totems = root.Get(Value("totems"));
    if (!check.Table(totems, "totems")) return check.Result();
    // The last resort of `BoostAward`, so it must exist even if each totem has boosts of its own.
    check.Table(totems.Path({kTotemDefault, "friend_awards"}), "totems.default.friend_awards");
    for (const auto& [id, row] : totems.Entries()) {
      // The walk stops at the first row with a failure.
      if (!check.ok()) break;
      // Row names are built from the key; a key that is not a string is shown as "?".
      CheckRow(check, row, "totems." + (id.IsString() ? id.AsString() : std::string("?")));
    }
    return check.Result();
  });
  AddValidator("wheel of fortune", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref wheel = root.Get(Value("wheel_of_fortune"));
    if (!check.Table(wheel, "wheel_of_fortune")) return check.Result();
    check.Number(wheel.Get(Value("unlock_level")), "wheel_of_fortune.unlock_level");
    check.Number(wheel.Get(Value("tutorial_start_level")), "wheel_of_fortune.tutorial_start_level");
    check.Text(wheel.Get(Value("token_id")), "wheel_of_fortune.token_id");
    check.Positive(wheel.Get(Value("cost_spin_by_tokens")), "wheel_of_fortune.cost_spin_by_tokens");
    check.Number(wheel.Get(Value("cost_token_by_stamps")), "wheel_of_fortune.cost_token_by_stamps");
    // The token timer refuses a period of 0 or less.
    check.Positive(wheel.Get(Value("time_generate_tokens")),
                   "wheel_of_fortune.time_generate_tokens");
    check.Positive(wheel.Get(Value("amount_generate_tokens")),
                   "wheel_of_fortune.amount_generate_tokens");
    const Ref sectors = wheel.Get(Value("list_rewards"));
    if (check.Table(sectors, "wheel_of_fortune.list_rewards")) {
      // Collects the sectors' chances into a plain list of numbers, the form in which the weights
      // are checked together after the loop.
      TableRef chances = Table::New();
      for (const Ref& sector : sectors.List()) {
        if (!check.Table(sector, "wheel_of_fortune.list_rewards entry")) break;
        check.Text(sector.Get(Value("item_id")), "wheel_of_fortune.list_rewards entry.item_id");
        check.Number(sector.Get(Value("amount")), "wheel_of_fortune.list_rewards entry.amount");
        // Leaving before the append keeps anything that is not a number out of `chances`.
        if (!check.Number(sector.Get(Value("chance")),
                          "wheel_of_fortune.list_rewards entry.chance"))
          break;
        // Appends at length + 1, so the entries get the keys 1, 2, 3 without gaps.
        chances->RawSet(Value(chances->Length() + 1), sector.Get(Value("chance")).Raw());
      }
      // A spin draws a sector by these weights: at least one must be able to win.
      if (check.ok()) check.Weights(Ref(Value(chances)), "wheel_of_fortune.list_rewards chances");
    }
    return check.Result();
  });
}

}  // namespace qm::Balance
