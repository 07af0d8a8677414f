// `SupportHOContainer` ("support_ho_cnt", z-order 12): the super user's overlay in a hidden-object
// scene. The support button opens the scene's support menu once the "Support" content pack is
// there (or asks for it); the collect button, shown once the tutorial is completed, finds the
// scene's things one after another as the F7 key does; the item-group labels show over every
// placement of every thing the level group the location's data gives it. The overlay also builds
// and owns the scene's support tools: the menu, the zoom settings and the purchases dialogs, each
// built on first use, attached to the overlay, kept in its field and reused for the scene's life.
//
// Layout: `support_ho_container_desc` (tablet and phone): support_btn and collect_items_btn, each
// with a rect, kept to the right edge and its safe-area margin.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/kit/support/support_ho_actions.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SupportHODialog;

class SupportHOContainer : public engine::Widget, public UI::Buildable, public SupportHOActions {
 public:
  static constexpr const char* kId = "support_ho_cnt";
  static constexpr int kOrder = 12;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/support_ho_container_desc";
  static constexpr const char* kGroupLabelId = "item_group_lbl";
  static constexpr double kGroupLabelSize = 30;

  // The overlay of the view's screen (required); on a scene its item-group labels are built,
  // hidden. Its tools stand on what the view offers.
  static std::shared_ptr<SupportHOContainer> Create(const TesterView& view);

  // The screen it was built for; none once `ClearScene` ran (the overlay is going).
  engine::Screen* scene() const { return view_.screen; }
  // What the screen offers the tools (a scene's verbs); nothing once `ClearScene` ran.
  const TesterView& view() const { return view_; }
  void ClearScene() { view_ = {}; }

  // Shows the support button for the super user, hides it otherwise.
  void checkSuperUser();
  // Shows the collect button once the tutorial is completed; fixed for the overlay's life.
  void DisableItemsCollectInTutorial();

  engine::Button* support_btn() const { return support_btn_; }
  engine::Button* collect_items_btn() const { return collect_items_btn_; }
  const std::vector<engine::Label*>& item_labels() const { return item_labels_; }
  bool items_group_mode() const { return items_group_mode_; }

  void onSupportButtonClick();
  void onCollectItemsBtnClick();

  // ---- the tools: built on first use into their field, attached to the overlay, reused ----
  SupportHODialog* CreateSupportHODialog();
  void OpenSupportHODialog();
  engine::Dialog* CreateSupportZoomSettingsDialog();
  void OpenSupportZoomSettingsDialog();
  engine::Dialog* CreateSupportBankDialog();
  void OpenSupportBankDialog();
  // The tool in the overlay's field, or none.
  engine::Dialog* Tool(std::string_view field) const;
  // Attaches a tool and keeps it in the field.
  engine::Dialog* Keep(std::string_view field, engine::DialogRef dialog);

  // ---- what the developer keys ask (SupportHOActions) ----
  // The menu's item mode, run whether the menu is open or not.
  void onItemModeBtnClick() override;
  // Builds the labels when there are none yet, then shows or hides all of them.
  void showItemGroup() override;
  void SupportStartHOCompleteDialog() override;

  // One hidden label per placement of every thing of the scene's data, once per overlay.
  void generateItemsGroupLbl();

  // The item-print switch of the run (one for every scene) and its line.
  static bool PrintToFileEnabled();
  static bool PrintToFilePieceId(const std::string& piece_id);

 protected:
  explicit SupportHOContainer(const TesterView& view);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddOverlayButton(const TableRef& desc, const char* id, const char* sprite_stem,
                                   void (SupportHOContainer::*handler)());
  TesterView view_;
  engine::Button* support_btn_ = nullptr;
  engine::Button* collect_items_btn_ = nullptr;
  std::vector<engine::Label*> item_labels_;
  bool labels_built_ = false;
  bool items_group_mode_ = false;
};

}  // namespace qm
