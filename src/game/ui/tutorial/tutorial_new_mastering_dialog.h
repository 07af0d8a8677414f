// The explanation of house mastery (`TutorialNewMasteringDialog`), with the two-medal or the
// four-medal picture set. Its OK or round close button closes it, runs the caller's callback,
// marks the tutorial finished and ends the mastery stage; the back key never closes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

// One picture set: an image "item_img_<m>" per entry {rect, sprite}.
class TutorialNewMasteringImagesContainer : public engine::Widget {
 public:
  TutorialNewMasteringImagesContainer(std::string id, const TableRef& entries);
};

class TutorialNewMasteringDialog : public ScriptBaseDialog,
                                   public DialogInstance<TutorialNewMasteringDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialNewMasteringDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_new_mastering_dialog_desc";
  static constexpr const char* kMoreLogId = "ce_tutorial_more_mastering_levels";
  // The mode is also the position of its picture set in the layout's "item_images".
  enum class Modes { TWO_MEDALS = 1, FOUR_MEDALS = 2 };
  using Callback = std::function<void()>;

  void SetOpenArguments(Callback callback, Modes mode);
  // The four-medal set with no callback.
  static void SupportOpenInstance(engine::Screen& screen);

  void onOkBtnClick();
  Modes mode() const { return mode_; }
  // The picture sets in layout order.
  const std::vector<engine::Widget*>& image_sets() const { return sets_; }

 protected:
  explicit TutorialNewMasteringDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void BuildFrom(const TableRef& desc);

  Callback callback_;
  Modes mode_ = Modes::TWO_MEDALS;
  std::vector<engine::Widget*> sets_;
};

}  // namespace qm
