// One game of a mini-game: its limit, its end, its award and its save record.
#include "game/rules/screens/puzzles/puzzle_game.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/items/found_item_generator.h"
#include "game/rules/screens/results/location_mastering_reward_manager.h"
#include "game/store/user_saves.h"

namespace qm {

namespace {

constexpr const char* kArea = "[puzzle] ";

// A flag of the section: absent is false; anything but a boolean does not fit.
bool FlagFits(const TableRef& section, const char* key) {
  const Value v = section->Get(key);
  return v.IsNil() || v.IsBool();
}

// An empty list passes. This matters because a draw that found nothing is saved as an empty award,
// and refusing it would throw the saved game away.
bool IsItemList(const Value& list) {
  const Table* t = list.TablePtr();
  if (!t) return false;
  if (t->ListPart().size() != t->Entries().size()) return false;
  for (const Value& entry : t->ListPart()) {
    const Table* e = entry.TablePtr();
    if (!e || !e->RawGet("id").IsString() || !e->RawGet("quantity").IsNumber()) return false;
  }
  return true;
}

}  // namespace

// The kind is held by reference, so it must outlive the game. The screen id is set from the start,
// so that every save made before settlement names this mini-game.
PuzzleGame::PuzzleGame(std::string puzzle_id, Kind& kind) : id_(std::move(puzzle_id)), kind_(kind) {
  Assert(!id_.empty());
  screen_id_ = id_;
  User::InitPuzzle(id_);
}

// When no house is found the id still gets its underscore, so a mini-game "x" reads "_x".
std::string PuzzleGame::MissionId() const {
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(id_);
  return (house ? house->house_id : std::string()) + "_" + id_;
}

int64_t PuzzleGame::MasteryLevel() const {
  return User::GetMasteringLvlValue(id_).value_or(0);
}

// ---- the limit

std::string PuzzleGame::LimitType() const {
  return Balance::GetPuzzleType(id_);
}

bool PuzzleGame::IsTimeGame() const {
  return LimitType() == PuzzleType::Time;
}

bool PuzzleGame::IsMoveGame() const {
  return LimitType() == PuzzleType::Move;
}

// Every type other than time gets the pawn, the same split that ExtraItemAmount uses to choose
// between seconds and moves.
std::string PuzzleGame::ExtraItemId() const {
  return std::string(IsTimeGame() ? GameBonusId::HOURGLASS : GameBonusId::PAWN);
}

std::string PuzzleGame::ModeText() const {
  return PuzzleTypeTextValue(Value(LimitType()));
}

double PuzzleGame::MovesLeft() const {
  return User::getPuzzleMovesLeft(id_);
}

void PuzzleGame::SpendMoves(double moves) {
  User::decreasePuzzleMovesLeft(id_, moves);
}

void PuzzleGame::AddMoves(double moves) {
  User::IncreasePuzzleMovesLeft(id_, moves);
}

// The time may go below 0 here; Tick relies on that and sets it back to 0 itself.
void PuzzleGame::DecreaseGameTime(double seconds) {
  if (game_time_) *game_time_ -= seconds;
}

void PuzzleGame::DecreaseTime(double seconds) {
  if (!game_time_) return;
  *game_time_ -= seconds;
  // Taking 5 seconds from 3 leaves 0, not -2.
  if (*game_time_ <= 0) *game_time_ = 0;
}

void PuzzleGame::IncreaseTime(double seconds) {
  if (game_time_) *game_time_ += seconds;
}

double PuzzleGame::SessionTime() const {
  return Balance::getPuzzleSessionTime(id_, MasteryLevel()).value_or(0);
}

// Only an unset time is filled. A resumed game saved with 0 seconds keeps its 0 and gets no second
// allowance.
void PuzzleGame::GiveNewGameItsTime() {
  if (IsTimeGame() && !game_time_) game_time_ = SessionTime();
}

// With 1 second left the call sets 0 and returns true; with 0.5 left it passes through -0.5 and
// also ends at 0. Further ticks at 0 return true again, and a game without a time always returns
// false.
bool PuzzleGame::Tick() {
  DecreaseGameTime(1);
  if (!game_time_ || *game_time_ > 0) return false;
  game_time_ = 0;
  return true;
}

// A time game whose seconds are still unset has not reached its limit, and neither has a game of a
// type other than move or time.
bool PuzzleGame::LimitReached() const {
  const std::string type = LimitType();
  if (type == PuzzleType::Move) return MovesLeft() == 0;
  if (type == PuzzleType::Time) return game_time_ && *game_time_ <= 0;
  return false;
}

std::optional<double> PuzzleGame::ExtraItemAmount(std::string_view item_id) const {
  return IsTimeGame() ? Balance::getBonusActiveTime(item_id) : Balance::getBonusMovesAdded(item_id);
}

// ---- the end

bool PuzzleGame::MarkSolved() {
  // The first outcome wins. Together with MarkFailed this keeps the two flags from both being set;
  // marking an already solved game again is harmless and returns true.
  if (failed_) {
    engine::WriteLog(kArea + id_ + ": solved after it failed; the failure stands");
    return false;
  }
  solved_ = true;
  return true;
}

bool PuzzleGame::MarkFailed() {
  if (solved_) {
    engine::WriteLog(kArea + id_ + ": failed after it was solved; the solve stands");
    return false;
  }
  failed_ = true;
  return true;
}

// ---- held

bool PuzzleGame::Hold() {
  // The result tells the caller whether this call made the change, so the countdown can be stopped
  // or armed only then.
  if (held_) return false;
  held_ = true;
  return true;
}

bool PuzzleGame::Release() {
  if (!held_) return false;
  held_ = false;
  return true;
}

// ---- the save record

std::string PuzzleGame::CheckSection(const TableRef& section) const {
  for (const char* flag : {"tool_applied", "game_started", "solved", "failed", "skipped"})
    if (!FlagFits(section, flag)) return std::string("'") + flag + "' is no flag";
  // An absent time is valid, since Serialize leaves the key out when no time is set. A negative or
  // non-finite one would break the countdown and refuses the section.
  const Value time = section->Get("game_time");
  if (!time.IsNil() && !(time.IsNumber() && std::isfinite(time.AsNumber()) && time.AsNumber() >= 0))
    return "'game_time' is no number of seconds";
  const Value solve_time = section->Get("solve_time");
  if (!solve_time.IsNil() && !solve_time.IsNumber()) return "'solve_time' is no number";
  const Value award = section->Get("award");
  if (!award.IsNil() && !IsItemList(award)) return "'award' is no list of items";
  return {};
}

// Runs only after CheckSection and the kind have accepted the section, so it converts without
// checking again. Absent flags become false, and an absent time stays unset.
void PuzzleGame::Restore(const TableRef& section) {
  tool_applied_ = IsTrue(section->Get("tool_applied"));
  solve_time_ = section->Get("solve_time").Number().value_or(0);
  game_started_ = IsTrue(section->Get("game_started"));
  game_time_ = section->Get("game_time").Number();
  solved_ = IsTrue(section->Get("solved"));
  failed_ = IsTrue(section->Get("failed"));
  skipped_ = IsTrue(section->Get("skipped"));
  award_ = section->Get("award");
  // A saved game that is both solved and failed ended as it failed first: neither is known, and
  // the solve would pay; the failure pays nothing.
  if (solved_ && failed_) solved_ = false;
}

bool PuzzleGame::Start() {
  const TableRef section = User::FindVisitRecord();
  resumed_ = false;
  // A section that belongs to another screen is passed over without a warning, as it is no fault
  // of this game.
  if (section && User::GetCurrentScreenId() == id_) {
    std::string why = CheckSection(section);
    // The kind restores before the base fields are touched, so a refusal leaves those at their
    // initial values. The Reset below then replaces whatever the kind had taken over. A kind that
    // refuses without a reason gets a general one, because an empty text means success here.
    if (why.empty() && !kind_.Restore(section, why) && why.empty()) why = "the board does not fit";
    if (why.empty()) {
      Restore(section);
      resumed_ = true;
      return true;
    }
    engine::LogWarning(kArea + id_ + ": the saved game does not fit (" + why +
                       "); a new game starts");
  }
  kind_.Reset();
  return false;
}

// The section is built from an empty table, so a key not written here or by the kind disappears
// from the save.
void PuzzleGame::Serialize() const {
  TableRef section = Table::New();
  // Once the screen id is cleared the key is left out, which is how a settled game stops being
  // resumed.
  if (screen_id_) section->Set("screen_id", *screen_id_);
  section->Set("tool_applied", tool_applied_);
  section->Set("solve_time", solve_time_);
  section->Set("game_started", game_started_);
  if (game_time_) section->Set("game_time", *game_time_);
  section->Set("solved", solved_);
  section->Set("failed", failed_);
  section->Set("skipped", skipped_);
  if (!award_.IsNil()) section->Set("award", award_);
  // The kind writes last into the same table, so a key it shares with the base would overwrite the
  // base value.
  kind_.Save(section);
  User::SetCurrentScreen(section);
}

// ---- analytics

void PuzzleGame::ReportFadeIn() {
  KalvoLogMissionStart(MissionId());
  User::IncreaseLocationGameGrind(id_);
  // A resumed game that had started reports no second quantum begin. SetGameStarted must therefore
  // come after this call in a new game.
  if (!game_started_) KalvoLogGameQuantumBegin(id_);
}

// ---- the completion

TableRef PuzzleGame::DrawCompletionOnce(double increment, double coins, double experience) {
  // Any table counts as already drawn, even an empty one. That is what keeps the statistics and
  // reports below from repeating after a restart.
  if (award_.IsTable()) return award_.AsTable();
  User::HalloweenEventIncreaseLocationCompleteParam(1);
  TableRef items = FoundItemGenerator::GenerateFoundItems(id_);
  // A missing result becomes an empty table, because a nil award would be drawn again on the next
  // call.
  if (!items) items = Table::New();
  if (std::optional<LocationMasteringRewardManager::MasteringReward> reward =
          LocationMasteringRewardManager::GetItemRewardFor(id_, increment);
      reward && !reward->item_id.empty())
    items->Append(Table::Map({{"id", reward->item_id}, {"quantity", reward->item_quantity}}));
  // The award must be set before Serialize below, or the saved section would not hold the draw.
  award_ = Value(items);
  User::IncreaseLocationCompletedTimes(id_);
  User::AddCommonResourceInfo(User::kMoneyName, 0, coins, 0, 0);
  KalvoLogMissionEnd(MissionId(), true, "win");
  // The second amount is the gain plus what the profile holds now: 50 coins on top of 200 are
  // reported as 50 and 250.
  KalvoLogCeResourceChange(User::kMoneyName, coins, coins + User::GetMoneyValue(),
                           "earned_minigame_complete");
  KalvoLogCeResourceChange("experience_player", experience, experience + User::getExperienceValue(),
                           "earned_minigame_complete");
  // The draw is kept at once: a restart before the next save shows the same items and draws
  // nothing again.
  Serialize();
  UserSaves::SaveData();
  return items;
}

bool PuzzleGame::SettleCompletion(double increment, bool new_mastering_level) {
  // The flag is shared with SettleFailure, so a game is settled either as a completion or as a
  // failure, and one time only.
  if (settled_) return false;
  settled_ = true;
  // Read before the mastery is raised further down, so the award follows the level the game was
  // played at.
  const int64_t level = MasteryLevel();
  FoundItemGenerator::AddFoundItemInHouse(id_);
  double exp = Balance::GetLocationCompleteExpAward(id_, level).value_or(0);
  // The amulet's profit is worked out from the base award and added to it: a base of 100 with a
  // profit of 10 gives 110. Money follows the same way.
  exp += AmuletManager::AmuletExpAwardGetProfit(exp, {std::string(AmuletType::EXPERIENCE)});
  double money = Balance::GetLocationCompleteMoneyAward(id_, level).value_or(0);
  money += AmuletManager::AmuletMoneyAwardGetProfit(money, {std::string(AmuletType::MONEY)});
  TableRef items = award_.IsTable() ? award_.AsTable() : Table::New();
  User::SceneAward award{exp, money, 0, std::nullopt, items};
  // The friend bonus comes on top of the amounts already raised by the amulets, so it earns no
  // amulet profit itself. Its items are copied, which keeps the balance's own tables out of the
  // award, and the boost is then used up.
  if (User::IsLocationBoosted(id_)) {
    const Balance::FriendAward bonus = Balance::GetLocationBonusAwardByFriend(id_, level);
    award.exp = exp + bonus.experience.value_or(0);
    award.money = money + bonus.money.value_or(0);
    award.energy = bonus.energy;
    for (const Balance::Ref& item : bonus.items.List())
      if (TableRef entry = item.PlainTable()) items->Append(DeepCopy(entry));
    User::SetLocationBoost(id_, false);
  }
  User::SetAward(id_, std::nullopt, std::nullopt, std::nullopt, award);
  User::IncreaseMasteringSubLevel(id_, increment);
  User::IncreaseNumberOfCompletedPuzzles(1);
  User::IncreasePuzzlesCompletionValue();
  StopQuantumClock();
  KalvoLogGameQuantumEnd(id_, true, QuantumSeconds());
  KalvoOfferManager::ProcessOffer("minigame_win");
  User::IncreaseLocationGameQuantum(id_);
  // The moves left must be reported before resetPuzzleMovesLeft below, which would otherwise
  // change the number.
  KalvoLogCEMissionEnd(id_, true, "win", ModeText(),
                       IsTimeGame() ? game_time_.value_or(0) : MovesLeft());
  if (new_mastering_level) KalvoLogLocationMastering(id_, User::GetGoldMasteringCounter(id_) + 1);
  User::resetPuzzleMovesLeft(id_);
  screen_id_.reset();
  award_ = Value();
  // The section no longer names the mini-game: a restart from here starts on the map, where the
  // award is waiting.
  Serialize();
  return true;
}

// ---- the failure

bool PuzzleGame::SettleFailure() {
  if (settled_) return false;
  settled_ = true;
  const bool time_game = IsTimeGame();
  std::string reason = "exit";
  double value = time_game ? game_time_.value_or(0) : MovesLeft();
  // An unset time reads as 1 here and so counts as not expired: leaving such a game is an "exit"
  // with the value 0. A time game at 0 seconds gives "time_limit", a move game at 0 moves
  // "move_limit". Only these limit failures cost the boost; an exit keeps it.
  if (time_game ? game_time_.value_or(1) <= 0 : (IsMoveGame() && MovesLeft() == 0)) {
    reason = time_game ? "time_limit" : "move_limit";
    value = 0;
    User::SetLocationBoost(id_, false);
  }
  KalvoLogCEMissionEnd(id_, false, reason, ModeText(), value);
  StopQuantumClock();
  KalvoLogGameQuantumEnd(id_, false, QuantumSeconds());
  User::resetPuzzleMovesLeft(id_);
  // Id and award are cleared before the save, so the next Start neither resumes this game nor
  // finds an old award.
  screen_id_.reset();
  award_ = Value();
  Serialize();
  return true;
}

// ---- the view

namespace PuzzleView {

std::string ClockText(double seconds) {
  // Fractions are dropped before the split, so both parts are whole: 75.8 becomes 75, then 1
  // minute and 15 seconds.
  const double whole = std::floor(seconds);
  const double minutes = std::floor(whole / 60);
  const double rest = whole - minutes * 60;
  auto part = [](double v) {
    return (v < 10 ? std::string("0") : std::string()) + SafeFormat("%d", v);
  };
  return part(minutes) + ":" + part(rest);
}

// With an alarm start of 10, 9.5 seconds is inside the window, while 10 and 0 are outside. From 60
// seconds up there is a whole minute left, so a start time above 60 widens nothing.
bool InAlarmWindow(std::optional<double> seconds, double alarm_start_time) {
  if (!seconds) return false;
  const double minutes = std::floor(*seconds / 60);
  const double rest = *seconds - minutes * 60;
  return minutes <= 0 && rest > 0 && rest < alarm_start_time;
}

// At 0 or below the button turns into the plus button without a counter. Its disabled state then
// shows the down sprite, whereas the use button shows none.
ItemButtonLook ItemButton(double held) {
  if (held > 0)
    return {
        "x" + SafeFormat("%d", held),
        {"use_btn_up_spr", "use_btn_over_spr", "use_btn_down_spr", "nill_spr", "use_btn_up_spr"}};
  return {std::nullopt,
          {"bonus_plus_btn_up_spr", "bonus_plus_btn_over_spr", "bonus_plus_btn_down_spr",
           "bonus_plus_btn_down_spr", "bonus_plus_btn_up_spr"}};
}

}  // namespace PuzzleView

}  // namespace qm
