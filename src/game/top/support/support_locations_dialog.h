// `SupportLocationsDialog` ("support_locations_dlg"): the location jump, a full-screen support
// tool that lays out the whole town for a tester: one column per house of the town's list, the
// house on top, its hidden-object locations below it in their order and its mini-game in the sixth
// row. Houses and locations this version does not release carry a lock mark, which stops no tap.
// A location's mode button picks one of the six forced scene modes, and a tap on the location
// enters it at once in that mode as a support visit; a tap on a mini-game opens it; a tap on a
// house opens every house of the town map for the rest of the run. The columns scroll sideways
// by pages; the dialog drops in from above the screen and leaves upwards. Built once per support
// overlay, neither queued nor saved; the back key closes it as its close button does.
//
// Layout: `support_locations_dialog_desc` (tablet and phone): selector_dlg (offset),
// scrollable_cnt, ItemsOnPage, PageWidth, ItemStep, ItemWith, def_pos, back_btn, mode_btn,
// location_title_lbl, close_btn.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SupportOwner;

class SupportLocationsDialog : public ScriptBaseDialog,
                               public UI::Buildable,
                               public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_locations_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_locations_dialog_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  // The row of a house's mini-game, from the first location row.
  static constexpr int kPuzzleRow = 6;
  static constexpr double kTapThreshold = 12;

  // The jump of the overlay `owner`, whose line of run-long switches it refreshes (none: no line).
  static std::shared_ptr<SupportLocationsDialog> Make(SupportOwner* owner);

  // The grid's figures, as the layout gives them.
  double ItemsOnPage() const { return items_on_page_; }
  double PageWidth() const { return page_width_; }
  double ItemWith() const { return item_with_; }
  double ItemStep() const { return item_step_; }

  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }
  // A cell by its house, location or mini-game id; none for an id the grid lacks.
  engine::Widget* Cell(const std::string& id) const;

  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;
  // The house tap: every house of the town opens for the rest of the run (the town map shows them
  // at once); the overlay's line of run-long switches says so.
  void OpenAllHouses();

 protected:
  explicit SupportLocationsDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void AddColumn(const std::string& house_id, double x, const TableRef& desc);
  void AddCell(engine::WidgetRef cell, bool locked);

  SupportOwner* owner_ = nullptr;

  double items_on_page_ = 1;
  double page_width_ = 0;
  double item_with_ = 0;
  double item_step_ = 0;
  engine::Point def_pos_;
  std::string lock_sprite_;
  engine::ScrollView* scrollable_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
