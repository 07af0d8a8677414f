// `DiffModPuzzleScreen`: the colour differences kind of mini-game. One picture shows twice, in
// colour on the right and in black and white on the left; the differences are drawn in the colour
// half only, and a tap on one in either half removes it from the colour half. Every tap costs a
// move, hit or miss, but the one that finds the last difference; a miss shows its particle and
// costs nothing more. The skip finds every difference left at once. The rules are the model's
// (`ColourDiffGame`, colour_diff_game.h); this screen builds the holder over both halves with the
// pieces' colour and black-and-white entities, the found particle, the completion emitters and
// the caption and counter. No registry row plays this kind: a record of kind "differences" with
// a `colour` set (PzlDiffAmusement) plays it when the runner's `puzzle ID colour` asks for it.
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// diff_mod_puzzle_screen_desc": `final_effect_01`, `final_effect_02`, `puzzle_piece`, `found_lbl`,
// `game_result_lbl`; the colour set adds `pzl_data` with `device_offset`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/particle_emitter.h"
#include "game/rules/screens/puzzles/colour_diff_game.h"
#include "game/ui/screens/puzzles/diff_screen_base.h"

namespace qm {

class DiffModPuzzleScreen : public DiffScreenBase {
 public:
  static constexpr const char* kKind = "colour_differences";
  // The variant of a record that plays this kind.
  static constexpr const char* kVariant = ColourDiffGame::kVariant;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/diff_mod_puzzle_screen_desc";

  static void RegisterKind();
  // Whether a colour set holds the kind's data; false, with what is wrong, otherwise.
  static bool CheckRecord(const TableRef& colour, const std::string& source, std::string& error);

  ColourDiffGame& Board() { return game_; }
  const ColourDiffGame& Board() const { return game_; }
  int getFoundItemsCount() const override { return game_.FoundCount(); }
  int getSearchItemsCount() const override { return game_.SearchCount(); }
  bool isLeftArea(engine::Point point) const;
  engine::EntityHolder* entity_holder() const { return holder_; }
  // The screen point a tap on the piece reaches in the colour half or the black-and-white one.
  std::optional<engine::Point> TapPoint(int piece, bool colour_half) const;
  std::vector<std::string> BoardLines() const override;
  std::string TextVariant() const override { return kVariant; }

 protected:
  DiffModPuzzleScreen(std::string puzzle_id, TableRef data);

  PuzzleGame::Kind& KindModel() override { return game_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;
  void doOnSolve() override;
  void Unload() override;

 private:
  void BuildPieces();
  void OnTap(const engine::Event& event);
  void checkPieceFound(const std::string& piece_id);
  void setPieceFound(engine::Entity* piece);

  ColourDiffGame game_;
  double field_offset_ = 0;
  engine::Point origin_;
  engine::Point area_size_;
  engine::Point device_offset_;
  engine::Point piece_scale_{1, 1};
  engine::EntityHolder* holder_ = nullptr;
  // The entities a find or the skip can remove.
  std::vector<engine::Entity*> working_;
  engine::ParticleEmitter* found_particle_ = nullptr;
};

}  // namespace qm
