// `DiffPuzzleScreen`: the differences kind of mini-game. Two versions of one picture stand side
// by side; some pieces are drawn in one half only, and the player finds each by tapping its place
// in either half. A tap that finds nothing is a misclick; every fifth misclick in a row drains
// game time in a time game, shown by the penalty overlay (`PuzzleDisableUiDialog`). Nothing here
// spends moves. The skip finds one difference. The rules are the models' (`DiffGame` and
// `MisclickPenalty`, diff_game.h); this screen builds the two halves' holders with their pieces,
// the found effects, the completion emitters, the caption and counter and the overlay, and plays
// the models' answers. A concrete mini-game of this kind is a data record of kind "differences"
// (PzlDiffAmusement).
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// diff_puzzle_screen_desc": `final_effect_01`, `final_effect_02`, `puzzle_piece`, `found_lbl`,
// `game_result_lbl`; the record adds `pzl_data` with `device_offset`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/entity_holder.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/puzzles/diff_game.h"
#include "game/ui/screens/puzzles/diff_screen_base.h"

namespace qm {

class MagicParticleLayer;
class PzlPiece;

// The penalty overlay: a full-screen shade with the seconds a penalty costs, which takes every tap
// while it is open. The differences screen makes it once and opens and closes it.
class PuzzleDisableUiDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "puzzle_disable_ui_dialog";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/puzzle_disable_ui_dialog_desc";
  static constexpr double kFadeMs = 250;

  // `penalty` gives the seconds the label shows when the overlay opens.
  static std::shared_ptr<PuzzleDisableUiDialog> Make(std::function<double()> penalty);
  engine::Label* wrong_time_label() const { return label_; }

 protected:
  explicit PuzzleDisableUiDialog(std::function<double()> penalty);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::function<double()> penalty_;
  engine::Label* label_ = nullptr;
};

class DiffPuzzleScreen : public DiffScreenBase {
 public:
  static constexpr const char* kKind = "differences";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/diff_puzzle_screen_desc";
  static constexpr const char* kWrongSound = "loc_wrong_click_snd";
  static constexpr const char* kFoundSound = "loc_btn_hint_snd";

  static void RegisterKind();
  // Whether a record holds the kind's data: its pieces, the halves' origins, the area's size.
  static bool CheckRecord(const TableRef& record, const std::string& source, std::string& error);

  DiffGame& Board() { return game_; }
  const DiffGame& Board() const { return game_; }
  const MisclickPenalty& Penalty() const { return penalty_; }
  bool IsTapBlocked() const override;
  int getFoundItemsCount() const override { return game_.FoundCount(); }
  int getSearchItemsCount() const override { return game_.SearchCount(); }
  double GetPenaltyTime() const { return penalty_.GetPenaltyTime(); }
  void ApplyPenaltyTime();
  PuzzleDisableUiDialog* penalty_overlay() const { return overlay_; }
  engine::EntityHolder* holder(bool left) const { return left ? left_ : right_; }
  // The piece of a number in a half, or none.
  PzlPiece* Piece(int number, bool left) const;
  // The screen point a tap on a difference reaches, in the half where it is drawn (or the other).
  std::optional<engine::Point> TapPoint(int number, bool left) const;
  std::vector<std::string> BoardLines() const override;

 protected:
  DiffPuzzleScreen(std::string puzzle_id, TableRef data);

  PuzzleGame::Kind& KindModel() override { return game_; }
  TableRef getUIDescTable() const override;
  std::map<std::string, int, std::less<>> KindDialogsOrder() const override;
  void doInit() override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;
  void doOnSolve() override;
  void Unload() override;

 private:
  engine::Rect HalfRect(bool left) const;
  void BuildPieces();
  void OnTap(const engine::Event& event);
  // The enabled piece of a half under a screen point, or none.
  PzlPiece* PieceAt(bool left, engine::Point point) const;
  void setPieceFound(PzlPiece* piece, bool is_left);
  void OnWrongTimer();

  DiffGame game_;
  MisclickPenalty penalty_;
  engine::Point left_offset_;
  engine::Point right_offset_;
  engine::Point area_size_;
  engine::Point device_offset_;
  engine::Point piece_scale_{1, 1};
  engine::Point effect_offset_;
  double effect_scale_ = 1;
  bool effects_started_ = false;
  engine::EntityHolder* left_ = nullptr;
  engine::EntityHolder* right_ = nullptr;
  // By piece number: the pieces of each half.
  std::map<int, PzlPiece*> left_pieces_;
  std::map<int, PzlPiece*> right_pieces_;
  MagicParticleLayer* particle_layer_ = nullptr;
  engine::Timer* wrong_timer_ = nullptr;
  PuzzleDisableUiDialog* overlay_ = nullptr;
};

}  // namespace qm
