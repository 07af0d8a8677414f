// `SupportBaseQuestDialog` ("support_base_quests_dlg"): the entry to the support mode's quest
// tools, a band across the lower part of the screen opened by the main support menu's "Quests",
// which stays open beneath it. The tester finds a quest by its running number and opens it in the
// support condition dialog, opens the quest list, the quest tree or the version view, steps the
// tree version (the version under test that the quest tree, the version-filtered exports and,
// from the first step on, the collection views follow) and sees how many quests the registry
// holds. Built once per support overlay; a tap beside the controls, the close button and the back
// key close it. Neither queued nor saved.
//
// Layout: `support_base_quests_dialog_desc` (tablet and phone): support_main_dlg (offset,
// offset_2), back_img, quests_btn, id_text_edit (rect, fonts), id_text_lbl, not_found_lbl,
// show_quest_btn, quests_tree_btn, change_tree_ver_btn, quest_version_view_btn, clear_input_btn
// (a whole button entry) and close_btn.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportOwner;

class SupportBaseQuestDialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_base_quests_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_base_quests_dialog_desc";
  static constexpr int kOrder = 1000;
  static constexpr std::size_t kIdLength = 4;
  static constexpr int kEnterKey = 13;
  static constexpr const char* kNotFoundText = "Quest not Found!";

  // The hub of the overlay, built closed; building it puts the version under test at the running
  // game's version.
  static std::shared_ptr<SupportBaseQuestDialog> Make(SupportOwner& owner);

  // `GetNumberOfQuests`: every registered quest, whatever its version.
  static std::size_t GetNumberOfQuests();

  // ---- the handlers
  void onQuestsBtnClick();
  void onQuestsViewBtnClick();
  void OnQuestVersionViewButtonClick();
  // Finds the quest of the typed number (quest number 1 for a number no quest carries) and
  // opens it in the support condition dialog; text that is no number says "Quest not Found!".
  void onQuestsDialogBtnClick();
  void onChangeTreeVerBtnClick();
  void onClearInputButtonClick();

  // The field's text as a number (blanks around it allowed); none for any other text.
  std::optional<double> SearchQuestsListForText() const;
  // Closes the hub and the main menu and opens the quest in the support condition dialog; none
  // does nothing.
  void CallSupportQuestConditionDialog(const std::optional<std::string>& quest_id);
  // "Tree ver: " and the version under test; the main menu's version button calls it too.
  void UpdateTreeVersionButtonText();
  void notFoundLabelEnable(bool enable);
  void CloseSupportMainDialog();

  engine::Button* Button(const std::string& id) const { return GetField<engine::Button>(id); }
  engine::TextField* id_text_edit() const { return id_text_edit_; }
  engine::Label* id_text_lbl() const { return id_text_lbl_; }
  engine::Label* not_found_lbl() const { return not_found_lbl_; }

 protected:
  SupportBaseQuestDialog(std::string id, SupportOwner* owner);
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddTextButton(const TableRef& desc, const char* id, const char* text,
                                void (SupportBaseQuestDialog::*handler)());
  bool onKeyCode(int code);

  SupportOwner* owner_ = nullptr;
  engine::TextField* id_text_edit_ = nullptr;
  engine::Label* id_text_lbl_ = nullptr;
  engine::Label* not_found_lbl_ = nullptr;
};

}  // namespace qm
