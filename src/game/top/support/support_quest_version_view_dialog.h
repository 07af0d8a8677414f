// `SupportQuestVersionViewDialog` ("support_quest_version_view_dlg"): the tester's start of a walk
// through a group of quests. A version button walks the quests one game version releases (the
// i-th button the i-th version of the version list, "Show Quests v1.<i-1>"), an event button the
// quests of one seasonal event; either sets the walk in the support state, closes this band and
// the support menu, and opens the group's first quest in the walk's condition view. A group with
// no quest to show leaves the band open. Neither queued nor saved; the close button, a tap beside
// the buttons and the back key close it. The support overlay builds one on first use.
//
// Layout: `support_quest_version_view_dlg_desc` (tablet and phone): support_main_dlg (offset),
// back_img, buttons (id to rect, text, event and enable), show_update_quests_btns (a rect each)
// and close_btn.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportOwner;

class SupportQuestVersionViewDialog : public SupportHubDialog {
 public:
  static constexpr std::string_view kDialogId = SupportDialogId::SupportQuestVersionViewDialog;
  static constexpr const char* kField = "support_quest_version_view_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_quest_version_view_dlg_desc";
  static constexpr const char* kVersionButtonPrefix = "show_update_quests_btn_";
  static constexpr int kOrder = 1001;

  // The overlay's band (required), built closed.
  static std::shared_ptr<SupportQuestVersionViewDialog> Make(SupportOwner& overlay);

  // The first quest of the version, by running number, that the walk has not passed and the
  // player has not completed; none.
  static std::optional<std::string> GetNextAvailableQuest(std::string_view version);

  // The walk of a version (a version text) or of an event.
  void onVersionBtnClick(const std::string& version);
  void onEventBtnClick(SelectorSkins event);
  // Starts the walk at the quest: the band and the support menu close and the quest's condition
  // view opens; none leaves the band open.
  void CallSupportQuestConditionDialog(const std::optional<std::string>& quest_id);

  engine::Button* Button(const std::string& id) const { return GetField<engine::Button>(id); }
  // The event buttons by id.
  const std::map<std::string, engine::Button*>& event_buttons() const { return event_buttons_; }

 protected:
  SupportQuestVersionViewDialog(std::string id, SupportOwner* overlay);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  SupportOwner* overlay_;
  std::map<std::string, engine::Button*> event_buttons_;
};

}  // namespace qm
