// The lists of things to find: the shared flight layer, the window, flights and cross-outs.
#include "game/screens/ho/ho_search_item_panel.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "engine/stage.h"
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_mode_container.h"
#include "game/utils/layout_fields.h"

namespace qm {

namespace {

// Runs a windowed list: a grid of cells shows the first items while the rest wait hidden and
// inactive. SetSearchItems builds the cells and listens to each item twice. The cell's handler
// answers Removing with the cross-out and then sets Deleted; the panel's handler answers Deleted
// by giving the freed place to the first waiting item. StartTransformFound moves a found piece
// from the scene to the flight layer held by the base class. CreateUIWithDesc has to run before
// SetSearchItems, because placing the cells needs the metrics it reads.
constexpr double kFlightSeconds = 1.5;
constexpr double kCrossOutMs = 550;

}  // namespace

// ---- HOSearchItemPanel

HOSearchItemPanel::HOSearchItemPanel(std::string id) : Widget(std::move(id)) {}

// The layer is made on the first call and taken off and attached again on later ones, which moves
// it behind newer children in the child list.
void HOSearchItemPanel::AttachEntityLayer() {
  if (!entity_layer_) {
    entity_layer_ = engine::Make<engine::EntityHolder>("entity_layer");
    entity_layer_->SetMouseTransparent(true);
    const engine::Rect stage = engine::Stage().rect();
    entity_layer_->SetRect(stage);
    SetField("entity_layer", entity_layer_);
  }
  if (entity_layer_->parent()) entity_layer_->Detach();
  entity_layer_->SetZ(1000);
  Attach(entity_layer_);
}

void HOSearchItemPanel::AttachPiece(ScenePiece* piece) {
  Assert(piece != nullptr);
  piece->AttachToControl(entity_layer_.get());
  // The list shares ownership of the sprite, so the piece must already be held by a shared
  // pointer; otherwise shared_from_this throws.
  pieces_.push_back(std::static_pointer_cast<ScenePiece>(piece->shared_from_this()));
}

void HOSearchItemPanel::DetachAllPieces() {
  // A piece that has since moved to another holder keeps that holder and is just dropped from the
  // list.
  for (const auto& piece : pieces_)
    if (piece->GetHolder() == entity_layer_.get()) piece->DetachFromControl();
  pieces_.clear();
}

void HOSearchItemPanel::DetachPiece(ScenePiece* piece) {
  if (!piece) return;
  if (piece->GetHolder() == entity_layer_.get()) piece->DetachFromControl();
  auto it = std::find_if(pieces_.begin(), pieces_.end(),
                         [&](const auto& p) { return p->id() == piece->id(); });
  if (it != pieces_.end()) pieces_.erase(it);
}

// ---- SearchItemControl

SearchItemControl::SearchItemControl(std::string id, SearchItem* item)
    : Widget(std::move(id)), item_(item) {
  Assert(item != nullptr);
}

void SearchItemControl::DetachCell() {
  item_->onStateChanged.Remove(this);
  item_->onPieceStateChanged.Remove(this);
  if (parent()) Detach();
}

void SearchItemControl::CrossOut(std::function<void()> on_done) {
  ShowFound();
  std::vector<engine::Widget*> parts = CrossOutParts();
  // A hidden cell, or one without parts, has no animation whose end could be awaited, so the
  // completion runs within this call.
  if (!IsShown() || parts.empty()) {
    on_done();
    return;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    engine::Widget* part = parts[i];
    engine::KeyFrameTransform t;
    // Each part swells to 1.1 of its size by 250 ms, then shrinks to 0.8 and fades out by 550 ms.
    t.frames = {{0, 0, 0, 1, 1, 0, 1}, {250, 0, 0, 1.1, 1.1, 0, 1}, {kCrossOutMs, 0, 0, 0.8, 0.8, 0, 0}};
    t.anchor = {part->width() / 2, part->height() / 2};
    t.anchor_relative = true;
    // Just the last part carries the completion, so it runs once however many parts play.
    if (i + 1 == parts.size()) t.on_finish = [on_done](engine::Widget&) { on_done(); };
    part->RunTransform(std::move(t));
  }
}

// ---- HOSearchItemListPanel

HOSearchItemListPanel::HOSearchItemListPanel(std::string id, std::string layout_entry)
    : HOSearchItemPanel(std::move(id)), layout_entry_(std::move(layout_entry)) {}

void HOSearchItemListPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableAt(desc, layout_entry_.c_str());
  start_offset_ = LayoutFields::PairAt(entry, "start_offset");
  const Value delta = entry ? entry->RawGet("delta") : Value();
  // A plain number is a column step with no row step: 120 becomes (120, 0). A pair gives both
  // steps.
  if (delta.IsNumber()) {
    delta_ = {delta.AsNumber(), 0};
  } else {
    delta_ = LayoutFields::PairOf(delta);
  }
  const engine::Point size = LayoutFields::PairAt(entry, "size", {3, 2});
  columns_ = static_cast<int>(LayoutFields::NumberAt(entry, "max_view", size.x));
  // An entry with "max_view" is a single row: a value of 5 gives 5 columns by 1 row. Without it
  // "size" counts, and the default of 3 by 2 shows six cells.
  rows_ = entry && entry->Has("max_view") ? 1 : static_cast<int>(size.y);
  AttachEntityLayer();
}

engine::Point HOSearchItemListPanel::PlaceOf(int column, int row) const {
  // With the panel at x 50, an offset of 10 and a step of 100, column 2 lies at 50 + 10 + 200 =
  // 260.
  return {x() + start_offset_.x + column * delta_.x, y() + start_offset_.y + row * delta_.y};
}

// Gives null for an item without a cell, such as one skipped by SetSearchItems or already crossed
// out.
SearchItemControl* HOSearchItemListPanel::CellOf(const std::string& item_id) const {
  for (const auto& cell : cells_)
    if (cell->GetSearchItem()->GetId() == item_id) return cell.get();
  return nullptr;
}

void HOSearchItemListPanel::SetSearchItems(const std::vector<SearchItem*>& items) {
  cells_.clear();
  for (SearchItem* item : items) {
    if (!item->present || !item->in_sequence || item->GetState() == SearchItemState::Deleted)
      continue;
    auto cell = MakeCell(item);
    SearchItemControl* raw = cell.get();
    // The cell is the key of this subscription and the panel the key of the one below, so each can
    // be removed without the other.
    item->onStateChanged.Add(raw, [this, raw](SearchItem* changed) { OnCellItemChanged(raw, changed); });
    Attach(cell);
    SetField(cell->id(), cell);
    cells_.push_back(cell);
    item->onStateChanged.Add(this, [this](SearchItem* changed) { OnItemChanged(changed); });
    // An item that is already Removing sends no further change for it, so its cross-out is started
    // by hand.
    if (item->GetState() == SearchItemState::Removing) OnCellItemChanged(raw, item);
  }
  // The cells were attached after the layer, so it is moved to the end again to keep flying pieces
  // above them.
  AttachEntityLayer();
  Arrange();
}

// Fills the window row by row in list order. With 3 columns and 2 rows the sixth cell brings row
// to 2, so the seventh and later cells are hidden and their active items set to Inactive.
void HOSearchItemListPanel::Arrange() {
  int column = 0;
  int row = 0;
  for (const auto& cell : cells_) {
    SearchItem* item = cell->GetSearchItem();
    if (row < rows_) {
      cell->column = column;
      cell->row = row;
      cell->SetPosition(PlaceOf(column, row));
      cell->Show(true);
      if (item->GetState() == SearchItemState::Inactive) item->SetState(SearchItemState::Active);
      if (++column == columns_) {
        column = 0;
        ++row;
      }
    } else {
      cell->Show(false);
      if (item->GetState() == SearchItemState::Active) item->SetState(SearchItemState::Inactive);
    }
  }
}

void HOSearchItemListPanel::OnCellItemChanged(SearchItemControl* cell, SearchItem* item) {
  if (item->GetState() != SearchItemState::Removing) return;
  for (const auto& [id, piece] : item->GetPieces())
    if (piece->GetState() == PieceState::Found) DetachPiece(piece.get());
  // The cross-out takes time and the list may drop the cell meanwhile. The weak pointer lets the
  // callback notice this and leave the raw cell and item pointers alone.
  std::weak_ptr<engine::Widget> alive = cell->weak_from_this();
  cell->CrossOut([alive, cell, item] {
    // The refill that the deletion runs lets go of the cell; it stays until this step ends.
    auto keep = alive.lock();
    if (!keep) return;
    item->onStateChanged.Remove(cell);
    // This change reaches OnItemChanged, which takes the cell out of the list and refills its
    // place before the call returns.
    item->SetState(SearchItemState::Deleted);
    cell->Hide();
  });
}

void HOSearchItemListPanel::OnItemChanged(SearchItem* item) {
  if (item->GetState() != SearchItemState::Deleted) return;
  auto it = std::find_if(cells_.begin(), cells_.end(),
                         [&](const auto& c) { return c->GetSearchItem() == item; });
  if (it == cells_.end()) return;
  // This copy keeps the cell alive after the erase, as its column and row are still needed for the
  // refill.
  std::shared_ptr<SearchItemControl> freed = *it;
  item->onStateChanged.Remove(this);
  RemoveField(freed->id());
  freed->DetachCell();
  cells_.erase(it);
  // One waiting item moves up for each deletion, the first in list order; the other cells keep
  // their places. When none waits, the place stays empty.
  for (const auto& cell : cells_) {
    if (cell->GetSearchItem()->GetState() != SearchItemState::Inactive) continue;
    cell->GetSearchItem()->SetState(SearchItemState::Active);
    cell->Show(true);
    cell->column = freed->column;
    cell->row = freed->row;
    cell->SetPosition(PlaceOf(freed->column, freed->row));
    break;
  }
}

void HOSearchItemListPanel::StartTransformFound(HiddenBaseScreen* screen, Piece* piece,
                                                bool /*photo_click*/) {
  Assert(screen != nullptr && piece != nullptr);
  HOModeContainer* view = screen->GetModeContainer();
  const engine::Point start = view->GetPointLocalToScreen(piece->GetCenter(), std::nullopt);
  SearchItemControl* cell = CellOf(piece->GetSearchId());
  // Without a cell the piece has nowhere to fly, so it plays its animation where it lies.
  const engine::Point destination = cell ? cell->GetPieceDestination() : start;
  // The flight layer lies outside the scene's scaled container, so the container's ratio is
  // multiplied in to keep the piece's visible size: 0.5 at a ratio of 2 starts at 1.
  const double start_scale = piece->GetDefScale() * view->GetHOContainerScaleRatio();
  const double dest_scale = screen->GetDestScale();
  const double rotation = piece->GetDefRotation();
  // The last two frames share the same time, so the piece stays opaque for the whole flight and
  // vanishes on arrival instead of fading on the way.
  std::vector<FoundFrame> frames = {
      {start, {start_scale, start_scale}, 0, 1, 0, nullptr},
      {destination, {dest_scale, dest_scale}, rotation, 1, kFlightSeconds, nullptr},
      {destination, {0, 0}, rotation, 0, kFlightSeconds, nullptr},
  };
  const engine::Point full = piece->GetSizeFullSprite();
  piece->SetFoundTransform({std::ceil(full.x / 2), std::ceil(full.y / 2)}, std::move(frames));
  piece->DetachFromControl();
  AttachPiece(piece);
  piece->SetPosition(start);
  // The state changes last, when the animation, the holder and the position are already set for
  // whoever reacts to it.
  piece->SetState(PieceState::Moving);
}

void HOSearchItemListPanel::ShowView(bool show) {
  // Waiting cells are left out, since showing them after a pause would reveal items outside the
  // window.
  for (const auto& cell : cells_)
    if (cell->GetSearchItem()->GetState() == SearchItemState::Active) cell->Show(show);
}

void HOSearchItemListPanel::CloseView() {
  for (const auto& cell : cells_) {
    SearchItem* item = cell->GetSearchItem();
    item->onStateChanged.Remove(this);
    // Takes back the Inactive state that Arrange gave to waiting items, so that it does not
    // outlast the list.
    if (item->GetState() == SearchItemState::Inactive) item->SetState(SearchItemState::Active);
    RemoveField(cell->id());
    cell->DetachCell();
  }
  DetachAllPieces();
  cells_.clear();
  Close();
}

void HOSearchItemListPanel::DetachPiece(ScenePiece* piece) {
  HOSearchItemPanel::DetachPiece(piece);
}

}  // namespace qm
