// The seasons kind of mini-game.
#include "game/ui/screens/puzzles/season_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/pzl_piece.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Turns a checked data record into a playable board and keeps the pieces on screen in step with
// `board_`, which decides what a drop means. The path runs from the registered factory through the
// checks in `CheckRecord` to `doCreate`, which relies on those checks when it unwraps lists. A
// press lifts a piece, a release asks the board where it belongs, and a flight carries it there.
// The end of a flight calls `CheckSolve`, which either looks for failure or starts the closing
// flashes. `selected_`, `flying_`, `left_flash_` and the lock button together tell whether input,
// a skip or the solve may go ahead.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

// Entries that do not read as a pair are dropped, so the result can be shorter than the list.
// `CheckRecord` uses this: eleven good places and one bad one give a size of 11 and fail its test
// for twelve.
std::vector<engine::Point> Points(const Value& list) {
  std::vector<engine::Point> points;
  if (const Table* t = PuzzleData::List(list))
    for (const Value& v : t->ListPart())
      if (std::optional<engine::Point> p = PuzzleData::Pair(v)) points.push_back(*p);
  return points;
}

}  // namespace

// Returns null both for a record that names no layout and for a layout without a table for this
// device; `CheckRecord` turns either into an error text.
TableRef SeasonPuzzleScreen::LayoutOf(const TableRef& record, const std::string& layout_key) {
  const std::optional<std::string> unit = PuzzleData::Text(record->RawGet("layout"));
  if (!unit) return nullptr;
  const TableRef layout = RequireUnit(*unit);
  const Value device = layout->RawGet(layout_key);
  return device.IsTable() ? device.AsTable() : nullptr;
}

bool SeasonPuzzleScreen::CheckRecord(const TableRef& record, const TableRef& layout,
                                     const std::string& source, std::string& error) {
  // The count is tested before the names, because the loop below relies on a total of twelve.
  const std::optional<std::vector<std::string>> right =
      PuzzleData::Texts(record->RawGet("right_holders"));
  if (!right || right->size() != SeasonBoard::kPieces) {
    error = PuzzleData::Fault(source, {record.get()},
                              "'right_holders' must name the season of the twelve target slots");
    return false;
  }
  // Four seasons with three slots each fill all twelve, so a misspelt name also fails here: it
  // leaves some season with fewer than three.
  for (const char* season : SeasonBoard::kSeasonNames)
    if (std::count(right->begin(), right->end(), season) != 3) {
      error = PuzzleData::Fault(source, {record.get()},
                                "'right_holders' must hold three slots of every season");
      return false;
    }
  const Table* pieces = PuzzleData::List(record->RawGet("pieces"));
  if (!pieces || pieces->Length() != SeasonBoard::kPieces) {
    error = PuzzleData::Fault(source, {record.get()}, "'pieces' must list the twelve pieces");
    return false;
  }
  // Pieces are numbered from 1 and the season is fixed by the number, so the order of the list
  // matters. A piece listed with another season than `SeasonOfPiece` gives is refused, as is one
  // without exactly six pictures.
  for (int n = 1; n <= SeasonBoard::kPieces; ++n) {
    const Table* piece = pieces->RawGet(n).TablePtr();
    const std::optional<std::vector<std::string>> sprites =
        piece ? PuzzleData::Texts(piece->RawGet("sprites")) : std::nullopt;
    if (!piece || piece->RawGet("type") != Value(SeasonBoard::SeasonOfPiece(n)) || !sprites ||
        sprites->size() != 6) {
      error =
          PuzzleData::Fault(source, {piece, pieces},
                            "piece " + std::to_string(n) + " needs its season and six pictures");
      return false;
    }
  }
  // These sizes are what lets `SlotRect` index the places for slots 1 to 12 without running out of
  // range.
  if (!layout || Points(layout->RawGet("start_holders")).size() != SeasonBoard::kPieces ||
      Points(layout->RawGet("right_holders")).size() != SeasonBoard::kPieces ||
      !PuzzleData::Pair(layout->RawGet("holder_size"))) {
    error = PuzzleData::Fault(
        source, {layout.get(), record.get()},
        "the layout must hold twelve start and twelve target places and a slot size");
    return false;
  }
  return true;
}

// The factory reports a failure by filling `error` and returning null. The screen is made after
// the record, the layout and the balance have all passed, so the constructor and `doCreate` can
// unwrap their values without testing them again.
void SeasonPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(
      kKind,
      [](std::shared_ptr<const PuzzleKinds::Record> record,
         std::string& error) -> engine::ScreenRef {
        TableRef layout;
        // A `GameError` raised while the layout is looked up becomes the factory's error text
        // instead of leaving the factory.
        try {
          layout = LayoutOf(record->data, UI::GetDescKey());
        } catch (const GameError& e) {
          error = e.what();
          return nullptr;
        }
        if (!CheckRecord(record->data, layout, record->file, error)) return nullptr;
        const int64_t skill = PuzzleData::SkillLevel(record->puzzle_id);
        const Balance::Ref entry = Balance::getPuzzlePiecesRecord(record->puzzle_id, skill);
        const std::optional<int64_t> seasons = entry.Get(Value("seasons")).Int();
        const std::optional<int64_t> sets = entry.Get(Value("sets")).Int();
        // The upper bound of six sets matches the six pictures `CheckRecord` demands of each
        // piece, since the chosen set later serves as an index into them.
        if (!seasons || !sets || *seasons < 1 || *seasons > 4 || *sets < 1 || *sets > 6) {
          error = "the balance names no seasons (1 to 4) and sets (1 to 6) of " +
                  record->puzzle_id + " at skill level " + std::to_string(skill);
          return nullptr;
        }
        // The screen gets its own deep copy of the record because `doCreate` writes `pzl_back`
        // into its data; without the copy that write would land in the shared record.
        return engine::MakeScreen<SeasonPuzzleScreen>(record->puzzle_id, DeepCopy(record->data),
                                                      layout, static_cast<int>(*seasons),
                                                      static_cast<int>(*sets));
      });
}

// `data` is handed to the base by copy, not moved, because `board_` still reads it afterwards. The
// target seasons are unwrapped without a test, so the record must have passed `CheckRecord`.
SeasonPuzzleScreen::SeasonPuzzleScreen(std::string puzzle_id, TableRef data, TableRef layout,
                                       int seasons, int sets)
    : PuzzleScreen(puzzle_id, data),
      layout_(std::move(layout)),
      board_(*PuzzleData::Texts(data->RawGet("right_holders")), seasons, sets) {}

TableRef SeasonPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  TableRef own = Table::New();
  // `layout_` holds the entries of one device with the key already taken off, so it is put back
  // under that key before it is laid over the base description.
  own->Set(UI::GetDescKey(), layout_);
  OverlayLayoutEntries(desc, own);
  return desc;
}

// Slots are numbered from 1 and the places are stored from 0. With a place at 100,200, an
// alignment offset of 40 and a slot size of 90 by 90, the rectangle is 140,200,90,90. `doCreate`
// must have read the places, the size and the offset first.
engine::Rect SeasonPuzzleScreen::SlotRect(SeasonBoard::Slot slot) const {
  const engine::Point at = (slot.is_start ? start_at_ : right_at_).at(slot.index - 1);
  return {at.x + offset_.x, at.y + offset_.y, holder_size_.x, holder_size_.y};
}

void SeasonPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef& data = Data();
  // The alignment shifts the board sideways, while the vertical part is held at 0.
  offset_ = {UI::GetAlignmentOffset().x, 0};
  holder_size_ = LayoutFields::PairAt(desc, "holder_size");
  piece_offset_ = LayoutFields::PairAt(desc, "piece_offset");
  piece_scale_ = LayoutFields::NumberAt(desc, "piece_scale", 1);
  speed_ = LayoutFields::NumberAt(data, "speed_move_piece", 1000);
  start_at_ = Points(desc->RawGet("start_holders"));
  right_at_ = Points(desc->RawGet("right_holders"));
  if (const TableRef back = LayoutFields::TableAt(desc, "pzl_back")) data->Set("pzl_back", back);

  // The emitter is created even when the layout has no entry for it, with an empty effect name, so
  // `CheckSolve` can start both solve effects without a null test.
  auto effect = [&](const char* name, engine::ParticleEmitter** slot) {
    const TableRef entry = TableOrEmpty(desc, name);
    auto emitter = engine::Make<engine::ParticleEmitter>(name);
    emitter->SetEffect(LayoutFields::TextAt(entry, "effect").value_or(""), false);
    const engine::Point at = LayoutFields::PairAt(entry, "pos");
    emitter->SetPosition(at.x + offset_.x, at.y);
    emitter->SetScale(LayoutFields::NumberAt(entry, "scale", 1));
    *slot = puzzle_back_cnt()->Attach(emitter);
  };
  effect("out_solve_effect", &out_effect_);
  effect("inner_solve_effect", &inner_effect_);
  const TableRef covers = TableOrEmpty(desc, "covers");
  for (const char* season : SeasonBoard::kSeasonNames) {
    const TableRef entry = TableOrEmpty(covers, season);
    auto cover = engine::Make<engine::Image>(std::string("cover_") + season);
    cover->SetRect(UI::MakeRectWithAlignment(entry->RawGet("rect")));
    cover->SetSprite(LayoutFields::TextAt(entry, "sprite").value_or(""));
    cover->SetMouseTransparent(true);
    // Kept by season name so that the covers of the open seasons can be found and hidden further
    // down.
    covers_[season] = puzzle_back_cnt()->Attach(cover);
  }
  if (const TableRef spike = LayoutFields::TableAt(desc, "spike_img")) {
    auto image = engine::Make<engine::Image>("spike_img");
    image->SetRect(UI::MakeRectWithAlignment(spike->RawGet("rect")));
    image->SetSprite(LayoutFields::TextAt(spike, "sprite").value_or(""));
    image->SetMouseTransparent(true);
    puzzle_back_cnt()->Attach(image);
  }
  const std::string start_sprite = LayoutFields::TextAt(data, "start_holder_spr").value_or("");
  const std::string highlight = LayoutFields::TextAt(data, "highlight_spr").value_or("");
  const TableRef effects = TableOrEmpty(data, "piece_effect");
  for (int s = 1; s <= SeasonBoard::kPieces; ++s) {
    auto back = engine::Make<engine::Image>("season_puzzle_start_holder_" + std::to_string(s));
    back->SetRect(SlotRect({s, true}));
    back->SetSprite(start_sprite);
    back->SetMouseTransparent(true);
    puzzle_back_cnt()->Attach(back);
  }
  for (int t = 1; t <= SeasonBoard::kPieces; ++t) {
    const engine::Rect r = SlotRect({t, false});
    auto light = engine::Make<engine::Image>("season_puzzle_right_holder_" + std::to_string(t));
    light->SetRect(r);
    light->SetSprite(highlight);
    light->SetMouseTransparent(true);
    // The light stays hidden until `HintHolders` shows it for a held piece.
    light->Hide();
    highlights_[t] = puzzle_back_cnt()->Attach(light);
    auto emitter = engine::Make<engine::ParticleEmitter>("solved_effect_" + std::to_string(t));
    // The effect follows the season of the slot, not of a piece, so it can be set once here,
    // before it is known which piece will lie there.
    emitter->SetEffect(LayoutFields::TextAt(effects, board_.TargetSeason(t)).value_or(""), false);
    emitter->SetScale(piece_scale_);
    emitter->SetPosition(r.Center().x, r.Center().y);
    target_effects_[t] = puzzle_back_cnt()->Attach(emitter);
  }

  auto holder = engine::Make<engine::EntityHolder>("entity_holder");
  const UI::ScreenSize screen = UI::GetScreenSize();
  // The holder spans the whole screen, so a piece can be dragged anywhere and not just over the
  // slots.
  holder->SetRect(0, 0, screen.width, screen.height);
  holder->SetShareTouches(true);
  holder->SetSmartTap(true);
  holder->AddListener(
      engine::kEventEntityPress, [this](const engine::Event& e) { OnPress(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityRelease, [this](const engine::Event& e) { OnRelease(e); }, &lifetime());
  holder_ = puzzle_back_cnt()->Attach(holder);
  SetField("entity_holder", holder);
  const Table* pieces = data->RawGet("pieces").TablePtr();
  for (int n = 1; n <= SeasonBoard::kPieces; ++n) {
    const std::vector<std::string> sprites =
        *PuzzleData::Texts(pieces->RawGet(n).AsTable()->RawGet("sprites"));
    // The board's picture set counts from 1, so set 3 takes the picture at index 2.
    auto entity =
        engine::Make<engine::Entity>("season_puzzle_piece_" + std::to_string(n),
                                     sprites.at(static_cast<std::size_t>(board_.Set() - 1)));
    // The base size is divided by the scale so that the scaled piece fills its slot exactly: a
    // slot of 90 at scale 0.75 gives a base of 120, and 120 times 0.75 is 90 again.
    entity->SetBaseSize(holder_size_.x / piece_scale_, holder_size_.y / piece_scale_);
    entity->SetScale(piece_scale_, piece_scale_);
    entity->SetDraggable(true);
    // The place comes from the board and not from the piece's number, so the picture starts where
    // the model says the piece lies.
    const engine::Rect r = SlotRect(board_.SlotOf(n));
    entity->SetPos(r.x, r.y);
    pieces_[n] = static_cast<engine::Entity*>(holder_->AddEntity(entity));
  }
  for (const std::string& season : board_.OpenSeasons())
    if (engine::Image* cover = covers_[season]) cover->Hide();
  flash_timer_ = &AddTimer("flash_timer");
  flash_timer_->SetHandler([this](engine::Timer&) { FlashPieces(); });
  lock_btn()->Hide();
  // A game saved as solved reopens its completion at the fade-in: only its look here.
  if (Game().solved()) {
    // The lock stays up and `CheckSolve` is not called, so the flashes do not run a second time
    // for a finished game.
    lock_btn()->Show();
    return;
  }
  // Covers a board that is already solved or out of chances when it opens, before any piece has
  // moved.
  CheckSolve();
}

// The maps hold plain pointers to widgets attached elsewhere, so they are emptied before the base
// unloads. The listeners go first, since they call back into this screen.
void SeasonPuzzleScreen::Unload() {
  if (holder_) holder_->RemoveListenersOf(&lifetime());
  pieces_.clear();
  highlights_.clear();
  target_effects_.clear();
  covers_.clear();
  PuzzleScreen::Unload();
}

engine::Entity* SeasonPuzzleScreen::PieceEntity(int piece) const {
  auto it = pieces_.find(piece);
  return it == pieces_.end() ? nullptr : it->second;
}

engine::Image* SeasonPuzzleScreen::Highlight(int target) const {
  auto it = highlights_.find(target);
  return it == highlights_.end() ? nullptr : it->second;
}

// ---- pick-up and drop

void SeasonPuzzleScreen::OnPress(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  // One piece at a time: a press is ignored while another piece is held, while pieces fly and
  // while the lock is up.
  if (!entity || selected_ || flying_ > 0 || lock_btn()->IsVisible()) return;
  const int piece = PieceDrag::NumberOf(pieces_, entity);
  if (piece == 0 || board_.IsPieceSolved(piece)) return;
  // `piece_offset_` is in screen units but `Lift` takes the anchor in the piece's unscaled size,
  // hence the division: an offset of 30 at scale 0.75 gives an anchor of 40.
  PieceDrag::Lift(*holder_, *entity,
                  {piece_offset_.x / piece_scale_, piece_offset_.y / piece_scale_}, event.pos);
  selected_ = piece;
  HintHolders(true);
}

// Start slots are searched before target slots, and lower numbers first. The edges count as
// inside, so a point on the border of two touching slots goes to the one found first. An inactive
// slot is passed over, and a point outside every active slot gives none.
std::optional<SeasonBoard::Slot> SeasonPuzzleScreen::HolderUnder(engine::Point p) const {
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 1; i <= SeasonBoard::kPieces; ++i) {
      const SeasonBoard::Slot slot{i, pass == 0};
      const engine::Rect r = SlotRect(slot);
      if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h && board_.IsActive(slot))
        return slot;
    }
  return std::nullopt;
}

void SeasonPuzzleScreen::OnRelease(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!selected_ || !entity || PieceEntity(*selected_) != entity) return;
  const int piece = *selected_;
  // While the piece is held its position is the grab point, because `Lift` moved the anchor there,
  // so this tests the point under the finger and not the piece's corner.
  const std::optional<SeasonBoard::Slot> under = HolderUnder(entity->pos());
  const SeasonBoard::Drop drop = board_.DropOn(piece, under);
  if (drop.costs_move) decreasePuzzleNumberOfMoves(1);
  const engine::Point pos = entity->pos();
  // The anchor returns to the corner and the position moves back by the same offset, which keeps
  // the picture from jumping before the flight starts.
  entity->SetAnchor(0, 0);
  entity->SetPos(pos.x - piece_offset_.x, pos.y - piece_offset_.y);
  // The board has already applied the drop, so its current slot is the right goal in both cases:
  // the new slot if the drop was accepted, the old one if it was not.
  MovePieceToHolder(piece, board_.SlotOf(piece), false);
  selected_.reset();
  HintHolders(false);
}

void SeasonPuzzleScreen::HintHolders(bool on) {
  const std::vector<int> hinted = board_.HintedSlots();
  for (const auto& [t, light] : highlights_) {
    const bool show = on && std::find(hinted.begin(), hinted.end(), t) != hinted.end();
    if (show)
      light->Show();
    else
      light->Hide();
  }
}

// ---- flights and flashes

void SeasonPuzzleScreen::MovePieceToHolder(int piece, SeasonBoard::Slot slot, bool turn) {
  // Starts a flight to a slot; the board must already hold the new place, because the landing
  // checks read it. Several flights may run at once, counted by `flying_`, and input stays locked
  // until the last one lands.
  engine::Entity* entity = PieceEntity(piece);
  if (!entity) return;
  holder_->AddEntity(std::static_pointer_cast<engine::Entity>(entity->shared_from_this()));
  const engine::Rect r = SlotRect(slot);
  const engine::Point from = entity->position();
  // Distance over speed, in milliseconds: 500 units at a speed of 1000 take 500 ms. A speed of
  // zero or less gives 0 and avoids the division.
  const double ms = speed_ > 0 ? std::hypot(r.x - from.x, r.y - from.y) / speed_ * 1000 : 0;
  // The lock and the count are set before the motion starts, so the end callback finds its own
  // flight counted.
  lock_btn()->Show();
  ++flying_;
  if (turn) entity->RunRotation(0, 360, ms);
  entity->RunMotion({r.x, r.y}, ms, [this, slot](engine::Widget&) {
    if (flying_ > 0) --flying_;
    // Unlocking comes before `CheckSolve`, which may raise the lock again for a solved board; in
    // the other order that lock would be taken off at once.
    if (flying_ == 0) lock_btn()->Hide();
    if (!slot.is_start) TryFlash(slot.index);
    CheckSolve();
  });
}

void SeasonPuzzleScreen::TryFlash(int target) {
  // Both tests are needed because the callers pass any target slot, including one whose piece is
  // wrong or whose season is covered.
  if (!board_.IsActive({target, false}) || !board_.IsSlotSolved(target)) return;
  if (auto it = target_effects_.find(target); it != target_effects_.end()) {
    // Stopped first so that an effect still running begins again from its start.
    it->second->Stop();
    it->second->Start();
  }
}

// Runs on opening and after each landing, so it must bear repeated calls: a settled game, a flight
// still under way or flashes already begun all end it early.
void SeasonPuzzleScreen::CheckSolve() {
  if (Game().IsSettled()) return;
  if (!IsSolved()) {
    CheckFailed();
    return;
  }
  // When a skip sends out two pieces, the first landing returns here and the last one goes on.
  if (flying_ > 0 || IsFlashing()) return;
  lock_btn()->Show();
  out_effect_->Start();
  inner_effect_->Start();
  // One flash more than there are open seasons. A count above zero also makes `IsFlashing` true,
  // which keeps a later call from starting the sequence again.
  left_flash_ = static_cast<int>(board_.OpenSeasons().size()) + 1;
  SerializeAndSave();
  flash_timer_->Run(PuzzleData::Delay(Data()->RawGet("solve_flash_pieces_duration")).value_or(600));
}

void SeasonPuzzleScreen::FlashPieces() {
  const int k = static_cast<int>(board_.OpenSeasons().size());
  if (k > 0) {
    // The countdown picks the season by remainder. With four open seasons the count runs 5, 4, 3,
    // 2, 1 and the indexes are 1, 0, 3, 2, 1, so each season flashes and the first one flashed
    // comes round again.
    const std::string& season = board_.OpenSeasons()[static_cast<std::size_t>(left_flash_ % k)];
    for (int t = 1; t <= SeasonBoard::kPieces; ++t)
      if (board_.TargetSeason(t) == season) TryFlash(t);
  }
  --left_flash_;
  if (left_flash_ > 0) {
    // The handler sets the timer again for the next flash; when the count reaches zero it does
    // not, and the completion follows.
    flash_timer_->Run(
        PuzzleData::Delay(Data()->RawGet("solve_flash_pieces_duration")).value_or(600));
    return;
  }
  left_flash_ = 0;
  PuzzleScreen::onSolve();
}

// ---- the skip

bool SeasonPuzzleScreen::doCanSkip() const {
  return !selected_ && flying_ == 0 && !IsSolved();
}

void SeasonPuzzleScreen::doSkip() {
  // `Skip` returns the list of moves and the pieces then fly to their new slots with a full turn,
  // which tells a skip apart from a drop.
  for (const SeasonBoard::Move& move : board_.Skip()) MovePieceToHolder(move.piece, move.to, true);
}

// ---- focus

void SeasonPuzzleScreen::FocusLost() {
  // A held piece goes straight back to the slot the board still has for it. `DropOn` is not
  // called, so the board does not change and no move is spent, and there is no flight to wait for.
  if (selected_) {
    if (engine::Entity* entity = PieceEntity(*selected_)) {
      holder_->OnTouchCancel();
      entity->SetAnchor(0, 0);
      const engine::Rect r = SlotRect(board_.SlotOf(*selected_));
      entity->SetPos(r.x, r.y);
    }
    selected_.reset();
    HintHolders(false);
  }
  PuzzleScreen::FocusLost();
}

// ---- what the runner shows

std::optional<engine::Point> SeasonPuzzleScreen::GrabPoint(int piece) const {
  // Gives no point under the same conditions that make `OnPress` refuse the piece, apart from
  // another piece being held.
  engine::Entity* entity = PieceEntity(piece);
  if (!entity || board_.IsPieceSolved(piece) || flying_ > 0 || lock_btn()->IsVisible())
    return std::nullopt;
  return entity->rect().Center();
}

std::vector<std::string> SeasonPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  int solved = 0;
  for (int t = 1; t <= SeasonBoard::kPieces; ++t) solved += board_.IsSlotSolved(t) ? 1 : 0;
  std::string open;
  for (const std::string& season : board_.OpenSeasons()) open += (open.empty() ? "" : ",") + season;
  std::string state = "board " + std::to_string(solved) + " of 12 target slots solved, open " +
                      open + ", picture set " + std::to_string(board_.Set());
  if (flying_ > 0) state += ", flying";
  if (IsFlashing()) state += ", flashing " + std::to_string(left_flash_) + " left";
  lines.push_back(state);
  for (int n = 1; n <= SeasonBoard::kPieces; ++n) {
    const SeasonBoard::Slot slot = board_.SlotOf(n);
    std::string line = "  piece " + std::to_string(n) + " " + SeasonBoard::SeasonOfPiece(n) +
                       (slot.is_start ? " on start slot " : " in target slot ") +
                       std::to_string(slot.index);
    if (board_.IsPieceSolved(n)) line += ", fixed";
    if (const std::optional<engine::Point> grab = GrabPoint(n)) {
      line += ", drag from " + Num(grab->x) + "," + Num(grab->y);
      // A covered season takes no piece, so a free slot is offered just for open ones, and the
      // search stops at the first slot found.
      if (board_.SeasonIsActive(SeasonBoard::SeasonOfPiece(n)))
        for (int t = 1; t <= SeasonBoard::kPieces; ++t)
          if (board_.TargetSeason(t) == SeasonBoard::SeasonOfPiece(n) &&
              !board_.PieceOn({t, false})) {
            const engine::Point c = SlotRect({t, false}).Center();
            line += "; a free slot of its season at " + Num(c.x) + "," + Num(c.y);
            break;
          }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
