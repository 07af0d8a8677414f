// `SupportCheckPointsDialog` ("support_check_points_dlg"): the tester's local checkpoint grid, a
// full-screen support tool of thirty slots in five rows of six, "Local Check Points" 1 to 18 and
// "Global Check Points" 19 to 30 (protected: written once, then only loaded). A tap on a free slot
// writes the current save into it at once; a tap on a filled slot asks LOAD or SAVE (its choice
// dialog). Each filled slot shows its file, date and time on their own lines, and a house when it
// was saved on the town map. A save that reached its slot is confirmed by the info dialog. The
// grid drops in from above the screen and leaves upwards; the close button and the back key close
// it. Built once per support overlay, neither queued nor saved.
//
// Layout: `support_check_points_dialog_desc` (tablet and phone): check_points_dlg (offset),
// back_img, scrollable_cnt (rect and content size), local_title_lbl, global_title_lbl,
// slots (first, protected_first, step, size), slot_img, slot_lbl, local_slot and protected_slot
// (sprite and label font), close_btn.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/store/support/check_point_slots.h"

namespace qm {

class SupportCheckPointsChoiseDialog;
class SupportCheckPointsInfoDialog;

class SupportCheckPointsDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_check_points_dlg";
  // The support overlay's field of the grid (the prepared-save list keeps the dialog id's).
  static constexpr const char* kField = "support_local_check_points_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_check_points_dialog_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr double kDragThreshold = 12;
  // The widget ids of a slot, by its number.
  static constexpr const char* LocalButtonFormat = "loc_check_point_%02d_btn";
  static constexpr const char* LocalImageFormat = "loc_check_point_%02d_img";
  static constexpr const char* LocalLabelFormat = "loc_check_point_%02d_lbl";
  // The picture of a filled slot: a house for a save made on the town map.
  static constexpr const char* kMapSlotSprite = "hose_icon_big_apartment_spr";
  static constexpr const char* kOtherSlotSprite = "close_btn_up_spr";

  // The grid of the screen it stands on, whose state a slot save writes first.
  static std::shared_ptr<SupportCheckPointsDialog> Make(engine::Screen* screen);

  // Shows what the slot list holds: each filled slot's file and picture.
  void UpdateLocalCheckPointSlots();
  // The protected slots' own tile and label font.
  void updateProtectedCheckPoints();
  // A tap on a slot: a free one is saved into, a filled one asks LOAD or SAVE.
  void onLocalCheckPointBtnClick(int index);
  // Writes the current save into the slot.
  void saveData(int index);
  // LOAD of a filled slot: the grid closes and the support splash screen loads the slot's file.
  void LoadCheckPoint(const std::string& file);

  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

  // The file the slot's view shows ("" while free).
  std::string SlotFile(int index) const;
  engine::Button* SlotButton(int index) const;
  engine::Image* SlotImage(int index) const;
  engine::Label* SlotLabel(int index) const;
  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }
  SupportCheckPointsChoiseDialog* choise_dlg() const { return choise_dlg_; }
  SupportCheckPointsInfoDialog* info_dlg() const { return info_dlg_; }

 protected:
  explicit SupportCheckPointsDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  struct SlotView {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Label* label = nullptr;
    std::string file;
  };

  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The slot's tile, picture and label, `shift` to the right of their place in the layout.
  void AddSlot(int index, const TableRef& desc, double shift);
  void OnSlotSaved(bool saved);
  const SlotView* View(int index) const;

  engine::Screen* screen_ = nullptr;
  TableRef protected_look_;
  std::array<SlotView, Support::LocalCheckPointsCount> slots_;
  engine::ScrollView* scrollable_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  SupportCheckPointsChoiseDialog* choise_dlg_ = nullptr;
  SupportCheckPointsInfoDialog* info_dlg_ = nullptr;
};

}  // namespace qm
