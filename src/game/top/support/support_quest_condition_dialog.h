// `SupportQuestConditionDialog`: the tester's view of one quest's condition, exactly as the player
// sees it (the game's quest condition dialog with no quest column behind it), with three buttons
// of its own: "Complete N" (N the quest's running number) shows the same quest's completion in the
// walk's preview once this dialog has closed, "Get Id" copies the quest id to the clipboard, and a
// plate shows the id. It only shows: it assigns, counts and pays nothing, and writes no record in
// the save. The support overlay builds one on first use and reuses it for every quest.
//
// Layout: the quest condition dialog's `quest_dialog_desc`, with the entries complete_btn,
// get_id_btn and quest_id_btn (each a list of variants: the first the fonts, the third the place).
#pragma once

#include <memory>
#include <string>

#include "engine/button.h"
#include "game/ui/quest/quest_condition_dialog.h"

namespace qm {

class SupportOwner;

class SupportQuestConditionDialog : public QuestConditionDialog {
 public:
  // The overlay's field that keeps it.
  static constexpr const char* kField = "support_quest_condition_dlg";

  // The overlay's view (required), built closed.
  static std::shared_ptr<SupportQuestConditionDialog> Make(SupportOwner& overlay);

  void SetCurrentModelposition(int task_count) override;
  void onCompleteBtnClick();
  void onGetIdBtnClick();

  // It keeps no record: nothing read from the save, nothing written.
  void Serialize() override {}
  bool Deserialize() override { return false; }

  engine::Button* complete_btn() const { return complete_btn_; }
  engine::Button* get_id_btn() const { return get_id_btn_; }
  engine::Button* quest_id_btn() const { return quest_id_btn_; }
  // The shown quest's running number; whether the last close came from "Complete".
  long long quest_count() const { return quest_count_; }
  bool do_complete() const { return do_complete_; }

 protected:
  SupportQuestConditionDialog(std::string id, SupportOwner* overlay);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  SupportOwner* overlay_;
  engine::Button* complete_btn_ = nullptr;
  engine::Button* get_id_btn_ = nullptr;
  engine::Button* quest_id_btn_ = nullptr;
  long long quest_count_ = 1;
  bool do_complete_ = false;
};

}  // namespace qm
