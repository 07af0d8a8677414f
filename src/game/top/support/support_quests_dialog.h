// `SupportQuestsDialog` ("support_quests_dlg"): the tester's full-screen list of every quest of
// the game, one cell per quest in a grid that pages sideways, under three tabs: the story-line
// quests, the small-story quests and the quests on the player's quest column (those the quest
// engine allows now and that are not completed). A cell assigns a quest the player does not have
// or counts an assigned quest to its completion, past the game's own triggers (start level, the
// quest before it, the column's limit), through the roads play takes (support_quest_container.h).
// The search strip finds a cell by its quest id. Built once per support overlay: the grids are
// made when the list is built and never again; every opening refreshes the buttons and lays out
// the third tab anew. It drops in from above and leaves upwards; the close button and the back
// key close it. Neither queued nor saved.
//
// Layout: `support_quests_dialog_desc` (tablet and phone): support_quests_dlg (row_count,
// column_count, page_width, content_height, x_offset, y_offset, def_pos, offset), quest_cell (the
// cell's own layout), the three tabs, close_btn.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/managers/quest_manager.h"
#include "game/top/support/support_quest_container.h"
#include "game/top/support/support_quest_list.h"

namespace qm {

class MapQuestColumn;
class SupportOwner;
class SupportQuestInPanelContainer;
class SupportQuestsDialog;

class SupportQuestsDialog : public ScriptBaseDialog,
                            public UI::Buildable,
                            public BackKeyCancelDialog,
                            public SupportQuestList {
 public:
  static constexpr const char* kDialogId = "support_quests_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_quests_dialog_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr double kTapThreshold = 12;

  using Kind = QuestManager::Type;

  // The grid's shape, as the layout gives it.
  struct GridShape {
    int row_count = 5;
    int column_count = 3;
    double page_width = 1024;
    double content_height = 740;
    double x_offset = 335;
    double y_offset = 145;
    engine::Point def_pos{10, 40};
    int ItemsOnPage() const { return row_count * column_count; }
    // One snap step of a grid: a column's share of the page.
    double ColumnWidth() const { return page_width / column_count; }
  };
  // Where the grid's n-th cell (from 0) stands on the screen while its grid is not scrolled, with
  // its row and column in its page and its overall column: pages fill row by row, left to right.
  struct CellPlace {
    engine::Point position;
    SupportQuestContainer::GridPlace place;
  };
  static CellPlace CellPlaceAt(const GridShape& shape, std::size_t index);

  // The list of the overlay, built closed with every grid.
  static std::shared_ptr<SupportQuestsDialog> Make(SupportOwner& owner);

  // The tab kinds in the order their grids were built: story line, small story, quest column.
  static constexpr Kind kKinds[] = {Kind::StoryLineQuest, Kind::SmallStoryQuest,
                                    Kind::QuestsInPanel};
  static const char* KindName(Kind kind);

  void SelectQuestContainer(Kind kind) override;
  void ScrollContainerToPage(Kind kind, int overall_column) override;
  // Lays out the third tab anew; other kinds have nothing to lay out.
  void UpdateContainer(Kind kind);
  void HideQuestCell(const std::string& quest_id) override;

  const GridShape& shape() const { return shape_; }
  Kind selected() const { return selected_; }
  const SupportQuestCells& quests() const { return quests_; }
  const std::map<std::string, SupportQuestInPanelContainer*, std::less<>>& quests_in_panel() const {
    return quests_in_panel_;
  }
  engine::ScrollView* Grid(Kind kind) const;
  engine::Button* Tab(Kind kind) const;
  MapQuestColumn* Host() const override;

  void onCloseBtnClick() override;
  void OnCancelBtnClick(bool back_key) override;

 protected:
  SupportQuestsDialog(std::string id, SupportOwner* owner);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ReadShape(const TableRef& desc);
  engine::ScrollView* AddGrid(Kind kind, std::size_t cells);
  void AddTab(const TableRef& desc, Kind kind);
  void PlaceCell(SupportQuestContainer& cell, std::size_t index);

  SupportOwner* owner_ = nullptr;
  GridShape shape_;
  TableRef cell_desc_;
  Kind selected_ = Kind::StoryLineQuest;
  SupportQuestCells quests_;
  std::map<std::string, SupportQuestInPanelContainer*, std::less<>> quests_in_panel_;
  std::vector<Kind> container_id_;
  std::map<Kind, engine::ScrollView*> grids_;
  std::map<Kind, engine::Button*> tabs_;
};

}  // namespace qm
