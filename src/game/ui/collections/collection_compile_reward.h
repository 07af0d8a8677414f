// What compiling a collection or an artifact set pays, as a strip of up to four reward cells: the
// house-upgrade mark while the set has never been compiled, the reward items, then the coins (or,
// without coins, the stamps). A tapped item cell opens that item's info dialog, the house-upgrade
// cell the explanation of house upgrades; the coin or stamp cell does nothing.
//
// Cell layout: "assets/data/scripts/desc/collection_reward_view_desc": `reward_object`
// (`start_offset`, the pitch of the cells, and `offset`, the first cell's place in the strip),
// `image_back`, `item_image`, `item_name_lbl` (with `font`) and `item_name_empty_lbl` (the wider
// label of the coin or stamp cell), each an `offset` from the cell's place and a `size`.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

// One reward cell: its back (the button), the picture and the quantity ("x%d").
class CollectionRewardView : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collection_reward_view_desc";
  // The smaller cell of a collection row's strip.
  static constexpr const char* kSmallLayoutUnit =
      "assets/data/scripts/desc/collection_reward_small_view_desc";
  static constexpr const char* kCellSprite = "collection_dlg_reward_cell_spr";

  // What a cell shows: a catalogue item (`item_id`), or a picture of its own (`sprite`) for the
  // house-upgrade and the coin or stamp cells.
  struct Entry {
    std::optional<std::string> item_id;
    std::string sprite;
    double quantity = 0;
  };

  static std::shared_ptr<CollectionRewardView> Make(const char* layout_unit = kLayoutUnit);

  // Opens the cell and fills it as cell `index` (1 to 4) of a strip over `area`.
  void Initialize(int index, const Entry& entry, const engine::Rect& area);
  void Open() { Show(); }
  void Close() { Hide(); }
  // The cell's place: the area's corner, the layout's pitch times (index - 1) and its offset.
  engine::Point ItemImgCoordCalculate(int index) const;
  // Called with the cell's item id when a cell that has one is tapped.
  void SetOnClick(std::function<void(const std::string&)> on_click) {
    on_click_ = std::move(on_click);
  }

  const std::optional<std::string>& item_id() const { return item_id_; }
  engine::Button* image_back() const { return image_back_; }
  engine::Image* item_image() const { return item_image_; }
  engine::Label* item_name_lbl() const { return item_name_lbl_; }

 protected:
  // Use Make, which builds the cell.
  CollectionRewardView();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Place(engine::Widget* widget, const char* entry, engine::Point at) const;

  TableRef desc_t_;
  engine::Rect area_;
  std::optional<std::string> item_id_;
  engine::Button* image_back_ = nullptr;
  engine::Image* item_image_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  std::function<void(const std::string&)> on_click_;
};

class CollectionCompileReward : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_compile_reward";
  // The item id of the house-upgrade cell.
  static constexpr const char* RewardId = "mastering_reward";
  static constexpr const char* kMasteringSprite = "house_upgrade_icon_spr";
  static constexpr const char* kMoneySprite = "money_object_ico_spr";
  static constexpr const char* kPremiumSprite = "stamp_icon_big_spr";
  static constexpr std::size_t kCells = 4;

  // `small`: the cells of a collection row.
  static std::shared_ptr<CollectionCompileReward> Make(bool small = false);

  // The strip's area (its back picture's rectangle).
  void SetRect(double x, double y, double width, double height);
  // Fills the cells from the compile reward of the final item (a final item neither registry
  // knows, or one without a reward in the balance, stops at the balance's assertions).
  void Initialize(std::string_view final_item_id);
  void DebugHide(bool hide) { SetVisible(!hide); }

  // The cells that show, in order.
  int OpenCellCount() const;
  CollectionRewardView* cell(std::size_t index) const { return cells_.at(index - 1); }
  engine::Image* container_back_img() const { return back_; }

 protected:
  // Use Make, which builds the cells.
  CollectionCompileReward();

 private:
  void Build(bool small);
  void onRewardClick(const std::string& item_id);

  engine::Image* back_ = nullptr;
  std::array<CollectionRewardView*, kCells> cells_{};
};

}  // namespace qm
