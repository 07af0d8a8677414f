// `JigSawPuzzleScreen`: the jigsaw kind of mini-game. The dealt pieces of a picture lie at their
// start places; the player drags each onto its place in the picture, where a drop close enough
// snaps it in and any other drop flies it back, turning once on a long way. The pieces not dealt
// show in place from the start. When every dealt piece is in place the final effect plays over
// its back image and the completion dialog follows after the data's delay. The skip flies the
// first loose piece home. Drops and skips spend no moves. The rules are the model's
// (`JigsawBoard`, jigsaw_board.h); this screen builds the pieces, their target images and
// emitters, moves the pieces and plays the model's answers.
//
// A concrete mini-game of this kind is a data record of kind "jigsaw" (JigsawMirrorPuzzle,
// JigsawNewsPaperPuzzle, JigsawPhotoPuzzle) that names its layout table (`layout`, keyed by
// resolution, or by picture set and then resolution when the record has `views`), its final-effect
// entry, its delays, speed and particles. The mirror keeps the picture set the balance's `view`
// names; a record with several start layouts draws one at every build.
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// jigsaw_puzzle_screen_desc": `jigsaw_holder`, `jigsaw_piece`, `jigsaw_final_effect`,
// `jigsaw_boundary`; the concrete layout's entries over those.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/rules/screens/puzzles/jigsaw_board.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class JigSawPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "jigsaw";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/jigsaw_puzzle_screen_desc";
  static constexpr const char* kClickSound = "pzl_glass_puzzle_click_snd";
  static constexpr const char* kCompleteSound = "pzl_glass_puzzle_complete_snd";

  // What a record and the balance make of a jigsaw for a device: its picture set (1 without
  // `views`), its layout entries, its pieces and the dealt count, cut to the pieces.
  struct Setup {
    int view = 1;
    TableRef layout;  // the device's entries of the concrete layout
    std::shared_ptr<const JigsawData> data;
    int count = 0;
    std::vector<std::string> notes;  // what was mended, for the log
  };
  static std::optional<Setup> ReadSetup(const std::string& puzzle_id, const TableRef& record,
                                        const std::string& layout_key, int64_t skill_level,
                                        const std::string& source, std::string& error);
  // The same for a count and a picture set as the balance's entry gives them.
  static std::optional<Setup> ReadSetupOf(const TableRef& record, const std::string& layout_key,
                                          double count, std::optional<int64_t> view,
                                          const std::string& source, std::string& error);
  static void RegisterKind();

  JigsawBoard& Board() { return board_; }
  const JigsawBoard& Board() const { return board_; }
  engine::Entity* PieceEntity(const std::string& id) const;
  engine::Image* TargetImage(const std::string& id) const;
  int StartLayout() const { return start_layout_; }
  const std::optional<std::string>& Selected() const { return selected_; }
  bool IsFlying() const { return flying_ > 0; }
  // The screen point a drag of a loose piece starts from (a point of it no other piece covers)
  // and the point where that drag must end to drop the piece on its place.
  std::optional<engine::Point> GrabPoint(const std::string& id) const;
  std::optional<engine::Point> DropPoint(const std::string& id) const;
  std::vector<std::string> BoardLines() const override;
  void onSolve() override;
  // The developer key's restart of the emitter of every dealt piece that has one.
  void StartAllParticlesDebug() override;
  // The dealt pieces' emitters by piece id.
  const std::map<std::string, engine::ParticleEmitter*>& Emitters() const { return emitters_; }

 protected:
  JigSawPuzzleScreen(std::string puzzle_id, TableRef data, Setup setup);

  PuzzleGame::Kind& KindModel() override { return board_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  void doOnNoMoves() override;
  bool doIsCompleting() const override;
  void FocusLost() override;
  void Unload() override;

 private:
  engine::Point ToScreen(engine::Point p) const { return {p.x + offset_x_, p.y}; }
  engine::Point StartOf(const JigsawData::Piece& piece) const;
  void OnPress(const engine::Event& event);
  void OnRelease(const engine::Event& event);
  // A dragged piece stays inside the drag boundary.
  void OnDrag(const engine::Event& event);
  // The held piece let go with its top-left corner where it stands: snapped or flown back.
  void DropSelected();
  void ShowInPlace(const std::string& id);
  void MovePieceTo(const std::string& id, engine::Point screen_to, bool turn,
                   std::function<void()> landed);

  Setup setup_;
  JigsawBoard board_;
  int start_layout_ = 1;
  double offset_x_ = 0;
  engine::Point scale_{1, 1};
  engine::Rect boundary_;
  double speed_ = 1000;
  int flying_ = 0;
  std::optional<std::string> selected_;
  engine::Point grab_;
  std::optional<engine::Point> last_pos_;
  std::map<std::string, engine::Entity*> pieces_;
  std::map<std::string, engine::Image*> targets_;
  std::map<std::string, engine::ParticleEmitter*> emitters_;
  engine::EntityHolder* holder_ = nullptr;
  engine::Image* final_back_ = nullptr;
  engine::ParticleEmitter* final_effect_ = nullptr;
  engine::Timer* final_timer_ = nullptr;
};

}  // namespace qm
