// `PackageContentView`: what the package content dialog and the chest contents dialog show alike:
// the package's name as title, its picture, an explanatory line, a heading over the items, a strip
// of the items with their quantities paged by a left and a right button, the OK button and the
// round close button, built in that order from the dialog's layout. The dialog sets the texts of
// the line, the heading and OK, and says what OK and the round close button do.
//
// Layout entries: "title_lbl", "complect_img", "info_lbl", "items_found_lbl", "left_btn",
// "right_btn", "ok_btn", "close_round_btn", "container" (the strip's `rect` in the dialog's design
// coordinates) and "items_scrollable_cnt" (`visible_items_count`, 4 when absent).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/ui/dialogs/scroll_view_items_container.h"

namespace qm {

class ScriptBaseDialog;

class PackageContentView {
 public:
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Builds the view into the dialog: its template background, the widgets, the season skin, and
  // last the dialog moved by the layout's wide-screen alignment offset.
  void Build(ScriptBaseDialog& dialog, const char* background_id, const TableRef& desc,
             std::function<void()> on_ok, std::function<void()> on_close);

  // Shows the record {complect_id, found_items}: the package's name, the picture and a new strip
  // over its items. None only drops the strip.
  void Show(const TableRef& record, const std::string& picture);
  // The page buttons for the strip's page p: left while p > 0 and more items than fit, right
  // while more than fit lie from p on.
  void UpdatePageButtons();
  void PreviousPage();
  void NextPage();
  // The strip stops the background loading of its items' pictures.
  void StopLoading();

  int items_count() const { return items_count_; }
  int visible_items_count() const { return visible_items_count_; }
  ScrollViewItemsContainer* strip() const { return strip_.get(); }
  engine::Label* title_lbl() const { return title_; }
  engine::Label* info_lbl() const { return info_; }
  engine::Label* items_found_lbl() const { return found_; }
  engine::Image* complect_img() const { return complect_img_; }
  engine::Button* left_btn() const { return left_btn_; }
  engine::Button* right_btn() const { return right_btn_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_round_btn() const { return close_round_btn_; }

 private:
  ScriptBaseDialog* dialog_ = nullptr;
  TableRef desc_t_;
  int items_count_ = 0;
  int visible_items_count_ = 4;
  std::unique_ptr<ScrollViewItemsContainer> strip_;
  engine::Label* title_ = nullptr;
  engine::Label* info_ = nullptr;
  engine::Label* found_ = nullptr;
  engine::Image* complect_img_ = nullptr;
  engine::Button* left_btn_ = nullptr;
  engine::Button* right_btn_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_round_btn_ = nullptr;
};

}  // namespace qm
