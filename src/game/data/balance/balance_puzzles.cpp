// Mini-game values of the balance: kind, difficulty by mastery level, moves or time of a try, skip
// price, completion award, the differences game's misclick penalty and the packs of extra moves.
#include "game/data/balance/balance_puzzles.h"

#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_player_state.h"

namespace qm::Balance {

namespace {

// Answers questions about mini-games by reading the published `location_state` rows and the
// `pzl_moves` packs anew at each call. Lists go through List or RequiredList, single fields
// through FieldRule, and the penalty values come straight from the `Default` row. The skip price
// also needs the player's mastery level, so a player state must be installed before it is asked
// for. Only withdrawPuzzleMovesPrice charges the player. RegisterPuzzleValidators checks a copy
// for the fields these getters depend on.
Ref Rows() {
  return Key("location_state");
}

Ref DefaultRow() {
  return Rows().Get(Value(kDefaultKey));
}

// Only an empty id is an assertion; an id without a row passes, and the list getters then fall
// back to `Default`.
Ref Row(std::string_view puzzle_id) {
  Check(!puzzle_id.empty());
  return Rows().Get(Value(puzzle_id));
}

// The list rule: the row's list whole when the row has it, else the `Default` row's list.
Ref List(std::string_view puzzle_id, const char* field) {
  // Only nil falls back. A row's list of 3 entries hides a `Default` list of 8, so asking for
  // entry 5 finds nothing.
  const Ref own = Row(puzzle_id).Get(Value(field));
  if (!own.IsNil()) return own;
  return DefaultRow().Get(Value(field));
}

// The same for the lists the `Default` row must hold.
Ref RequiredList(std::string_view puzzle_id, const char* field) {
  // The `Default` list is checked before the choice is made, so its absence is a data error even
  // for a row that has its own list.
  const Ref own = Row(puzzle_id).Get(Value(field));
  const Ref fallback = DefaultRow().Get(Value(field));
  if (!fallback.IsTable())
    DataErrorAt(DefaultRow(), Value(field),
                "location_state.Default has no list '" + std::string(field) + "'");
  return own.IsNil() ? fallback : own;
}

// The function ends in DataErrorAt with no return after it, so it relies on that call never coming
// back.
double DefaultNumber(const char* field) {
  if (auto n = DefaultRow().Get(Value(field)).Number()) return *n;
  DataErrorAt(DefaultRow(), Value(field),
              "location_state.Default has no number '" + std::string(field) + "'");
}

Ref MovesPrice(int64_t index) {
  return At({"purchases", "pzl_moves", index, "price"});
}

}  // namespace

Ref GetPuzzleData(std::string_view puzzle_id) {
  return Row(puzzle_id);
}

Ref GetPuzzleDefaultData() {
  return DefaultRow();
}

// Any text other than the two constants raises a data error, so callers need no third case.
std::string GetPuzzleType(std::string_view puzzle_id) {
  Check(!puzzle_id.empty());
  const Ref type = FieldRule(Rows(), Value(puzzle_id), {"puzzle_type"});
  if (type.IsString() &&
      (type.AsString() == PuzzleType::Time || type.AsString() == PuzzleType::Move))
    return type.AsString();
  DataError("mini-game '" + std::string(puzzle_id) + "' has no puzzle_type \"time\" or \"move\"");
}

// The mastery level is the list key as it stands, neither shifted nor clamped: a level the list
// lacks gives nothing, not the nearest entry.
std::optional<int64_t> GetPuzzleSkillLevel(std::string_view puzzle_id, int64_t mastery_level) {
  return RequiredList(puzzle_id, "puzzle_skill_level").Get(Value(mastery_level)).Int();
}

int64_t getNumberOfMasteringLevels(std::string_view puzzle_id) {
  return static_cast<int64_t>(List(puzzle_id, "pieces").Length());
}

// Meant for entries that are plain counts; an entry that is a record has to be read with
// getPuzzlePiecesRecord.
std::optional<double> getPuzzlePiecesPerMasteringLevel(std::string_view puzzle_id,
                                                       int64_t skill_level) {
  return List(puzzle_id, "pieces").Get(Value(skill_level)).Number();
}

Ref getPuzzlePiecesRecord(std::string_view puzzle_id, int64_t skill_level) {
  return List(puzzle_id, "pieces").Get(Value(skill_level));
}

std::optional<PuzzlePackingLevel> getPuzzlePackingLevel(std::string_view puzzle_id,
                                                        int64_t skill_level) {
  const Ref entry = List(puzzle_id, "pieces").Get(Value(skill_level));
  const std::optional<int64_t> view = entry.Get(Value("view")).Int();
  const std::optional<int64_t> level = entry.Get(Value("level")).Int();
  // Both fields must be there. An entry with `view` 3 and no `level` gives nothing; the struct's
  // defaults of 1 never fill the gap.
  if (!view || !level) return std::nullopt;
  return PuzzlePackingLevel{*view, *level};
}

std::optional<double> getPuzzleNumberOfMoves(std::string_view puzzle_id, int64_t mastery_level) {
  return RequiredList(puzzle_id, "puzzle_number_of_moves").Get(Value(mastery_level)).Number();
}

std::optional<double> getPuzzleSessionTime(std::string_view puzzle_id, int64_t mastery_level) {
  return RequiredList(puzzle_id, "puzzle_session_time").Get(Value(mastery_level)).Number();
}

std::optional<double> getPuzzleSkipCost(std::string_view puzzle_id) {
  const Ref row = Row(puzzle_id);
  // Player() raises an assertion while no player state is installed, whereas a player without a
  // level just gets no price.
  const std::optional<int64_t> level = Player().GetMasteringLvlValue(puzzle_id);
  if (!level) return std::nullopt;
  const Value m(*level);
  const Ref fallback = DefaultRow().Get(Value("skip_cost"));
  // The `Default` price is worked out first and stays in force unless the row has an entry for
  // this very level.
  Ref cost = fallback.Path({"premium_money", m});
  if (cost.IsNil()) cost = fallback.Path({"money", m});
  if (const Ref own = row.Get(Value("skip_cost")); own.IsTable()) {
    // Unlike the lists, prices fall back level by level. With `Default` stamps of 5 at level 2, a
    // row whose only price is 300 coins at level 2 gives 300, and a row priced only at level 3
    // still gives 5. The result does not tell which currency it is in.
    if (const Ref stamps = own.Path({"premium_money", m}); !stamps.IsNil())
      cost = stamps;
    else if (const Ref coins = own.Path({"money", m}); !coins.IsNil())
      cost = coins;
  }
  return cost.Number();
}

// Item and quantity are two separate lookups, so either may be absent without the other.
PuzzleReward getPuzzleItemReward(std::string_view puzzle_id) {
  Check(!puzzle_id.empty());
  const Value id(puzzle_id);
  return {FieldRule(Rows(), id, {"complete_award", "item"}).String(),
          FieldRule(Rows(), id, {"complete_award", "quantity"}).Number()};
}

// Scans the rows and returns the first match, so if two rows award the same item, the order of the
// entries decides.
std::optional<std::string> GetPuzzleIdByLockedItem(std::optional<std::string_view> item_id) {
  if (!item_id) return std::nullopt;
  const Value wanted(*item_id);
  for (const auto& [id, row] : Rows().Entries()) {
    // The `Default` row is no mini-game: a player sent to it would find no screen.
    if (!id.IsString() || id.AsString() == kDefaultKey) continue;
    // Reads the row's own award without the `Default` fallback; otherwise every row lacking an
    // award would match the default item.
    if (row.Path({"complete_award", "item"}).Raw() == wanted) return id.AsString();
  }
  return std::nullopt;
}

double getPuzzlePenaltyTime() {
  return DefaultNumber("penalty_time");
}

double getPuzzlePenaltyGrowth() {
  return DefaultNumber("penalty_time_add");
}

double getPuzzlePenaltyTimeLimit() {
  return DefaultNumber("penalty_limit");
}

std::optional<double> getPuzzleMovesPremiumMoney(int64_t index) {
  return MovesPrice(index).Get(Value("premium_money")).Number();
}

std::optional<double> getPuzzleMovesMoney(int64_t index) {
  return MovesPrice(index).Get(Value("money")).Number();
}

// Stamps win whenever they are present, even at 0: a pack priced at 5 stamps and 200 coins gives
// 5.
std::optional<double> getPuzzleMovesPrice(int64_t index) {
  if (auto stamps = getPuzzleMovesPremiumMoney(index)) return stamps;
  return getPuzzleMovesMoney(index);
}

std::optional<double> getPuzzleMovesValue(int64_t index) {
  return At({"purchases", "pzl_moves", index, "value"}).Number();
}

// Hands both prices to withdrawPrice. `coins` and `stamps` report the pack's listed prices, with 0
// for an absent one, even when `charged` is false, so check `charged` first.
PuzzleMovesCharge withdrawPuzzleMovesPrice(int64_t index) {
  const auto stamps = getPuzzleMovesPremiumMoney(index);
  const auto coins = getPuzzleMovesMoney(index);
  PuzzleMovesCharge charge;
  charge.charged = withdrawPrice(stamps, coins, "buy_puzzle_moves_" + std::to_string(index), 1);
  charge.coins = coins.value_or(0);
  charge.stamps = stamps.value_or(0);
  return charge;
}

namespace {

void CheckSkipCost(DataCheck& check, const Ref& cost, const std::string& name) {
  if (!check.Table(cost, name)) return;
  check.Table(cost.Get(Value("premium_money")), name + ".premium_money");
  check.Table(cost.Get(Value("money")), name + ".money");
}

// A missing type is accepted because a row may leave it to `Default`.
void CheckType(DataCheck& check, const Ref& type, const std::string& name) {
  if (type.IsNil()) return;
  if (!type.IsString() ||
      (type.AsString() != PuzzleType::Time && type.AsString() != PuzzleType::Move))
    check.Fail("'" + name + "' must be \"time\" or \"move\"");
}

}  // namespace

void RegisterPuzzleValidators() {
  // The check reads the `root` it is given, not the published data, because a copy is checked
  // before it is published.
  AddValidator("mini-games", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref rows = root.Get(Value("location_state"));
    if (!check.Table(rows, "location_state")) return check.Result();
    const Ref fallback = rows.Get(Value(kDefaultKey));
    if (!check.Table(fallback, "location_state.Default")) return check.Result();
    const std::string name = "location_state.Default.";
    // CheckType lets nil pass, so the presence of the `Default` type needs this test of its own.
    if (!fallback.Get(Value("puzzle_type")).IsString())
      check.Fail("'" + name + "puzzle_type' must be a text");
    CheckType(check, fallback.Get(Value("puzzle_type")), name + "puzzle_type");
    // RequiredList insists on the first three of these lists in `Default`. Rows' own lists are not
    // looked at here; their `pieces` may hold records instead of numbers.
    for (const char* list :
         {"puzzle_skill_level", "puzzle_number_of_moves", "puzzle_session_time", "pieces"})
      check.NumberList(fallback.Get(Value(list)), name + list);
    CheckSkipCost(check, fallback.Get(Value("skip_cost")), name + "skip_cost");
    const Ref award = fallback.Get(Value("complete_award"));
    if (check.Table(award, name + "complete_award")) {
      check.Text(award.Get(Value("item")), name + "complete_award.item");
      check.Number(award.Get(Value("quantity")), name + "complete_award.quantity");
    }
    for (const char* penalty : {"penalty_time", "penalty_time_add", "penalty_limit"})
      check.Number(fallback.Get(Value(penalty)), name + penalty);
    for (const auto& [id, row] : rows.Entries()) {
      if (!check.ok()) break;
      if (!id.IsString() || id.AsString() == kDefaultKey || !row.IsTable()) continue;
      const std::string row_name = "location_state." + id.AsString();
      CheckType(check, row.Get(Value("puzzle_type")), row_name + ".puzzle_type");
      // A row without a skip price is fine, since getPuzzleSkipCost then uses the `Default` one.
      if (const Ref cost = row.Get(Value("skip_cost")); !cost.IsNil())
        CheckSkipCost(check, cost, row_name + ".skip_cost");
    }
    const Ref packs = root.Path({"purchases", "pzl_moves"});
    if (check.Table(packs, "purchases.pzl_moves")) {
      for (const Ref& pack : packs.List()) {
        if (!check.Table(pack, "purchases.pzl_moves entry")) break;
        check.Table(pack.Get(Value("price")), "purchases.pzl_moves entry.price");
        check.Number(pack.Get(Value("value")), "purchases.pzl_moves entry.value");
      }
    }
    return check.Result();
  });
}

}  // namespace qm::Balance
