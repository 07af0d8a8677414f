// The differences kind of mini-game and its penalty overlay.
#include "game/ui/screens/puzzles/diff_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/pzl_piece.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Orders handed out by `KindDialogsOrder`; the penalty overlay's is the higher of the two.
constexpr int kParticleLayerOrder = 11;
constexpr int kOverlayOrder = 15;

std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

// All four edges count as inside, so a point on an edge shared by two areas is in both; `OnTap`
// settles that in favour of the left half.
bool Inside(const engine::Rect& r, engine::Point p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace

// ---- the penalty overlay

std::shared_ptr<PuzzleDisableUiDialog> PuzzleDisableUiDialog::Make(
    std::function<double()> penalty) {
  return engine::MakeDialog<PuzzleDisableUiDialog>(std::move(penalty));
}

// Keeps a function rather than a number, so that each opening asks for the penalty as it stands
// then.
PuzzleDisableUiDialog::PuzzleDisableUiDialog(std::function<double()> penalty)
    : Dialog(kId), penalty_(std::move(penalty)) {}

void PuzzleDisableUiDialog::Create() {
  Dialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

// The background fills the area from 0,0, while the label sits in its own container so that the
// alignment offset moves the label alone. Without sizes in the layout, the display's logical size
// is used.
void PuzzleDisableUiDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const double w = LayoutFields::NumberAt(desc, "screen_width", engine::Display().logical_width);
  const double h = LayoutFields::NumberAt(desc, "screen_height", engine::Display().logical_height);
  auto back = engine::Make<engine::Image>("back_img");
  back->SetRect({0, 0, w, h});
  back->SetSprite("pause_back_spr");
  GUICreator::KeepAsField(*this, Attach(back));
  auto container = engine::Make<engine::Widget>("ui_cnt");
  engine::Widget* ui = GUICreator::KeepAsField(*this, Attach(container));
  label_ = GUICreator::KeepAsField(
      *ui, GUICreator::AddLabel(ui, "wrong_time_label", TableOrEmpty(desc, "wrong_time_label")));
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  ui->Move(offset.x, offset.y);
  const engine::Point centre{w / 2, h / 2};
  // Both transforms work about the middle of the area. The closing one also grows from 1 to 1.5.
  SetOpenTransform({{0, 0, 0, 1, 1, 0, 0}, {kFadeMs, 0, 0, 1, 1, 0, 1}}, centre);
  SetCloseTransform({{0, 0, 0, 1, 1, 0, 1}, {kFadeMs, 0, 0, 1.5, 1.5, 0, 0}}, centre);
}

void PuzzleDisableUiDialog::OnOpening() {
  Dialog::OnOpening();
  // The text is set once per opening and the cast drops fractions: 5.9 shows as 5. Without a label
  // or a penalty function it stays as it was.
  if (label_ && penalty_)
    label_->SetText(SafeFormat(GetString("penalty_time"), static_cast<int64_t>(penalty_())));
}

// ---- the screen

bool DiffPuzzleScreen::CheckRecord(const TableRef& record, const std::string& source,
                                   std::string& error) {
  // `doCreate` and `BuildPieces` rely on this check and do not test the pieces list or the area
  // pairs again. A null record gives no list and stops here, before `record` is dereferenced
  // below.
  const Table* pieces = PuzzleData::List(record ? record->RawGet("pieces") : Value());
  if (!pieces || pieces->Length() == 0) {
    error = PuzzleData::Fault(source, {record.get()}, "'pieces' must list the picture's pieces");
    return false;
  }
  // The first incomplete piece ends the check, and its number, counted from 1, goes into the
  // message.
  for (std::size_t n = 1; n <= pieces->Length(); ++n) {
    const Table* piece = pieces->RawGet(static_cast<int64_t>(n)).TablePtr();
    if (!piece || !PuzzleData::Text(piece->RawGet("full_sprite")) ||
        !PuzzleData::Text(piece->RawGet("cut_sprite")) ||
        !PuzzleData::Pair(piece->RawGet("position"))) {
      error = PuzzleData::Fault(
          source, {piece, pieces},
          "piece " + std::to_string(n) + " needs a 'full_sprite', a 'cut_sprite' and a 'position'");
      return false;
    }
  }
  for (const char* key :
       {"search_area_offset_left", "search_area_offset_right", "search_area_size"})
    if (!PuzzleData::Pair(record->RawGet(key))) {
      error =
          PuzzleData::Fault(source, {record.get()}, std::string("'") + key + "' must be {x, y}");
      return false;
    }
  return true;
}

void DiffPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              TableRef own = PuzzleData::ForDevice(record->data, UI::GetDescKey());
                              // The check runs on the device's own version of the data, the same
                              // table the screen is then built from.
                              if (!CheckRecord(own, record->file, error)) return nullptr;
                              return engine::MakeScreen<DiffPuzzleScreen>(record->puzzle_id, own);
                            });
}

// The base receives a copy of the `data` reference, as the piece count is read from it right
// after.
DiffPuzzleScreen::DiffPuzzleScreen(std::string puzzle_id, TableRef data)
    : DiffScreenBase(puzzle_id, data),
      game_(puzzle_id, static_cast<int>(data->RawGet("pieces").AsTable()->Length())),
      penalty_(puzzle_id) {}

TableRef DiffPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

// Adds two entries to the base's orders. `doCreate` looks up the particle layer's under the same
// name, so the key has to match there.
std::map<std::string, int, std::less<>> DiffPuzzleScreen::KindDialogsOrder() const {
  std::map<std::string, int, std::less<>> order = DiffScreenBase::KindDialogsOrder();
  order["magic_particle_layer"] = kParticleLayerOrder;
  order[PuzzleDisableUiDialog::kId] = kOverlayOrder;
  return order;
}

void DiffPuzzleScreen::doInit() {
  game_.SetSkipped(false);
}

// A half's area on screen: with offset {600, 100}, device offset {20, 0} and size {400, 300} it
// runs from 620,100 to 1020,400. Holders and tap tests share it.
engine::Rect DiffPuzzleScreen::HalfRect(bool left) const {
  const engine::Point o = left ? left_offset_ : right_offset_;
  // Each half is its own area alone.
  return {o.x + device_offset_.x, o.y + device_offset_.y, area_size_.x, area_size_.y};
}

void DiffPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef& data = Data();
  // These three pairs are present because `CheckRecord` passed the record before the screen was
  // made.
  left_offset_ = *PuzzleData::Pair(data->RawGet("search_area_offset_left"));
  right_offset_ = *PuzzleData::Pair(data->RawGet("search_area_offset_right"));
  area_size_ = *PuzzleData::Pair(data->RawGet("search_area_size"));
  device_offset_ = LayoutFields::PairAt(TableOrEmpty(data, "pzl_data"), "device_offset", {0, 0});
  device_offset_.x += UI::GetAlignmentOffset().x;
  const TableRef piece = TableOrEmpty(desc, "puzzle_piece");
  piece_scale_ = LayoutFields::PairAt(piece, "scale", {1, 1});
  effect_scale_ = LayoutFields::NumberAt(piece, "effect_scale", 1);
  effect_offset_ = LayoutFields::PairAt(piece, "offset", {0, 0});

  // Both holders must exist before `BuildPieces`, which asserts them and attaches pieces to them.
  for (bool left : {true, false}) {
    auto holder = engine::Make<engine::EntityHolder>(left ? "left" : "right");
    holder->SetRect(HalfRect(left));
    holder->SetSmartTap(true);
    holder->AddListener(
        engine::kEventEntityClick, [this](const engine::Event& e) { OnTap(e); }, &lifetime());
    engine::EntityHolder* raw = puzzle_back_cnt()->Attach(holder);
    SetField(raw->id(), holder);
    (left ? left_ : right_) = raw;
  }
  BuildPieces();
  CreateCommonParts(desc, piece_scale_.x);

  auto layer = engine::Make<MagicParticleLayer>("find_diff_magic_particle_layer");
  layer->SetZ(GetDialogOrder("magic_particle_layer"));
  particle_layer_ = Attach(layer);
  wrong_timer_ = &AddTimer("wrong_timer");
  wrong_timer_->SetHandler([this](engine::Timer&) { OnWrongTimer(); });
  // The overlay asks this screen for the penalty through the callback. The raw pointer kept in
  // `overlay_` serves `IsTapBlocked` and the penalty methods, while the dialog itself is attached
  // below.
  std::shared_ptr<PuzzleDisableUiDialog> overlay =
      PuzzleDisableUiDialog::Make([this] { return GetPenaltyTime(); });
  overlay_ = overlay.get();
  AttachDialog(overlay);
  SetField(PuzzleDisableUiDialog::kId, overlay);
  UIdisabled(false);

  // Comes after the pieces and the particle layer, because `doSkip` starts a piece's found
  // animation, which uses that layer.
  if (game_.Skipped())
    doSkip();
  else
    game_.SetSkipped(false);
  // A game saved as solved reopens its completion at the fade-in: no completion of its own.
  if (!Game().solved())
    CheckSolve();
  else
    UIdisabled(true);
}

// Draws each piece according to the model: one with no side goes into both halves, a difference
// only into the half it belongs to, and a found one into neither.
void DiffPuzzleScreen::BuildPieces() {
  Assert(left_ && right_, "both halves' holders are needed");
  const Table* pieces = Data()->RawGet("pieces").TablePtr();
  Assert(pieces != nullptr, "the pieces must be a table");
  for (int n = 1; n <= game_.Pieces(); ++n) {
    const std::optional<DiffGame::Side> side = game_.SideOf(n);
    if (side == DiffGame::Side::Found) continue;
    for (bool left : {true, false}) {
      // An empty side equals neither value, so a piece without one passes this test in both
      // rounds. A `Left` difference is passed over in the right round.
      if (side == (left ? DiffGame::Side::Right : DiffGame::Side::Left)) continue;
      auto piece =
          engine::Make<PzlPiece>("piece" + std::to_string(n), DeepCopy(pieces->RawGet(n).AsTable()),
                                 left ? "left" : "right");
      const engine::Point o = left ? left_offset_ : right_offset_;
      const engine::Point at = piece->pos();
      // Set before the handler below is added, so making the piece active does not reach
      // `CheckSolve`.
      piece->SetState(PieceState::Active);
      piece->SetScale(piece_scale_.x, piece_scale_.y);
      // Piece positions are relative to their half: x 50 with a half offset of 600 and a device
      // offset of 20 lands at 670.
      piece->SetPosition({at.x + o.x + device_offset_.x, at.y + o.y + device_offset_.y});
      piece->AttachToControl(left ? left_ : right_);
      // `OnTap` and `doSkip` do not check for the solve themselves. It is checked here as the
      // piece changes state, which ties the end of the game to the piece's animation.
      piece->onStateChanged.Add(this, [this](PzlPiece* p) {
        if (p->GetState() == PieceState::Found) p->SetMouseTransparent(true);
        CheckSolve();
      });
      // A piece drawn in both halves is no difference and never answers a tap.
      piece->SetMouseTransparent(!side.has_value());
      (left ? left_pieces_ : right_pieces_)[n] = piece.get();
    }
  }
}

void DiffPuzzleScreen::Unload() {
  // Handlers go first, so that a state change during the base's unload cannot call back into this
  // screen, and the raw pointers are dropped with them.
  for (auto* pieces : {&left_pieces_, &right_pieces_}) {
    for (auto& [n, piece] : *pieces) piece->onStateChanged.RemoveAll();
    pieces->clear();
  }
  PuzzleScreen::Unload();
}

// Null is a normal answer: a difference is stored for one half only, and pieces found before the
// board was built are not stored at all.
PzlPiece* DiffPuzzleScreen::Piece(int number, bool left) const {
  const auto& pieces = left ? left_pieces_ : right_pieces_;
  auto it = pieces.find(number);
  return it == pieces.end() ? nullptr : it->second;
}

PzlPiece* DiffPuzzleScreen::PieceAt(bool left, engine::Point point) const {
  engine::EntityHolder* holder = left ? left_ : right_;
  // The cast of a null entity is null too, so callers need a single test for nothing hit.
  return dynamic_cast<PzlPiece*>(holder->EntityAt(point.x, point.y));
}

// ---- taps

void DiffPuzzleScreen::OnTap(const engine::Event& event) {
  if (IsTapBlocked()) return;
  const engine::Point p = event.pos;
  // The distance between the two pictures. A tap is carried over by it, so that the same spot can
  // be examined in both halves.
  const double gap = right_offset_.x - left_offset_.x;
  const engine::Rect left_rect = HalfRect(true);
  const engine::Rect right_rect = HalfRect(false);
  const bool in_left = Inside(left_rect, p);
  const bool in_right = Inside(right_rect, p) && !in_left;
  // With halves at 100 and 600 the gap is 500, and a tap at x 650 is examined at 150 on the left.
  // A tap outside both halves keeps its point, fails the next test and costs nothing.
  const engine::Point left_point = in_right ? engine::Point{p.x - gap, p.y} : p;
  if (!Inside(left_rect, left_point)) return;
  const engine::Point right_point = in_left ? engine::Point{p.x + gap, p.y} : p;
  if (!Inside(right_rect, right_point)) return;
  PzlPiece* left_piece = PieceAt(true, left_point);
  PzlPiece* right_piece = PieceAt(false, right_point);
  // A piece already on its way out swallows the tap, so a second tap on it brings neither another
  // find nor a penalty.
  for (PzlPiece* piece : {left_piece, right_piece})
    if (piece && piece->GetState() != PieceState::Active) return;
  // Exactly one piece under the two points means a difference. None, or one on each side, is a
  // miss.
  if ((left_piece != nullptr) != (right_piece != nullptr)) {
    PzlPiece* piece = left_piece ? left_piece : right_piece;
    // Skips the five letters of "piece": "piece12" gives 12. The id is written in `BuildPieces`.
    const int number = std::atoi(piece->id().c_str() + 5);
    setPieceFound(piece, left_piece != nullptr);
    game_.Find(number);
    UIdisabled(true);
    UpdateInterface();
    // A find clears the penalty state that earlier misses built up.
    penalty_.Reset();
  } else {
    engine::PlaySound(kWrongSound);
    ShowWrongClick(p);
    ApplyPenaltyTime();
  }
  if (!IsSolved()) CheckFailed();
}

// Starts the piece's leaving animation only; recording the find in the model is up to the caller,
// and both `OnTap` and `doSkip` call `Find` right after.
void DiffPuzzleScreen::setPieceFound(PzlPiece* piece, bool is_left) {
  Assert(piece != nullptr);
  const double gap = right_offset_.x - left_offset_.x;
  // The piece carries the "puzzle_piece" scale; the frames scale it from there.
  auto frame = [](double ms, double scale, double alpha) {
    engine::KeyFrame f;
    f.time_ms = ms;
    f.scale_x = f.scale_y = scale;
    f.alpha = alpha;
    return f;
  };
  // Where the second effect goes, relative to the piece: towards the other half, so the sign
  // depends on the side the piece is drawn in.
  const engine::Point second{is_left ? gap + effect_offset_.x : -gap, 0};
  // The effect and sound start at the first frame. The piece then holds until 1010 ms, fades out
  // by 1200 and shrinks to nothing at 1210.
  piece->SetFoundTransform({{frame(0, 1, 1),
                             [this, piece, second] {
                               if (!game_.Skipped()) engine::PlaySound(kFoundSound);
                               piece->effect_offset = effect_offset_;
                               piece->effect_scale = effect_scale_;
                               piece->StartParticleCompleteEffect(particle_layer_, second);
                             }},
                            {frame(1010, 1, 1), nullptr},
                            {frame(1200, 1, 0), nullptr},
                            {frame(1210, 0, 0), nullptr}});
  // Leaving `Active` is what makes `OnTap` ignore the piece and `doSkip` and `doCanSkip` pass over
  // it while it animates.
  piece->SetState(PieceState::Moving);
}

// ---- the solve

void DiffPuzzleScreen::doOnSolve() {
  // The first call only: the solve runs it once more on the closed emitters.
  if (effects_started_) return;
  effects_started_ = true;
  StartCompletionEffects();
}

bool DiffPuzzleScreen::doIsCompleting() const {
  return game_.IsComplete();
}

bool DiffPuzzleScreen::IsTapBlocked() const {
  // The overlay is null until `doCreate` has made it. Once it is open, taps wait until the penalty
  // runs out.
  return DiffScreenBase::IsTapBlocked() || (overlay_ && overlay_->IsOpen());
}

// ---- the penalty

void DiffPuzzleScreen::ApplyPenaltyTime() {
  // The overlay opens only for a penalty above zero, but the timer starts either way.
  if (penalty_.Apply() > 0) overlay_->Open();
  wrong_timer_->Run(MisclickPenalty::FirstTickMs);
}

// Each tick runs the timer again until the penalty reports that nothing is left, and the last one
// closes the overlay. The panel is refreshed after `Tick`, which is given the game.
void DiffPuzzleScreen::OnWrongTimer() {
  const bool more = penalty_.Tick(Game());
  TopPanelUpdate();
  if (more)
    wrong_timer_->Run(MisclickPenalty::TickMs);
  else
    overlay_->Close();
}

// ---- the skip

bool DiffPuzzleScreen::doCanSkip() const {
  if (IsSolved()) return false;
  // Needs at least one unfound difference whose piece is still active; if the remaining ones are
  // already animating there is nothing for a skip to take.
  for (const auto& [n, side] : game_.Sides()) {
    if (side == DiffGame::Side::Found) continue;
    PzlPiece* piece = Piece(n, side == DiffGame::Side::Left);
    if (piece && piece->GetState() == PieceState::Active) return true;
  }
  return false;
}

// Finds a single difference per call, the first in the model's order whose piece is active. With
// none left to take, it only refreshes the interface and releases the lock.
void DiffPuzzleScreen::doSkip() {
  for (const auto& [n, side] : game_.Sides()) {
    if (side == DiffGame::Side::Found) continue;
    const bool left = side == DiffGame::Side::Left;
    PzlPiece* piece = Piece(n, left);
    if (!piece || piece->GetState() != PieceState::Active) continue;
    UIdisabled(true);
    LockPuzzleUI(true);
    setPieceFound(piece, left);
    game_.Find(n);
    // Ends the loop as soon as `Find` has changed the model, so it does not go on over sides that
    // have just been altered.
    break;
  }
  UpdateInterface();
  LockPuzzleUI(false);
}

// ---- what the runner shows

std::optional<engine::Point> DiffPuzzleScreen::TapPoint(int number, bool left) const {
  const std::optional<DiffGame::Side> side = game_.SideOf(number);
  if (side == DiffGame::Side::Found) return std::nullopt;
  // A difference is looked up in the half that draws it, whichever half was asked for; a piece
  // without a side uses the requested half's own copy.
  const bool drawn_left = side ? *side == DiffGame::Side::Left : left;
  PzlPiece* piece = Piece(number, drawn_left);
  if (!piece) return std::nullopt;
  engine::Point c = piece->rect().Center();
  const double gap = right_offset_.x - left_offset_.x;
  // Moves the centre to the other half when needed: drawn on the left at 150 with a gap of 500,
  // the right-hand point is 650.
  if (left != drawn_left) c.x += left ? -gap : gap;
  return c;
}

std::vector<std::string> DiffPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  std::string state = "board " + std::to_string(game_.FoundCount()) + " of " +
                      std::to_string(game_.SearchCount()) + " differences found, skill level " +
                      std::to_string(game_.SkillLevel()) + ", misclicks " +
                      Num(penalty_.Misclicks());
  if (penalty_.Running()) state += ", penalty " + Num(penalty_.Left()) + " s";
  if (overlay_ && overlay_->IsOpen()) state += ", penalty overlay open";
  if (IsTapBlocked()) state += ", taps blocked";
  if (game_.IsComplete()) state += ", completing";
  lines.push_back(state);
  for (int n = 1; n <= game_.Pieces(); ++n) {
    const std::optional<DiffGame::Side> side = game_.SideOf(n);
    if (side == DiffGame::Side::Found) continue;
    const std::optional<engine::Point> l = TapPoint(n, true);
    const std::optional<engine::Point> r = TapPoint(n, false);
    // Both points are needed for a line, so a piece that is not on the board is left out.
    if (!l || !r) continue;
    std::string line = "  piece " + std::to_string(n) + " ";
    line += !side ? "in both halves"
                  : std::string("a difference in the ") +
                        (*side == DiffGame::Side::Left ? "left" : "right") + " half";
    line += " at " + Num(l->x) + "," + Num(l->y) + " and " + Num(r->x) + "," + Num(r->y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
