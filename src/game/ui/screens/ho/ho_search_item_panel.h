// The lists of things to find in the scene's bottom panel, and what the three of them share with
// the scene: the visit's items handed over, the hand-over of a found piece (its flight into the
// list, or its shrink in place in difference mode), the layer on which found pieces fly and stamps
// pulse, the list's view during pauses, and the list's open state.
//
// `HOSearchItemListPanel` is the window shared by the name list (`HOSearchItemTextPanel`) and the
// picture list (`HOSearchItemImagePanel`): only the items of its window (columns x rows of cells)
// are `Active` and findable; the others wait `Inactive` and move up when an item is crossed out. A
// found piece flies in 1.5 s from where it lies in the scene to its cell, and vanishes there, while
// the cell pulses; when all of the item's pieces have arrived the cell crosses the item out in
// 0.55 s and the item is `Deleted`; the first waiting item then takes the freed place at once.
// During a pause the shown cells fade out and in (0.5 s).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/entity_holder.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/items/search_item.h"
#include "game/ui/screens/ho/scene_piece_sprite.h"

namespace qm {

class HOScene;

class HOSearchItemPanel : public engine::Widget, public UI::Buildable {
 public:
  // Hands over the visit's items (required: the visit's list, things to find first).
  virtual void SetSearchItems(const std::vector<SearchItem*>& items) = 0;
  // A found piece of an item: its sprite's found animation set and its state `Moving`.
  virtual void StartTransformFound(HOScene* screen, PieceSprite* sprite, bool photo_click) = 0;
  // Hides or shows the list during a pause.
  virtual void ShowView(bool show) = 0;
  // Lets go of the list's cells and pieces and closes it.
  virtual void CloseView() {}

  // The layer on which found pieces fly and found stamps pulse.
  engine::EntityHolder* GetEntityLayer() const { return entity_layer_.get(); }
  // Puts a sprite on the flight layer and keeps it in `pieces`.
  virtual void AttachPiece(ScenePieceSprite* sprite);
  // Lets go of every sprite on the flight layer.
  virtual void DetachAllPieces();
  // Lets go of the sprite of a piece, matched by id.
  virtual void DetachPiece(const ScenePiece& piece);
  const std::vector<std::shared_ptr<ScenePieceSprite>>& pieces() const { return pieces_; }

  void Open() { Show(); }
  void Close() { Hide(); }
  bool IsOpen() const { return IsVisible(); }

 protected:
  explicit HOSearchItemPanel(std::string id);
  // Makes the flight layer (mouse-transparent, over the whole screen) the panel's last child.
  void AttachEntityLayer();

 private:
  std::shared_ptr<engine::EntityHolder> entity_layer_;
  std::vector<std::shared_ptr<ScenePieceSprite>> pieces_;
};

// A cell's place in the window.
struct PanelPlace {
  int row = 0;
  int column = 0;
};

// One cell of a windowed list: the item, its place in the window, where found pieces fly, and its
// two parts (a front: the name or the picture; a back plate behind it) that pulse during a flight,
// cross out and fade during pauses. The cell listens to its item from its construction on.
class SearchItemControl : public engine::Widget {
 public:
  SearchItem* GetSearchItem() const { return item_; }
  virtual void SetPosition(engine::Point position) = 0;
  virtual engine::Point GetPieceDestination() const = 0;
  // Opens or closes the cell at once (its place in the window).
  void Open() { SetVisible(true); }
  void Close() { SetVisible(false); }
  // Fades the parts in (opening them) or out (closing them at the end), in 0.5 s.
  void Show(bool show);
  // Lets go of the item (both listeners) and leaves the list; a running cross-out is dropped.
  virtual void DetachCell();
  // Whether the item's cross-out is playing.
  bool IsCrossingOut() const { return crossing_out_; }

  engine::Widget* front() const { return front_.get(); }
  engine::Widget* back() const { return back_.get(); }

  // Kept by the list: the item's id and the cell's place in the window.
  std::string search_item_id;
  PanelPlace panel_rc;

 protected:
  // The list and the item are required.
  SearchItemControl(std::string id, HOSearchItemPanel* panel, SearchItem* item);
  // Builds the back plate and then the front into the cell; the subclass gives both.
  void AttachParts(std::shared_ptr<engine::Widget> back, std::shared_ptr<engine::Widget> front);
  // The cell's listener of its item's state: `Removing` crosses the item out.
  virtual void OnSearchItemStateChanged(SearchItem* item);
  // The look of a crossed-out item.
  virtual void ShowFound() {}
  // What stays shown once the cross-out has ended.
  virtual void CloseCrossedOut() = 0;

  HOSearchItemPanel* panel_;
  SearchItem* item_;

 private:
  void OnSearchItemPieceStateChanged(Piece* piece);
  void StartCrossOut();
  void FinishCrossOut();

  std::shared_ptr<engine::Widget> back_;
  std::shared_ptr<engine::Widget> front_;
  bool crossing_out_ = false;
};

class HOSearchItemListPanel : public HOSearchItemPanel {
 public:
  void SetSearchItems(const std::vector<SearchItem*>& items) override;
  void StartTransformFound(HOScene* screen, PieceSprite* sprite, bool photo_click) override;
  void ShowView(bool show) override;
  void CloseView() override;

  const std::vector<std::shared_ptr<SearchItemControl>>& cells() const { return cells_; }
  // The first cell of the item, or none.
  SearchItemControl* CellOf(const std::string& item_id) const;
  // Where the window's place lies on the screen.
  engine::Point PlaceOf(PanelPlace place) const;
  // The window's size: columns and rows.
  int columns() const { return columns_; }
  int rows() const { return rows_; }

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
  void Arrange();
  void OnSearchItemStateChanged(SearchItem* item);

  std::string layout_entry_;
  std::vector<std::shared_ptr<SearchItemControl>> cells_;
};

}  // namespace qm
