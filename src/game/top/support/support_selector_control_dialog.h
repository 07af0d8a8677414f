// `SupportSelectorControlDialog` ("support_selector_control_dlg"): the map control, a full-screen
// support tool that puts the town map's progress into a chosen state at one tap: every location
// opened at Paper, every enabled house with its first N scene locations at Gold and the rest at
// Paper (N from 0 to 5), or every collection that upgrades a house marked compiled. Beneath its
// buttons the whole town in columns, one per house, that page sideways: the house on top, a cell
// per location (a tap raises it by one medal, see SupportMasteringLocationContainer) and a cell
// per final collection item that upgrades the house. Every change goes through the profile's own
// calls and the town map follows at once.
//
// It needs the town map (its house dialogs, mastery layer, badges and totems): built on the town
// map alone; elsewhere the overlay's menu says so and builds nothing. Built once per support
// overlay, neither queued nor saved; the back key closes it as its close button does.
//
// Layout: `support_selector_control_desc` (tablet and phone): ItemsOnPage, PageWidth, ItemWith,
// ItemStep, selector_dlg (offset), the eight buttons' rects, scrollable_cnt, def_pos, close_btn,
// back_btn, location_title_lbl, mastering_ico.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_map_control.h"

namespace qm {

class SupportSelectorControlDialog : public ScriptBaseDialog,
                                     public UI::Buildable,
                                     public BackKeyCancelDialog,
                                     public SupportMapControl {
 public:
  static constexpr const char* kDialogId = "support_selector_control_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_selector_control_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr double kTapThreshold = 12;
  // The mastery buttons' count: Gold for the first 0 to 5 scene locations of a house.
  static constexpr int kMasteryButtons = 6;

  // The tool for the screen: built (not opened) on the town map, through what the map offers the
  // tester; elsewhere none, and the tester is told why.
  static std::shared_ptr<SupportSelectorControlDialog> Make(const TesterView& view);

  // ---- the save's part of the buttons (the profile's calls), also for a screen without a map ----
  // Every location, mini-games and houses of later versions included, of every house with mastery
  // effects that stands at level 0 opens at Paper, bought, with its house's findable items.
  static void UnlockAllLocations();
  // Every scene location of every enabled house with mastery effects to Paper (its level-1 notice
  // marked shown), then its first `golds` raised to Gold through each level, each level's notice
  // marked and the location bought at Paper. Mini-games and the other houses keep their levels.
  static void SetHousesMasteringLevel(int golds);
  // Every collection that a house's mastery effects name, marked compiled once.
  static void CompileHouseCollections();

  // The grid's figures, as the layout gives them.
  double ItemsOnPage() const { return items_on_page_; }
  double PageWidth() const { return page_width_; }
  double ItemWith() const { return item_with_; }
  double ItemStep() const { return item_step_; }

  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }
  // `mastering`: a cell by its house, location or final collection item id; none for an id the
  // grid lacks.
  engine::Widget* Cell(const std::string& id) const;
  std::size_t CellCount() const { return mastering_.size(); }

  void onHousesUnlockBtnClick();
  void onHousesUnlockMasteringLevelBtnClick(int index);
  void setHouseMasteringLvl(int btn_index);
  void onHousesCollectionCompileBtnClick();
  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;
  // The cells' report of a change: the map control has nothing of its own to refresh.
  void UpdateMasteringState() override {}
  const TesterView& map() const override { return map_; }
  void LoadCellSprite(const std::string& sprite_id) override {
    AddSpriteToBackgroundLoad(sprite_id);
  }
  void CloseControl() override { Close(); }

 protected:
  SupportSelectorControlDialog(std::string id, const TesterView& map);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddActionButton(const TableRef& desc, const std::string& entry_id,
                                  const std::string& field_id, const std::string& text,
                                  std::function<void()> action);
  void AddColumn(const std::string& house_id, double x, const TableRef& desc);
  void AddCell(engine::WidgetRef cell, double x, double y);
  // Every location cell's medal, from the save.
  void RefreshLocationCells();

  TesterView map_;
  double items_on_page_ = 1;
  double page_width_ = 0;
  double item_with_ = 0;
  double item_step_ = 0;
  engine::Point def_pos_;
  std::map<std::string, engine::Widget*, std::less<>> mastering_;
  engine::ScrollView* scrollable_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
