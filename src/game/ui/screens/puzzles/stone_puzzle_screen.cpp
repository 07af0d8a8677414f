// The stone-swap kind of mini-game.
#include "game/ui/screens/puzzles/stone_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds the stone-swap screen and keeps its cells in step with the places held by `board_`. A
// record is checked before the screen is made; `doCreate` then puts one cell on each place and
// wires its click to `OnPieceClick`. A tap goes to the board first, and a swap it reports is
// played afterwards as two cell motions. Each landing runs `checkSolve`, which marks home stones,
// shows finished pictures and, once nothing moves, starts the completion: two timers in a row,
// then the base screen's `onSolve`. The skip takes the same path through `ExchangePieces`, and
// `moving_`, the lock button and the board's `Skipped()` state decide what input is let in
// meanwhile.
engine::Point Corner(const engine::Rect& r) {
  return {r.x, r.y};
}

// Rounds to hundredths before printing, so 12.3456 is dumped as 12.35.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

// On false, `error` holds the reason. `doCreate` reads the stone list, the sprites and the two
// shared sprite names without checking them again, so whatever it takes for granted there has to
// be refused here.
bool StonePuzzleScreen::CheckRecord(const TableRef& record, const std::string& source,
                                    std::string& error) {
  // A null record becomes an empty value here; the later `record->` reads are reached only after
  // the list has been found.
  const Table* pieces = PuzzleData::List(record ? record->RawGet("pieces") : Value());
  if (!pieces || pieces->Length() != StoneBoard::kStones) {
    error = PuzzleData::Fault(
        source, {record.get()},
        "'pieces' must list the " + std::to_string(StoneBoard::kStones) + " stones");
    return false;
  }
  for (int n = 1; n <= StoneBoard::kStones; ++n) {
    const Table* piece = pieces->RawGet(n).TablePtr();
    if (!piece || !PuzzleData::Text(piece->RawGet("sprite"))) {
      error = PuzzleData::Fault(source, {piece, pieces},
                                "stone " + std::to_string(n) + ": 'sprite' must be a text");
      return false;
    }
  }
  for (const char* key : {"HighlightSpr", "FilterSpr"})
    if (!PuzzleData::Text(record->RawGet(key))) {
      error =
          PuzzleData::Fault(source, {record.get()}, std::string("'") + key + "' must be a sprite");
      return false;
    }
  return true;
}

// ---- a cell

std::shared_ptr<StonePuzzleFieldCell> StonePuzzleFieldCell::Make(const Desc& desc) {
  // The stone's number as text is both the button's name and the argument of `onPieceClick`; the
  // screen turns it back into a number.
  const std::string id = std::to_string(desc.stone);
  auto cell = engine::detail::MakeUnbuilt<StonePuzzleFieldCell>(id);
  cell->SetRect(desc.rect);
  auto image = [&](const std::string& name, const std::string& sprite) {
    auto img = engine::Make<engine::Image>(name + id);
    img->SetRect(desc.rect);
    img->SetSprite(sprite);
    // The pictures let the pointer through, so that the button over the same rectangle gets the
    // taps.
    img->SetMouseTransparent(true);
    return cell->Attach(img);
  };
  cell->piece_ = image("piece_img", desc.sprite);
  cell->filter_ = image("filter_img", desc.filter);
  cell->stroke_ = image("stroke_img", desc.highlight);
  cell->stroke_->Hide();
  auto button = engine::Make<engine::Button>(id);
  button->SetRect(desc.rect);
  // The handler belongs to the cell's own button, so it holds a plain pointer; a shared one would
  // let the child keep its parent alive.
  StonePuzzleFieldCell* raw = cell.get();
  button->OnClick([raw, id](const engine::Event&) {
    // The callback may be empty: it is set only after `Make` returns, and `Unload` clears it.
    if (raw->onPieceClick) raw->onPieceClick(id);
  });
  cell->button_ = cell->Attach(button);
  return cell;
}

void StonePuzzleFieldCell::SetMarker() {
  stroke_->Show();
}

void StonePuzzleFieldCell::DeleteMarker() {
  stroke_->Hide();
}

// A found stone loses its filter and its button is disabled, so it can't be tapped again. Nothing
// in the cell's code here turns this back.
void StonePuzzleFieldCell::MarkAsFound() {
  found_ = true;
  filter_->Hide();
  button_->Disable();
  stroke_->Hide();
}

// ---- the screen

void StonePuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              if (!CheckRecord(record->data, record->file, error)) return nullptr;
                              // Each screen gets its own deep copy, because `doCreate` writes into
                              // the data and the registered record must stay as it was.
                              return engine::MakeScreen<StonePuzzleScreen>(record->puzzle_id,
                                                                           DeepCopy(record->data));
                            });
}

// `puzzle_id` is copied to the base, not moved, since `board_` is built from it afterwards.
StonePuzzleScreen::StonePuzzleScreen(std::string puzzle_id, TableRef data)
    : PuzzleScreen(puzzle_id, std::move(data)), board_(puzzle_id) {}

TableRef StonePuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

// Places count from 1 and run through one picture's block before the next. Inside a block there
// are four to a row: the seventh place of a block has s = 6, so it takes column 6 % 4 = 2 and row
// 6 / 4 = 1, both counted from 0.
engine::Rect StonePuzzleScreen::PositionRect(int position) const {
  const int b = (position - 1) / StoneBoard::kStonesPerPicture;
  const int s = (position - 1) % StoneBoard::kStonesPerPicture;
  return {blocks_[b].x + slot_x_[s % 4], blocks_[b].y + slot_y_[s / 4], cell_size_.x, cell_size_.y};
}

void StonePuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const engine::Point offset = UI::GetAlignmentOffset();
  const Table* fields = TableOrEmpty(desc, "G_POSITION_FIELD").get();
  for (int b = 1; b <= StoneBoard::kPictures; ++b) {
    const engine::Point at = LayoutFields::PairOf(fields->RawGet(b));
    // The alignment offset shifts the blocks sideways only; the height is taken as written in the
    // layout.
    blocks_[b - 1] = {at.x + offset.x, at.y};
  }
  const TableRef controls = TableOrEmpty(desc, "G_POSITION_CONTROLS");
  const TableRef xs = TableOrEmpty(controls, "x");
  const TableRef ys = TableOrEmpty(controls, "y");
  for (int c = 0; c < 4; ++c) slot_x_[c] = LayoutFields::NumberAt(xs, c + 1);
  for (int r = 0; r < 3; ++r) slot_y_[r] = LayoutFields::NumberAt(ys, r + 1);
  cell_size_ = LayoutFields::PairAt(desc, "CellSize", {70, 80});
  // A background given by the layout replaces the record's own, in this screen's copy of the data.
  if (const TableRef back = LayoutFields::TableAt(desc, "pzl_back")) Data()->Set("pzl_back", back);

  auto container = engine::Make<engine::Widget>("puzzle_back_cnt");
  cells_cnt_ = puzzle_back_cnt()->Attach(container);
  const std::string highlight = Data()->RawGet("HighlightSpr").AsString();
  const std::string filter = Data()->RawGet("FilterSpr").AsString();
  const Table* pieces = Data()->RawGet("pieces").TablePtr();
  for (int k = 1; k <= StoneBoard::kStones; ++k) {
    // `k` is a place and `stone` is what the board has on it now, which need not be the same
    // number. The rectangle comes from the place, the sprite from the stone.
    const int stone = board_.StoneAt(k);
    StonePuzzleFieldCell::Desc cell_desc{
        stone, PositionRect(k), pieces->RawGet(stone).AsTable()->RawGet("sprite").AsString(),
        highlight, filter};
    std::shared_ptr<StonePuzzleFieldCell> cell = StonePuzzleFieldCell::Make(cell_desc);
    cell->onPieceClick = [this](const std::string& id) { OnPieceClick(std::atoi(id.c_str())); };
    StonePuzzleFieldCell* raw = cell.get();
    cell->button()->AddListener(
        engine::kEventHoverEnter,
        [this, raw](const engine::Event&) {
          // `MoveCell` attaches a cell again itself before its motion, so hovering does this only
          // for a cell with no transform running.
          if (!raw->IsTransformRunning()) cells_cnt_->Attach(raw->shared_from_this());
        },
        &lifetime());
    // Keyed by stone, not by place: a swap changes the board and the cells' positions, while this
    // map stays as it is.
    cells_[stone] = cells_cnt_->Attach(cell);
  }

  const TableRef parts = TableOrEmpty(desc, "part_images");
  const TableRef effects = TableOrEmpty(desc, "solve_effects");
  for (int b = 1; b <= StoneBoard::kPictures; ++b) {
    auto image = engine::Make<engine::Image>("part_image_" + std::to_string(b));
    image->SetRect(UI::MakeRectWithAlignment(parts->Get(b)));
    image->SetSprite("stone_puzzle_part_" + std::to_string(b) + "_solve_spr");
    image->SetMouseTransparent(true);
    image->Hide();
    part_images_[b - 1] = puzzle_back_cnt()->Attach(image);
    const TableRef effect = TableOrEmpty(effects, b);
    auto emitter = engine::Make<engine::ParticleEmitter>("solve_effect_" + std::to_string(b));
    emitter->SetEffect(LayoutFields::TextAt(effect, "effect").value_or(""), false);
    emitter->SetScale(LayoutFields::NumberAt(effect, "scale", 1));
    const engine::Point at = UI::MakePointWithAlignment(effect->Get("pos"));
    emitter->SetPosition(at.x, at.y);
    solve_effects_[b - 1] = puzzle_back_cnt()->Attach(emitter);
  }
  const TableRef prize = TableOrEmpty(desc, "prize_effect");
  auto prize_image = engine::Make<engine::Image>("prize_image");
  prize_image->SetRect(UI::MakeRectWithAlignment(TableOrEmpty(prize, "image")->Get("rect")));
  prize_image->SetSprite(LayoutFields::TextAt(TableOrEmpty(prize, "image"), "sprite").value_or(""));
  prize_image->SetMouseTransparent(true);
  prize_image->Hide();
  prize_image_ = puzzle_back_cnt()->Attach(prize_image);
  auto prize_effect = engine::Make<engine::ParticleEmitter>("prize_effect");
  prize_effect->SetEffect(LayoutFields::TextAt(prize, "effect").value_or(""), false);
  prize_effect->SetScale(LayoutFields::NumberAt(prize, "scale", 1));
  const engine::Point prize_at = UI::MakePointWithAlignment(prize->Get("pos"));
  prize_effect->SetPosition(prize_at.x, prize_at.y);
  prize_effect_ = puzzle_back_cnt()->Attach(prize_effect);
  complete_delay_ = &AddTimer("puzzle_complete_delay");
  // First of two delays: this one shows all the pictures and then arms `delay_timer_`, whose
  // handler reports the solve. Both run for `SolveDelay`.
  complete_delay_->SetHandler([this](engine::Timer&) { OnCompleteDelay(); });
  delay_timer_ = &AddTimer("delay_timer");
  delay_timer_->SetHandler([this](engine::Timer&) { PuzzleScreen::onSolve(); });
  // The board may start with stones already home, so it is checked once here. This has to come
  // last, as the check uses the cells, the images, the effects and both timers.
  checkSolve();
}

// The callbacks capture this screen and the map holds plain pointers, so both are dropped before
// the base unloads. After this `Cell` returns null for every stone.
void StonePuzzleScreen::Unload() {
  for (auto& [stone, cell] : cells_) {
    cell->onPieceClick = nullptr;
    cell->button()->RemoveListeners(engine::kEventHoverEnter);
    cell->button()->RemoveListeners(engine::kEventClick);
  }
  cells_.clear();
  PuzzleScreen::Unload();
}

StonePuzzleFieldCell* StonePuzzleScreen::Cell(int stone) const {
  auto it = cells_.find(stone);
  return it == cells_.end() ? nullptr : it->second;
}

// Pictures count from 1; a number out of range gives null.
engine::Image* StonePuzzleScreen::PartImage(int picture) const {
  if (picture < 1 || picture > StoneBoard::kPictures) return nullptr;
  return part_images_[picture - 1];
}

// ---- taps and motion

void StonePuzzleScreen::OnPieceClick(int stone) {
  StoneBoard::Swap swap;
  // `swap` is read only when the answer is `Swapped`, and then names the two stones that changed
  // places.
  const StoneBoard::Tap tap = board_.TapStone(stone, &swap);
  switch (tap) {
    case StoneBoard::Tap::Ignored:
      return;
    case StoneBoard::Tap::Selected:
      if (StonePuzzleFieldCell* cell = Cell(stone)) cell->SetMarker();
      return;
    case StoneBoard::Tap::Cleared:
      for (auto& [n, cell] : cells_) cell->DeleteMarker();
      return;
    case StoneBoard::Tap::Swapped:
      // The second stone is lit too, so both show their marker in flight until the first landing
      // clears all markers.
      if (StonePuzzleFieldCell* cell = Cell(stone)) cell->SetMarker();
      // The board changed at once; the cells follow.
      for (int n : {swap.first, swap.second})
        MoveCell(Cell(n), Corner(PositionRect(board_.PositionOf(n))));
      setPlaceResult(true);
      break;
  }
  // Only a swap gets this far with the result set, so one swap costs one move, while selecting or
  // clearing costs none.
  if (getPlaceResult()) {
    decreasePuzzleNumberOfMoves(1);
    setPlaceResult(false);
  }
}

// `p` and `q` are stone numbers, not places. No move is charged here, unlike a swap made by
// tapping.
void StonePuzzleScreen::ExchangePieces(int p, int q) {
  Assert(p > 0 && q > 0);
  board_.Exchange(p, q);
  for (int n : {p, q}) MoveCell(Cell(n), Corner(PositionRect(board_.PositionOf(n))));
}

void StonePuzzleScreen::MoveCell(StonePuzzleFieldCell* cell, engine::Point to) {
  Assert(cell != nullptr);
  LockPuzzleUI(true);
  cells_cnt_->Attach(cell->shared_from_this());
  const engine::Point from = cell->position();
  // The time grows with the distance, so all cells fly at the same speed. The factor 1000 turns
  // seconds into milliseconds: 300 px at 600 px/s would take 500.
  const double distance = std::hypot(to.x - from.x, to.y - from.y);
  ++moving_;
  cell->RunMotion(to, distance / TransformSpeed * 1000, [this](engine::Widget&) {
    // The count must drop before `checkSolve`, which starts no completion while anything moves.
    // With two cells in flight the first landing leaves 1 and the second leaves 0, so only the
    // second can start it.
    --moving_;
    for (auto& [n, c] : cells_) c->DeleteMarker();
    checkSolve();
    // Comes after the check on purpose: once the board reports `Skipped()`, this call keeps the
    // lock shown instead of lifting it.
    LockPuzzleUI(false);
  });
}

// ---- the board check and the completion

void StonePuzzleScreen::ShowPictureDone(int picture) {
  if (board_.TakeEffect(picture)) solve_effects_[picture - 1]->Start();
  part_images_[picture - 1]->Show();
}

void StonePuzzleScreen::checkSolve() {
  // Once the board is in the `Skipped()` state the pictures are left to `OnCompleteDelay`, which
  // shows them all together.
  if (!board_.Skipped())
    for (int b = 1; b <= StoneBoard::kPictures; ++b)
      if (board_.IsPictureDone(b)) ShowPictureDone(b);
  // `k` serves as place and stone at once: stone k is home exactly when it stands on place k.
  for (int k = 1; k <= StoneBoard::kStones; ++k)
    if (board_.IsHome(k))
      if (StonePuzzleFieldCell* cell = Cell(k); cell && !cell->IsFound()) cell->MarkAsFound();
  // A game saved as solved reopens its completion at the fade-in: no completion of its own.
  if (Game().solved() || moving_ > 0 || complete_delay_->IsArmed() || delay_timer_->IsArmed())
    return;
  if (board_.IsSolved() || board_.Skipped()) {
    board_.StartCompletion();
    complete_delay_->Run(SolveDelay);
    LockPuzzleUI(true);
    StartPrizeEffect();
  }
}

// Runs at the start of the first delay, before `OnCompleteDelay` shows the whole set of pictures.
void StonePuzzleScreen::StartPrizeEffect() {
  prize_effect_->Start();
  prize_image_->Show();
}

void StonePuzzleScreen::OnCompleteDelay() {
  for (int b = 1; b <= StoneBoard::kPictures; ++b) ShowPictureDone(b);
  delay_timer_->Run(SolveDelay);
}

// Stops the emitters only; the finished pictures and the prize image stay visible.
void StonePuzzleScreen::processCompleteDialogClosing() {
  for (engine::ParticleEmitter* effect : solve_effects_) effect->Stop();
  prize_effect_->Stop();
}

bool StonePuzzleScreen::doIsCompleting() const {
  return board_.Skipped() || board_.IsSolved();
}

// ---- the skip

void StonePuzzleScreen::LockPuzzleUI(std::optional<bool> lock) {
  Assert(lock.has_value());
  if (*lock || board_.Skipped())
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

// The lock button's visibility is the lock state itself; no separate flag has to be kept in step
// with it.
bool StonePuzzleScreen::IsUILocked() const {
  return lock_btn()->IsVisible();
}

bool StonePuzzleScreen::doCanSkip() const {
  return !IsUILocked() && !board_.Skipped() && !board_.IsSolved();
}

// Each call brings one stone home, the lowest-numbered one that is not there yet. The selection is
// dropped first, so that a stone picked before the skip can't pair with a later tap.
void StonePuzzleScreen::doSkip() {
  for (auto& [n, cell] : cells_) cell->DeleteMarker();
  board_.ClearSelection();
  for (int p = 1; p <= StoneBoard::kStones; ++p) {
    if (board_.IsHome(p)) continue;
    // Swaps stone p with whatever stands on its home. If stone 1 is on place 5 and stone 9 on
    // place 1, the call is (1, 9): stone 1 goes to place 1 and stone 9 to place 5.
    ExchangePieces(p, board_.StoneAt(p));
    return;
  }
}

// ---- what the runner shows

std::optional<engine::Point> StonePuzzleScreen::TapPoint(int stone) const {
  if (board_.IsHome(stone) || board_.Skipped() || IsUILocked()) return std::nullopt;
  return PositionRect(board_.PositionOf(stone)).Center();
}

// The first line sums up the board; one line follows for each stone away from home, in order of
// places. The coordinates are left out when the stone can't be tapped.
std::vector<std::string> StonePuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  int home = 0;
  for (int k = 1; k <= StoneBoard::kStones; ++k) home += board_.IsHome(k) ? 1 : 0;
  std::string state = "board " + std::to_string(home) + " of " +
                      std::to_string(StoneBoard::kStones) + " stones home, skill level " +
                      std::to_string(board_.SkillLevel());
  for (int b = 1; b <= StoneBoard::kPictures; ++b)
    if (board_.IsPictureDone(b)) state += ", picture " + std::to_string(b) + " done";
  if (!board_.Selection().empty())
    state += ", stone " + std::to_string(board_.Selection()[0]) + " selected";
  if (board_.Skipped()) state += ", completing";
  if (IsUILocked()) state += ", locked";
  lines.push_back(state);
  for (int k = 1; k <= StoneBoard::kStones; ++k) {
    const int stone = board_.StoneAt(k);
    if (board_.IsHome(stone)) continue;
    std::string line = "  stone " + std::to_string(stone) + " at place " + std::to_string(k);
    if (std::optional<engine::Point> at = TapPoint(stone))
      line += " at " + Num(at->x) + "," + Num(at->y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
