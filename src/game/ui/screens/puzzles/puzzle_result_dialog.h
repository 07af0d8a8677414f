// What the two result dialogs of a mini-game share (`PuzzleCompleteDialog`, `PuzzleFailedDialog`):
// the mini-game's name, the title, the medal, rank and mastery bar of the location's level, the
// award counters, the found-items caption and the no-items label, the strip's arrows, the OK and
// round close buttons (both close it with the click; a tap beside it closes it without) and the
// way back to the town map when it has closed. The dialog gets its screen handed in when it opens.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class LocationCompleteProgressBarObject;
class LocationCompleteRewardObject;
class LocationMasteringMedalObject;
class LocationRankObject;
class PuzzleScreen;

class PuzzleResultDialog : public ScriptBaseDialog, public UI::Buildable {
 public:
  static constexpr engine::Color kShadingColor = 0x88000000u;
  static constexpr const char* kClickSound = "all_button_click_snd";

  PuzzleScreen* screen() const { return screen_; }
  const std::string& location_id() const { return location_id_; }
  // The OK and close buttons.
  void onOkBtnClick();

  engine::Label* name_lbl() const { return name_lbl_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* not_found_item_lbl() const { return not_found_item_lbl_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* scrollbar_arrow_left() const { return arrow_left_; }
  engine::Button* scrollbar_arrow_right() const { return arrow_right_; }
  LocationMasteringMedalObject* medal_obj() const { return medal_; }
  LocationRankObject* rank_obj() const { return rank_; }
  LocationCompleteProgressBarObject* progress_bar_obj() const { return progress_bar_; }
  LocationCompleteRewardObject* reward_obj() const { return reward_; }

 protected:
  // `layout_unit`: the dialog's layout; `ok_entry`: its OK button's entry; `title`: the title's
  // text id; `back_id`: the id of its layered back.
  PuzzleResultDialog(std::string id, const char* layout_unit, const char* ok_entry,
                     const char* title, const char* back_id);

  // The screen the dialog serves from now on (the screen that opens it).
  void SetScreen(PuzzleScreen* screen);
  void Create() override;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Every opening: the name of the mini-game and the medal and rank of its level.
  void ShowLocation();
  void OnClosed() override;
  // The strip's arrows: only click here; the completion pages its strip.
  virtual void onPreviousItemButtonClick();
  virtual void onNextItemButtonClick();

  const TableRef& desc() const { return desc_t_; }

  PuzzleScreen* screen_ = nullptr;
  std::string location_id_;
  TableRef desc_t_;
  engine::Label* name_lbl_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* not_found_item_lbl_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  engine::Button* arrow_left_ = nullptr;
  engine::Button* arrow_right_ = nullptr;
  LocationMasteringMedalObject* medal_ = nullptr;
  LocationRankObject* rank_ = nullptr;
  LocationCompleteProgressBarObject* progress_bar_ = nullptr;
  LocationCompleteRewardObject* reward_ = nullptr;

 private:
  const char* layout_unit_;
  const char* ok_entry_;
  const char* title_;
  const char* back_id_;
  bool faded_ = false;
};

}  // namespace qm
