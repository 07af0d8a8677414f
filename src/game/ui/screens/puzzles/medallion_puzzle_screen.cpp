// The medallion kind of mini-game.
#include "game/ui/screens/puzzles/medallion_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "engine/tree_dump.h"
#include "engine/widget_hooks.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/pzl_piece.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

std::optional<std::vector<MedallionRings::Ring>> MedallionPuzzleScreen::ReadLevel(
    const TableRef& record, int64_t skill_level, const std::string& source, std::string& error) {
  const Table* levels = record ? PuzzleData::List(record->RawGet("pieces")) : nullptr;
  if (!levels) {
    error = PuzzleData::Fault(source, {record.get()},
                              "'pieces' must list the rings of each skill level");
    return std::nullopt;
  }
  const Value list = levels->RawGet(skill_level);
  if (list.IsNil()) {
    error = PuzzleData::Fault(source, {levels, record.get()},
                              "no rings of skill level " + std::to_string(skill_level));
    return std::nullopt;
  }
  const std::string where = PuzzleData::Place(source, {list.TablePtr(), levels}) +
                            "}, skill level " + std::to_string(skill_level);
  if (const Table* rings = list.TablePtr())
    for (const Value& ring : rings->ListPart()) {
      const Table* r = ring.TablePtr();
      if (!r || !PuzzleData::Text(r->RawGet("cut_sprite")) ||
          !PuzzleData::Pair(r->RawGet("position"))) {
        error = where + ": every ring needs a 'cut_sprite' and a 'position'";
        return std::nullopt;
      }
    }
  return MedallionRings::Read(list, record->RawGet("rotation_size"), where, error);
}

void MedallionPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              TableRef own = PuzzleData::ForDevice(record->data, UI::GetDescKey());
                              const int64_t skill = PuzzleData::SkillLevel(record->puzzle_id);
                              std::optional<std::vector<MedallionRings::Ring>> rings =
                                  ReadLevel(own, skill, record->file, error);
                              if (!rings) return nullptr;
                              return engine::MakeScreen<MedallionPuzzleScreen>(
                                  record->puzzle_id, own, std::move(*rings), skill);
                            });
}

MedallionPuzzleScreen::MedallionPuzzleScreen(std::string puzzle_id, TableRef data,
                                             std::vector<MedallionRings::Ring> rings,
                                             int64_t skill_level)
    : PuzzleScreen(puzzle_id, std::move(data)),
      rings_(std::move(rings)),
      skill_level_(skill_level) {}

TableRef MedallionPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

void MedallionPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef times = TableOrEmpty(desc, "transform_time");
  click_seconds_ = LayoutFields::NumberAt(times, "on_user_click", 0.1);
  skip_seconds_ = LayoutFields::NumberAt(times, "on_skip_piece", 0.1);
  const engine::Point scale = LayoutFields::PairAt(TableOrEmpty(desc, "entity"), "scale", {1, 1});
  const engine::Point offset = UI::GetAlignmentOffset();

  auto board = engine::Make<engine::EntityHolder>("board");
  board->SetRect(UI::MakeRectWithAlignment(TableOrEmpty(desc, "entity_holder")->RawGet("rect")));
  board->SetShareTouches(true);
  board->AddListener(
      engine::kEventEntityClick, [this](const engine::Event& e) { OnBoardClick(e); }, &lifetime());
  board_ = puzzle_back_cnt()->Attach(board);
  SetField("board", board);

  const Table* levels = Data()->RawGet("pieces").TablePtr();
  const Table* list = levels ? levels->RawGet(skill_level_).TablePtr() : nullptr;
  for (int n = 1; n <= rings_.Count(); ++n) {
    TableRef record = DeepCopy(list->RawGet(n).AsTable());
    const engine::Point at = LayoutFields::PairOf(record->RawGet("position"));
    record->Set("position", Table::List({at.x + offset.x, at.y + offset.y}));
    record->Set("full_sprite", Value());
    record->Set("rotation", 0);
    auto piece = std::make_shared<PzlPiece>(GetPieceId(n), record);
    const double w =
        engine::SpriteSize(record->RawGet("cut_sprite").AsString()).value_or(engine::Point{0, 0}).x;
    piece->SetAnchor(w / 2, w / 2);
    piece->SetPos(at.x + offset.x, at.y + offset.y);
    piece->SetAngle(std::fmod(rings_.Angle(n), 360.0));
    piece->SetState(PieceState::Active);
    piece->SetScale(scale.x, scale.y);
    pieces_[n] = static_cast<PzlPiece*>(board_->AddEntity(piece));
    records_[n] = record;
  }

  const TableRef solve = TableOrEmpty(Data(), "solve_effect");
  auto effect = engine::Make<engine::ParticleEmitter>("solve_effect_medallion_pzl");
  effect->SetEffect(kSolveParticle, true);
  const engine::Point effect_at = UI::MakePointWithAlignment(solve->RawGet("pos"));
  effect->SetPosition(effect_at.x, effect_at.y);
  effect->SetScale(LayoutFields::NumberAt(solve, "scale", 1));
  solve_effect_ = puzzle_back_cnt()->Attach(effect);
  complete_timer_ = &AddTimer("complete_effect_timer");
  complete_timer_->SetHandler([this](engine::Timer& timer) {
    UIdisabled(false);
    timer.Stop();
    PuzzleScreen::onSolve();
  });
  UIdisabled(false);
  // A game saved as solved reopens its completion at the fade-in: only its look here.
  if (Game().solved()) {
    UIdisabled(true);
    board_->Hide();
    return;
  }
  CheckSolve();
}

void MedallionPuzzleScreen::Unload() {
  if (board_) board_->RemoveListenersOf(&lifetime());
  pieces_.clear();
  PuzzleScreen::Unload();
}

PzlPiece* MedallionPuzzleScreen::Ring(int ring) const {
  auto it = pieces_.find(ring);
  return it == pieces_.end() ? nullptr : it->second;
}

void MedallionPuzzleScreen::UIdisabled(bool flag) {
  if (flag)
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

// ---- taps and turns

void MedallionPuzzleScreen::OnBoardClick(const engine::Event& event) {
  if (IsTurning() || Game().IsSolved() || lock_btn()->IsVisible()) return;
  engine::Entity* entity = board_->EntityAt(event.pos.x, event.pos.y);
  if (!entity) return;
  for (const auto& [n, piece] : pieces_) {
    if (piece != entity) continue;
    for (const MedallionRings::Turn& turn : rings_.Tap(n)) RotatePieceOnAngle(turn, click_seconds_);
    return;
  }
}

void MedallionPuzzleScreen::RotatePieceOnAngle(const MedallionRings::Turn& turn, double seconds) {
  PzlPiece* piece = Ring(turn.ring);
  if (!piece) return;
  ++turning_;
  UIdisabled(true);
  const int ring = turn.ring;
  piece->StopTransforms();
  piece->SetAngle(0);
  piece->RunRotation(turn.from, turn.to, seconds * 1000,
                     [this, ring](engine::Widget&) { OnPieceFinishTransform(ring); });
}

void MedallionPuzzleScreen::OnPieceFinishTransform(int ring) {
  if (PzlPiece* piece = Ring(ring)) {
    piece->ResetVisual();
    piece->SetAngle(std::fmod(rings_.Angle(ring), 360.0));
  }
  if (turning_ > 0) --turning_;
  if (turning_ == 0) UIdisabled(false);
  CheckSolve();
}

// ---- the solve

void MedallionPuzzleScreen::onSolve() {
  if (Game().IsSettled() || IsTurning()) return;
  if (!Game().MarkSolved()) return;
  doOnSolve();
  SerializeAndSave();
  UIdisabled(true);
  ResumeFromPause();
  solve_effect_->Start();
  board_->Hide();
  complete_timer_->Run(
      PuzzleData::Delay(TableOrEmpty(Data(), "solve_effect")->RawGet("solve_delay")).value_or(0));
}

bool MedallionPuzzleScreen::doIsCompleting() const {
  return rings_.IsComplete();
}

// ---- the skip

bool MedallionPuzzleScreen::doCanSkip() const {
  return !IsTurning() && !Game().IsSolved() && rings_.FindPieceToSkip().has_value();
}

void MedallionPuzzleScreen::doSkip() {
  if (IsTurning()) return;
  if (const std::optional<MedallionRings::Turn> turn = rings_.Skip())
    RotatePieceOnAngle(*turn, skip_seconds_);
}

// ---- what the runner shows

std::optional<engine::Point> MedallionPuzzleScreen::TapPoint(int ring) const {
  PzlPiece* piece = Ring(ring);
  if (!piece || !board_->IsVisible()) return std::nullopt;
  const engine::Rect r = piece->rect();
  const double y = r.y + r.h / 2;
  for (double x = std::floor(r.x) + 3; x < r.x + r.w / 2; x += 1)
    if (board_->EntityAt(x, y) == piece) return engine::Point{x, y};
  return std::nullopt;
}

std::vector<std::string> MedallionPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  int home = 0;
  for (int n = 1; n <= rings_.Count(); ++n)
    home += MedallionRings::IsPieceOnCorrectPos(rings_.Angle(n));
  std::string state = "board " + std::to_string(home) + " of " + std::to_string(rings_.Count()) +
                      " rings at 0, skill level " + std::to_string(skill_level_);
  if (IsTurning()) state += ", turning";
  if (Game().IsSolved()) state += ", solved";
  lines.push_back(state);
  for (int n = 1; n <= rings_.Count(); ++n) {
    std::string line = "  ring " + std::to_string(n) + " at " + Num(rings_.Angle(n)) +
                       " degrees, step " + Num(rings_.RingAt(n).step);
    for (const MedallionRings::Link& link : rings_.RingAt(n).links)
      line += ", turns ring " + std::to_string(link.index) + " by " + std::to_string(link.rotation);
    if (const std::optional<engine::Point> tap = TapPoint(n))
      line += ", tap at " + Num(tap->x) + "," + Num(tap->y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
