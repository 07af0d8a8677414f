// The announcement that the items just received complete a collection: the collection's name, the
// final item that compiling it gives and what the compile pays. Its OK opens the collections
// dialog at the collection, pointing at the item. It waits in the screen's dialog queue and is not
// kept in the saved queue.
//
// Every collection that one batch of received items completes is announced once, with its own
// item: each admitted request adds its item to the dialog's list of items to show and one entry
// to the queue, and each showing takes the first item of the list.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CollectionCompileReward;

class CollectionCompleteDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyOkDialog,
                                 public DialogInstance<CollectionCompleteDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::CollectionCompleteDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/collection_complete_dialog_desc";
  static constexpr const char* kItemKey = "found_item_id";
  static constexpr const char* kSupportItem = "collection_home_return_camera";

  // What OpenInstance hands over: the received item and how many of it the batch brought. The
  // dialog is queued only when the rule admits it (see SetItemInfoAndOpen).
  bool SetOpenArguments(std::string_view item_id, double received = 1) {
    return SetItemInfoAndOpen(item_id, received);
  }
  // The tutorial's opening: the item, queued without the rule.
  static void TutorialOpenInstance(engine::Screen* screen, std::string_view item_id);
  static bool TutorialIsInstanceOpen(engine::Screen* screen);
  static void TutorialOnOkButtonClick(engine::Screen* screen);
  static engine::Widget* TutorialGetControl(engine::Screen* screen, std::string_view control_id);
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: the support mode's item, without the rule.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  // The rule: the player held none of the item before this batch, holds every item of its
  // collection now, the collections dialog is not open and the collection was not announced in
  // this batch. When it holds, the collection is marked for the batch and its item queued.
  bool SetItemInfoAndOpen(std::string_view item_id, double received);
  void SetItemInfo(std::string_view item_id);
  static bool checkIfCollectionComplete(std::string_view item_id);

  void onOkBtnClick();
  void onOkBtnClick(bool back_key) override;
  void OnCancelBtnClick();

  std::optional<std::string> StartVariableKey() const override { return kItemKey; }
  // The item of the showing now, or the next one.
  std::optional<std::string> item_id() const;
  bool is_open() const { return is_open_; }
  CollectionCompileReward* compile_reward() const { return compile_reward_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Label* info_lbl() const { return info_lbl_; }
  engine::Label* item_name_lbl() const { return item_name_lbl_; }

 protected:
  explicit CollectionCompleteDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Initialize();
  void GoToCollectionDialog();

  TableRef desc_t_;
  std::string shown_item_;
  bool is_open_ = false;
  engine::Image* item_img_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  CollectionCompileReward* compile_reward_ = nullptr;
};

}  // namespace qm
