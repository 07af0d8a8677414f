// `SupportCollectionDialog` ("support_collection_dlg"): the support collection editor, a
// full-screen board with one cell per collection of this version under test (a newer collection
// gets none, and the numbers close up), in columns of `row_count` cells that page sideways one
// cell width at a time. Its search field finds a collection by its id or by the id of one of its
// items or its final item: the cell is marked and the grid turns to its column. Each opening
// rewrites the quantities and clears the mark. Off the town map it says that it gives nothing
// there. It drops in from above the screen and leaves upwards; built once per support overlay for
// its screen, neither queued nor saved; the back key closes it as its close button does.
//
// `SupportArtifactsDialog` is the same board over the artifacts.
//
// Layout: `support_collection_desc` (tablet and phone): size_cell, row_count, search_cnt,
// close_btn, note_lbl and the cell's own entries under `cell`.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_collection_container.h"

namespace qm {

namespace engine {
class Screen;
}

class SearchTextContainer;

class SupportCollectionDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_collection_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_collection_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr double kTapThreshold = 12;
  static constexpr const char* kNotFound = "Collection with such id is not found";
  static constexpr const char* kMapOnly = "Items are given on the town map only";
  static constexpr const char* kNoteFont = "g_all_red_normal_04_fnt";

  // The editor of the view's screen (the town map gives the items; another screen gives none).
  static std::shared_ptr<SupportCollectionDialog> Make(const TesterView& view);

  // What the screen the editor stands on offers it.
  const TesterView& view() const { return view_; }
  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  SearchTextContainer* search_cnt() const { return search_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }
  // The line that says the board gives nothing off the town map; none on the map.
  engine::Label* note_lbl() const { return note_lbl_; }
  // A cell by its collection id; none for an id the board lacks.
  SupportCollectionContainer* Cell(const std::string& id) const;
  // The cells in number order.
  const std::vector<SupportCollectionContainer*>& Cells() const { return cells_; }
  const std::string& marked_id() const { return marked_id_; }
  int row_count() const { return row_count_; }

  // The search of the field's text (its find and paste-and-find callbacks).
  void Search();
  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

 protected:
  SupportCollectionDialog(std::string id, std::string layout_unit, const TesterView& view);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

  // The records the board shows, in list order, before the version filter.
  virtual TableRef Records() const;
  // The cell of a shown record.
  virtual std::shared_ptr<SupportCollectionContainer> MakeCell(int index, const TableRef& record,
                                                               const TableRef& cell_desc, double x,
                                                               double y);
  // The id looked for when the field holds `text`.
  virtual std::string SearchedId(const std::string& text) const;
  // Whether the board counts the quest tasks that ask for each item.
  virtual bool TakesQuestUsage() const { return true; }
  // Whether an opening keeps the mark of the last search.
  virtual bool KeepsMarkOnOpening() const { return false; }
  // Background loading of the cells' own pictures as the board opens and after it closed.
  virtual void SetCellsBackgroundLoad(bool /*on*/) {}

  SupportCollectionContainer::UsageTable usage_;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string layout_unit_;
  TesterView view_;
  int row_count_ = 1;
  double cell_w_ = 0;
  std::vector<SupportCollectionContainer*> cells_;
  std::map<std::string, SupportCollectionContainer*> by_id_;
  std::string marked_id_;
  engine::ScrollView* scrollable_cnt_ = nullptr;
  SearchTextContainer* search_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Label* note_lbl_ = nullptr;
};

}  // namespace qm
