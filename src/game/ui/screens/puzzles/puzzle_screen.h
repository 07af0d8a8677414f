// `PuzzleScreen`: the screen on which every mini-game runs. It is never shown by itself: a kind
// of mini-game (card pairs, ...) derives from it and overrides its hooks, and each concrete
// mini-game is a data record of a kind (puzzle_kinds.h) whose screen the registry's row builds.
//
// The game's rules and records are its model, `PuzzleGame` (puzzle_game.h), with the kind's board
// as the model's `Kind`; the screen builds the widgets — the backdrop and the board's picture, the
// pause, exit and rules buttons, the moves or time panel, the skip and extra-item buttons, the
// pause dialog and the effect layers — drives the countdown with the panel's timer, opens the
// dialogs and forwards taps and time. The dialogs of the mini-game get the screen handed in.
//
// Construction has two steps: the constructor keeps the mini-game's id and data; `Create` runs
// `doInit`, reads the saved game (or starts a new board) and builds the widgets from the layout
// `puzzle_screen_desc` with the kind's entries over it (`getUIDescTable`), `doCreate` among them.
//
// The screen's files: this one (construction, fade-in and fade-out, the save, solving, failing),
// puzzle_screen_items.cpp (the limit, the skip and extra-item buttons and the out-of-moves flow)
// and puzzle_screen_pause.cpp (activity under dialogs, the pause, focus, the back key, the exit).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/rules/screens/puzzles/puzzle_game.h"
#include "game/rules/screens/puzzles/puzzle_tester.h"
#include "game/ui/screens/results/add_time_effect_container.h"

namespace qm {

class MoneyDialogContainer;

class PauseDialog;
class PuzzleMovesTopPanel;
class PzlHintDialog;

class PuzzleScreen : public ScriptBaseScreen,
                     public UI::Buildable,
                     public AddTimeEffectTarget,
                     public NotEnoughMoneyHook,
                     public NotEnoughPremiumMoneyHook,
                     public PuzzleTester {
 public:
  static constexpr const char* SkipHintId = "hint_item_hint";
  static constexpr const char* MoveHintId = "hint_item_pawn";
  static constexpr const char* TimeHintId = "hint_item_hourglass";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/puzzle_screen_desc";
  static constexpr const char* kOrderUnit = "assets/data/scripts/puzzles/pzl_screen_dialog_order";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr engine::Color kPauseShading = 0xE0000000u;

  // The mini-games' z-order of dialogs and layers (the data unit `pzl_screen_dialog_order`).
  static std::map<std::string, int, std::less<>> DialogsOrder();
  // The current screen when it is a mini-game, or none (for the runner and the tests).
  static PuzzleScreen* Current();

  ~PuzzleScreen() override;

  // ---- the game
  PuzzleGame& Game() { return *game_; }
  const PuzzleGame& Game() const override { return *game_; }
  const std::string& PuzzleId() const { return GetId(); }
  // The concrete mini-game's data record.
  const TableRef& Data() const { return data_; }
  const TableRef& ui_desc_t() const { return ui_desc_t_; }

  // ---- what kinds, dialogs, the tutorial and the support mode ask of the screen
  std::string GetProperHintId() const { return game_->ExtraItemId(); }
  bool IsSolved() const { return game_->IsSolved(); }
  // A kind's board will complete by itself (a last move is playing out).
  bool IsCompleting() const { return doIsCompleting(); }
  // When the board is solved, the solve (a kind may wait or play an end effect first).
  virtual void CheckSolve();
  // The solve: marked solved, saved, the pause resumed and the completion dialog opened; nothing
  // when the game ended already or the completion dialog is queued or open.
  virtual void onSolve();
  // The item buttons, then the panel.
  void Update();
  void TopPanelUpdate();
  void PauseAllTimers();
  void ResumeAllTimers();
  // A dialog over the game opens or closes (the kind's hook, then the game held or resumed).
  void StopActivity();
  void StartActivity();
  void onDialogOpening() override;
  void onDialogClose() override;
  // The game paused, then the pause dialog opened at once.
  void StartPause();
  void UpdatePauseButton(bool is_open) override;
  // The pause dialog is open, normally or instantly.
  bool IsPauseOpen() const;
  // Runs the pause dialog's resume action when it is open; true when it was.
  bool ResumeFromPause();
  std::optional<double> GetGameTime() const { return game_->GameTime(); }
  void SetGameTime(std::optional<double> seconds) { game_->SetGameTime(seconds); }
  void DecreaseGameTime(double seconds) { game_->DecreaseGameTime(seconds); }
  void StartGameQuantumTimer() { game_->StartQuantumClock(); }
  void StopGameQuantumTimer() { game_->StopQuantumClock(); }
  void ResumeGameQuantumTimer() { game_->ResumeQuantumClock(); }
  double GetGameQuantumElapsedTime() { return game_->QuantumSeconds(); }
  void setPlaceResult(bool value) { place_result_ = value; }
  bool getPlaceResult() const { return place_result_; }
  void setPuzzleFailed();
  // The failure entry when the game is marked failed: saved, reported, the failure dialog.
  void CheckFailed();
  bool CheckPuzzleModeFailed() const { return game_->LimitReached(); }
  // Moves spent by the player: the profile's moves, the panel, the limit's notice.
  void decreasePuzzleNumberOfMoves(double moves);
  void DecreaseSessionTime(double seconds);
  void OnAddTimeEffectMovingCompleted() override;
  // The completion dialog starts closing.
  void OnCompleteDialogClosing();
  void onNotEnoughMoney(double lack) override;
  void onNotEnoughPremiumMoney(double lack) override;
  // The screen's money dialog container, made at the first request.
  MoneyDialogContainer& MoneyDialogs();
  void Serialize() override;
  // The game written into the save and the save file asked for at once, so that a completing
  // move outlives a kill before the completion dialog.
  void SerializeAndSave();
  void SupportInstantSolve() override;
  void SupportInstantSolveWithMaxSubMastering() override;
  // What the support mode's tools are handed: the game's tester verbs.
  TesterView SupportView() override;

  // ---- the buttons and the item flow
  void onPauseBtnClick();
  void onBackBtnClick();
  void onSkipBtnClick();
  void onUseHintBtnClick();
  // One extra item spent: its time or moves added, reported, removed, the counters refreshed
  // (the out-of-moves dialog's use action, with the flight from its picture).
  void UseHint(const std::string& item_id, bool from_dialog);
  // The bonus shop for the item (the extra item when none).
  void OpenBuyMovesDialog(const std::optional<std::string>& item_id = std::nullopt);
  // The limit is used up: the kind's hook, then the out-of-moves dialog unless the board is
  // solved or completing.
  void OnLimitReached();
  // The closing of a dialog with the limit still used up: input off, the game failed, the
  // failure counted and offered, then the failure entry (the out-of-moves dialog and the shop).
  void FailByLimit();

  // ---- back key and focus
  void processBackPressed() override;
  void onFocusLostAction() override;

  // ---- widgets
  PuzzleMovesTopPanel* GetTopPanel() const { return top_panel_.get(); }
  engine::Button* lock_btn() const { return lock_btn_; }
  engine::Widget* puzzle_back_cnt() const { return puzzle_back_cnt_; }
  engine::Image* puzzle_img() const { return puzzle_img_; }
  engine::Button* skip_btn() const { return skip_btn_; }
  engine::Button* use_hint_btn() const { return use_hint_btn_; }
  engine::Label* skip_lbl() const { return skip_lbl_; }
  engine::Label* use_hint_lbl() const { return use_hint_lbl_; }
  engine::Button* pause_btn() const { return pause_btn_; }
  engine::Button* back_btn() const { return back_btn_; }
  PzlHintDialog* hint_dlg() const { return hint_dlg_; }
  AddTimeEffectContainer* TimeEffect() const { return add_time_effect_; }

  // ---- what the screen asked the replenish dialogs for: stamps or coins, and the lack
  struct MoneyRequest {
    bool premium = false;
    double lack = 0;
  };
  const std::vector<MoneyRequest>& GetMoneyRequests() const { return money_requests_; }

  // ---- hooks a kind overrides
  // The skip text: the location record's, which a kind formats with its numbers.
  virtual std::string GetSkipInfo() const;
  // The variant whose texts the screen shows (the rules, the skip, the first-time explanation):
  // none for a mini-game's own kind, the variant's name for a kind a record plays as a variant.
  virtual std::string TextVariant() const { return {}; }
  // Kinds that drag pieces lift them clear of the finger when true.
  virtual bool ShouldApplyPieceTouchOffset() const;
  // What `show` of the runner lists of the board, one line each.
  virtual std::vector<std::string> BoardLines() const { return {}; }

 protected:
  PuzzleScreen(std::string puzzle_id, TableRef data);

  // The kind's board; made by the kind's constructor.
  virtual PuzzleGame::Kind& KindModel() = 0;
  virtual void doInit() {}
  virtual void doCreate() {}
  virtual void doSkip() {}
  // Whether a skip can change anything now; a skip that cannot takes no item.
  virtual bool doCanSkip() const { return true; }
  virtual void doOnNoMoves() {}
  virtual void doOnSolve() {}
  virtual void doOnDialogOpening() {}
  virtual void doOnDialogClosed() {}
  virtual void doPauseAllTimers() {}
  virtual void doResumeAllTimers() {}
  virtual void processCompleteDialogClosing() {}
  // The board will complete by itself.
  virtual bool doIsCompleting() const { return false; }
  // The whole layout table (both resolutions): the base's, with the kind's entries over it.
  virtual TableRef getUIDescTable() const;
  // The kind's own z-order entries over the mini-games' table (none here).
  virtual std::map<std::string, int, std::less<>> KindDialogsOrder() const { return {}; }

  void Create() override;
  void OnFadeIn() override;
  void OnFadeOut() override;
  void Unload() override;
  void CreateBackground() override {}
  void attachPauseDialog() override {}
  void supportSubscribe() override {}
  void supportUnsubscribe() override {}
  void supportCheckSuperUser() override {}
  void supportCreateAndCheckSuperUser() override {}
  void supportDestroy() override {}

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateBackdrop(const TableRef& desc);
  void CreateBottomPanel(const TableRef& desc);
  void PlaceBoardPicture();
  // The completion dialog waits in the queue or shows.
  bool CompletionDialogPending() const;
  void OpenCompletion();
  // The failure dialog, unless the game was settled.
  void OnFailed();
  void FireItemFlight(const char* layout_entry);

  TableRef data_;
  std::unique_ptr<PuzzleGame> game_;
  TableRef ui_desc_t_;
  bool place_result_ = false;
  std::shared_ptr<PuzzleMovesTopPanel> top_panel_;
  engine::Button* lock_btn_ = nullptr;
  std::shared_ptr<engine::Button> lock_btn_ref_;
  engine::Widget* puzzle_back_cnt_ = nullptr;
  engine::Image* puzzle_img_ = nullptr;
  engine::Button* skip_btn_ = nullptr;
  engine::Button* use_hint_btn_ = nullptr;
  engine::Label* skip_lbl_ = nullptr;
  engine::Label* use_hint_lbl_ = nullptr;
  engine::Image* skip_img_ = nullptr;
  engine::Image* use_hint_img_ = nullptr;
  engine::Button* pause_btn_ = nullptr;
  engine::Button* back_btn_ = nullptr;
  engine::Button* hint_btn_ = nullptr;
  PzlHintDialog* hint_dlg_ = nullptr;
  AddTimeEffectContainer* add_time_effect_ = nullptr;
  std::vector<MoneyRequest> money_requests_;
};

}  // namespace qm
