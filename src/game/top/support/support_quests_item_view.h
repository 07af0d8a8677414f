// `SupportQuestsItemView`: one node of the support mode's quest tree, a 90 by 90 cell named after
// its quest. It shows the quest's icon (the "support_" variant of it where the resources have one),
// whether the quest is completed (its cell's art), its start level and the attempt count of its
// quest item, and carries three small buttons: "+" assigns the quest through the town map, the
// circular button force-completes it through the tree, the corner button copies its id. A tap on
// the cell asks the tree for the quest's details; the pointer over the cell lights the node's
// lines. The find marker shows while a find of the tree has chosen this node.
//
// Layout: `support_quests_item_view_desc` (tablet and phone): self, quest_btn, quest_img, id_btn,
// level_lbl, assign_btn, attempt_count, complete_btn and corner_decor (with the event skins that
// wear it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm::engine {
class Button;
class Image;
class Label;
class Line;
}  // namespace qm::engine

namespace qm {

class MapQuestColumn;

class SupportQuestsItemView : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/support_quests_item_view_desc";
  static constexpr const char* kCellSprite = "quest_panel_cell_mark_spr";
  static constexpr const char* kCompletedSprite = "blue_panel_spr";
  static constexpr const char* kFindSprite = "blue_btn_spr";
  static constexpr const char* kIconPrefix = "support_";
  static constexpr const char* kCopiedText = " copied to clipboard";
  // The lines' looks: as drawn, and while the pointer is over the node.
  static constexpr std::uint32_t kLineColour = 0xFF000000u;
  static constexpr double kLineWidth = 2;
  static constexpr std::uint32_t kLitLineColour = 0xFF0000FFu;
  static constexpr double kLitLineWidth = 4;

  using Action = std::function<void(const std::string& quest_id)>;

  // The node of a quest (required, as both actions are) on the tree, at (0, 0); its assign button
  // gives the quest through `column` (none off the town map).
  static std::shared_ptr<SupportQuestsItemView> Make(MapQuestColumn* column, std::string quest_id,
                                                     Action on_info, Action on_complete);

  const std::string& quest_id() const { return quest_id_; }
  // The lines drawn to or from this node.
  void AddLine(engine::Line* line) { links_.push_back(line); }
  const std::vector<engine::Line*>& links() const { return links_; }

  void updateQuestCompleteImage();
  void updateQuestAssignButton();
  void UpdateAttemptCount();
  void onAssignQuestBtnClick();
  void onInfoButtonClick();
  void onCompleteButtonClick();
  void onIdButtonClick();
  // The pointer came over the cell (true) or left it.
  void onMouseOver(bool inside);
  // The find marker.
  void SetFound(bool found);
  bool found() const;

  engine::Button* quest_btn() const { return quest_btn_; }
  engine::Image* quest_img() const { return quest_img_; }
  engine::Button* assign_btn() const { return assign_btn_; }
  engine::Button* complete_btn() const { return complete_btn_; }
  engine::Button* id_btn() const { return id_btn_; }
  engine::Label* attempt_count_lbl() const { return attempt_lbl_; }
  engine::Label* level_lbl() const { return level_lbl_; }
  engine::Image* corner_decor() const { return corner_decor_; }

  // The sprite the node shows for the quest's icon.
  static std::string IconSprite(const std::string& quest_id);
  // The item of the quest's first item-found task in the balance, or none.
  static std::optional<std::string> FoundItemId(const std::string& quest_id);

 protected:
  SupportQuestsItemView(MapQuestColumn* column, std::string quest_id, Action on_info,
                        Action on_complete);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }

  MapQuestColumn* column_;
  std::string quest_id_;
  Action on_info_;
  Action on_complete_;
  std::vector<engine::Line*> links_;
  engine::Button* quest_btn_ = nullptr;
  engine::Image* quest_img_ = nullptr;
  engine::Button* id_btn_ = nullptr;
  engine::Button* complete_btn_ = nullptr;
  engine::Image* corner_decor_ = nullptr;
  engine::Button* assign_btn_ = nullptr;
  engine::Label* attempt_lbl_ = nullptr;
  engine::Image* find_img_ = nullptr;
  engine::Label* level_lbl_ = nullptr;
};

}  // namespace qm
