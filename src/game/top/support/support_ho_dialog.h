// `SupportHODialog` ("support_ho_dlg"): the tester's menu inside a hidden-object scene, opened by
// the support button of the scene's support overlay and owned by it (its field "support_ho_dlg"). A
// strip that slides in from the layout's offset in 0.25 s with eleven tool buttons named by its
// layout and a close button; a tap beside every control closes it, and so does the back key. Each
// tool acts on the running scene through the operations play uses (the visit's completion, the
// combo system, the scene clock, the tutorial's hint dialog), so the result dialog, the rewards
// and the save afterwards are those of play. Neither queued nor saved; closed when the game loses
// focus.
//
// Layout: `support_ho_dialog_desc` (tablet and phone): support_main_dlg (offset), back_img,
// close_btn and `buttons` (id -> rect, text, enable).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportHOContainer;

class SupportHODialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_ho_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_ho_dialog_desc";
  static constexpr const char* kVisualModeOn = "Finish visual si mode";
  static constexpr const char* kVisualModeOff = "Start visual si mode";

  // Whether the menu closes before a button's action, stays open, or closes after it.
  enum class Closes { Before, No, After };
  struct Action {
    const char* id;
    Closes closes;
    void (SupportHODialog::*run)();
  };
  // The eleven tool buttons, in the order they are bound.
  static const std::vector<Action>& Actions();
  // The row of a button id, or none.
  static const Action* FindAction(std::string_view id);

  // The overlay's menu, built on the first call (attached to it, kept in its field).
  static SupportHODialog* CreateInstance(SupportHOContainer& owner);
  static SupportHODialog* GetInstance(const SupportHOContainer& owner);

  // Every placed piece of every search item of the scene takes taps, whatever its state; piece
  // records the scene did not place are skipped. Nothing off a scene.
  static void EnableAllItemsInHO(const TesterView& scene);
  // Completes the scene with the mean combo value: the items the location's mastery level and
  // modes ask for times the balance's base combo value per item, in the save and in the scene's
  // combo system, then the scene's own completion.
  static void SupportStartHOCompleteDialog(const TesterView& scene);
  // The mean combo value of the location now.
  static double MeanComboValue(const std::string& location_id);
  // The combo points that fill the location's mastery sub-levels (never below 0).
  static double MissingComboPoints(const std::string& location_id);

  SupportHOContainer& owner() const { return *owner_; }
  engine::Button* Button(std::string_view id) const;
  engine::Button* close_btn() const { return close_btn_; }
  engine::Image* back_img() const { return back_img_; }
  bool background_hidden() const { return background_hidden_; }
  // The position (from 1) of the next bonus of the walk-through.
  int hint_index() const { return hint_index_; }

  // A tool button's tap: the menu closes as its row says around the action.
  void onToolBtnClick(const Action& action);

  // ---- the tool buttons' actions ----
  void onBackBtnClick();
  void onPurchaseBtnClick();
  void onSi2HtmlBtnClick();
  void onItemModeBtnClick();
  void onStopTimerBtnClick();
  void onHoCompleteBtnClick();
  void onVisualSIModeBtnClick();
  void onShowBonusHintBtnClick();
  void OnIncreaseComboBtnClick();
  void OnShowZoomSetingsBtnClick();
  void OnHideBackgroundBtnClick();
  // Closes the menu and fades to the support new-game splash (bound to no entry).
  void onNewGameBtnClick();

 protected:
  SupportHODialog(std::string id, SupportHOContainer* owner);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetTransforms(const TableRef& desc);
  void CreateButtonsFromDescription(const TableRef& buttons);
  // The scene the menu stands in, by what it offers the tester; none on another screen.
  const TesterView* Scene() const;
  // Opens the hint of the walk-through's bonus at `hint_index_`; its close shows the next.
  void ShowBonusHint();

  SupportHOContainer* owner_ = nullptr;
  std::map<std::string, engine::Button*, std::less<>> all_buttons_;
  engine::Image* back_img_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  bool background_hidden_ = false;
  int hint_index_ = 1;
};

}  // namespace qm
