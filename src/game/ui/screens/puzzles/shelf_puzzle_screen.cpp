// The shelf kind of mini-game.
#include "game/ui/screens/puzzles/shelf_puzzle_screen.h"

#include <cmath>
#include <cstdio>

#include "core/error.h"
#include "core/random.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/pzl_piece.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds the shelf board from checked `ShelfData` and keeps the piece entities in step with
// `grid_`, which knows what lies in which cell. A press saves the grid, takes the piece out and
// lights the cells it could go to; a release either places it or restores the saved grid and sends
// it back. Drops, skips and landings lead to `checkSolve`, which closes the board and starts the
// delayed completion. `chosen_`, `moving_` and `closed_` guard the input, and a piece must be in
// both `pieces_` and the enabled part of the grid to be handled.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

// Pads to at least two digits, so 7 becomes "07" and 12 stays "12". `PieceOf` reads the number
// back from the last two characters of an entity's id, so the two methods must change together;
// the pair works for numbers up to 99.
std::string ShelfPuzzleScreen::IndexToString(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

void ShelfPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(
      kKind,
      [](std::shared_ptr<const PuzzleKinds::Record> record,
         std::string& error) -> engine::ScreenRef {
        // The record is reduced to this device's values before it is read, and the same table
        // becomes the screen's data, so the grid and the screen work from the same numbers.
        TableRef own = PuzzleData::ForDevice(record->data, UI::GetDescKey());
        std::shared_ptr<const ShelfData> shelf = ShelfData::Read(own, record->file, error);
        if (!shelf) return nullptr;
        const int level = static_cast<int>(PuzzleData::SkillLevel(record->puzzle_id));
        // Refused here because the grid is built for this level in the constructor, which has no
        // way to report an error text.
        if (level > shelf->Levels()) {
          error = PuzzleData::Fault(record->file, {own.get()},
                                    "no grid of skill level " + std::to_string(level));
          return nullptr;
        }
        return engine::MakeScreen<ShelfPuzzleScreen>(record->puzzle_id, own, shelf, level);
      });
}

ShelfPuzzleScreen::ShelfPuzzleScreen(std::string puzzle_id, TableRef data,
                                     std::shared_ptr<const ShelfData> shelf, int level)
    : PuzzleScreen(puzzle_id, std::move(data)), shelf_(shelf), grid_(std::move(shelf), level) {}

TableRef ShelfPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  // Here the whole layout unit is laid over the base description, not one device's part of it.
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

// Reads the list for the current skill level and shuffles it, so the skip takes pieces in a
// different order from game to game. A missing or unreadable list gives an empty order, and then
// `CanSkipAny` finds nothing to skip.
std::vector<int> ShelfPuzzleScreen::PrepareSequenceOfPiecesToSkip() const {
  std::vector<int> order;
  const Table* levels = PuzzleData::List(Data()->RawGet("sequence_of_pieces_to_skip"));
  if (levels)
    if (std::optional<std::vector<int>> list =
            PuzzleData::WholeNumbers(levels->RawGet(grid_.Level())))
      order = *list;
  // Walks from the end to the front and swaps each entry with a random one at or before it, which
  // gives every order the same chance. Lists of zero or one entry skip the loop. The numbers count
  // from 1, hence the `- 1` in the swap.
  for (int n = static_cast<int>(order.size()); n >= 2; --n) {
    const int k = static_cast<int>(Random::NextInt(1, n));
    std::swap(order[n - 1], order[k - 1]);
  }
  return order;
}

void ShelfPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  closed_ = false;
  chosen_.reset();
  moving_ = 0;
  // A game that is being resumed keeps the moves it had left; a fresh one starts from the full
  // number.
  if (!Game().IsResumed()) User::resetPuzzleMovesLeft(GetId());
  pieces_to_skip_ = PrepareSequenceOfPiecesToSkip();
  scale_ = LayoutFields::PairAt(TableOrEmpty(desc, "shelf_piece"), "scale", {1, 1});
  const ShelfData& shelf = *shelf_;

  const engine::Point cell = shelf.cell_size;
  auto chalk = engine::Make<engine::Image>("chalk_img");
  // The marked area includes both its ends, so it is one cell larger than `close_w` and `close_h`.
  // With `close_x` 3 and `close_w` 4 it covers columns 3 to 7: the chalk starts two cells in and
  // is five cells wide.
  const engine::Rect chalk_rect{shelf.start_position.x + cell.x * (shelf.close_x - 1),
                                shelf.start_position.y + cell.y * (shelf.close_y - 1),
                                cell.x * (shelf.close_w + 1), cell.y * (shelf.close_h + 1)};
  chalk->SetRect(chalk_rect);
  chalk->SetSprite(kChalkSprite);
  chalk->SetMouseTransparent(true);
  puzzle_back_cnt()->Attach(chalk);

  auto cells = engine::Make<engine::Widget>("puzzle_back_cnt");
  engine::Widget* cells_cnt = puzzle_back_cnt()->Attach(cells);
  // Stored from 0 by row and then column, while the grid counts both from 1; `CellImage` does the
  // conversion.
  cells_.assign(static_cast<std::size_t>(grid_.Rows()), {});
  for (int y = 1; y <= grid_.Rows(); ++y)
    for (int x = 1; x <= grid_.Columns(); ++x) {
      auto image =
          engine::Make<engine::Image>("potion_btn_" + std::to_string(x) + "_" + std::to_string(y));
      // Columns share one width, but the top and height of a row come from the grid, so rows may
      // differ in height.
      image->SetRect({shelf.field_start_position.x + (x - 1) * cell.x,
                      shelf.field_start_position.y + grid_.RowTop(y), cell.x, grid_.RowHeight(y)});
      // The cell images are there for the highlight alone and start out blank.
      image->SetSprite(kNoSprite);
      image->SetMouseTransparent(true);
      cells_[y - 1].push_back(cells_cnt->Attach(image));
    }

  auto holder = engine::Make<engine::EntityHolder>("entity_holder");
  holder->SetRect(UI::MakeRectWithAlignment(TableOrEmpty(desc, "shelf_holder")->RawGet("rect")));
  holder->SetShareTouches(true);
  holder->SetSmartTap(true, LayoutFields::NumberAt(desc, "entity_smart_tap_delta", 20));
  holder->AddListener(
      engine::kEventEntityPress, [this](const engine::Event& e) { OnPress(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityRelease, [this](const engine::Event& e) { OnRelease(e); }, &lifetime());
  holder_ = puzzle_back_cnt()->Attach(holder);
  SetField("entity_holder", holder);

  // Must come before the loop, which asks the grid which pieces are enabled at this level.
  grid_.ApplyLevelFilter();
  for (int n = 1; n <= static_cast<int>(shelf.pieces.size()); ++n) {
    const ShelfData::Piece& piece = shelf.pieces[n - 1];
    auto entity = engine::Make<engine::Entity>(shelf.prefix + IndexToString(n));
    entity->SetBaseSize(piece.btn_size.x, piece.btn_size.y);
    entity->SetScale(scale_.x, scale_.y);
    entity->SetDraggable(true);
    engine::Entity* added = static_cast<engine::Entity*>(holder_->AddEntity(entity));
    // A disabled piece still gets an entity in the holder but is hidden and left out of `pieces_`,
    // so `PieceEntity` returns null for it and presses on it are ignored.
    if (!grid_.IsEnabled(n)) {
      added->Hide();
      continue;
    }
    added->SetSprite(piece.flip ? piece.sprite_flip : piece.sprite);
    added->SetBaseSize(piece.btn_size.x, piece.btn_size.y);
    const std::optional<engine::Point> at = grid_.GetPieceGlobalPositionFromField(n);
    if (at) added->SetPos(at->x, at->y);
    pieces_[n] = added;
  }

  const engine::Point centre = chalk_rect.Center();
  const double emitter_scale =
      LayoutFields::NumberAt(TableOrEmpty(desc, "emitter_scale"), "scale", 1);
  // Both effects share the chalk's centre and one scale. Their particles are set later, by
  // `OnFadeIn` and `checkSolve`, and just when the data names one.
  for (auto [name, slot] :
       {std::pair{"fadein_effect", &fadein_effect_}, std::pair{"final_effect", &final_effect_}}) {
    auto emitter = engine::Make<engine::ParticleEmitter>(name);
    emitter->SetPosition(centre.x, centre.y);
    emitter->SetScale(emitter_scale);
    *slot = puzzle_back_cnt()->Attach(emitter);
  }
  engine::PlaySound(kBuildSound);
  complete_delay_ = &AddTimer("puzzle_complete_delay");
  complete_delay_->SetHandler([this](engine::Timer& timer) {
    // Stopped before the completion runs, so the delay fires once.
    timer.Stop();
    PuzzleScreen::onSolve();
  });
  closed_ = false;
  // Gives `PieceMoveBack` a state to load from the start; `OnPress` then replaces it at each lift.
  grid_.SaveCurrentFieldState();
  // A game saved as solved reopens its completion at the fade-in: only its closed look here.
  if (Game().solved()) {
    closed_ = true;
    LockPuzzleUI(true);
    return;
  }
  // Catches a board that already counts as completed when it opens.
  checkSolve();
}

void ShelfPuzzleScreen::OnFadeIn() {
  PuzzleScreen::OnFadeIn();
  if (const std::optional<std::string> particle =
          PuzzleData::Text(Data()->RawGet("fadein_particle"))) {
    fadein_effect_->Stop();
    fadein_effect_->SetEffect(*particle, false);
    fadein_effect_->Start();
  }
}

void ShelfPuzzleScreen::Unload() {
  // The listeners call into this screen, so they are taken off before the entity and image
  // pointers are dropped.
  if (holder_) holder_->RemoveListenersOf(&lifetime());
  pieces_.clear();
  cells_.clear();
  PuzzleScreen::Unload();
}

engine::Entity* ShelfPuzzleScreen::PieceEntity(int piece) const {
  auto it = pieces_.find(piece);
  return it == pieces_.end() ? nullptr : it->second;
}

// Takes a column and row counted from 1 and returns null outside the grid, so
// `MarkCorrectPosition` can pass any cell of its marks.
engine::Image* ShelfPuzzleScreen::CellImage(int x, int y) const {
  if (y < 1 || y > static_cast<int>(cells_.size()) || x < 1 ||
      x > static_cast<int>(cells_[y - 1].size()))
    return nullptr;
  return cells_[y - 1][x - 1];
}

int ShelfPuzzleScreen::PieceOf(const engine::Entity& entity) const {
  const std::string& id = entity.id();
  // An id that is too short or has another prefix gives 0, which is no piece, and so does a tail
  // that is not a number. For a valid id ending in "07" the result is 7.
  if (id.size() < 2 || id.rfind(shelf_->prefix, 0) != 0) return 0;
  return std::atoi(id.substr(id.size() - 2).c_str());
}

void ShelfPuzzleScreen::LockPuzzleUI(std::optional<bool> lock) {
  Assert(lock.has_value());
  if (*lock)
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

// ---- lifting and setting down

engine::Point ShelfPuzzleScreen::GetHotSpot(int piece, engine::Point pointer) const {
  const ShelfData::Piece& p = shelf_->pieces[piece - 1];
  engine::Entity* entity = PieceEntity(piece);
  const double dx = pointer.x - entity->rect().x;
  if (!ShouldApplyPieceTouchOffset()) return {dx, p.btn_size.y / 2};
  const TableRef cell_size = TableOrEmpty(TableOrEmpty(Data(), "pzl_data"), "cell_size");
  const double cell_h = LayoutFields::NumberAt(cell_size, "height", shelf_->cell_size.y);
  // Picks the offset by how many whole cells tall the piece is, kept within 1 to 5. A height of
  // 130 with cells of 60 gives 2.17, so entry 2; a height of 40 gives 0, raised to 1.
  const int k = std::max(1, std::min(5, static_cast<int>(std::floor(p.btn_size.y / cell_h))));
  const Table* offsets = TableOrEmpty(ui_desc_t(), "shelf_piece")->RawGet("offset").TablePtr();
  const engine::Point offset = offsets ? LayoutFields::PairOf(offsets->RawGet(k)) : engine::Point{};
  return {dx, offset.y};
}

void ShelfPuzzleScreen::OnPress(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!entity || IsMoving() || closed_ || chosen_) return;
  const int piece = PieceOf(*entity);
  if (piece < 1 || !grid_.IsEnabled(piece) || !PieceEntity(piece)) return;
  bool can_take = false;
  // A `GameError` from the grid is logged and the piece counts as one that cannot be lifted, so
  // the game goes on.
  try {
    can_take = grid_.CheckIfWeCanTakeFigure(piece);
  } catch (const GameError& e) {
    engine::LogError(std::string("[puzzle] ") + GetId() + ": " + e.what());
  }
  if (can_take) {
    previos_pos_ = engine::Point{entity->rect().x, entity->rect().y};
    // The state is saved while the piece is still in the grid, so loading it after a failed drop
    // puts the piece back. Saving after the removal would lose it.
    grid_.SaveCurrentFieldState();
    grid_.RemovePieceInField(piece);
    chosen_ = piece;
    // Marked after the removal, so that the piece's own old cells count as free.
    MarkCorrectPosition(piece);
    // Must be taken before `Lift`, which changes the anchor and position the hot spot is measured
    // from.
    hotspot_ = GetHotSpot(piece, event.pos);
    PieceDrag::Lift(*holder_, *entity,
                    {std::floor(hotspot_.x / scale_.x), std::floor(hotspot_.y / scale_.y)},
                    event.pos);
  }
  // Outside the test above, so the sound also answers a press on a piece that cannot be lifted.
  engine::PlaySound(kUpSound);
}

void ShelfPuzzleScreen::OnRelease(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!entity || IsMoving() || closed_ || !chosen_ || PieceOf(*entity) != *chosen_) return;
  // The piece has to be set down first, since the save and the checks below read the grid with its
  // new place.
  ReleaseHeld();
  grid_.SaveCurrentFieldState();
  Serialize();
  checkSolve();
  if (!closed_) CheckFailed();
  // A move is spent when the piece really changed its place and the board is still open, so the
  // drop that completes the puzzle costs nothing.
  if (getPlaceResult() && !closed_) decreasePuzzleNumberOfMoves(1);
  setPlaceResult(false);
  if (!closed_) LockPuzzleUI(false);
}

// Shared by a normal release and a loss of focus. `chosen_` must be set. Saving the grid and
// spending a move are left to the caller, because the two cases differ there.
void ShelfPuzzleScreen::ReleaseHeld() {
  const int piece = *chosen_;
  engine::Entity* entity = PieceEntity(piece);
  const engine::Point pos = entity->pos();
  // Puts the anchor back at the corner and shifts the position by the hot spot, so the corner used
  // for snapping is where the player sees it.
  entity->SetAnchor(0, 0);
  entity->SetPos(std::floor(pos.x - hotspot_.x), std::floor(pos.y - hotspot_.y));
  placeShelfPiece(piece);
  chosen_.reset();
  ClearMarkCorrectPosition();
}

void ShelfPuzzleScreen::placeShelfPiece(int piece) {
  engine::Entity* entity = PieceEntity(piece);
  const ShelfGrid::Snap snap = grid_.GetFieldPosition({entity->rect().x, entity->rect().y});
  // The piece needs a cell to snap to and room there; if either is missing it flies back to where
  // it was lifted.
  if (snap.on_grid && snap.anchor &&
      grid_.TestIfItemCanBePlacedOnField(piece, snap.anchor->x, snap.anchor->y)) {
    // The snap offset is relative to the field's start, so the piece lands exactly on the cell and
    // not where it was let go.
    const engine::Point to{shelf_->field_start_position.x + snap.offset->x,
                           shelf_->field_start_position.y + snap.offset->y};
    MovePieceTo(piece, to);
    grid_.PlaceEntityOnField(piece, snap.anchor->x, snap.anchor->y);
    // Compared with the place saved at the lift: setting a piece back exactly where it was leaves
    // the result unset and costs no move.
    if (!previos_pos_ || previos_pos_->x != to.x || previos_pos_->y != to.y) setPlaceResult(true);
    previos_pos_.reset();
    engine::PlaySound(kDownSound);
    return;
  }
  PieceMoveBack(piece);
}

void ShelfPuzzleScreen::PieceMoveBack(int piece) {
  // Restores the grid saved by `OnPress`, in which the piece still lies in its old cells, so the
  // grid and the flight back agree.
  grid_.LoadCurrentFieldState();
  Serialize();
  if (previos_pos_) MovePieceTo(piece, *previos_pos_);
  setPlaceResult(false);
  engine::PlaySound(kUpSound);
}

// ---- flights and fades

void ShelfPuzzleScreen::MovePieceTo(int piece, engine::Point to) {
  engine::Entity* entity = PieceEntity(piece);
  if (!entity) return;
  LockPuzzleUI(true);
  const engine::Point from = entity->position();
  // Distance divided by a speed in units per second, times 1000 for milliseconds.
  const double ms = std::hypot(to.x - from.x, to.y - from.y) / TransformSpeed * 1000;
  ++moving_;
  entity->RunMotion(to, ms, [this](engine::Widget&) { OnAnimationEnd(); });
}

// Used for a piece that the skip has already taken out of the grid; just the picture is left to
// remove. It counts as a movement, so presses and a second skip wait for it.
void ShelfPuzzleScreen::FadePiece(int piece) {
  engine::Entity* entity = PieceEntity(piece);
  if (!entity) return;
  LockPuzzleUI(true);
  ++moving_;
  // The data gives seconds and the transform takes milliseconds; without a value the fade lasts
  // 500 ms.
  const double seconds = PuzzleData::Delay(Data()->RawGet("time_to_skip")).value_or(0.5);
  entity->RunAlphaTransform(1, 0, seconds * 1000, [this, piece](engine::Widget& w) {
    // The entry in `pieces_` is kept until the fade ends and then dropped, after which
    // `PieceEntity` returns null for this piece.
    w.Hide();
    pieces_.erase(piece);
    OnAnimationEnd();
  });
}

void ShelfPuzzleScreen::OnAnimationEnd() {
  // Checked before unlocking: if this landing completes the puzzle, `closed_` is set and the lock
  // stays up.
  checkSolve();
  if (!closed_) LockPuzzleUI(false);
  if (moving_ > 0) --moving_;
}

// ---- the highlight

void ShelfPuzzleScreen::MarkCorrectPosition(int piece) {
  grid_.MarkCorrectPosition(piece, marks_);
  for (int y = 1; y <= static_cast<int>(marks_.size()); ++y)
    for (int x = 1; x <= static_cast<int>(marks_[y - 1].size()); ++x)
      if (engine::Image* image = CellImage(x, y))
        image->SetSprite(marks_[y - 1][x - 1] ? shelf_->highlight_sprite : kNoSprite);
}

void ShelfPuzzleScreen::ClearMarkCorrectPosition() {
  for (auto& row : cells_)
    for (engine::Image* image : row) image->SetSprite(kNoSprite);
}

// ---- the clear check

void ShelfPuzzleScreen::checkSolve() {
  // Called from drops, landings and on opening, so a game that is already settled must leave here
  // without starting the completion again.
  if (!grid_.IsPuzzleCompleted() || Game().IsSettled()) return;
  closed_ = true;
  LockPuzzleUI(true);
  // Saved at once and not after the delay, so the save does not depend on the screen living until
  // the timer fires.
  SerializeAndSave();
  // The delay is given in seconds; without one the completion is set to run after 0 ms.
  complete_delay_->Run(PuzzleData::Delay(Data()->RawGet("puzzle_complete_delay")).value_or(0) *
                       1000);
  if (const std::optional<std::string> particle =
          PuzzleData::Text(Data()->RawGet("final_particle"))) {
    final_effect_->Stop();
    final_effect_->SetEffect(*particle, false);
    final_effect_->Start();
    engine::PlaySound(kBuildSound);
  }
}

// ---- the skip

bool ShelfPuzzleScreen::CanSkipAny() const {
  for (int piece : pieces_to_skip_) {
    if (!grid_.IsEnabled(piece)) continue;
    try {
      if (grid_.CheckIfWeCanTakeFigure(piece)) return true;
    } catch (const GameError&) {
    }
  }
  return false;
}

bool ShelfPuzzleScreen::doCanSkip() const {
  return !closed_ && !IsMoving() && !chosen_ && CanSkipAny();
}

// Takes pieces in the shuffled order until the wanted number is reached or the list ends. Each
// check sees the grid without the pieces removed just before, so one removal can free a later
// piece; an earlier one that was blocked is not tried again in the same call.
void ShelfPuzzleScreen::doSkip() {
  const int wanted =
      static_cast<int>(LayoutFields::NumberAt(Data(), "number_of_pieces_to_skip", 1));
  int count = 0;
  for (int piece : pieces_to_skip_) {
    if (count >= wanted) break;
    if (!grid_.IsEnabled(piece)) continue;
    bool can_take = false;
    try {
      can_take = grid_.CheckIfWeCanTakeFigure(piece);
    } catch (const GameError& e) {
      engine::LogError(std::string("[puzzle] ") + GetId() + ": " + e.what());
    }
    if (!can_take) continue;
    grid_.Disable(piece);
    grid_.RemovePieceInField(piece);
    // Saved after the removal, so loading this state does not bring the skipped piece back.
    grid_.SaveCurrentFieldState();
    FadePiece(piece);
    ++count;
  }
  Serialize();
}

// ---- focus

void ShelfPuzzleScreen::FocusLost() {
  // A held piece is set down where it is, by the same rules as a drop: it snaps into place if it
  // fits and otherwise returns.
  if (chosen_ && !closed_) {
    holder_->OnTouchCancel();
    ReleaseHeld();
    grid_.SaveCurrentFieldState();
    LockPuzzleUI(false);
    // The placement spends no move, and leaves none owed to the next drop.
    setPlaceResult(false);
  }
  Serialize();
  PuzzleScreen::FocusLost();
}

// ---- what the runner shows

std::optional<engine::Point> ShelfPuzzleScreen::GrabPoint(int piece) const {
  engine::Entity* entity = PieceEntity(piece);
  if (!entity || closed_ || IsMoving() || chosen_ || !grid_.IsEnabled(piece)) return std::nullopt;
  const engine::Rect r = entity->rect();
  const engine::Point middle = r.Center();
  if (holder_->EntityAt(middle.x, middle.y) == entity) return middle;
  // Another piece may cover the middle, so the rectangle is searched in steps of 4, starting 2
  // inside the edge, for the first point where this piece is on top.
  for (double y = r.y + 2; y < r.y + r.h - 1; y += 4)
    for (double x = r.x + 2; x < r.x + r.w - 1; x += 4)
      if (holder_->EntityAt(x, y) == entity) return engine::Point{std::floor(x), std::floor(y)};
  return std::nullopt;
}

// Works out where the finger must let go so that the piece's corner comes to the given cell: the
// cell's corner plus the hot spot.
std::optional<engine::Point> ShelfPuzzleScreen::DropPoint(int piece, ShelfCell cell) const {
  engine::Entity* entity = PieceEntity(piece);
  const std::optional<engine::Point> grab = GrabPoint(piece);
  if (!entity || !grab) return std::nullopt;
  const engine::Point hot = GetHotSpot(piece, *grab);
  const engine::Point corner{shelf_->field_start_position.x + (cell.x - 1) * shelf_->cell_size.x,
                             shelf_->field_start_position.y + grid_.RowTop(cell.y)};
  // Follows the rounding of the anchor in `OnPress`: a hot spot of 35 at scale 0.8 gives 43
  // unscaled, so the finger is 34.4 from the corner and not 35.
  return engine::Point{corner.x + std::floor(hot.x / scale_.x) * scale_.x,
                       corner.y + std::floor(hot.y / scale_.y) * scale_.y};
}

std::vector<std::string> ShelfPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  int taken = 0;
  // Both ends are included, as with the chalk area, and a cell holding -1 counts as empty.
  for (int y = shelf_->close_y; y <= shelf_->close_y + shelf_->close_h; ++y)
    for (int x = shelf_->close_x; x <= shelf_->close_x + shelf_->close_w; ++x)
      taken += grid_.CellAt(x, y) != -1 ? 1 : 0;
  std::string state = "board " + std::to_string(taken) + " marked cells taken, skill level " +
                      std::to_string(grid_.Level());
  if (IsMoving()) state += ", moving";
  if (closed_) state += ", closed";
  lines.push_back(state);
  for (const auto& [n, entity] : pieces_) {
    if (!grid_.IsEnabled(n)) continue;
    std::optional<ShelfCell> at;
    bool in_mark = false;
    for (int y = 1; y <= grid_.Rows(); ++y)
      for (int x = 1; x <= grid_.Columns(); ++x)
        if (grid_.CellAt(x, y) == n) {
          // Rows are read from the top and the first hit is kept, so a piece over several cells is
          // reported by the leftmost cell of its top row.
          if (!at) at = ShelfCell{x, y};
          in_mark = in_mark || grid_.InMark(x, y);
        }
    std::string line = "  piece " + entity->id();
    if (at) line += " on cell " + std::to_string(at->x) + "," + std::to_string(at->y);
    if (in_mark) line += ", in the mark";
    bool liftable = false;
    try {
      liftable = grid_.CheckIfWeCanTakeFigure(n);
    } catch (const GameError&) {
    }
    const std::optional<engine::Point> grab = liftable ? GrabPoint(n) : std::nullopt;
    if (grab) {
      // The lift is tried on a copy, because removing the piece from the live grid would change
      // the game just by describing it.
      ShelfGrid lifted = grid_;
      lifted.RemovePieceInField(n);
      int lit = 0;
      for (const auto& row : lifted.MarkCorrectPosition(n))
        for (bool b : row) lit += b ? 1 : 0;
      line += ", lifts from " + Num(grab->x) + "," + Num(grab->y) + " lighting " +
              std::to_string(lit) + " cells";
      if (const std::optional<ShelfCell> place = grid_.FreePlaceOutsideMark(n))
        if (const std::optional<engine::Point> drop = DropPoint(n, *place))
          line += "; a place outside the mark on cell " + std::to_string(place->x) + "," +
                  std::to_string(place->y) + " at " + Num(drop->x) + "," + Num(drop->y);
    } else if (!liftable) {
      line += ", held down";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
