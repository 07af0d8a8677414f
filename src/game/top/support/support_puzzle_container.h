// `SupportPuzzleContainer`: a house's mini-game cell in the sixth row of the location jump: the
// back picture, the mini-game's icon as a button (its id the mini-game's id) and its name. A tap
// opens the mini-game at once, with no entry cost and no lock asked; one never played opens at
// its first mastery level, bought.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class ScriptBaseDialog;

class SupportPuzzleContainer : public engine::Widget {
 public:
  static constexpr const char* kBackSprite = "puzzle_type_icon_back_spr";

  // The house list's mini-game record (`id`, its icon, its name `text`), the dialog that registers
  // the icon for background loading and the dialog's layout (`back_btn`, `location_title_lbl`);
  // the cell stands at (x, y) of its container.
  static std::shared_ptr<SupportPuzzleContainer> Make(const TableRef& puzzle_data,
                                                      ScriptBaseDialog* container,
                                                      const TableRef& desc_t, double x, double y);

  const std::string& puzzle_id() const { return puzzle_id_; }
  engine::Image* puzzle_back() const { return puzzle_back_; }
  engine::Button* puzzle_btn() const { return puzzle_btn_; }
  engine::Label* title_lbl() const { return title_lbl_; }

  void onPuzzleBtnClick();

 protected:
  explicit SupportPuzzleContainer(std::string puzzle_id);

 private:
  void Build(const TableRef& puzzle_data, ScriptBaseDialog* container, const TableRef& desc_t);

  std::string puzzle_id_;
  engine::Image* puzzle_back_ = nullptr;
  engine::Button* puzzle_btn_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
};

}  // namespace qm
