// What the quest condition dialog and the quest complete dialog share: the layered back, the three
// task rows, the title, the giver's portrait in its frame with its name, the quest's text, the
// caption over the rows, the reward row, the OK button, the seasonal skin and the round close
// button; built from their layouts' entries of the same names, filled for a quest and placed for
// a mode (1 to 3 by the number of tasks, 4 for a time-limited quest).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/ui/quest/task_desc_container.h"

namespace qm {

class DynamicComplexBackground;
class DynamicSkinObject;
class QuestGiverContainer;
class RewardContainer;
class ScriptBaseDialog;
struct QuestRecord;

struct QuestDialogParts {
  static constexpr int kRows = 3;

  // The entry's sub-entry for the mode (or count), and its rectangle.
  TableRef Sub(const char* entry, int index) const;
  engine::Rect RectOf(const char* entry, int index) const;

  // The back first (`offset`: whether it follows the alignment offset).
  void BuildBack(ScriptBaseDialog& dialog, const TableRef& desc, bool offset);
  // The rows, each told its objects' offset, hidden until filled.
  void BuildRows(ScriptBaseDialog& dialog, TaskRowOwner& owner,
                 const std::function<engine::Point(const std::string& row_id)>& objects_offset);
  // The title, the giver's portrait, frame and name, the quest's text and the caption.
  void BuildGiverAndTexts(ScriptBaseDialog& dialog);
  // The reward row; a tap on an item opens its info dialog.
  void BuildReward(ScriptBaseDialog& dialog);
  void BuildOkButton(ScriptBaseDialog& dialog, std::function<void()> on_ok);
  void BuildSkin(ScriptBaseDialog& dialog, const char* skin_id);
  void BuildCloseButton(ScriptBaseDialog& dialog, std::function<void()> on_close);

  // Hides every row.
  void HideRows();
  // Fills and shows a row for each task of the quest.
  void FillRows(const std::string& quest_id, const QuestRecord& record);
  // The label in the entry's `font` (or `fonts`), or in its small one when the text, wrapped at
  // the mode's rectangle, does not fit in its height.
  void ApplyFittingFont(engine::Label& label, const char* entry, const char* font_key,
                        const char* small_key, int mode, bool wrap) const;
  // The giver's name in the layout's fonts, or the record's own for this device.
  void ApplyGiverFont(const QuestRecord& record);

  // Places the shared parts for the mode and the rows for the number of tasks (`skin_offset`:
  // whether the seasonal skin follows the alignment offset).
  void Place(const std::string& quest_id, int mode, int task_count, bool skin_offset);
  TaskDescContainer* row(int index) const;

  TableRef desc;
  DynamicComplexBackground* background = nullptr;
  std::array<TaskDescContainer*, kRows> rows{};
  engine::Label* title_lbl = nullptr;
  QuestGiverContainer* giver = nullptr;
  engine::Image* frame = nullptr;
  engine::Image* frame_left = nullptr;
  engine::Image* frame_right = nullptr;
  engine::Label* giver_lbl = nullptr;
  engine::Label* desc_lbl = nullptr;
  engine::Label* task_lbl = nullptr;
  RewardContainer* reward = nullptr;
  engine::Button* ok_btn = nullptr;
  DynamicSkinObject* skin = nullptr;
  engine::Button* cancel_btn = nullptr;
};

}  // namespace qm
