// The package use dialog: offers to open a package the player has just been given (the town
// map's event exchange opens it). It shows the item's picture, how many the player holds, its name
// and an invitation naming it; the use button opens one at once, OK keeps it for later. It opens
// at once over what is shown, outside the screen's dialog queue, and is not restored after a
// restart; a tap outside closes it without a sound.
//
// The use button is disabled while the player holds none of the item, and a tap on it counts only
// while the dialog stands open: a second tap during its closing opens nothing more.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ComplectUseDialog : public ScriptBaseDialog,
                          public UI::Buildable,
                          public DialogInstance<ComplectUseDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ComplectUseDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/complect_use_dialog_desc";
  static constexpr const char* kBackgroundId = "complect_use_dialog_back";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  // The support mode's sample: the dialog for the match (an energy item) on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  // What OpenInstance hands over: the item; a dialog that shows already shows it at once.
  void SetOpenArguments(std::string_view item_id);
  void SetItemId(std::string_view item_id) { item_id_ = std::string(item_id); }
  const std::optional<std::string>& item_id() const { return item_id_; }
  // Fills the controls from the item (an absent item id is the nil-value assertion).
  void Initialize();
  // Rewrites the held quantity and the use button's state.
  void UpdateItemQuantity();

  void onItemUseBtnClick();
  void onOKBtnClick();
  void OnCloseBtnClick();

  engine::Image* item_img() const { return item_img_; }
  engine::Label* item_quantity_lbl() const { return item_quantity_lbl_; }
  engine::Label* item_name_lbl() const { return item_name_lbl_; }
  engine::Label* item_info_lbl() const { return item_info_lbl_; }
  engine::Button* use_item_btn() const { return use_item_btn_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit ComplectUseDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::optional<std::string> item_id_;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_quantity_lbl_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  engine::Label* item_info_lbl_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* use_item_btn_ = nullptr;
};

}  // namespace qm
