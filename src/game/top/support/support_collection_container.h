// `SupportCollectionContainer`: one cell of the support collection editor, whose id is the
// collection's id: its running number and name, each item's picture with the quantity the player
// holds and the number of quest tasks that ask to find it, and two buttons. "Add collection" gives
// one of each item through the town map's award drop; "Compile" gives the items and then every
// compile tool in the quantity the balance asks, so that the game's own compiling can follow.
// Neither rewrites the quantities: the editor does that at its next opening. Off the town map the
// buttons say so and give nothing. The found cell of a search is marked in yellow and red.
//
// Layout: the `cell` entry of the editor's layout: back, number_lbl, title_lbl, item_img (the
// first picture), item_step, usage_lbl and quantity_lbl (placed from each picture), add_btn and
// compile_btn, all relative to the cell.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SupportCollectionDialog;

class SupportCollectionContainer : public engine::Widget {
 public:
  // Item id to the number of find-item quest tasks that name it.
  using UsageTable = std::map<std::string, int>;

  // The cell `index` (from 1) of the record, placed at `x`, `y` with the editor's cell layout.
  // Without a usage table the cell shows no usage labels.
  static std::shared_ptr<SupportCollectionContainer> Make(int index, const TableRef& record,
                                                          SupportCollectionDialog* owner,
                                                          const UsageTable* usage,
                                                          const TableRef& cell_desc, double x,
                                                          double y);

  int GetIndex() const { return index_; }
  bool IsMarked() const { return marked_; }
  void Mark(bool on);
  // Rewrites every quantity label from the profile.
  void UpdateButtons();

  // The ids of the cell's items, in list order.
  const std::vector<std::string>& ItemIds() const { return item_ids_; }
  engine::Label* QuantityLabel(const std::string& item_id) const;
  engine::Button* add_btn() const { return add_btn_; }
  engine::Button* compile_btn() const { return compile_btn_; }
  engine::Label* number_lbl() const { return number_lbl_; }
  engine::Label* title_lbl() const { return title_lbl_; }

  void onAddCollectionItemBtnClick();
  virtual void onCollectionCompileBtnClick();
  // The text view: the cell's number, and "marked" while it is.
  std::string Describe() const override;

 protected:
  SupportCollectionContainer(std::string id, int index, const TableRef& record,
                             SupportCollectionDialog* owner, const UsageTable* usage);
  void Build(const TableRef& cell_desc, double x, double y);

  // The picture of one item of the record: its sprite, or its "support_" variant when there is one.
  virtual std::string PictureOf(const TableRef& item) const;
  // Whether the picture joins the editor's background-load list.
  virtual bool ListsPictures() const { return true; }
  // The "support_" variant of the sprite when the resources hold one, else the sprite.
  static std::string WithSupportVariant(const std::string& sprite);

  // The items, one of each, dropped on the town map; false off the map (the cell says so).
  bool onCollectionCompileAddItems();
  // Every compile tool of the set in the quantity the balance asks.
  void onCollectionCompileAddTools();
  // The profile's collection-ready notice, so that the map recounts what can be compiled.
  static void NotifyCollectionReady();
  // Whether the owner's screen can drop items; the cell says so when not.
  bool CanDrop() const;

  SupportCollectionDialog* owner_;
  const UsageTable* usage_;

 private:
  int index_;
  TableRef record_;
  bool marked_ = false;
  std::vector<std::string> item_ids_;
  std::map<std::string, engine::Label*> quantity_lbls_;
  engine::Label* number_lbl_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Button* add_btn_ = nullptr;
  engine::Button* compile_btn_ = nullptr;
};

}  // namespace qm
