// `PuzzleGame`: one game of a mini-game, apart from the widgets that show it.
//
// The game owns the rules every kind shares: the limit (moves left in the profile's record of the
// mini-game, or the seconds left of a time game, counted down a second at a time), whether the
// game runs or is held under a dialog (holding and resuming are idempotent: a second hold or a
// second resume changes nothing, so no counted second is lost and no countdown is armed twice),
// how the game ended (solved or failed, once: a failed game is not solved afterwards, a solved one
// not failed), the completion's award (drawn once, when the saved award is absent; an empty draw
// stays drawn) and its settlement (paid once, however often the closing runs), the failure's
// settlement, the analytics of one game, and its save record, the section `current_screen`.
//
// A kind brings its own rules as a `Kind` (its board, its keys in the section, checked against its
// data), and the screen around the game builds the widgets, drives the countdown with its timer
// and forwards taps and time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/utils/clock.h"

namespace qm {

class PuzzleGame {
 public:
  // What a kind of mini-game keeps of its board.
  class Kind {
   public:
    virtual ~Kind() = default;
    // A new board.
    virtual void Reset() = 0;
    // The board of a saved section; false, with the reason, when the section does not fit the
    // kind's data (the game then starts anew).
    virtual bool Restore(const TableRef& section, std::string& why) = 0;
    // The board into the section.
    virtual void Save(const TableRef& section) const = 0;
    // The board is complete.
    virtual bool IsComplete() const = 0;
  };

  // The key of the section that names the variant a game plays, when it plays one.
  static constexpr const char* kVariantKey = "variant";

  // The game of the mini-game, with the kind's board. The profile's record of the mini-game is
  // made here when it is missing.
  PuzzleGame(std::string puzzle_id, Kind& kind);
  PuzzleGame(const PuzzleGame&) = delete;
  PuzzleGame& operator=(const PuzzleGame&) = delete;

  const std::string& Id() const { return id_; }
  // The house id and the mini-game id joined by "_".
  std::string MissionId() const;
  // The mastery level of the mini-game (0 when it has none).
  int64_t MasteryLevel() const;

  // ---- the limit
  // The balance's limit type ("time", "move", or another text), read anew.
  std::string LimitType() const;
  bool IsTimeGame() const;
  bool IsMoveGame() const;
  // The extra item: the hourglass in a time game, the pawn otherwise.
  std::string ExtraItemId() const;
  // "Puzzle_Time", "Puzzle_Move" or "".
  std::string ModeText() const;
  double MovesLeft() const;
  // Moves spent (moves left never below 0) and moves added (from 0 when unset).
  void SpendMoves(double moves);
  void AddMoves(double moves);
  // Seconds left (time games; none until a new game gets its allowance).
  std::optional<double> GameTime() const { return game_time_; }
  void SetGameTime(std::optional<double> seconds) { game_time_ = seconds; }
  // Seconds off with no lower bound; nothing without a time.
  void DecreaseGameTime(double seconds);
  // Seconds off, clamped at 0; nothing without a time.
  void DecreaseTime(double seconds);
  // Seconds added; nothing without a time.
  void IncreaseTime(double seconds);
  // The balance's allowance for the mini-game at its mastery level.
  double SessionTime() const;
  // A time game without seconds gets its allowance.
  void GiveNewGameItsTime();
  // One tick of the countdown: a second off; true when the time is up with it (then 0).
  bool Tick();
  // The limit is reached: no moves left in a move game, no seconds left in a time game.
  bool LimitReached() const;
  // What an extra item adds: seconds in a time game, moves otherwise (none when the balance has
  // no value for it).
  std::optional<double> ExtraItemAmount(std::string_view item_id) const;

  // ---- how the game stands
  bool solved() const { return solved_; }
  bool failed() const { return failed_; }
  bool skipped() const { return skipped_; }
  void SetSkipped(bool skipped) { skipped_ = skipped; }
  bool game_started() const { return game_started_; }
  void SetGameStarted() { game_started_ = true; }
  // Solved by the flag, or by the kind's board.
  bool IsSolved() const { return solved_ || kind_.IsComplete(); }
  // Marks the game solved; false (and nothing changes) when it failed already.
  bool MarkSolved();
  // Marks the game failed; false (and nothing changes) when it is solved already.
  bool MarkFailed();
  // The game resumed from the save.
  bool IsResumed() const { return resumed_; }

  // ---- held under dialogs and the pause: true when the call changed it
  bool Hold();
  bool Release();
  bool IsHeld() const { return held_; }

  // ---- the save record
  // Reads the saved section when it belongs to this mini-game and fits the kind's data (the game
  // then goes on), else starts a new board (a section of this mini-game that does not fit is
  // logged); true when the game goes on.
  bool Start();
  // Replaces the section with the game's base keys and the kind's.
  void Serialize() const;
  // The id written to the section; cleared once the result dialog closed.
  const std::optional<std::string>& ScreenId() const { return screen_id_; }
  void ClearScreenId() { screen_id_.reset(); }

  // ---- the game's quantum clock (analytics): counts while the game is shown
  void StartQuantumClock() { quantum_.Start(); }
  void StopQuantumClock() { quantum_.Pause(); }
  void ResumeQuantumClock() { quantum_.Resume(); }
  // Seconds counted; reading leaves the clock running, also when it was paused.
  double QuantumSeconds() { return quantum_.GetElapseTime(); }
  bool IsQuantumClockRunning() const { return quantum_.IsRunning(); }

  // ---- the analytics of a fade-in: the mission start and the grind; the quantum start of a new
  // game
  void ReportFadeIn();

  // ---- the completion
  // The found items of the completion; nil until the first opening draws them.
  const Value& Award() const { return award_; }
  void SetAward(Value award) { award_ = std::move(award); }
  // The first opening's draw, once: the Halloween step, the found items with the final level's
  // cyclic reward for the increment, the completed count, the coin bookkeeping of `coins` and the
  // opening's reports. Later calls (also after a restart, the award saved) return the same list
  // and repeat none of it. The section is saved with the list at once.
  TableRef DrawCompletionOnce(double sub_mastering_increment, double coins, double experience);
  // The closing: the award stored as the pending one, the mastery raised by the increment, the
  // statistics, the reports, the moves reset and the screen id cleared; once. False when it ran
  // before.
  bool SettleCompletion(double sub_mastering_increment, bool new_mastering_level);
  bool IsSettled() const { return settled_; }

  // ---- the failure
  // The failure dialog's closing: its reports (the reason by the limit), the boost lost when the
  // limit failed the game, the moves reset, the screen id and the saved award cleared; once.
  bool SettleFailure();

 private:
  // Checks the saved section's base keys; empty when they fit.
  std::string CheckSection(const TableRef& section) const;
  void Restore(const TableRef& section);

  std::string id_;
  Kind& kind_;
  std::optional<std::string> screen_id_;
  bool tool_applied_ = false;
  double solve_time_ = 0;
  bool game_started_ = false;
  std::optional<double> game_time_;
  bool solved_ = false;
  bool failed_ = false;
  bool skipped_ = false;
  Value award_;
  bool resumed_ = false;
  bool held_ = false;
  bool settled_ = false;
  Clock quantum_;
};

// ---- what the panel and the item buttons show
namespace PuzzleView {

// The clock text of a number of seconds: minutes (not capped) and seconds, each below 10 with a
// leading "0", joined by ":" (75 reads "01:15", 6000 "100:00").
std::string ClockText(double seconds);
// Whether the seconds left lie in the alarm window: no whole minute left, and more than 0 but
// fewer than the alarm start time seconds.
bool InAlarmWindow(std::optional<double> seconds, double alarm_start_time);

// An item button by the number held: the counter ("x3"; none at 0) and the button's five sprites
// (up, over, down, disabled, hit; "nill_spr" for none).
struct ItemButtonLook {
  std::optional<std::string> counter;
  std::string sprites[5];
};
ItemButtonLook ItemButton(double held);

}  // namespace PuzzleView

}  // namespace qm
