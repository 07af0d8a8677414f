// `QuestCheckModeDialog` ("quest_check_mode_dlg"): asked for the way to a research task whose open
// location is set to another list regime or scene mode than the task wants, it shows the
// location's icon, the quest's title and a message naming the location; OK hands over to the
// adviser's guidance for the task, cancel and close only close. Neither queued nor saved; one
// instance per screen, whose OK keeps the callback it was made with.
//
// Layout: `quest_check_mode_dialog_desc` (tablet and phone): background (the item-info template's
// parts when empty), item_img, item_name_lbl, message_lbl, ok_btn, cancel_btn (rect and fonts),
// close_btn (the season's close button), skin.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class QuestCheckModeDialog : public ScriptBaseDialog,
                             public DialogInstance<QuestCheckModeDialog>,
                             public UI::Buildable,
                             public BackKeyOkDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::QuestCheckModeDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/quest_check_mode_dialog_desc";

  // Its own opening: the OK is bound once, at the making, and the task shows.
  // Makes the screen's instance when missing, binding its OK to `on_show_position` then, and
  // shows the quest's task (task index from 1). Every argument is required.
  static QuestCheckModeDialog* OpenInstance(engine::Screen* screen, const std::string& quest_id,
                                            std::optional<int> task_index,
                                            std::function<void()> on_show_position);
  static void SupportOpenInstance(engine::Screen& screen);

  void Show(const std::string& quest_id, std::optional<int> task_index);
  void Update();
  void onOkBtnClick(bool back_key) override;
  void onCloseButtonClick();
  void setQuestSprite(const std::string& sprite);
  void setDialogTitle(const std::string& title);
  void setMessage(const std::string& message);

  // Raised by OK.
  Delegate<> onShowPosition;

  const std::optional<std::string>& quest_id() const { return quest_id_; }
  std::optional<int> task_index() const { return task_index_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Label* item_name_lbl() const { return title_lbl_; }
  engine::Label* message_lbl() const { return message_lbl_; }

 protected:
  explicit QuestCheckModeDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::optional<std::string> quest_id_;
  std::optional<int> task_index_;
  bool bound_ = false;
  engine::Image* item_img_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* message_lbl_ = nullptr;
};

}  // namespace qm
