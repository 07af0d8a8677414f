// `SupportQuestsViewDialog` ("support_quests_view_dlg"): the support mode's quest tree. The quests
// of the registry stand as a forest in a zoom-and-pan view, a node (`SupportQuestsItemView`) for
// each quest of the version under test, a line from a quest to each quest its completion starts;
// depth runs left to right, the trees of a view stand one below the other. The graph and its
// layout are `SupportQuestsTree`; this dialog draws it once, when it is built, and afterwards only
// shows and hides the four views, moves the view home or to a found node and refreshes the nodes'
// completion looks (at every opening and view switch).
//
// Its control panel (`SupportQuestsViewPanelDialog`) switches the views, moves home and finds a
// quest by id. A tap on a node opens the tree's own quest condition dialog; its "+" assigns the
// quest on the town map; its complete button counts every task of an assigned quest through the
// quest engine (the tree closes first), or shows the tree's own complete dialog, which pays
// nothing, for a quest that is completed or was never assigned.
//
// Neither queued nor saved; the close button and the back key close it. Each support overlay
// builds one on first use and keeps it for its screen, so a version chosen later reaches the tree
// of the next screen.
//
// Layout: `support_quests_view_desc` (tablet and phone): back_img, close_btn, container (the view's
// rect, scale limits, placement grid and content size factor) and open_panel_bnt.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/rules/support/support_quests_tree.h"

namespace qm::engine {
class Line;
class Screen;
class ZoomView;
}  // namespace qm::engine

namespace qm {

class QuestCompleteDialog;
class QuestConditionDialog;
class SupportQuestsItemView;

class SupportQuestsViewDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public BackKeyCancelDialog {
 public:
  using View = SupportQuestsTree::View;

  static constexpr const char* kDialogId = "support_quests_view_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_quests_view_desc";
  static constexpr int kOrder = 15;
  static constexpr int kNodeOrder = 2;
  static constexpr double kSlideMs = 250;
  static constexpr double kMoveSeconds = 0.4;
  static constexpr double kMoveSpeed = 500;
  static constexpr const char* kNotFound = "Not found";

  // The tree of the overlay's screen (may be none), built closed.
  static std::shared_ptr<SupportQuestsViewDialog> Make(const TesterView& view);

  // ---- the handlers
  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;
  void onOpenPanelBtnClick();
  void onStoryQuestsBtnClick() { ShowQuests(View::Story); }
  void onMarketingQuestsBtnClick() { ShowQuests(View::Marketing); }
  void onEventsQuestsBtnClick() { ShowQuests(View::Events); }
  void onDumpQuestsBtnClick() { ShowQuests(View::Dump); }
  void onHomeBtnClick();
  void onFindBtnClick();
  // Finds the quest by its id: moves to its node and marks it; "Not found" otherwise. True when
  // found.
  bool Find(const std::string& quest_id);
  void onQuestInfoClick(const std::string& quest_id);
  void onQuestCompleteClick(const std::string& quest_id);
  void ShowIngameQuestDialog(const std::string& quest_id);

  // Shows a view (a switch moves home); refreshes the completion looks of the registered nodes.
  void ShowQuests(View view);
  void OpenView(View view) { ShowView(view, true); }
  void CloseView(View view) { ShowView(view, false); }
  // The top-left point of a grid cell (both from 1).
  engine::Point RCtoXY(int row, int column) const;

  // ---- what it shows
  View view() const { return view_; }
  const SupportQuestsTree& tree() const { return *tree_; }
  engine::ZoomView* container() const { return container_; }
  // The node of each laid-out node of the tree, in the tree's order.
  const std::vector<SupportQuestsItemView*>& nodes() const { return nodes_; }
  const std::vector<engine::Line*>& lines() const { return lines_; }
  // The quest's registered node (the one placed last over all views), or none.
  SupportQuestsItemView* QuestNode(const std::string& quest_id) const;
  QuestConditionDialog* quest_contions_dialog() const { return condition_dlg_; }
  QuestCompleteDialog* quest_complete_dlg() const { return complete_dlg_; }
  // What the last tap that could not act said (empty when it acted).
  const std::string& notice() const { return notice_; }

 protected:
  SupportQuestsViewDialog(std::string id, const TesterView& view);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateQuestDialogs();
  void DrawQuests();
  void ShowView(View view, bool shown);
  void Say(std::string notice);

  TesterView tester_;
  std::optional<SupportQuestsTree> tree_;
  engine::ZoomView* container_ = nullptr;
  engine::Point grid_offset_;
  engine::Point grid_step_{100, 100};
  double size_increase_coeff_ = 1;
  std::vector<SupportQuestsItemView*> nodes_;
  std::vector<engine::Line*> lines_;
  View view_ = View::Story;
  bool shown_once_ = false;
  QuestConditionDialog* condition_dlg_ = nullptr;
  QuestCompleteDialog* complete_dlg_ = nullptr;
  std::string notice_;
};

}  // namespace qm
