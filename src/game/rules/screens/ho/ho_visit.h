// `HOVisit`: one visit of a hidden-object location, apart from the widgets that show it.
//
// The visit owns its rules and records: the location's data; the things to find (which items
// and placements a new visit asks for, the decoys, the tutorial's list), their pieces and the
// black cats and stamps with their states; the clock (the search time, the play time and the
// game quantum); the run of misses and its penalty; the combo chain; completion (once, however
// often it is asked); and its save record, the section `current_screen` (screen id, search time,
// award, combo values, the items and their pieces), checked before it is used, so a visit stopped
// in between resumes with the same items, placements, found states and time left.
//
// The screen owns the widgets: it builds and lays out the picture, the panels, the lists, the
// timer, the alarm and the dialogs, keeps the engine timers that drive the clock and the penalty,
// and forwards taps and time to the visit; it shows the visit's pieces with sprites of its own
// (`Screen`) and hands itself to the parts (`HOScene`). A mini-game screen splits the same way: a
// model of the game's rules and records, tested with a small fixture, and a screen of widgets over
// it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/common/utils/clock.h"
#include "game/rules/items/cat_piece.h"
#include "game/rules/items/double_piece.h"
#include "game/rules/items/search_item.h"
#include "game/rules/items/stamp_piece.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/rules/screens/ho/location_scenes.h"

namespace qm {

class HOScene;

// The run of misses of a visit (`WrongClick`): the game time in seconds of the run's first miss
// (0: no run) and the misses counted.
struct WrongClickState {
  double Time = 0;
  int Count = 0;
};

class HOVisit {
 public:
  static constexpr double TimerDelta = 50;  // ms, the clock's period
  static constexpr int WrongClickLimit = 4;
  static constexpr double WrongClickPeriod = 4.0;

  // What the visit asks of the screen that plays it: the sprites that show its pieces, and the
  // changes of their states (each notice after the piece's or the item's own change).
  class Screen {
   public:
    virtual ~Screen() = default;
    // Shows a thing's piece in the picture of that index (none: one drawn at random in the
    // difference mode, the one picture otherwise); a `DoublePiece` in both pictures.
    virtual void ShowPiece(const std::shared_ptr<Piece>& piece, std::optional<int> index) = 0;
    virtual void ShowPiece(const std::shared_ptr<DoublePiece>& piece, std::optional<int> index) = 0;
    // Shows the unchanged copy of a difference in the right picture.
    virtual void ShowDiffCopy(const std::shared_ptr<Piece>& copy) = 0;
    // Shows a black cat or a stamp over the picture.
    virtual void ShowBonusFind(const std::shared_ptr<CatPiece>& cat) = 0;
    virtual void ShowBonusFind(const std::shared_ptr<StampPiece>& stamp) = 0;
    virtual void OnPieceStateChanged(ScenePiece* piece) = 0;
    virtual void OnSearchItemStateChanged(SearchItem* item) = 0;
  };

  // What the visit asked the replenish dialogs for: stamps or coins, and the lack.
  struct MoneyRequest {
    bool premium = false;
    double lack = 0;
  };

  // The visit of the location with its checked data; `owner` is handed to the pieces.
  HOVisit(std::string location_id, std::shared_ptr<const LocationScenes::Definition> definition,
          Screen& screen, HOScene* owner);
  ~HOVisit();
  HOVisit(const HOVisit&) = delete;
  HOVisit& operator=(const HOVisit&) = delete;

  // ---- the location
  const std::string& LocationId() const { return location_id_; }
  const LocationScenes::Definition* GetDefinition() const { return definition_.get(); }
  // Why the location cannot be played; empty when it can.
  const std::string& RefusedReason() const { return definition_->refused; }
  // The background of the picture: its complex form on a wide screen (`wide_screen`) and on phones
  // where it has one.
  Value GetBackgroundData(bool wide_screen) const;
  // The location's cat and stamp records, as the profile's piece records take them.
  Value CatPieces() const;
  Value StampPieces() const;

  // ---- the look: the location's mode (the first of its modes), and the regime and modes the
  // visit plays (the location's own, or the ones a tester forced); the difference mode
  std::optional<int> GetHOMode() const;
  // Reads the look of the visit and keeps its modes; gives the regime.
  int ResolveLook();
  const std::vector<int>& GetModes() const { return modes_; }
  bool IsDiffMode() const { return diff_; }
  // The regime the list shows (none in the difference mode, whose counter has none).
  std::optional<int> GetRegime() const { return regime_; }
  void SetRegime(std::optional<int> regime) { regime_ = regime; }
  // A look a tester forced on the visit stays the visit's own: the saved record of this
  // location's visit keeps it, and this forces it again on the visit resumed after a restart (a
  // damaged record is logged and left out). Nothing while a look is forced already, nor for a
  // support visit, which is never resumed.
  void RestoreForcedLook() const;

  // ---- the tutorial: its scene flag, the items it places (`TutorialSearchItems`, in order) and
  // the items a tap may find while it restricts them
  bool IsTutorial() const { return is_tutorial_active_; }
  void EnableTutorial(bool value) { is_tutorial_active_ = value; }
  void SetTutorialPlacedItems(std::optional<std::vector<std::string>> items) {
    tutorial_placed_items_ = std::move(items);
  }
  void SetTutorialSearchItems(std::optional<std::vector<std::string>> items) {
    tutorial_search_items_ = std::move(items);
  }
  const std::optional<std::vector<std::string>>& GetTutorialSearchItems() const {
    return tutorial_search_items_;
  }
  // Whether a tap on a piece of the item finds it (always, unless the tutorial restricts).
  bool ShouldProcessClick(const std::string& search_item_id) const;

  // ---- the things of the visit
  // Checks the saved section, then chooses or restores the things to find, places their pieces
  // and, outside the difference mode (`mode`, the location's mode), the stamps and cats the
  // player has switched on. `support`: every placement of every item, each a thing of its own.
  void Build(bool support, std::optional<int> mode);
  bool IsRestoredVisit() const { return restored_; }
  const std::vector<std::shared_ptr<SearchItem>>& GetSearchItems() const;
  // The things to find of this visit: the balance's number for the mastery level and mode (the
  // tutorial's list's length while it sets one); once the visit is built, the things it placed.
  int GetNumberOfSearchItems() const;
  std::shared_ptr<Piece> GetPieceById(const std::string& search_item_id) const;
  const std::vector<std::shared_ptr<StampPiece>>& GetStamps() const { return stamps_; }
  const std::vector<std::shared_ptr<CatPiece>>& GetCats() const { return cats_; }
  // The things found so far, as the completion bar counts them.
  int CountFound() const;
  // The listed items found in the visit's sequence.
  int FoundSequenceItems() const;
  // The player's find of a black cat or a stamp, kept provisionally in the location's record.
  void MarkCatFound(const CatPiece& cat);
  void MarkStampFound(const StampPiece& stamp);
  // Lets go of the items and their pieces.
  void Unload();

  // ---- completion
  bool isCompleted() const;
  bool isCanceled() const;
  bool AnyInactiveSI() const;
  bool isLastPieceMoving() const;
  // True the first time the visit ends (completed, failed or left); later calls log and do nothing.
  bool EndVisitOnce(const char* how);
  bool HasEnded() const { return visit_ended_; }
  // Every item found: the visit is complete and its time left stored with the location.
  void MarkCompleted();
  bool IsCompletedVisit() const { return completed_; }
  // A tutorial stage that ends with its own award: the award, the chain's score and the
  // analytics of the visit's end, paid at once.
  void SettleTutorialStage(const Value& award);

  // ---- the clock
  double getScreenSearchTime() const { return search_time_; }
  // The full search time of the location's look, where a visit starts.
  void StartSearchTime();
  void SetSearchTime(double seconds) { search_time_ = seconds; }
  // One tick: the seconds it stands for.
  static double TickSeconds(double elapsed_ms);
  void SpendSearchTime(double seconds) { search_time_ -= seconds; }
  // A search time below 0 becomes 0; true while time is left.
  bool ClampSearchTime();
  // The location's stored search time: the time left, or -1 when it ran out.
  void StoreSearchTime(bool time_elapsed) const;
  void IncreasePlayTime(double value) { play_time_ += value; }
  void ResetPlayTime() { play_time_ = 0; }
  double GetPlayTime() const { return play_time_; }
  void StartGameQuantumTimer() { game_quantum_timer_.Start(); }
  void StopGameQuantumTimer() { game_quantum_timer_.Pause(); }
  double GetGameQuantumElapsedTime() { return game_quantum_timer_.GetElapseTime(); }
  // The start of the visit's play at its fade-in: the location's records and the analytics of
  // the mission; true when the visit has spent time already (a resumed one).
  bool ReportStart();

  // ---- misses and the penalty
  const WrongClickState& Misses() const { return misses_; }
  void ClearWrongClicksData();
  // One miss at the game time `now` (seconds); true when it completes a run of `WrongClickLimit`
  // misses within `WrongClickPeriod` seconds, which earns a penalty.
  bool CountMiss(double now);
  // The penalty of a run: the misclick counted, and the period in ms at which it takes a second
  // of the search time; none when the balance sets no penalty for the run (logged).
  std::optional<double> StartPenalty();
  // A step of the running penalty: a second taken, with the period to the next step; none once
  // the penalty is over (its seconds taken, or no time left), when the quantum runs again.
  std::optional<double> StepPenalty();
  bool IsPenaltyRunning() const { return penalty_running_; }

  // ---- the combo chain
  void CreateCombo();
  ComboSystem* GetComboSystem() const { return combo_.get(); }
  void ReleaseCombo() { combo_.reset(); }
  // The chain at the fade-in: a resumed visit goes on with its saved chain, a new one starts at
  // the chain's start values.
  void StartCombo();
  // The combo has reached its last level (the gold effects).
  bool IsFinalCombo() const;
  // The effect of a found piece: the gold one at the last combo level.
  const char* PieceClickedEffectId(bool diff_mode) const;

  // ---- the save record
  // The visit into `current_screen`: the items and pieces, the search time, the award, the chain.
  void Serialize();
  // The items and their pieces alone (a piece on its way counts as found).
  void SearchItemsSerialize();
  // The search time and the award alone.
  void SerializeClockAndAward() const;
  // The award kept in the section, when it is this location's visit.
  void TakeSavedAward();
  const Value& GetAward() const { return award_; }
  void SetAward(Value award) { award_ = std::move(award); }
  bool ShouldCreatePieces() const;

  // ---- money
  void AskedForMoney(bool premium, double lack) { money_requests_.push_back({premium, lack}); }
  const std::vector<MoneyRequest>& GetMoneyRequests() const { return money_requests_; }

 private:
  // Checks the saved section of this location's visit; a broken one is cleared (logged), and so
  // is the one a support visit finds, which it never resumes.
  void CheckSavedVisit();
  int RequestedNumberOfSearchItems() const;
  void AddSearchItem(std::shared_ptr<SearchItem> item);
  void CreateSearchItems();
  void UpdateSearchItems();
  void SetUpSearchItems();
  void SetUpSearchItem(int item_number, int placement);
  void ClearUnpaidFinds();
  void CreatePieces();
  void AddInactiveBackItems(std::vector<std::shared_ptr<SearchItem>>& visit);
  void CreatePiece(SearchItem& item, std::optional<int> holder_index, bool restore);
  void CreateInactiveDiffPiece(SearchItem& item);
  void CreateStamps();
  void CreateCats();
  void CreateSupportSearchItems();
  void Subscribe(SearchItem& item);
  void SearchItemFoundCheck();

  std::string location_id_;
  std::shared_ptr<const LocationScenes::Definition> definition_;
  Screen& screen_;
  HOScene* owner_;

  bool restored_ = false;
  bool visit_built_ = false;
  int placed_ = 0;  // the things to find the visit placed
  std::optional<std::vector<std::shared_ptr<SearchItem>>> search_items_;
  std::vector<std::shared_ptr<StampPiece>> stamps_;
  std::vector<std::shared_ptr<CatPiece>> cats_;
  std::vector<std::shared_ptr<Piece>> diff_copies_;

  std::optional<int> regime_;
  std::vector<int> modes_;
  bool diff_ = false;
  bool is_tutorial_active_ = false;
  std::optional<std::vector<std::string>> tutorial_placed_items_;
  std::optional<std::vector<std::string>> tutorial_search_items_;

  double search_time_ = 0;
  double play_time_ = 0;
  Clock game_quantum_timer_;

  WrongClickState misses_;
  double start_penalty_time_ = 0;
  bool penalty_running_ = false;

  std::unique_ptr<ComboSystem> combo_;

  bool completed_ = false;
  bool visit_ended_ = false;
  Value award_;
  std::vector<MoneyRequest> money_requests_;
};

}  // namespace qm
