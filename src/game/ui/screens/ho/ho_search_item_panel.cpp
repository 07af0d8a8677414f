// The lists of things to find: the shared flight layer, the window, flights, pulses, cross-outs,
// refills and the fades of a pause.
#include "game/ui/screens/ho/ho_search_item_panel.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "engine/stage.h"
#include "game/common/utils/layout_fields.h"
#include "game/profile/user/user_support.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

constexpr double kFlightSeconds = 1.5;

// Key frames about the widget's own centre, with no movement: (time in ms, scale, alpha).
struct Step {
  double ms;
  double scale;
  double alpha;
};

void PlayAboutCentre(engine::Widget& part, std::initializer_list<Step> steps,
                     engine::TransformCallback on_finish = {}) {
  engine::KeyFrameTransform t;
  for (const Step& s : steps) t.frames.push_back({s.ms, 0, 0, s.scale, s.scale, 0, s.alpha});
  t.anchor = {part.width() / 2, part.height() / 2};
  t.anchor_relative = true;
  t.on_finish = std::move(on_finish);
  part.RunTransform(std::move(t));
}

// The name or picture swells while its piece flies (1.5 s).
constexpr std::initializer_list<Step> kPulse = {{0, 1, 1},       {200, 1.05, 1},  {600, 0.95, 1},
                                                {1000, 1.05, 1}, {1400, 0.95, 1}, {1500, 1, 1}};
// The crossed-out item swells and fades away (0.55 s).
constexpr std::initializer_list<Step> kCrossOut = {{0, 1, 1}, {250, 1.1, 1}, {550, 0.8, 0}};
// The fades of a pause (0.5 s).
constexpr std::initializer_list<Step> kFadeIn = {{0, 1, 0}, {500, 1, 1}};
constexpr std::initializer_list<Step> kFadeOut = {{0, 1, 1}, {500, 1, 0}};

}  // namespace

// ---- HOSearchItemPanel

HOSearchItemPanel::HOSearchItemPanel(std::string id) : Widget(std::move(id)) {}

void HOSearchItemPanel::AttachEntityLayer() {
  if (!entity_layer_) {
    entity_layer_ = engine::Make<engine::EntityHolder>("entity_layer");
    entity_layer_->SetMouseTransparent(true);
    SetField("entity_layer", entity_layer_);
  }
  if (entity_layer_->parent()) entity_layer_->Detach();
  // The whole screen, wherever the panel has been moved to: pieces fly in screen coordinates.
  entity_layer_->SetRect(engine::Stage().rect());
  entity_layer_->SetZ(1000);
  Attach(entity_layer_);
}

void HOSearchItemPanel::AttachPiece(ScenePieceSprite* sprite) {
  Assert(sprite != nullptr);
  sprite->AttachToControl(entity_layer_.get());
  pieces_.push_back(std::static_pointer_cast<ScenePieceSprite>(sprite->shared_from_this()));
}

void HOSearchItemPanel::DetachAllPieces() {
  for (const auto& piece : pieces_)
    if (piece->GetHolder() == entity_layer_.get()) piece->DetachFromControl();
  pieces_.clear();
}

void HOSearchItemPanel::DetachPiece(const ScenePiece& piece) {
  auto it = std::find_if(pieces_.begin(), pieces_.end(),
                         [&](const auto& p) { return p->id() == piece.id(); });
  if (it == pieces_.end()) return;
  if ((*it)->GetHolder() == entity_layer_.get()) (*it)->DetachFromControl();
  pieces_.erase(it);
}

// ---- SearchItemControl

SearchItemControl::SearchItemControl(std::string id, HOSearchItemPanel* panel, SearchItem* item)
    : Widget(std::move(id)), panel_(panel), item_(item) {
  Assert(panel != nullptr);
  Assert(item != nullptr);
  search_item_id = item->GetId();
  item->onStateChanged.Add(this,
                           [this](SearchItem* changed) { OnSearchItemStateChanged(changed); });
  item->onPieceStateChanged.Add(
      this, [this](SearchItem*, Piece* piece) { OnSearchItemPieceStateChanged(piece); });
}

void SearchItemControl::AttachParts(std::shared_ptr<engine::Widget> back,
                                    std::shared_ptr<engine::Widget> front) {
  back_ = std::move(back);
  front_ = std::move(front);
  for (const auto& part : {back_, front_}) {
    part->SetMouseTransparent(true);
    Attach(part);
    SetField(part->id(), part);
  }
}

void SearchItemControl::Show(bool show) {
  for (engine::Widget* part : {front_.get(), back_.get()}) {
    if (show) {
      part->Show();
      PlayAboutCentre(*part, kFadeIn);
    } else {
      PlayAboutCentre(*part, kFadeOut, [](engine::Widget& w) { w.Hide(); });
    }
  }
}

void SearchItemControl::DetachCell() {
  item_->onStateChanged.Remove(this);
  item_->onPieceStateChanged.Remove(this);
  // A cross-out that goes on without its cell must not delete the item a second time.
  crossing_out_ = false;
  front_->StopTransforms();
  back_->StopTransforms();
  if (parent()) Detach();
}

void SearchItemControl::OnSearchItemStateChanged(SearchItem* item) {
  if (item->GetState() == SearchItemState::Removing) StartCrossOut();
}

void SearchItemControl::OnSearchItemPieceStateChanged(Piece* piece) {
  if (piece->GetState() != PieceState::Moving) return;
  PlayAboutCentre(*front_, kPulse);
  PlayAboutCentre(*back_, kPulse);
}

void SearchItemControl::StartCrossOut() {
  for (const auto& [id, piece] : item_->GetPieces())
    if (piece->GetState() == PieceState::Found) panel_->DetachPiece(*piece);
  ShowFound();
  crossing_out_ = true;
  // A list faded out by a pause crosses out at once.
  if (!back_->IsVisible()) {
    FinishCrossOut();
    return;
  }
  PlayAboutCentre(*front_, kCrossOut);
  PlayAboutCentre(*back_, kCrossOut, [this](engine::Widget&) { FinishCrossOut(); });
}

void SearchItemControl::FinishCrossOut() {
  if (!crossing_out_) return;
  crossing_out_ = false;
  // The refill that the deletion runs lets go of the cell; it stays until this step ends.
  auto keep = weak_from_this().lock();
  item_->onStateChanged.Remove(this);
  item_->SetState(SearchItemState::Deleted);
  CloseCrossedOut();
}

// ---- HOSearchItemListPanel

HOSearchItemListPanel::HOSearchItemListPanel(std::string id, std::string layout_entry)
    : HOSearchItemPanel(std::move(id)), layout_entry_(std::move(layout_entry)) {}

void HOSearchItemListPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableAt(desc, layout_entry_.c_str());
  start_offset_ = LayoutFields::PairAt(entry, "start_offset");
  const Value delta = entry ? entry->RawGet("delta") : Value();
  if (delta.IsNumber()) {
    delta_ = {delta.AsNumber(), 0};
  } else {
    delta_ = LayoutFields::PairOf(delta);
  }
  // A window of columns and rows, or one row of `max_view` places.
  const engine::Point size = LayoutFields::PairAt(entry, "size", {3, 2});
  columns_ = static_cast<int>(LayoutFields::NumberAt(entry, "max_view", size.x));
  rows_ = entry && entry->Has("max_view") ? 1 : static_cast<int>(size.y);
  AttachEntityLayer();
}

engine::Point HOSearchItemListPanel::PlaceOf(PanelPlace place) const {
  return {x() + start_offset_.x + place.column * delta_.x,
          y() + start_offset_.y + place.row * delta_.y};
}

SearchItemControl* HOSearchItemListPanel::CellOf(const std::string& item_id) const {
  for (const auto& cell : cells_)
    if (cell->search_item_id == item_id) return cell.get();
  return nullptr;
}

void HOSearchItemListPanel::SetSearchItems(const std::vector<SearchItem*>& items) {
  // Cells of an earlier filling let go of their items first.
  for (const auto& cell : cells_) {
    cell->GetSearchItem()->onStateChanged.Remove(this);
    RemoveField(cell->id());
    cell->DetachCell();
  }
  cells_.clear();
  for (SearchItem* item : items) {
    Assert(item != nullptr);
    if (!item->present || !item->in_sequence || item->GetState() == SearchItemState::Deleted)
      continue;
    std::shared_ptr<SearchItemControl> cell = MakeCell(item);
    Attach(cell);
    SetField(cell->id(), cell);
    cells_.push_back(cell);
    // After the cell's own listener: the cell crosses out before the list refills.
    item->onStateChanged.Add(this,
                             [this](SearchItem* changed) { OnSearchItemStateChanged(changed); });
  }
  AttachEntityLayer();
  Arrange();
}

void HOSearchItemListPanel::Arrange() {
  // A support visit has every thing findable at once: its window only shows.
  const bool gate = !User::IsSupportEnabled();
  PanelPlace place;
  for (const auto& cell : cells_) {
    SearchItem* item = cell->GetSearchItem();
    if (place.row < rows_) {
      cell->SetPosition(PlaceOf(place));
      cell->panel_rc = place;
      cell->Open();
      if (item->GetState() == SearchItemState::Inactive) item->SetState(SearchItemState::Active);
      if (++place.column == columns_) {
        place.column = 0;
        ++place.row;
      }
    } else {
      cell->Close();
      if (gate && item->GetState() == SearchItemState::Active)
        item->SetState(SearchItemState::Inactive);
    }
  }
}

void HOSearchItemListPanel::OnSearchItemStateChanged(SearchItem* item) {
  // The item's state now, not the notice's: a cross-out that ended inside the `Removing` notice
  // has deleted the item without a notice of its own.
  if (item->GetState() != SearchItemState::Deleted) return;
  auto it = std::find_if(cells_.begin(), cells_.end(),
                         [&](const auto& c) { return c->search_item_id == item->GetId(); });
  if (it == cells_.end()) return;
  std::shared_ptr<SearchItemControl> freed = *it;
  // A support visit finds things whose cells wait outside the window: they free no place.
  const bool had_place = freed->IsVisible();
  item->onStateChanged.Remove(this);
  freed->Close();
  RemoveField(freed->id());
  freed->DetachCell();
  cells_.erase(it);
  if (!had_place) return;
  for (const auto& cell : cells_) {
    const SearchItemState state = cell->GetSearchItem()->GetState();
    const bool waiting = !cell->IsVisible() &&
                         (state == SearchItemState::Inactive || state == SearchItemState::Active);
    if (!waiting) continue;
    if (state == SearchItemState::Inactive)
      cell->GetSearchItem()->SetState(SearchItemState::Active);
    cell->Open();
    cell->SetPosition(PlaceOf(freed->panel_rc));
    cell->panel_rc = freed->panel_rc;
    break;
  }
}

void HOSearchItemListPanel::StartTransformFound(HOScene* screen, PieceSprite* sprite,
                                                bool /*photo_click*/) {
  Assert(screen != nullptr && sprite != nullptr);
  Piece* piece = &sprite->Model();
  HOModeContainer* view = screen->View();
  const engine::Point start = view->GetPointLocalToScreen(piece->GetCenter(), std::nullopt);
  SearchItemControl* cell = CellOf(piece->GetSearchId());
  // A thing whose cell waits outside the window (a support visit) vanishes where it lay.
  const engine::Point destination = cell && cell->IsVisible() ? cell->GetPieceDestination() : start;
  const double start_scale = piece->GetDefScale() * view->GetHOContainerScaleRatio();
  const double dest_scale = screen->GetDestScale();
  const double rotation = piece->GetDefRotation();
  std::vector<FoundFrame> frames = {
      {start, {start_scale, start_scale}, 0, 1, 0, nullptr},
      {destination, {dest_scale, dest_scale}, rotation, 1, kFlightSeconds, nullptr},
      {destination, {0, 0}, rotation, 0, kFlightSeconds, nullptr},
  };
  const engine::Point full = sprite->GetSizeFullSprite();
  sprite->SetFoundTransform({std::ceil(full.x / 2), std::ceil(full.y / 2)}, std::move(frames));
  sprite->DetachFromControl();
  AttachPiece(sprite);
  sprite->SetPosition(start);
  piece->SetState(PieceState::Moving);
}

void HOSearchItemListPanel::ShowView(bool show) {
  for (const auto& cell : cells_)
    if (cell->GetSearchItem()->GetState() == SearchItemState::Active) cell->Show(show);
}

void HOSearchItemListPanel::CloseView() {
  for (const auto& cell : cells_) {
    SearchItem* item = cell->GetSearchItem();
    item->onStateChanged.Remove(this);
    if (item->GetState() == SearchItemState::Inactive) item->SetState(SearchItemState::Active);
    RemoveField(cell->id());
    cell->DetachCell();
  }
  DetachAllPieces();
  cells_.clear();
  Close();
}

}  // namespace qm
