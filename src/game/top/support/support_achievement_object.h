// `SupportAchievementObject`: one cell of the achievement editor, for one achievement group: its
// back, a title naming the group and the level shown, the group's icon, and "Complete", which
// completes that level as play would (the save's flag, the gained notice that the town map and
// the toasts listen to, the toast itself). The level shown is the group's first not completed, or
// its last once all are. The cell draws into the container it is given; the dialog keeps its
// widgets as fields ("<group>_lbl", "<group>_icon", "<group>_btn") so that a tap can name them.
#pragma once

#include <cstdint>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/events.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/screen.h"

namespace qm {

class SupportAchievementObject {
 public:
  static constexpr const char* kClickSound = "all_button_click_snd";

  // The cell of the group at `index` (from 1) with its top left corner at (x, y) of the container;
  // `cell` is the layout's cell entry (back_img, title_lbl, icon_img, complete_btn, their rects
  // relative to the cell); `owner` carries the fields; `screen` is the screen the toast shows on.
  SupportAchievementObject(engine::Widget& container, engine::Widget& owner, const TableRef& cell,
                           int64_t index, double x, double y, engine::Screen* screen);
  SupportAchievementObject(const SupportAchievementObject&) = delete;
  SupportAchievementObject& operator=(const SupportAchievementObject&) = delete;

  // Refreshes the level, its id, the title and the icon from the save.
  void UpdateContent();
  // Adds a listener to the completion notice, fired first when "Complete" is tapped.
  template <class C, class M>
  void SetOnCompleteDelegate(C* object, M method) {
    on_complete_.Add(object, method);
  }
  void onCompleteBtnClick();

  int64_t index() const { return index_; }
  int64_t level() const { return level_; }
  const std::string& achievement_id() const { return achievement_id_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Image* icon_img() const { return icon_img_; }
  engine::Button* complete_btn() const { return complete_btn_; }

 private:
  int64_t index_;
  int64_t level_ = 1;
  std::string achievement_id_;
  engine::Screen* screen_;
  engine::Label* title_lbl_ = nullptr;
  engine::Image* icon_img_ = nullptr;
  engine::Button* complete_btn_ = nullptr;
  Delegate<> on_complete_;
  engine::Lifetime life_;
};

}  // namespace qm
