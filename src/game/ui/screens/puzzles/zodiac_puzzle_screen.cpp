// The zodiac kind of mini-game.
#include "game/ui/screens/puzzles/zodiac_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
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
// Runs a board of N signs over 2 * N slots: 1 to N are start slots, N + 1 to 2 * N lie on the
// disk. RegisterKind checks a copied record and builds the ZodiacDisk model, and doCreate lays out
// the widgets from both. Drags and skips change the model first, then MoveSignTo flies the signs
// to where it put them. Releases and flight ends call checkSolve, which starts two timers in turn,
// the second ending in the base screen's onSolve. dragged_, flying_ and the lock button keep these
// actions from overlapping.
constexpr int N = ZodiacDisk::N;

// Rounds to two decimals for the printed lines: 12.3456 becomes 1235 / 100, which is 12.35.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

// The pointer is borrowed from the data table, so the table must outlive it. It is null for a
// missing slot; callers here use it untested because CheckRecord has already required every slot.
const Table* HolderRecord(const TableRef& data, int slot) {
  const Table* holders = data->RawGet("holders").TablePtr();
  return holders ? holders->RawGet(slot).TablePtr() : nullptr;
}

// The completion blink's alpha curve: the `transform` list of {alpha, time} points; none when a
// point lacks either or the list is empty.
std::optional<std::vector<EffectBlink::Point>> BlinkCurve(const Value& transform) {
  const Table* list = PuzzleData::List(transform);
  if (!list || list->Length() == 0) return std::nullopt;
  std::vector<EffectBlink::Point> curve;
  for (const Value& v : list->ListPart()) {
    const Table* point = v.TablePtr();
    const std::optional<double> alpha = point ? point->RawGet("alpha").Number() : std::nullopt;
    const std::optional<double> time = point ? point->RawGet("time").Number() : std::nullopt;
    if (!alpha || !time) return std::nullopt;
    curve.push_back({*alpha, *time});
  }
  return curve;
}

}  // namespace

// Tests what the build code later reads without looking, so a field that is newly dereferenced
// there needs a test here too. The sizes and numbers come first, then the completion effect, then
// each sign with its two slots; the first failure fills error and ends the check.
bool ZodiacPuzzleScreen::CheckRecord(const TableRef& record, const std::string& source,
                                     std::string& error) {
  const Table* pieces = PuzzleData::List(record->RawGet("pieces"));
  const Table* holders = PuzzleData::List(record->RawGet("holders"));
  const std::optional<int> views = PuzzleData::WholeNumber(record->RawGet("CountViews"));
  const std::optional<int> steps = PuzzleData::WholeNumber(record->RawGet("MaxStepsRotate"));
  if (!pieces || pieces->Length() != N || !holders || holders->Length() != 2 * N || !views ||
      *views < 1 || !steps || *steps < 1 || !PuzzleData::Pair(record->RawGet("CellSize")) ||
      !record->RawGet("StepRotate").Number()) {
    error = PuzzleData::Fault(source, {record.get()},
                              "the zodiac needs 12 signs, 24 slots, its views, turns, turning "
                              "step and slot size");
    return false;
  }
  const TableRef blink = TableOrEmpty(record, "solve_effect");
  if (!PuzzleData::Pair(blink->RawGet("position")) || !PuzzleData::Pair(blink->RawGet("size")) ||
      !PuzzleData::Text(blink->RawGet("sprite")) || !BlinkCurve(blink->RawGet("transform"))) {
    error = PuzzleData::Fault(source, {blink.get()},
                              "the zodiac's solve_effect needs its position, size, sprite and an "
                              "alpha curve of {alpha, time} points");
    return false;
  }
  // Indexed by place from 1, entry 0 unused. Since N disk slots must name N different places from
  // 1 to N, each place is taken exactly once, which the position search in doCreate relies on.
  std::vector<bool> places(N + 1, false);
  for (int i = 1; i <= N; ++i) {
    const Table* sign = pieces->RawGet(i).TablePtr();
    const std::optional<std::string> id =
        sign ? PuzzleData::Text(sign->RawGet("id")) : std::nullopt;
    const std::optional<std::vector<std::string>> sprites =
        sign ? PuzzleData::Texts(sign->RawGet("sprites")) : std::nullopt;
    const Table* start = holders->RawGet(i).TablePtr();
    const Table* own = holders->RawGet(N + i).TablePtr();
    const std::optional<int> place =
        own ? PuzzleData::WholeNumber(own->RawGet("index")) : std::nullopt;
    // The order of the tests matters: the pointers are checked before they are read, and the range
    // of place before it indexes places. Sign i owns holder N + i, whose id must match, while
    // start holder i must carry some other sign's id.
    if (!id || !sprites || static_cast<int>(sprites->size()) < *views || !start || !own ||
        !IsTrue(start->RawGet("start")) || !IsTrue(own->RawGet("right")) ||
        own->RawGet("id") != Value(*id) || start->RawGet("id") == Value(*id) ||
        !PuzzleData::Pair(start->RawGet("position")) ||
        !PuzzleData::Pair(own->RawGet("position")) || !place || *place < 1 || *place > N ||
        places[*place]) {
      error = PuzzleData::Fault(source, {sign, pieces},
                                "sign " + std::to_string(i) +
                                    " needs its pictures, a start slot, and its own disk slot at "
                                    "a place of its own");
      return false;
    }
    places[*place] = true;
  }
  return true;
}

void ZodiacPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(
      kKind,
      [](std::shared_ptr<const PuzzleKinds::Record> record,
         std::string& error) -> engine::ScreenRef {
        // Every build takes a fresh copy of the shipped data, so nothing turns or shifts twice.
        TableRef own = DeepCopy(PuzzleData::ForDevice(record->data, UI::GetDescKey()));
        // The check runs on the copy already fitted to the device, so it judges the same tables
        // that the lines below dereference. A null screen with error filled tells the caller of a
        // bad record.
        if (!CheckRecord(own, record->file, error)) return nullptr;
        const int skill = static_cast<int>(PuzzleData::SkillLevel(record->puzzle_id));
        const int open = PuzzleData::PiecesAtSkillLevel(record->puzzle_id, skill);
        // A count that CutOpenSlots would change is logged as a warning and does not stop the
        // screen from being built.
        if (ZodiacDisk::CutOpenSlots(open) != open)
          engine::LogWarning("[puzzle] " + record->puzzle_id + ": the balance opens " +
                             std::to_string(open) + " disk slots at skill level " +
                             std::to_string(skill) + "; " +
                             std::to_string(ZodiacDisk::CutOpenSlots(open)) + " are opened");
        std::vector<std::string> signs, starts;
        std::vector<int> places;
        // Entry i - 1 of signs and places describes disk holder N + i, and entry i - 1 of starts
        // the start holder i. The three lists must stay in step, as ZodiacDisk receives them side
        // by side.
        for (int i = 1; i <= N; ++i) {
          signs.push_back(HolderRecord(own, N + i)->RawGet("id").AsString());
          starts.push_back(HolderRecord(own, i)->RawGet("id").AsString());
          places.push_back(*PuzzleData::WholeNumber(HolderRecord(own, N + i)->RawGet("index")));
        }
        ZodiacDisk disk(signs, starts, places, skill, open,
                        *PuzzleData::WholeNumber(own->RawGet("MaxStepsRotate")),
                        *PuzzleData::WholeNumber(own->RawGet("CountViews")));
        return engine::MakeScreen<ZodiacPuzzleScreen>(record->puzzle_id, own, std::move(disk));
      });
}

ZodiacPuzzleScreen::ZodiacPuzzleScreen(std::string puzzle_id, TableRef data, ZodiacDisk disk)
    : PuzzleScreen(puzzle_id, std::move(data)), disk_(std::move(disk)) {}

TableRef ZodiacPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

// Slots count from 1 while slot_at_ counts from 0, and at() throws for a slot outside 1 to 2 * N.
// The stored places carry no alignment; it is added here, so every user of a slot's rectangle gets
// the same shift.
engine::Rect ZodiacPuzzleScreen::SlotRect(int slot) const {
  const engine::Point at = slot_at_.at(static_cast<std::size_t>(slot - 1));
  return {at.x + offset_.x, at.y + offset_.y, cell_.x, cell_.y};
}

void ZodiacPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef& data = Data();
  // A new game starts with its move count reset; a resumed one keeps the moves it had left.
  if (!Game().IsResumed()) User::resetPuzzleMovesLeft(GetId());
  offset_ = {UI::GetAlignmentOffset().x, 0};
  cell_ = LayoutFields::PairAt(data, "CellSize", {80, 80});
  piece_offset_ = LayoutFields::PairAt(data, "PieceOffset");
  scale_ = LayoutFields::PairAt(TableOrEmpty(desc, "zodiac_piece"), "scale", {1, 1}).x;

  // The slots' places: the start slots in the state's order, the disk turned by its steps.
  std::vector<engine::Point> data_at(2 * N);
  for (int s = 1; s <= 2 * N; ++s)
    data_at[s - 1] = LayoutFields::PairOf(HolderRecord(data, s)->RawGet("position"));
  slot_at_.assign(2 * N, {});
  // Start slot i takes the recorded position of the holder whose id stands i-th in the model's
  // order. If that order begins with the id of holder 5, slot 1 is drawn where the record puts
  // holder 5.
  for (int i = 1; i <= N; ++i)
    for (int s = 1; s <= N; ++s)
      if (HolderRecord(data, s)->RawGet("id") == Value(disk_.StartOrder()[i - 1]))
        slot_at_[i - 1] = data_at[s - 1];
  for (int s = N + 1; s <= 2 * N; ++s) {
    // Goes back by the disk's steps round the circle of places. Place 3 after 5 steps gives 3 - 1
    // - 5 = -3, then 9 after adding N, so place 10. The added N is needed because % keeps a
    // negative sign in C++.
    const int from_place = ((disk_.Place(s) - 1 - disk_.Rotate()) % N + N) % N + 1;
    for (int t = N + 1; t <= 2 * N; ++t)
      if (disk_.Place(t) == from_place) slot_at_[s - 1] = data_at[t - 1];
  }

  const TableRef disk = TableOrEmpty(data, "Disk");
  // The disk picture stands turned about its centre as far as its slots have moved.
  const double turn = *data->RawGet("StepRotate").Number() * disk_.Rotate();
  auto disk_img = engine::Make<engine::Image>("disk_img");
  disk_img->SetRect(UI::MakeRectWithAlignment(disk->RawGet("rect")));
  disk_img->SetSprite(LayoutFields::TextAt(disk, "sprite").value_or(""));
  disk_img->SetMouseTransparent(true);
  disk_img_ = puzzle_back_cnt()->Attach(disk_img);
  // Equal start and end angles and a time of 0 set the angle without a visible turn.
  disk_img_->RunRotation(turn, turn, 0);
  auto slots = engine::Make<engine::Widget>("puzzle_back_cnt");
  engine::Widget* slots_cnt = puzzle_back_cnt()->Attach(slots);
  const std::string lock = LayoutFields::TextAt(data, "LockSpr").value_or("");
  const std::string stroke = LayoutFields::TextAt(data, "HighlightSpr").value_or("");
  for (int s = 1; s <= 2 * N; ++s) {
    const std::string id = HolderRecord(data, s)->RawGet("id").AsString();
    auto lock_img = engine::Make<engine::Image>("lock_img_" + id);
    lock_img->SetRect(SlotRect(s));
    lock_img->SetSprite(lock);
    lock_img->SetMouseTransparent(true);
    // A lock covers a slot that the model does not offer. The strokes made next all begin hidden
    // and wait for a drag.
    if (disk_.IsAvailable(s)) lock_img->Hide();
    locks_[s] = slots_cnt->Attach(lock_img);
    auto stroke_img = engine::Make<engine::Image>("stroke_img_" + id);
    stroke_img->SetRect(SlotRect(s));
    stroke_img->SetSprite(stroke);
    stroke_img->SetMouseTransparent(true);
    stroke_img->Hide();
    strokes_[s] = slots_cnt->Attach(stroke_img);
  }
  const TableRef blink = TableOrEmpty(data, "solve_effect");
  engine::Point blink_at = LayoutFields::PairAt(blink, "position");
  blink_at.x += offset_.x;
  auto blink_effect = std::make_shared<EffectBlink>(
      &blink_at, PuzzleData::Pair(blink->RawGet("size")), PuzzleData::Text(blink->RawGet("sprite")),
      BlinkCurve(blink->RawGet("transform")));
  blink_effect->SetMouseTransparent(true);
  blink_effect->image()->SetMouseTransparent(true);
  blink_ = slots_cnt->Attach(blink_effect);
  blink_->RotateTo(turn);

  auto holder = engine::Make<engine::EntityHolder>("entity_holder");
  holder->SetRect(UI::MakeRectWithAlignment(TableOrEmpty(desc, "zodiac_holder")->RawGet("rect")));
  holder->SetShareTouches(true);
  holder->SetSmartTap(true);
  // Both listeners are tied to lifetime(), the key by which Unload removes them again.
  holder->AddListener(
      engine::kEventEntityPress, [this](const engine::Event& e) { OnPress(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityRelease, [this](const engine::Event& e) { OnRelease(e); }, &lifetime());
  holder_ = puzzle_back_cnt()->Attach(holder);
  SetField("entity_holder", holder);
  const Table* pieces = data->RawGet("pieces").TablePtr();
  for (int i = 1; i <= N; ++i) {
    const Table* sign = pieces->RawGet(i).TablePtr();
    const std::vector<std::string> sprites = *PuzzleData::Texts(sign->RawGet("sprites"));
    auto entity = engine::Make<engine::Entity>(
        sign->RawGet("id").AsString(), sprites.at(static_cast<std::size_t>(disk_.View() - 1)));
    // The size is divided by the scale that is then applied, so the sign still covers its cell: a
    // cell of 80 at scale 0.5 gives a base of 160.
    entity->SetBaseSize(cell_.x / scale_, cell_.y / scale_);
    entity->SetScale(scale_, scale_);
    entity->SetDraggable(true);
    const engine::Rect r = SlotRect(disk_.SlotOf(i));
    entity->SetPos(r.x, r.y);
    signs_[i] = static_cast<engine::Entity*>(holder_->AddEntity(entity));
  }
  auto effect = engine::Make<engine::ParticleEmitter>("piece_set_effect");
  effect->SetEffect(LayoutFields::TextAt(data, "piece_effect").value_or(""), false);
  effect->SetScale(scale_);
  set_effect_ = puzzle_back_cnt()->Attach(effect);
  solved_timer_ = &AddTimer("puzzle_solved_timer");
  // First half of the completion: the blink and its sound start, and the second timer waits
  // solve_delay before the base screen is told of the solve. A delay that cannot be read counts as
  // 0.
  solved_timer_->SetHandler([this](engine::Timer& timer) {
    timer.Stop();
    blink_->Play();
    complete_timer_->Run(
        PuzzleData::Delay(TableOrEmpty(Data(), "solve_effect")->RawGet("solve_delay")).value_or(0));
    engine::PlaySound(kCompleteSound);
  });
  complete_timer_ = &AddTimer("complete_effect_timer");
  complete_timer_->SetHandler([this](engine::Timer& timer) {
    timer.Stop();
    PuzzleScreen::onSolve();
  });
  lock_btn()->Hide();
  // A game saved as solved reopens its completion at the fade-in: only its look here.
  if (Game().solved()) {
    lock_btn()->Show();
    blink_->ShowEnd();
    // Returning before checkSolve keeps the timers of a finished completion from starting a second
    // time.
    return;
  }
  if (disk_.Finished()) {
    // A finished board laid out again: the signs off their own slots back to their start slots.
    lock_btn()->Show();
    for (int i = 1; i <= N; ++i)
      if (!disk_.IsSolved(disk_.SlotOf(i)) && !disk_.IsStart(disk_.SlotOf(i))) disk_.DropOn(i, i);
  } else {
    disk_.SetFinished(false);
  }
  // A board that is already solved when laid out starts its completion here, since no drop or
  // flight will follow to do so.
  checkSolve();
}

void ZodiacPuzzleScreen::Unload() {
  if (holder_) holder_->RemoveListenersOf(&lifetime());
  // The maps hold plain pointers to widgets owned elsewhere, so they are emptied before the base
  // unload. Sign then answers null for a late call.
  signs_.clear();
  strokes_.clear();
  locks_.clear();
  PuzzleScreen::Unload();
}

engine::Entity* ZodiacPuzzleScreen::Sign(int sign) const {
  auto it = signs_.find(sign);
  return it == signs_.end() ? nullptr : it->second;
}

// ---- lifting and dropping

void ZodiacPuzzleScreen::OnPress(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  // One sign at a time: no lift on a finished board, during another drag or while a sign is still
  // flying.
  if (!entity || disk_.Finished() || dragged_ || flying_ > 0) return;
  const int sign = PieceDrag::NumberOf(signs_, entity);
  if (sign == 0 || disk_.IsSignLocked(sign)) return;
  // Set before ShowStrokes, which asks the model which slots take the sign named by dragged_.
  dragged_ = sign;
  ShowStrokes(true);
  PieceDrag::Lift(*holder_, *entity, piece_offset_, event.pos);
  engine::PlaySound(kUpSound);
}

// Tests the middle of the sign's cell, not the finger: with a cell of 80 by 80, a corner at 100,
// 200 gives the point 140, 240. The edges count as inside, and a slot that holds the point but
// refuses the sign is passed over, so the search goes on.
std::optional<int> ZodiacPuzzleScreen::SlotUnderCentre(engine::Point corner, int dragged) const {
  const engine::Point c{corner.x + cell_.x / 2, corner.y + cell_.y / 2};
  for (int s = 1; s <= 2 * N; ++s) {
    const engine::Rect r = SlotRect(s);
    if (c.x >= r.x && c.x <= r.x + r.w && c.y >= r.y && c.y <= r.y + r.h && disk_.Takes(s, dragged))
      return s;
  }
  return std::nullopt;
}

void ZodiacPuzzleScreen::OnRelease(const engine::Event& event) {
  ShowStrokes(false);
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  // A release that does not belong to the lifted sign changes nothing beyond hiding the strokes.
  if (!dragged_ || !entity || Sign(*dragged_) != entity) return;
  const int sign = *dragged_;
  dragged_.reset();
  const engine::Point pos = entity->pos();
  entity->SetAnchor(0, 0);
  // Takes the lifting offset back out to find the cell's corner: a position of 150 with an offset
  // of 20 at scale 0.5 gives 140. The slot search and the flight both start from this corner.
  const engine::Point corner{pos.x - piece_offset_.x * scale_, pos.y - piece_offset_.y * scale_};
  entity->SetPos(corner.x, corner.y);
  const std::optional<int> target = SlotUnderCentre(corner, sign);
  if (!target) engine::PlaySound(kClickSound);
  // The model has the last word on where the sign goes, also when no slot was hit. The screen
  // follows drop.to and does not assume that it equals the target.
  const ZodiacDisk::Drop drop = disk_.DropOn(sign, target);
  MoveSignTo(sign, drop.to, false);
  if (disk_.IsSolved(drop.to)) {
    const engine::Point c = SlotRect(drop.to).Center();
    set_effect_->SetPosition(c.x, c.y);
    set_effect_->Stop();
    set_effect_->Start();
    engine::PlaySound(kSetSound);
  } else {
    engine::PlaySound(kClickSound);
  }
  // Runs before CheckFailed, because a drop that solves the board marks it finished and so is not
  // tested for failure. The move is charged last, when the model says that the drop costs one.
  checkSolve();
  if (!disk_.Finished()) CheckFailed();
  if (drop.costs_move) decreasePuzzleNumberOfMoves(1);
}

void ZodiacPuzzleScreen::ShowStrokes(bool on) {
  for (const auto& [s, stroke] : strokes_) {
    // Start slots are not lit, even those that would take the sign. With on false every stroke is
    // hidden, whatever dragged_ holds.
    const bool show = on && !disk_.IsStart(s) && dragged_ && disk_.Takes(s, *dragged_);
    if (show)
      stroke->Show();
    else
      stroke->Hide();
  }
}

// ---- flights

void ZodiacPuzzleScreen::MoveSignTo(int sign, int slot, bool turn) {
  engine::Entity* entity = Sign(sign);
  if (!entity) return;
  // The lock stays up until OnFlightEnd counts the last flight down on an unfinished board.
  lock_btn()->Show();
  const engine::Rect r = SlotRect(slot);
  const engine::Point from = entity->position();
  // The time follows the distance, so signs fly at one speed: at 500 pixels a second, a way of 300
  // by 400 is 500 pixels and takes 1000 ms.
  const double ms = std::hypot(r.x - from.x, r.y - from.y) / TransformSpeed * 1000;
  // Counted before the motion is started, so that its end callback finds this flight in the count.
  ++flying_;
  if (turn) entity->RunRotation(0, 360, ms);
  entity->RunMotion({r.x, r.y}, ms, [this, sign](engine::Widget&) { OnFlightEnd(sign); });
}

void ZodiacPuzzleScreen::OnFlightEnd(int sign) {
  if (flying_ > 0) --flying_;
  checkSolve();
  // With several signs in the air only the last one down frees the board, and a finished board
  // stays locked for its completion.
  if (flying_ == 0 && !disk_.Finished()) lock_btn()->Hide();
  // The skip's follow-up: the next sign once this one stands on its own slot.
  if (skipped_count_ && disk_.IsSolved(disk_.SlotOf(sign))) {
    const engine::Point c = SlotRect(disk_.SlotOf(sign)).Center();
    set_effect_->SetPosition(c.x, c.y);
    set_effect_->Stop();
    set_effect_->Start();
    engine::PlaySound(kSetSound);
    const int wanted =
        static_cast<int>(LayoutFields::NumberAt(Data(), "number_of_pieces_to_skip", 1));
    // One skip can move more than one sign, so the next waits until flying_ is 0. With 2 wanted,
    // the first landing finds a count of 1 and skips again; the second finds 2 and stops.
    if (*skipped_count_ < wanted && flying_ == 0) SkipNext();
  }
}

// ---- the solve

void ZodiacPuzzleScreen::checkSolve() {
  // Called after every drop and landing, so it must bear repeated calls: an unsolved board or a
  // settled game leaves at once.
  if (!disk_.BoardSolved() || Game().IsSettled()) return;
  // Read before SetFinished changes the answer. It is also true for a board reopened as finished,
  // whose timer has not started yet, so that board is saved again.
  const bool first = !disk_.Finished() || !solved_timer_->IsRunning();
  disk_.SetFinished(true);
  lock_btn()->Show();
  if (first) SerializeAndSave();
  // Once the blink has begun, a late landing must not start the first delay again. Before that,
  // each call runs the first timer anew.
  if (complete_timer_->IsRunning()) return;
  solved_timer_->Run(
      PuzzleData::Delay(TableOrEmpty(Data(), "solve_effect")->RawGet("effect_delay")).value_or(0));
}

// ---- the skip

bool ZodiacPuzzleScreen::doCanSkip() const {
  // A skip needs a board at rest, as SkipNext moves signs in the model at once and a sign in the
  // hand or in flight would no longer match it.
  return !disk_.Finished() && !dragged_ && flying_ == 0 && disk_.NextToSkip().has_value();
}

void ZodiacPuzzleScreen::doSkip() {
  // Must be set before SkipNext, which increments the value inside the optional.
  skipped_count_ = 0;
  SkipNext();
}

void ZodiacPuzzleScreen::SkipNext() {
  // SkipOne has already changed the model when it returns; the moves are what remains to be shown.
  // An empty list leaves the count alone and ends the chain.
  const std::vector<ZodiacDisk::Move> moves = disk_.SkipOne();
  if (moves.empty()) return;
  ++*skipped_count_;
  for (const ZodiacDisk::Move& move : moves) MoveSignTo(move.sign, move.to, true);
  // Called while the signs still fly, which does no harm to the state because the model already
  // has them in their final slots.
  Serialize();
}

// ---- focus

void ZodiacPuzzleScreen::FocusLost() {
  // A drag cut short by the loss of focus is ended as a drop where the sign is. The made-up event
  // needs just its source, since OnRelease reads the position from the entity itself.
  if (dragged_ && !disk_.Finished()) {
    holder_->OnTouchCancel();
    engine::Event release;
    release.source = Sign(*dragged_);
    OnRelease(release);
  }
  PuzzleScreen::FocusLost();
}

// ---- what the runner shows

std::optional<engine::Point> ZodiacPuzzleScreen::GrabPoint(int sign) const {
  engine::Entity* entity = Sign(sign);
  // Bars the same boards, signs and flights as OnPress, and adds the lock button, which would be
  // in the way of a tap. A drag under way is not looked at.
  if (!entity || disk_.Finished() || disk_.IsSignLocked(sign) || flying_ > 0 ||
      lock_btn()->IsVisible())
    return std::nullopt;
  return entity->rect().Center();
}

std::vector<std::string> ZodiacPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  int solved = 0;
  // Counts solved slots among the open ones, so the total reaches OpenDiskSlots and not always N.
  for (int s = N + 1; s <= 2 * N; ++s)
    solved += disk_.IsOpenDiskSlot(s) && disk_.IsSolved(s) ? 1 : 0;
  std::string state = "board " + std::to_string(solved) + " of " +
                      std::to_string(disk_.OpenDiskSlots()) +
                      " open slots hold their signs, turn " + std::to_string(disk_.Rotate()) +
                      ", view " + std::to_string(disk_.View());
  if (flying_ > 0) state += ", flying";
  if (disk_.Finished()) state += ", finished";
  lines.push_back(state);
  for (int i = 1; i <= N; ++i) {
    const int slot = disk_.SlotOf(i);
    std::string line = "  sign " + Sign(i)->id() +
                       (disk_.IsStart(slot) ? " on start slot " : " on disk slot ") +
                       std::to_string(slot);
    if (disk_.IsSolved(slot)) line += ", set";
    if (const std::optional<engine::Point> grab = GrabPoint(i)) {
      line += ", drag from " + Num(grab->x) + "," + Num(grab->y);
      const int own = N + i;
      // The drop point is printed just for a sign whose own slot is open and empty.
      if (disk_.IsAvailable(own) && !disk_.SignOn(own)) {
        // A drag ending here leaves the sign's corner on the slot's.
        const engine::Rect r = SlotRect(own);
        // Reverses the sum in OnRelease: a slot corner at 140 with an offset of 20 at scale 0.5
        // prints 150, which the release turns back into 140.
        line += "; its open slot at " + Num(r.x + piece_offset_.x * scale_) + "," +
                Num(r.y + piece_offset_.y * scale_);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
