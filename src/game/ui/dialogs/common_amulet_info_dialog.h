// `CommonAmuletInfoDialog`: the template of the item dialogs about one amulet (the buy-and-use
// offer, the use offer and the dove amulet's congratulation): the item's picture, its name as the
// title, the owned count, an info text, a left and a right action button and the round close
// button over a shaded screen. An item queue lets several ids wait for one instance, shown one per
// opening. Subclasses fill the hooks; the template's action handlers only close.
//
// Layout: `common_amulet_info_dialog_desc` (tablet and phone), merged with a subclass's update:
// each entry of the update replaces the common entry of that name whole.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CommonAmuletInfoDialog : public ScriptBaseDialog, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/common_amulet_info_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // The common layout with the update's entries in place of its own, per layout key.
  static TableRef MergeLayout(const TableRef& common, const TableRef& update);

  // Queues a valid id and opens the dialog.
  void Show(std::string_view item_id);
  // What OpenInstance hands over: queues a valid id; false for an id the catalogue cannot show.
  bool SetOpenArguments(std::string_view item_id);
  void SetItemId(std::string_view item_id);
  const std::optional<std::string>& GetItemId() const { return item_id_; }
  void DeleteItemId();
  void Update();
  // Uses the shown item through its record's use action.
  void UseItem();

  virtual void OnCloseButtonClick();
  virtual void OnLeftButtonClick();
  virtual void OnRightButtonClick();

  const std::deque<std::string>& item_id_queue() const { return queue_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* item_quantity_lbl() const { return quantity_lbl_; }
  engine::Label* info_lbl() const { return info_lbl_; }
  engine::Button* left_btn() const { return left_btn_; }
  engine::Button* right_btn() const { return right_btn_; }

 protected:
  explicit CommonAmuletInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

  // ---- hooks
  // The layout's update of the subclass (none: the common layout).
  virtual TableRef GetUIDesc();
  virtual void CreateEffect() {}
  virtual void CreateItemPriceObject() {}
  virtual void CreateCustomObjects() {}
  virtual bool IsItemValid(std::string_view /*item_id*/) { return true; }
  virtual void RestoreItemId();
  virtual void UpdateInfoLabel() {}
  virtual void UpdateCustomObjects() {}

  const TableRef& desc_t() const { return desc_; }
  void SetShownItem(std::optional<std::string> id) { item_id_ = std::move(id); }
  // The layout's unit merged over the common one.
  static TableRef LoadMerged(const char* unit);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_;
  std::optional<std::string> item_id_;
  std::deque<std::string> queue_;
  engine::Image* item_img_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* quantity_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Button* left_btn_ = nullptr;
  engine::Button* right_btn_ = nullptr;
};

}  // namespace qm
