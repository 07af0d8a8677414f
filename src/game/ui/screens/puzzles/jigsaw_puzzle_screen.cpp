// The jigsaw kind of mini-game.
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "core/random.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/tree_dump.h"
#include "engine/widget_hooks.h"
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

// Two decimals are enough for the board's text lines: 3.14159 becomes 314.159, rounds to 314 and
// prints as 3.14.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

// The balance entry comes in two shapes: a plain number, which is the piece count, or a table with
// `number` and `view`. Both are brought to a count and an optional view here, and ReadSetupOf does
// the rest.
std::optional<JigSawPuzzleScreen::Setup> JigSawPuzzleScreen::ReadSetup(
    const std::string& puzzle_id, const TableRef& record, const std::string& layout_key,
    int64_t skill_level, const std::string& source, std::string& error) {
  const Balance::Ref entry = Balance::getPuzzlePiecesRecord(puzzle_id, skill_level);
  std::optional<double> count = entry.Number();
  if (entry.IsTable()) count = entry.Get(Value("number")).Number();
  // NaN, infinity and negative counts are refused here, because the count is later cast to an
  // integer. Zero passes.
  if (!count || !std::isfinite(*count) || *count < 0) {
    error = "the balance names no piece count of " + puzzle_id + " at skill level " +
            std::to_string(skill_level);
    return std::nullopt;
  }
  const std::optional<int64_t> view =
      entry.IsTable() ? entry.Get(Value("view")).Int() : std::nullopt;
  std::optional<Setup> setup = ReadSetupOf(record, layout_key, *count, view, source, error);
  if (setup)
    for (std::string& note : setup->notes)
      note = "skill level " + std::to_string(skill_level) + ": " + note;
  return setup;
}

// Turns a record into the one picture set, device layout and piece count a screen plays with.
// Failures fill `error` and return nothing; oddities that can be played around become notes on the
// setup.
std::optional<JigSawPuzzleScreen::Setup> JigSawPuzzleScreen::ReadSetupOf(
    const TableRef& record, const std::string& layout_key, double count,
    std::optional<int64_t> view, const std::string& source, std::string& error) {
  Setup setup;
  const std::optional<std::string> unit = PuzzleData::Text(record->RawGet("layout"));
  if (!unit) {
    error = PuzzleData::Fault(source, {record.get()}, "'layout' must name the layout table");
    return std::nullopt;
  }
  TableRef layout;
  // A missing layout unit throws, and is turned into the same error return as the other failures.
  try {
    layout = RequireUnit(*unit);
  } catch (const GameError& e) {
    error = e.what();
    return std::nullopt;
  }
  // These serve a record without `views`; with `views`, the chosen set's own entries take their
  // place.
  Value pieces = record->RawGet("pieces");
  Value particles = record->RawGet("magic_particles");
  // Gives null both for a missing table and for a missing device key, so the one check after the
  // branches covers both layouts.
  auto device = [&](const Table* t) {
    const Value entries = t ? t->RawGet(layout_key) : Value();
    return entries.IsTable() ? entries.AsTable() : TableRef();
  };
  if (const Table* views = record->RawGet("views").TablePtr()) {
    const int64_t sets = static_cast<int64_t>(views->Length());
    // Views count from 1. With 3 sets, view 3 is kept, while 0, 4 or no view at all gives set 1
    // and a note.
    setup.view = view && *view >= 1 && *view <= sets ? static_cast<int>(*view) : 1;
    if (!view || setup.view != *view)
      setup.notes.push_back("the balance's view is no picture set; set 1 is shown");
    const Table* chosen = views->RawGet(setup.view).TablePtr();
    if (!chosen) {
      error = PuzzleData::Fault(source, {views}, "no picture set " + std::to_string(setup.view));
      return std::nullopt;
    }
    pieces = chosen->RawGet("pieces");
    particles = chosen->RawGet("magic_particles");
    // With picture sets the layout has one more level: first the set's number, then the device
    // key.
    layout = device(layout->RawGet(setup.view).TablePtr());
  } else {
    layout = device(layout.get());
  }
  if (!layout) {
    error = *unit + ": no entries for " + layout_key;
    return std::nullopt;
  }
  // This is the table of one device already; getUIDescTable has to wrap it again.
  setup.layout = layout;
  setup.data = JigsawData::Read(pieces, particles, layout, source, error);
  if (!setup.data) return std::nullopt;
  const int available = static_cast<int>(setup.data->pieces.size());
  // The limit comes before the cast, because converting a double too large for an int is
  // undefined. A fraction is cut off: 7.9 deals 7 pieces.
  setup.count = static_cast<int>(std::min<double>(count, 1e6));
  // A balance that asks for 30 pieces of a 24-piece picture deals 24 and leaves a note.
  if (setup.count > available) {
    setup.notes.push_back("the balance deals " + std::to_string(setup.count) +
                          " pieces, the picture has " + std::to_string(available));
    setup.count = available;
  }
  return setup;
}

void JigSawPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              // The skill level is read when the screen is made, and the setup
                              // chosen for it stays with that screen.
                              const int64_t skill = PuzzleData::SkillLevel(record->puzzle_id);
                              std::optional<Setup> setup =
                                  ReadSetup(record->puzzle_id, record->data, UI::GetDescKey(),
                                            skill, record->file, error);
                              if (!setup) return nullptr;
                              for (const std::string& note : setup->notes)
                                engine::LogWarning("[puzzle] " + record->puzzle_id + ": " + note);
                              // The screen gets its own copy of the record's data, because
                              // doCreate writes `pzl_back` into it.
                              return engine::MakeScreen<JigSawPuzzleScreen>(
                                  record->puzzle_id, DeepCopy(record->data), std::move(*setup));
                            });
}

// `board_` is built from the member `setup_`, as the parameter has been moved from by then.
// Members are initialized in the order of their declaration, so `setup_` must be declared before
// `board_`.
JigSawPuzzleScreen::JigSawPuzzleScreen(std::string puzzle_id, TableRef data, Setup setup)
    : PuzzleScreen(puzzle_id, std::move(data)),
      setup_(std::move(setup)),
      board_(setup_.data, setup_.count) {}

TableRef JigSawPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  // The concrete layout's entries over the kind's, on the device's layout.
  TableRef own = Table::New();
  // The layout was narrowed to one device in ReadSetupOf, so it is put back under the device key
  // before it is laid over the rest.
  own->Set(UI::GetDescKey(), setup_.layout);
  OverlayLayoutEntries(desc, own);
  return desc;
}

// Start layouts count from 1 and the list from 0. A piece with fewer starts than the chosen layout
// falls back to its first: layout 3 with two starts gives index 2, which is past the end, so
// starts[0] is used. A piece needs at least one start.
engine::Point JigSawPuzzleScreen::StartOf(const JigsawData::Piece& piece) const {
  const std::size_t at = static_cast<std::size_t>(start_layout_ - 1);
  return ToScreen(piece.starts[at < piece.starts.size() ? at : 0]);
}

// Builds from back to front: target images, pieces in play, then the final back and effect. After
// that it brings the view in line with a restored board.
void JigSawPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef& data = Data();
  // A new start layout at every build, when the picture has several.
  start_layout_ = setup_.data->start_layouts > 1
                      ? static_cast<int>(Random::NextInt(1, setup_.data->start_layouts))
                      : 1;
  offset_x_ = UI::GetAlignmentOffset().x;
  scale_ = LayoutFields::PairAt(TableOrEmpty(desc, "jigsaw_piece"), "scale", {1, 1});
  speed_ = LayoutFields::NumberAt(data, "transform_speed", 1000);
  // The layout's back entry replaces the one in the data, in this screen's own copy.
  if (const TableRef back = LayoutFields::TableAt(desc, "pzl_back")) data->Set("pzl_back", back);

  const TableRef holder_desc = TableOrEmpty(desc, "jigsaw_holder");
  auto holder = engine::Make<engine::EntityHolder>("entity_holder");
  holder->SetRect(UI::MakeRectWithAlignment(holder_desc->RawGet("rect")));
  holder->SetShareTouches(true);
  holder->SetSmartTap(IsTrue(holder_desc->RawGet("smarttap")));
  // The listeners are tied to the screen's lifetime token, by which Unload takes them off again.
  holder->AddListener(
      engine::kEventEntityPress, [this](const engine::Event& e) { OnPress(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityRelease, [this](const engine::Event& e) { OnRelease(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityDrag, [this](const engine::Event& e) { OnDrag(e); }, &lifetime());
  holder_ = puzzle_back_cnt()->Attach(holder);
  const engine::Rect bound = LayoutFields::RectAt(TableOrEmpty(desc, "jigsaw_boundary"));
  // The drag area takes its left, top and height from the layout, but its width from the real
  // screen.
  boundary_ = {bound.x, bound.y, UI::GetScreenSize().width, bound.h};
  SetField("entity_holder", holder);

  const double effect_scale =
      LayoutFields::NumberAt(TableOrEmpty(desc, "jigsaw_final_effect"), "scale", 1);
  // Target images first, so that every piece in play lies above them.
  for (const JigsawData::Piece& piece : setup_.data->pieces) {
    auto image = engine::Make<engine::Image>(piece.id + "_img");
    const engine::Point at = ToScreen(piece.correct);
    image->SetRect({at.x, at.y, piece.size.x, piece.size.y});
    image->SetMouseTransparent(true);
    targets_[piece.id] = puzzle_back_cnt()->Attach(image);
    SetField(piece.id + "_img", image);
  }
  for (const JigsawBoard::Dealt& dealt : board_.Deal()) {
    // A dealt piece that is no longer enabled is already in place: it gets no entity, and its
    // target image shows it.
    if (!dealt.enable) continue;
    const JigsawData::Piece* piece = setup_.data->Find(dealt.id);
    auto entity = engine::Make<engine::Entity>(piece->id, piece->sprite);
    // The size is divided by the scale that is applied next, so that the piece is drawn at its
    // data size: 120 wide at scale 1.5 gives a base of 80, and 80 * 1.5 is 120 again. Neither
    // scale may be zero.
    entity->SetBaseSize(piece->size.x / scale_.x, piece->size.y / scale_.y);
    entity->SetScale(scale_.x, scale_.y);
    entity->SetDraggable(true);
    const engine::Point at = StartOf(*piece);
    entity->SetPos(at.x, at.y);
    pieces_[piece->id] = static_cast<engine::Entity*>(holder_->AddEntity(entity));
    if (piece->particle) {
      auto emitter = engine::Make<engine::ParticleEmitter>(piece->id + "_emitter");
      emitter->SetEffect(*piece->particle, false);
      emitter->SetScale(effect_scale);
      // A piece that has a particle must have its position too, as it is read here without a
      // check.
      const engine::Point p = ToScreen(*piece->particle_position);
      emitter->SetPosition(p.x, p.y);
      emitters_[piece->id] = Attach(emitter);
    }
  }
  // Covers pieces that were in place from the start as well as those dropped before a restart.
  for (const JigsawData::Piece& piece : setup_.data->pieces)
    if (board_.IsInPlace(piece.id)) targets_[piece.id]->SetSprite(piece.sprite);

  auto back = engine::Make<engine::Image>("final_back_spr");
  if (const TableRef entry = LayoutFields::TableAt(desc, "final_back_spr")) {
    back->SetRect(UI::MakeRectWithAlignment(entry->RawGet("rect")));
    back->SetSprite(LayoutFields::TextAt(entry, "sprite").value_or(""));
  }
  back->SetMouseTransparent(true);
  back->Hide();
  final_back_ = puzzle_back_cnt()->Attach(back);
  auto final_effect = engine::Make<engine::ParticleEmitter>("final_effect");
  // The data may name another layout entry for the closing effect's place and scale.
  const std::string entry_name =
      PuzzleData::Text(data->RawGet("final_effect_entry")).value_or("jigsaw_final_effect");
  const TableRef effect_entry = TableOrEmpty(desc, entry_name);
  const engine::Point effect_at = LayoutFields::PairAt(effect_entry, "pos");
  final_effect->SetPosition(effect_at.x + offset_x_, effect_at.y);
  final_effect->SetScale(LayoutFields::NumberAt(effect_entry, "scale", 1));
  final_effect_ = puzzle_back_cnt()->Attach(final_effect);
  final_timer_ = &AddTimer("final_timer");
  // Ends the wait that onSolve began. The call is qualified because this class's own onSolve
  // starts the completion, while the base's finishes it.
  final_timer_->SetHandler([this](engine::Timer& timer) {
    timer.Stop();
    lock_btn()->Hide();
    PuzzleScreen::onSolve();
  });
  lock_btn()->Hide();

  // A board restored after a skip has no flight to finish it, so the loose pieces are shown in
  // place at once. The loop goes before PlaceAll, while the deal still tells which pieces are
  // loose.
  if (board_.skipped()) {
    for (const JigsawBoard::Dealt& dealt : board_.Deal())
      if (dealt.enable) ShowInPlace(dealt.id);
    board_.PlaceAll();
  }
  // A game saved as solved reopens its completion at the fade-in: only its look here.
  if (Game().solved()) {
    lock_btn()->Show();
    final_back_->Show();
    return;
  }
  // A restored board may have nothing left to place, and no drop would come to trigger this check.
  CheckSolve();
}

// The listeners go first, since their handlers look pieces up in these maps. The maps hold plain
// pointers to widgets they don't own, so they are emptied before the base unloads.
void JigSawPuzzleScreen::Unload() {
  if (holder_) holder_->RemoveListenersOf(&lifetime());
  pieces_.clear();
  targets_.clear();
  emitters_.clear();
  PuzzleScreen::Unload();
}

// Gives null for a piece in place, because ShowInPlace takes its entry out of the map.
engine::Entity* JigSawPuzzleScreen::PieceEntity(const std::string& id) const {
  auto it = pieces_.find(id);
  return it == pieces_.end() ? nullptr : it->second;
}

engine::Image* JigSawPuzzleScreen::TargetImage(const std::string& id) const {
  auto it = targets_.find(id);
  return it == targets_.end() ? nullptr : it->second;
}

// ---- pick-up and drop

void JigSawPuzzleScreen::OnPress(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  // One piece is held at a time, and none can be picked up during a flight, after a skip or once
  // the puzzle is solved.
  if (!entity || selected_ || board_.skipped() || IsFlying() || Game().IsSolved()) return;
  const std::string id = entity->id();
  if (!PieceEntity(id) || !board_.IsLoose(id)) return;
  const engine::Point corner{entity->rect().x, entity->rect().y};
  // Where inside the piece the finger took hold, in screen units. A press at (130, 245) on a piece
  // with its corner at (100, 200) gives (30, 45); Lift takes it without the scale, so at 1.5 it
  // gets (20, 30).
  grab_ = {event.pos.x - corner.x, event.pos.y - corner.y};
  PieceDrag::Lift(*holder_, *entity, {grab_.x / scale_.x, grab_.y / scale_.y}, event.pos);
  selected_ = id;
  // Kept so that FocusLost can put the piece back where it was picked up.
  last_pos_ = corner;
  engine::PlaySound(kClickSound);
}

// The piece has already moved when this runs; it is pushed back by as much as it sticks out. With
// the right edge at 1024, a piece at x = 980 and 100 wide reaches 1080, so dx is -56.
void JigSawPuzzleScreen::OnDrag(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!entity || !selected_ || entity->id() != *selected_) return;
  const engine::Rect r = entity->rect();
  double dx = 0, dy = 0;
  if (r.x < boundary_.x) dx = boundary_.x - r.x;
  if (r.x + r.w > boundary_.x + boundary_.w) dx = boundary_.x + boundary_.w - (r.x + r.w);
  if (r.y < boundary_.y) dy = boundary_.y - r.y;
  if (r.y + r.h > boundary_.y + boundary_.h) dy = boundary_.y + boundary_.h - (r.y + r.h);
  // The shift is added to the entity's position, not to its corner, because a lifted piece is
  // anchored at the grab point.
  if (dx != 0 || dy != 0) entity->SetPos(entity->pos().x + dx, entity->pos().y + dy);
}

// The solve is checked before the failure, so a drop that completes the picture is not also tested
// for losing.
void JigSawPuzzleScreen::OnRelease(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!selected_ || !entity || entity->id() != *selected_) return;
  DropSelected();
  CheckSolve();
  if (!Game().IsSolved()) CheckFailed();
  engine::PlaySound(kClickSound);
}

// Needs a held piece. The selection is cleared first, so the flight home starts with nothing held.
// OnRelease and doOnNoMoves both end a drag through here.
void JigSawPuzzleScreen::DropSelected() {
  const std::string id = *selected_;
  selected_.reset();
  last_pos_.reset();
  engine::Entity* entity = PieceEntity(id);
  const JigsawData::Piece* piece = setup_.data->Find(id);
  const engine::Point pos = entity->pos();
  // While held, the piece's position is the grab point, so the corner is that minus the grab:
  // (330, 245) less (30, 45) is (300, 200). Setting anchor and position together keeps the piece
  // from jumping.
  const engine::Point corner{pos.x - grab_.x, pos.y - grab_.y};
  entity->SetAnchor(0, 0);
  entity->SetPos(corner.x, corner.y);
  // The board compares in layout coordinates, so the alignment shift is taken off x: with a shift
  // of 40, a corner at 300 is tested as 260.
  if (board_.Drop(id, {corner.x - offset_x_, corner.y})) {
    ShowInPlace(id);
  } else {
    MovePieceTo(id, StartOf(*piece), true, nullptr);
  }
  // Saved after a hit and a miss alike, without waiting for the flight home to land.
  Serialize();
}

// Swaps the movable piece for its fixed target image and plays its particle. Works without an
// entity too. `id` is used after the map entry is erased, so it must not refer to the key stored
// in that entry.
void JigSawPuzzleScreen::ShowInPlace(const std::string& id) {
  const JigsawData::Piece* piece = setup_.data->Find(id);
  if (engine::Entity* entity = PieceEntity(id)) {
    entity->StopTransforms();
    entity->Delete();
    pieces_.erase(id);
  }
  if (engine::Image* target = TargetImage(id)) target->SetSprite(piece->sprite);
  if (auto it = emitters_.find(id); it != emitters_.end()) {
    it->second->Stop();
    it->second->Start();
  }
}

void JigSawPuzzleScreen::StartAllParticlesDebug() {
  for (const auto& [id, emitter] : emitters_) {
    emitter->Stop();
    emitter->Start();
  }
}

// ---- flights

void JigSawPuzzleScreen::MovePieceTo(const std::string& id, engine::Point screen_to, bool turn,
                                     std::function<void()> landed) {
  // Without an entity nothing flies, and `landed` is not called.
  engine::Entity* entity = PieceEntity(id);
  if (!entity) return;
  lock_btn()->Show();
  const engine::Point from = entity->position();
  const double distance = std::hypot(screen_to.x - from.x, screen_to.y - from.y);
  // The speed is in screen units per second: 300 units at 1000 take 300 ms. A speed of zero or
  // less moves the piece without a flight time.
  const double ms = speed_ > 0 ? distance / speed_ * 1000 : 0;
  const JigsawData::Piece* piece = setup_.data->Find(id);
  const double min_distance = std::max(piece->size.x, piece->size.y);
  ++flying_;
  // A piece turns on its way only when it travels farther than its longer side; a 120 by 90 piece
  // moved by 100 slides straight.
  if (turn && distance > min_distance) entity->RunRotation(0, 360, ms);
  entity->RunMotion(screen_to, ms, [this, landed](engine::Widget&) {
    // The count and the lock are settled before `landed` runs, so that its solve check sees no
    // flight and may lock the screen again.
    if (flying_ > 0) --flying_;
    if (flying_ == 0 && !Game().IsSolved()) lock_btn()->Hide();
    if (landed) landed();
  });
}

// ---- the skip

bool JigSawPuzzleScreen::doCanSkip() const {
  return !selected_ && !IsFlying() && !Game().IsSolved() && board_.LooseCount() > 0;
}

// The board is changed at once, while the picture, the save and the solve check wait for the
// landing. The id is copied into the callback, which outlives this call.
void JigSawPuzzleScreen::doSkip() {
  const std::optional<std::string> id = board_.Skip();
  if (!id) return;
  const JigsawData::Piece* piece = setup_.data->Find(*id);
  const std::string skipped = *id;
  MovePieceTo(skipped, ToScreen(piece->correct), true, [this, skipped] {
    ShowInPlace(skipped);
    Serialize();
    CheckSolve();
    engine::PlaySound(kClickSound);
  });
}

// ---- limits and focus

void JigSawPuzzleScreen::doOnNoMoves() {
  // The piece in hand is dropped where it is, so a last move that fits still counts and can solve
  // the puzzle.
  if (!selected_) return;
  DropSelected();
  CheckSolve();
}

// A drag cut off by the loss of focus is undone, not dropped: the piece goes back to its pick-up
// corner and the board is not told, so nothing changes in the game.
void JigSawPuzzleScreen::FocusLost() {
  PuzzleScreen::FocusLost();
  if (!selected_) return;
  engine::Entity* entity = PieceEntity(*selected_);
  holder_->OnTouchCancel();
  if (entity && last_pos_) {
    entity->SetAnchor(0, 0);
    entity->SetPos(last_pos_->x, last_pos_->y);
  }
  selected_.reset();
  last_pos_.reset();
}

// ---- the solve

bool JigSawPuzzleScreen::doIsCompleting() const {
  // True from the moment the last piece is in place, before the final timer starts.
  return board_.IsComplete();
}

// Runs the completion once: a settled game or a running timer ends the call, and so does a refused
// MarkSolved. The solve is saved before the effects, so leaving during the wait does not lose it.
// The lock shown here is lifted by the timer's handler.
void JigSawPuzzleScreen::onSolve() {
  if (Game().IsSettled() || final_timer_->IsRunning()) return;
  if (!Game().MarkSolved()) return;
  doOnSolve();
  SerializeAndSave();
  lock_btn()->Show();
  // Without a `final_particle`, neither the closing effect nor the final back is shown.
  if (const std::optional<std::string> particle =
          PuzzleData::Text(Data()->RawGet("final_particle"))) {
    final_effect_->Stop();
    final_effect_->SetEffect(*particle, false);
    final_back_->Show();
    final_effect_->Start();
  }
  // A record without a delay goes on to the base's solve with a delay of 0.
  final_timer_->Run(PuzzleData::Delay(Data()->RawGet("final_timer_delay")).value_or(0));
  engine::PlaySound(kCompleteSound);
}

// ---- what the runner shows

std::optional<engine::Point> JigSawPuzzleScreen::GrabPoint(const std::string& id) const {
  engine::Entity* entity = PieceEntity(id);
  if (!entity || !board_.IsLoose(id) || IsFlying() || selected_) return std::nullopt;
  const engine::Rect r = entity->rect();
  // The middle if no other piece covers it, else the first point of a coarse scan that reaches it.
  const engine::Point middle = r.Center();
  if (holder_->EntityAt(middle.x, middle.y) == entity) return middle;
  // The scan begins 2 units inside the edge and steps by 4, so a visible strip narrower than that
  // can be missed. Rounding down moves the point by less than 1 and keeps it within the piece.
  for (double y = r.y + 2; y < r.y + r.h - 1; y += 4)
    for (double x = r.x + 2; x < r.x + r.w - 1; x += 4)
      if (holder_->EntityAt(x, y) == entity) return engine::Point{std::floor(x), std::floor(y)};
  return std::nullopt;
}

std::optional<engine::Point> JigSawPuzzleScreen::DropPoint(const std::string& id) const {
  engine::Entity* entity = PieceEntity(id);
  const std::optional<engine::Point> grab = GrabPoint(id);
  const JigsawData::Piece* piece = setup_.data->Find(id);
  if (!entity || !grab || !piece) return std::nullopt;
  const engine::Point to = ToScreen(piece->correct);
  // The finger has to travel as far as the corner does. Grabbed at (150, 250) with the corner at
  // (100, 200) and the target at (400, 300), the piece is let go at (450, 350).
  return engine::Point{grab->x + to.x - entity->rect().x, grab->y + to.y - entity->rect().y};
}

std::vector<std::string> JigSawPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  // With 20 pieces, 12 dealt and 5 still loose, the line reads 7 of 12 in place, and 8 in place
  // from the start.
  const int dealt = static_cast<int>(board_.Deal().size());
  std::string state = "board " + std::to_string(dealt - board_.LooseCount()) + " of " +
                      std::to_string(dealt) + " dealt pieces in place, " +
                      std::to_string(static_cast<int>(setup_.data->pieces.size()) - dealt) +
                      " in place from the start, picture set " + std::to_string(setup_.view) +
                      ", start layout " + std::to_string(start_layout_);
  if (IsFlying()) state += ", flying";
  if (Game().IsSolved()) state += ", solved";
  lines.push_back(state);
  for (const JigsawBoard::Dealt& d : board_.Deal()) {
    std::string line = "  piece " + d.id + (d.enable ? " loose" : " in place");
    const std::optional<engine::Point> grab = d.enable ? GrabPoint(d.id) : std::nullopt;
    const std::optional<engine::Point> drop = d.enable ? DropPoint(d.id) : std::nullopt;
    // Drag points are added when both ends are known; during a flight or a drag the piece is
    // listed without them.
    if (grab && drop)
      line += ", drag from " + Num(grab->x) + "," + Num(grab->y) + " to " + Num(drop->x) + "," +
              Num(drop->y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
