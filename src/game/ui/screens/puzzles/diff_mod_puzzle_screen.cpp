// The colour differences kind of mini-game.
#include "game/ui/screens/puzzles/diff_mod_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/diff_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Rounds to two decimals for the board lines: 12.3456 becomes 1234.56, then 1235, then 12.35.
// Halves round away from zero.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

// The later code leans on this check: the constructor, `doCreate`, `BuildPieces` and `TapPoint`
// read the pieces and dereference the pairs without testing them again. A key that becomes
// required there must be tested here too.
bool DiffModPuzzleScreen::CheckRecord(const TableRef& colour, const std::string& source,
                                      std::string& error) {
  // A null set yields an empty value and so no list, and the method returns here; the reads
  // through `colour` further down need it to be non-null.
  const Table* pieces = PuzzleData::List(colour ? colour->RawGet("pieces") : Value());
  if (!pieces || pieces->Length() == 0) {
    error = PuzzleData::Fault(source, {colour.get()},
                              "the colour set's 'pieces' must list the picture's pieces");
    return false;
  }
  // Pieces count from 1, and the same number names the piece in the model, in its entity id and in
  // the message. The first bad piece ends the check.
  for (std::size_t n = 1; n <= pieces->Length(); ++n) {
    const Table* piece = pieces->RawGet(static_cast<int64_t>(n)).TablePtr();
    if (!piece || !PuzzleData::Text(piece->RawGet("sprite")) ||
        !PuzzleData::Text(piece->RawGet("bw_sprite")) ||
        !PuzzleData::Pair(piece->RawGet("position"))) {
      error = PuzzleData::Fault(source, {piece, pieces},
                                "colour piece " + std::to_string(n) +
                                    " needs a 'sprite', a 'bw_sprite' and a 'position'");
      return false;
    }
  }
  if (!colour->RawGet("field_offset").IsNumber() ||
      !PuzzleData::Pair(colour->RawGet("search_area_offset_left")) ||
      !PuzzleData::Pair(colour->RawGet("search_area_size"))) {
    error = PuzzleData::Fault(source, {colour.get()},
                              "the colour set needs 'field_offset', 'search_area_offset_left' and "
                              "'search_area_size'");
    return false;
  }
  return true;
}

void DiffModPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(
      kKind,
      [](std::shared_ptr<const PuzzleKinds::Record> record,
         std::string& error) -> engine::ScreenRef {
        TableRef own = PuzzleData::ForDevice(record->data, UI::GetDescKey());
        // A record without a usable colour table passes a null set on, which `CheckRecord` turns
        // into an error text instead of a screen.
        const TableRef colour =
            own->RawGet(kVariant).IsTable() ? own->RawGet(kVariant).AsTable() : TableRef();
        if (!CheckRecord(colour, record->file, error)) return nullptr;
        // The screen gets a deep copy of the colour set, so it shares no table with the loaded
        // record.
        return engine::MakeScreen<DiffModPuzzleScreen>(record->puzzle_id, DeepCopy(colour));
      });
  PuzzleKinds::RegisterVariant(DiffPuzzleScreen::kKind, kVariant, kKind);
}

// `data` goes to the base as a copy of the reference, not moved, because the next initializer
// still reads the piece count from it.
DiffModPuzzleScreen::DiffModPuzzleScreen(std::string puzzle_id, TableRef data)
    : DiffScreenBase(puzzle_id, data),
      game_(puzzle_id, static_cast<int>(data->RawGet("pieces").AsTable()->Length())) {}

TableRef DiffModPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

void DiffModPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef& data = Data();
  field_offset_ = data->RawGet("field_offset").AsNumber();
  // Dereferenced untested: `CheckRecord` has refused any set where these two pairs are missing.
  origin_ = *PuzzleData::Pair(data->RawGet("search_area_offset_left"));
  area_size_ = *PuzzleData::Pair(data->RawGet("search_area_size"));
  device_offset_ = LayoutFields::PairAt(TableOrEmpty(data, "pzl_data"), "device_offset", {0, 0});
  // The horizontal alignment joins the device offset once, here. Pieces, holder and half test all
  // use the sum, so they shift together.
  device_offset_.x += UI::GetAlignmentOffset().x;
  piece_scale_ = LayoutFields::PairAt(TableOrEmpty(desc, "puzzle_piece"), "scale", {1, 1});

  auto holder = engine::Make<engine::EntityHolder>("entity_holder");
  // One holder spans both halves, unlike a holder per half; `isLeftArea` tells them apart.
  holder->SetRect(
      {origin_.x + device_offset_.x, origin_.y + device_offset_.y, area_size_.x, area_size_.y});
  holder->SetSmartTap(true);
  holder->AddListener(
      engine::kEventEntityClick, [this](const engine::Event& e) { OnTap(e); }, &lifetime());
  holder_ = puzzle_back_cnt()->Attach(holder);
  SetField("entity_holder", holder);
  BuildPieces();

  CreateCommonParts(desc, piece_scale_.x);
  UIdisabled(false);
  auto found = engine::Make<engine::ParticleEmitter>("found_particle");
  found->SetEffect(PuzzleData::Text(data->RawGet("found_particle")).value_or(""), false);
  found_particle_ = puzzle_back_cnt()->Attach(found);

  // A game saved as solved reopens its completion at the fade-in: no completion of its own.
  if (Game().solved()) {
    UIdisabled(true);
  } else if (game_.Skipped()) {
    // A game that was skipped earlier runs the skip again on the freshly built pieces. This needs
    // `BuildPieces` and the found particle to be done, since `setPieceFound` works on both.
    doSkip();
  } else {
    CheckSolve();
  }
}

// Gives each remaining piece its entities: a difference gets the colour one alone, any other piece
// a colour one and a black-and-white one under the same id. Pieces already gone are left out, so a
// resumed game shows only what is left.
void DiffModPuzzleScreen::BuildPieces() {
  const Table* pieces = Data()->RawGet("pieces").TablePtr();
  Assert(pieces != nullptr, "the pieces must be a table");
  working_.clear();
  for (int n = 1; n <= game_.Pieces(); ++n) {
    if (game_.IsGone(n)) continue;
    const Table* piece = pieces->RawGet(n).TablePtr();
    const engine::Point at = *PuzzleData::Pair(piece->RawGet("position"));
    const bool difference = game_.IsDifference(n);
    auto add = [&](const std::string& sprite, double dx, bool enabled) {
      auto entity = engine::Make<engine::Entity>(ColourDiffGame::PieceId(n), sprite);
      entity->SetScale(piece_scale_.x, piece_scale_.y);
      entity->SetPos(at.x + dx + device_offset_.x, at.y + device_offset_.y);
      // Only a difference takes taps; a piece drawn in both halves lets them through, so tapping
      // it counts as a miss.
      entity->SetMouseTransparent(!enabled);
      engine::Entity* raw = holder_->AddEntity(entity);
      // The condition holds for both calls below, so each entity built is listed, the ones drawn
      // in both halves included.
      if (enabled || !difference) working_.push_back(raw);
    };
    add(piece->RawGet("sprite").AsString(), 0, difference);
    // The black-and-white half lies `field_offset_` to the left: with an offset of 400, a piece at
    // x 550 has its twin at 150.
    if (!difference) add(piece->RawGet("bw_sprite").AsString(), -field_offset_, false);
  }
}

void DiffModPuzzleScreen::Unload() {
  // These are raw pointers to the holder's entities, so they are dropped before the base unloads.
  working_.clear();
  PuzzleScreen::Unload();
}

// Splits the shared area at its middle. With origin 100, width 800 and device offset 20 the border
// is at 520: x 519 is left, 520 is right.
bool DiffModPuzzleScreen::isLeftArea(engine::Point point) const {
  return point.x - device_offset_.x < origin_.x + area_size_.x / 2;
}

// ---- taps

void DiffModPuzzleScreen::OnTap(const engine::Event& event) {
  if (IsTapBlocked()) return;
  const engine::Point p = event.pos;
  // Differences exist in the colour half only, so a tap on the left is looked up `field_offset_`
  // further right. The wrong-click mark still uses the real point `p`.
  const engine::Point lookup = isLeftArea(p) ? engine::Point{p.x + field_offset_, p.y} : p;
  if (engine::Entity* piece = holder_->EntityAt(lookup.x, lookup.y)) {
    checkPieceFound(piece->id());
  } else {
    ShowWrongClick(p);
  }
  // Tested after the find, because `setPieceFound` may just have solved the game; the move is
  // taken before `CheckFailed` looks at what is left.
  if (!IsSolved()) {
    decreasePuzzleNumberOfMoves(1);
    CheckFailed();
  }
}

void DiffModPuzzleScreen::checkPieceFound(const std::string& piece_id) {
  // Matches are gathered first, since `setPieceFound` erases from `working_` and would invalidate
  // a loop running over it.
  std::vector<engine::Entity*> found;
  for (engine::Entity* entity : working_)
    if (entity->id() == piece_id) found.push_back(entity);
  for (engine::Entity* entity : found) setPieceFound(entity);
}

void DiffModPuzzleScreen::setPieceFound(engine::Entity* piece) {
  Assert(piece != nullptr);
  // The digits start after six characters of the id, so this depends on the prefix that
  // `ColourDiffGame::PieceId` writes.
  const int number = std::atoi(piece->id().c_str() + 6);
  // `Take` runs during a skip as well; only the interface update, solve check and particle are
  // held back, as `doSkip` does the first two once for the whole batch.
  if (game_.Take(number) && !game_.Skipped()) {
    UpdateInterface();
    CheckSolve();
    found_particle_->Stop();
    found_particle_->SetPosition(piece->pos().x, piece->pos().y);
    found_particle_->Start();
  }
  // The pointer leaves the list before the entity is deleted, and the particle above has read its
  // position by then.
  std::erase(working_, piece);
  piece->Delete();
}

// ---- the solve

void DiffModPuzzleScreen::doOnSolve() {
  StartCompletionEffects();
}

bool DiffModPuzzleScreen::doIsCompleting() const {
  return game_.IsComplete();
}

// ---- the skip

bool DiffModPuzzleScreen::doCanSkip() const {
  return !IsSolved() && !IsTapBlocked();
}

void DiffModPuzzleScreen::doSkip() {
  LockPuzzleUI(true);
  UIdisabled(true);
  game_.SkipAll();
  UpdateInterface();
  // A copy, because each `setPieceFound` shrinks `working_`. `SkipAll` comes earlier so that the
  // calls see a skipped game and stay quiet.
  const std::vector<engine::Entity*> all = working_;
  for (engine::Entity* entity : all) setPieceFound(entity);
  CheckSolve();
}

// ---- what the runner shows

std::optional<engine::Point> DiffModPuzzleScreen::TapPoint(int piece, bool colour_half) const {
  if (game_.IsGone(piece)) return std::nullopt;
  const Table* pieces = Data()->RawGet("pieces").TablePtr();
  const Table* data = pieces ? pieces->RawGet(piece).TablePtr() : nullptr;
  if (!data) return std::nullopt;
  const engine::Point at = *PuzzleData::Pair(data->RawGet("position"));
  // Colour and black-and-white entities share an id, so the x tells them apart. The exact
  // comparison works because `BuildPieces` places the colour one with the same sum.
  for (engine::Entity* entity : holder_->Entities())
    if (entity->id() == ColourDiffGame::PieceId(piece) &&
        entity->pos().x == at.x + device_offset_.x) {
      engine::Point c = entity->rect().Center();
      if (!colour_half) c.x -= field_offset_;
      return c;
    }
  return std::nullopt;
}

std::vector<std::string> DiffModPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  std::string state =
      "board " + std::to_string(game_.FoundCount()) + " of " + std::to_string(game_.SearchCount()) +
      " colour differences found, skill level " + std::to_string(game_.SkillLevel());
  if (game_.Skipped()) state += ", skipped";
  if (IsTapBlocked()) state += ", taps blocked";
  if (game_.IsComplete()) state += ", completing";
  lines.push_back(state);
  for (int n = 1; n <= game_.Pieces(); ++n) {
    const std::optional<engine::Point> colour = TapPoint(n, true);
    const std::optional<engine::Point> bw = TapPoint(n, false);
    // Pieces that are gone have no tap point and get no line.
    if (!colour || !bw) continue;
    lines.push_back("  piece " + std::to_string(n) + " " +
                    (game_.IsDifference(n) ? "a difference" : "in both halves") + " at " +
                    Num(colour->x) + "," + Num(colour->y) + " and " + Num(bw->x) + "," +
                    Num(bw->y));
  }
  return lines;
}

}  // namespace qm
