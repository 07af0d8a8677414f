// `SupportQuestContainer`: one quest's cell in the support quest list. The cell's widget id is the
// quest id; it shows the quest's icon in its frame, the id, and one of two buttons: "Assign" for
// a quest the player was never given, "Complete" for an assigned open quest, neither for a
// completed one. Assign gives the quest through the town map's own road; Complete counts every
// task up to its amount through the quest engine, which completes the quest as play would (on the
// town map its complete dialog pays the reward). Both act only on the screen that shows the quest
// column; elsewhere the cell says "Town map only" in their place. The cell keeps its place in its
// tab's grid (row and column within the page, the overall column across pages, all from 0).
//
// Layout: the list's `quest_cell` entry (size, back_img, icon_frame_img, quest_icon_img,
// quest_id_lbl, assign_btn, complete_btn, note_lbl), relative to the cell.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SupportQuestList;

class SupportQuestContainer : public engine::Widget {
 public:
  static constexpr const char* kNoteText = "Town map only";

  struct GridPlace {
    int row = 0;
    int column = 0;
    int overall_column = 0;
  };

  // The cell of the quest, built from the list's cell layout at the origin.
  static std::shared_ptr<SupportQuestContainer> Make(const std::string& quest_id,
                                                     const TableRef& cell_desc);

  const std::string& quest_id() const { return id(); }

  // Shows the button that fits the quest's state (and the note off the town map).
  void UpdateButtons();
  void SetRowColumnPage(int row, int column, int overall_column);
  GridPlace GetRowColumnPage() const { return place_; }
  void SetQuestsDialog(SupportQuestList* dialog) { dialog_ = dialog; }

  void onAssignBtnClick();
  virtual void onCompleteBtnClick();

  engine::Button* assign_btn() const { return assign_btn_; }
  engine::Button* complete_btn() const { return complete_btn_; }
  engine::Label* note_lbl() const { return note_lbl_; }

  // Counts every task of the quest up to its amount through the quest engine, as play counts.
  static void CountEveryTask(const std::string& quest_id);

 protected:
  explicit SupportQuestContainer(std::string quest_id);
  void Build(const TableRef& cell_desc);
  SupportQuestList* dialog() const { return dialog_; }

 private:
  SupportQuestList* dialog_ = nullptr;
  GridPlace place_;
  engine::Button* assign_btn_ = nullptr;
  engine::Button* complete_btn_ = nullptr;
  engine::Label* note_lbl_ = nullptr;
};

}  // namespace qm
