// `SupportQuestsViewPanelDialog` ("support_quests_view_panel_dialog"): the quest tree's control
// panel, a band at the foot of the screen that rises 130 into place: the four view switches, Home,
// the search box that finds a quest by id, and seven buttons that find the first quest of each
// release from 1.1 to 1.7. Every find ends in the tree's `onFindBtnClick`, which reads the box.
// One panel per screen, made on its first "Open control panel" and kept on the screen under its
// dialog id; the box keeps its text while the screen lives. Neither queued nor saved; it lies
// above the tree and takes every tap: one beside its controls, the close button and the back key
// close it.
//
// Layout: `support_quests_view_panel_desc` (tablet and phone): support_main_dlg (offset,
// offset_2), back_img, close_btn, home_btn, search_text_cnt, start_quest_update_btn (seven rects)
// and the four view buttons.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm::engine {
class Button;
class Screen;
}  // namespace qm::engine

namespace qm {

class SearchTextContainer;
class SupportQuestsViewDialog;

class SupportQuestsViewPanelDialog : public SupportHubDialog,
                                     public DialogInstance<SupportQuestsViewPanelDialog> {
 public:
  static constexpr std::string_view kDialogId = SupportDialogId::SupportQuestsViewPanelDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_quests_view_panel_desc";
  static constexpr int kOrder = 1000;

  // A release and the first quest it brought.
  struct VersionQuest {
    const char* version;
    const char* quest_id;
  };
  static const std::array<VersionQuest, 7>& VersionQuests();

  static int OrderOn(engine::Screen*) { return kOrder; }
  // The owner of the panel (required).
  void SetOpenArguments(SupportQuestsViewDialog* owner);
  // The text of the screen's panel's search box; empty when the screen has none.
  static std::string GetFindText(engine::Screen* screen);

  // The version button (from 1): its quest goes into the box, then the owner finds it.
  void onVersionQuestIdButtonClick(int number);

  SupportQuestsViewDialog* parent() const { return parent_; }
  SearchTextContainer* search_text_cnt() const { return search_; }
  engine::Button* Button(const std::string& id) const;

 protected:
  explicit SupportQuestsViewPanelDialog(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void setTransform(const TableRef& desc);
  void ToOwner(void (SupportQuestsViewDialog::*tap)());

  SupportQuestsViewDialog* parent_ = nullptr;
  SearchTextContainer* search_ = nullptr;
};

}  // namespace qm
