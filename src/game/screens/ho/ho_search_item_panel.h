// The lists of things to find in the scene's bottom panel, and what the three of them share with
// the scene: the visit's items handed over, the hand-over of a found piece (its flight into the
// list, or its shrink in place in difference mode), the layer on which found pieces fly and stamps
// pulse, the list's view during pauses, and the list's open state.
//
// `HOSearchItemListPanel` is the window shared by the name list (`HOSearchItemTextPanel`) and the
// picture list (`HOSearchItemImagePanel`): only the items of its window (columns x rows of cells)
// are `Active` and findable; the others wait `Inactive` and move up when an item is crossed out. A
// found piece flies in 1.5 s from where it lies in the scene to its cell, and vanishes there; when
// all of the item's pieces have arrived the cell crosses the item out in 0.55 s and the item is
// `Deleted`; the first waiting item then takes the freed cell.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/entity_holder.h"
#include "engine/widget.h"
#include "game/items/search_item.h"
#include "game/utils/ui.h"

namespace qm {

class HiddenBaseScreen;

class HOSearchItemPanel : public engine::Widget, public UI::Buildable {
 public:
  // Hands over the visit's items (required: the visit's list, things to find first).
  virtual void SetSearchItems(const std::vector<SearchItem*>& items) = 0;
  // A found piece of an item: its found animation set and its state `Moving`.
  virtual void StartTransformFound(HiddenBaseScreen* screen, Piece* piece, bool photo_click) = 0;
  // Hides or shows the list during a pause.
  virtual void ShowView(bool show) = 0;
  // Lets go of the list's cells and pieces and closes it.
  virtual void CloseView() {}

  // The layer on which found pieces fly and found stamps pulse.
  engine::EntityHolder* GetEntityLayer() const { return entity_layer_.get(); }
  // Puts a sprite on the flight layer and keeps it in `pieces`.
  virtual void AttachPiece(ScenePiece* piece);
  // Lets go of every sprite on the flight layer.
  virtual void DetachAllPieces();
  // Lets go of one sprite (none: nothing), matched by id.
  virtual void DetachPiece(ScenePiece* piece);
  const std::vector<std::shared_ptr<ScenePiece>>& pieces() const { return pieces_; }

  void Open() { Show(); }
  void Close() { Hide(); }
  bool IsOpen() const { return IsVisible(); }

 protected:
  explicit HOSearchItemPanel(std::string id);
  // Makes the flight layer (mouse-transparent, over the whole screen) the panel's last child.
  void AttachEntityLayer();

 private:
  std::shared_ptr<engine::EntityHolder> entity_layer_;
  std::vector<std::shared_ptr<ScenePiece>> pieces_;
};

// One cell of a windowed list: the item, its place in the window, and where found pieces fly.
class SearchItemControl : public engine::Widget {
 public:
  SearchItem* GetSearchItem() const { return item_; }
  virtual void SetPosition(engine::Point position) = 0;
  virtual engine::Point GetPieceDestination() const = 0;
  // Shows or hides the cell.
  virtual void Show(bool show) { SetVisible(show); }
  // Lets go of the item and leaves the list.
  virtual void DetachCell();
  // The item crosses out: the cell's own look (its parts shrink and fade in 0.55 s), then
  // `on_done`. At once when the cell is hidden.
  void CrossOut(std::function<void()> on_done);

  int column = 0;
  int row = 0;

 protected:
  SearchItemControl(std::string id, SearchItem* item);
  // The widgets that play the cross-out; the last one's end completes it.
  virtual std::vector<engine::Widget*> CrossOutParts() = 0;
  // The look of a crossed-out item.
  virtual void ShowFound() {}

  SearchItem* item_;
};

class HOSearchItemListPanel : public HOSearchItemPanel {
 public:
  void SetSearchItems(const std::vector<SearchItem*>& items) override;
  void StartTransformFound(HiddenBaseScreen* screen, Piece* piece, bool photo_click) override;
  void ShowView(bool show) override;
  void CloseView() override;
  void DetachPiece(ScenePiece* piece) override;

  const std::vector<std::shared_ptr<SearchItemControl>>& cells() const { return cells_; }
  SearchItemControl* CellOf(const std::string& item_id) const;

 protected:
  HOSearchItemListPanel(std::string id, std::string layout_entry);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  virtual std::shared_ptr<SearchItemControl> MakeCell(SearchItem* item) = 0;

  // Window metrics from the layout entry: offset of the first cell, column and row steps, and
  // the window's columns and rows.
  engine::Point start_offset_;
  engine::Point delta_;
  int columns_ = 3;
  int rows_ = 2;

 private:
  engine::Point PlaceOf(int column, int row) const;
  void Arrange();
  void OnItemChanged(SearchItem* item);
  void OnCellItemChanged(SearchItemControl* cell, SearchItem* item);

  std::string layout_entry_;
  std::vector<std::shared_ptr<SearchItemControl>> cells_;
};

}  // namespace qm
