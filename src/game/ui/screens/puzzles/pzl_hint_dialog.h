// `PzlHintDialog`: the panel with the rules of a mini-game. The screen makes it once with its own
// id; it shows either from the start or only while the player holds the screen's rules button,
// sliding up by its own height into place as it opens and down out of view as it closes. It is a
// plain engine dialog: never queued, never saved, non-modal (taps beside it reach the game), with
// no shading, and it never holds the game.
//
// Layout: "assets/data/scripts/puzzles/desc/pzl_hint_dialog_desc": `hint_dlg_back` (rect and
// sprite), `hint_lbl` (the fixed caption), `puzzle_hint_lbl` (the rules, the mini-game's
// `hint_info`), the flag `hide` and the alignment keys.
#pragma once

#include <memory>
#include <string>

#include "engine/dialog.h"
#include "engine/label.h"
#include "game/kit/utils/ui.h"

namespace qm {

class PzlHintDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "hint_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/pzl_hint_dialog_desc";
  static constexpr double kSlideMs = 250;

  // With a variant, the rules of the variant the screen plays (CommonLocations::GetPuzzleHintInfo).
  static std::shared_ptr<PzlHintDialog> Make(std::string location_id, std::string variant = {});

  // Closed when the layout sets `hide`, open otherwise.
  void Initialize();
  bool hidden_by_layout() const { return hide_; }
  engine::Label* puzzle_hint_lbl() const { return rules_; }

 protected:
  PzlHintDialog(std::string location_id, std::string variant);
  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void setTransform(double height);

  std::string location_id_;
  std::string variant_;
  bool hide_ = false;
  engine::Label* rules_ = nullptr;
};

}  // namespace qm
