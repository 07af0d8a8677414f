// The packing kind of mini-game.
#include "game/ui/screens/puzzles/potion_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/device.h"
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

std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

std::shared_ptr<const PackingData> PotionPuzzleScreen::ReadLevel(const std::string& puzzle_id,
                                                                 const TableRef& record,
                                                                 const std::string& source,
                                                                 int* level, std::string& error) {
  const int64_t skill = PuzzleData::SkillLevel(puzzle_id);
  const std::optional<Balance::PuzzlePackingLevel> entry =
      Balance::getPuzzlePackingLevel(puzzle_id, skill);
  if (!entry) {
    error = "the balance names no picture set and board of " + puzzle_id + " at skill level " +
            std::to_string(skill);
    return nullptr;
  }
  std::shared_ptr<const PackingData> data =
      PackingData::Read(record, static_cast<int>(entry->view), source, error);
  if (!data) return nullptr;
  if (!data->maps.count(static_cast<int>(entry->level))) {
    error = PuzzleData::Fault(source, {record.get()},
                              "view " + std::to_string(entry->view) + " has no board of level " +
                                  std::to_string(entry->level));
    return nullptr;
  }
  if (level) *level = static_cast<int>(entry->level);
  return data;
}

void PotionPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              TableRef own = PuzzleData::ForDevice(record->data, UI::GetDescKey());
                              int level = 1;
                              std::shared_ptr<const PackingData> data =
                                  ReadLevel(record->puzzle_id, own, record->file, &level, error);
                              if (!data) return nullptr;
                              return engine::MakeScreen<PotionPuzzleScreen>(record->puzzle_id, own,
                                                                            data, level);
                            });
}

PotionPuzzleScreen::PotionPuzzleScreen(std::string puzzle_id, TableRef data,
                                       std::shared_ptr<const PackingData> packing, int level)
    : PuzzleScreen(puzzle_id, std::move(data)),
      packing_(packing),
      board_(puzzle_id, std::move(packing), level) {}

TableRef PotionPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

engine::Point PotionPuzzleScreen::ToScreen(engine::Point p) const {
  return {p.x + offset_.x, p.y + offset_.y};
}

engine::Point PotionPuzzleScreen::ToBoard(engine::Point p) const {
  return {p.x - offset_.x, p.y - offset_.y};
}

engine::Point PotionPuzzleScreen::PieceSize(const std::string& id) const {
  const PackingData::Piece* piece = packing_->Find(id);
  Assert(piece != nullptr, "no such piece");
  return piece->size;
}

// ---- the board

void PotionPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const TableRef& data = Data();
  offset_ = {UI::GetAlignmentOffset().x, 0};
  scale_ = LayoutFields::PairAt(TableOrEmpty(data, "poition_piece"), "scale", {1, 1});
  min_distance_for_rotate_ = LayoutFields::NumberAt(desc, "min_distance_for_rotate", 150);
  if (std::optional<std::vector<int>> b = PuzzleData::WholeNumbers(data->RawGet("boundary_rect"));
      b && b->size() == 4)
    boundary_ = {(*b)[0] + offset_.x, static_cast<double>((*b)[1]), static_cast<double>((*b)[2]),
                 static_cast<double>((*b)[3])};
  else
    boundary_ = {0, 0, engine::Display().logical_width, engine::Display().logical_height};

  const Table* layers = TableOrEmpty(data, "mastering_layers")->RawGet(packing_->view).TablePtr();
  const Table* layer = layers ? layers->RawGet(board_.Level()).TablePtr() : nullptr;
  auto mastering = engine::Make<engine::Image>("mastering_layer");
  if (layer) {
    mastering->SetRect(UI::MakeRectWithAlignment(layer->RawGet("rect")));
    mastering->SetSprite(layer->RawGet("sprite").AsString());
  }
  mastering_layer_ = puzzle_back_cnt()->Attach(mastering);

  auto holder = engine::Make<engine::EntityHolder>("entity_holder");
  holder->SetRect(UI::MakeRectWithAlignment(TableOrEmpty(desc, "poition_holder")->RawGet("rect")));
  holder->SetShareTouches(true);
  holder->SetSmartTap(true, LayoutFields::NumberAt(desc, "entity_smart_tap_delta", 20));
  holder->AddListener(
      engine::kEventEntityPress, [this](const engine::Event& e) { OnPress(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityDrag, [this](const engine::Event& e) { OnDrag(e); }, &lifetime());
  holder->AddListener(
      engine::kEventEntityRelease, [this](const engine::Event& e) { OnRelease(e); }, &lifetime());
  holder_ = puzzle_back_cnt()->Attach(holder);
  SetField("entity_holder", holder);

  auto solved = engine::Make<engine::Image>("puzzle_solved_image");
  if (const Table* back = data->RawGet("pzl_back").TablePtr())
    solved->SetRect(UI::MakeRectWithAlignment(back->RawGet("rect")));
  solved->SetSprite(data->RawGet("solve_spr").String().value_or(""));
  solved->SetMouseTransparent(true);
  solved->Hide();
  solved_image_ = puzzle_back_cnt()->Attach(solved);

  for (const PackingData::Piece& piece : packing_->pieces) {
    const engine::Point at = ToScreen(board_.RestPosition(piece.id));
    if (board_.StateOf(piece.id).usable) {
      auto entity = engine::Make<engine::Entity>(piece.id, piece.sprite);
      entity->SetBaseSize(piece.size.x / scale_.x, piece.size.y / scale_.y);
      entity->SetScale(scale_.x, scale_.y);
      entity->SetDraggable(true);
      entity->SetPos(at.x, at.y);
      pieces_[piece.id] = static_cast<engine::Entity*>(holder_->AddEntity(entity));
    } else {
      auto image = engine::Make<engine::Image>(piece.id + "_img");
      image->SetRect({at.x, at.y, piece.size.x, piece.size.y});
      image->SetMouseTransparent(true);
      fixed_[piece.id] = puzzle_back_cnt()->Attach(image);
    }
  }

  auto effect = engine::Make<engine::ParticleEmitter>("final_effect");
  const engine::Point effect_at =
      UI::MakePointWithAlignment(TableOrEmpty(data, "final_effect")->RawGet("pos"));
  effect->SetPosition(effect_at.x, effect_at.y);
  effect->SetScale(scale_.x);
  final_effect_ = puzzle_back_cnt()->Attach(effect);
  complete_delay_ = &AddTimer("puzzle_complete_delay");
  complete_delay_->SetHandler([this](engine::Timer&) { PuzzleScreen::onSolve(); });
  close_bag_delay_ = &AddTimer("close_bag_delay");
  close_bag_delay_->SetHandler([this](engine::Timer&) {
    solved_image_->Show();
    puzzle_img()->Hide();
  });
  // A game saved as solved reopens its completion at the fade-in: no completion of its own.
  if (board_.IsFull() && !Game().solved()) StartCompletion();
}

void PotionPuzzleScreen::Unload() {
  if (holder_) holder_->RemoveListenersOf(&lifetime());
  pieces_.clear();
  fixed_.clear();
  PuzzleScreen::Unload();
}

engine::Entity* PotionPuzzleScreen::PieceEntity(const std::string& id) const {
  auto it = pieces_.find(id);
  return it == pieces_.end() ? nullptr : it->second;
}

engine::Image* PotionPuzzleScreen::FixedImage(const std::string& id) const {
  auto it = fixed_.find(id);
  return it == fixed_.end() ? nullptr : it->second;
}

// ---- pick-up, drag and drop

void PotionPuzzleScreen::OnPress(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!entity || IsUILocked() || board_.Held() || !PieceEntity(entity->id())) return;
  const std::string id = entity->id();
  if (!board_.PickUp(id, ToBoard({entity->rect().x, entity->rect().y}))) return;
  // Held by the bottom-right corner of its box.
  const engine::Point size = PieceSize(id);
  PieceDrag::Lift(*holder_, *entity, {std::floor(size.x) / scale_.x, std::floor(size.y) / scale_.y},
                  event.pos);
  KeepInBoundary(*entity);
  engine::PlaySound(kUpSound);
}

void PotionPuzzleScreen::KeepInBoundary(engine::Entity& entity) const {
  const engine::Rect r = entity.rect();
  double dx = 0, dy = 0;
  if (r.x < boundary_.x) dx = boundary_.x - r.x;
  if (r.x + r.w > boundary_.x + boundary_.w) dx = boundary_.x + boundary_.w - (r.x + r.w);
  if (r.y < boundary_.y) dy = boundary_.y - r.y;
  if (r.y + r.h > boundary_.y + boundary_.h) dy = boundary_.y + boundary_.h - (r.y + r.h);
  if (dx != 0 || dy != 0) entity.SetPos(entity.pos().x + dx, entity.pos().y + dy);
}

void PotionPuzzleScreen::OnDrag(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (entity && board_.Held() == entity->id()) KeepInBoundary(*entity);
}

void PotionPuzzleScreen::OnRelease(const engine::Event& event) {
  auto* entity = dynamic_cast<engine::Entity*>(event.source);
  if (!entity || board_.Held() != entity->id()) return;
  const std::string id = entity->id();
  KeepInBoundary(*entity);
  const engine::Point size = PieceSize(id);
  const engine::Point held = entity->pos();
  const engine::Point top_left{std::floor(held.x - std::floor(size.x)),
                               std::floor(held.y - std::floor(size.y))};
  entity->SetAnchor(0, 0);
  entity->SetPos(top_left.x, top_left.y);
  const PackingBoard::Drop drop = board_.DropAt(id, ToBoard(top_left));
  if (drop.fits) {
    MovePiece(id, packing_->CellPosition(drop.cell), false);
    engine::PlaySound(kClickSound);
    if (drop.moved) setPlaceResult(true);
  } else {
    MovePiece(id, board_.StartPosition(id), false);
    engine::PlaySound(kDownSound);
  }
  if (drop.full) {
    StartCompletion();
    engine::PlaySound(kFullSound);
    setPlaceResult(false);
    return;
  }
  if (getPlaceResult()) decreasePuzzleNumberOfMoves(1);
  setPlaceResult(false);
  CheckFailed();
}

// ---- motion and completion

void PotionPuzzleScreen::MovePiece(const std::string& id, engine::Point board_to, bool spin) {
  engine::Entity* entity = PieceEntity(id);
  Assert(entity != nullptr, "no such piece");
  LockPuzzleUI(true);
  const engine::Point to = ToScreen(board_to);
  const engine::Point from = entity->position();
  const double distance = std::hypot(to.x - from.x, to.y - from.y);
  const double ms = distance / TransformSpeed * 1000;
  ++moving_;
  if (spin && distance > min_distance_for_rotate_) entity->RunRotation(0, 360, ms);
  entity->RunMotion(to, ms, [this](engine::Widget&) { OnMotionEnd(); });
}

void PotionPuzzleScreen::OnMotionEnd() {
  if (moving_ > 0) --moving_;
  if (moving_ > 0) return;
  LockPuzzleUI(false);
  if (board_.IsFull() && !Game().solved()) StartCompletion();
}

void PotionPuzzleScreen::StartCompletion() {
  LockPuzzleUI(true);
  if (const std::optional<std::string> particle =
          PuzzleData::Text(Data()->RawGet("final_particle"))) {
    final_effect_->Stop();
    final_effect_->SetEffect(*particle, false);
    final_effect_->Start();
  }
  complete_delay_->Run(PuzzleData::Delay(Data()->RawGet("puzzle_complete_delay")).value_or(0));
  close_bag_delay_->Run(PuzzleData::Delay(Data()->RawGet("close_bag_delay")).value_or(0));
}

bool PotionPuzzleScreen::doIsCompleting() const {
  return board_.IsFull();
}

void PotionPuzzleScreen::LockPuzzleUI(std::optional<bool> lock) {
  Assert(lock.has_value());
  if (*lock || board_.IsFull())
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

bool PotionPuzzleScreen::IsUILocked() const {
  return lock_btn()->IsVisible();
}

// ---- the skip

bool PotionPuzzleScreen::doCanSkip() const {
  return !IsUILocked() && !board_.Held() && !board_.IsFull();
}

void PotionPuzzleScreen::doSkip() {
  LockPuzzleUI(true);
  const std::optional<PackingBoard::Skip> skip = board_.SkipOne();
  if (!skip) {
    LockPuzzleUI(false);
    return;
  }
  for (const std::string& id : skip->sent) MovePiece(id, board_.StartPosition(id), false);
  MovePiece(skip->placed, board_.RestPosition(skip->placed), true);
  engine::PlaySound(kClickSound);
}

// ---- what the runner shows

std::optional<engine::Point> PotionPuzzleScreen::GrabPoint(const std::string& id) const {
  engine::Entity* entity = PieceEntity(id);
  if (!entity || IsUILocked() || board_.IsFull()) return std::nullopt;
  return entity->rect().Center();
}

engine::Point PotionPuzzleScreen::DropPoint(const std::string& id, PackingCell cell) const {
  const engine::Point size = PieceSize(id);
  const engine::Point at = ToScreen(packing_->CellPosition(cell));
  return {at.x + std::floor(size.x), at.y + std::floor(size.y)};
}

std::vector<std::string> PotionPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  std::string state = "board " + std::to_string(board_.FreeCells()) + " cells free, view " +
                      std::to_string(packing_->view) + " level " + std::to_string(board_.Level()) +
                      ", start layout " + std::to_string(board_.StartLayout());
  if (board_.IsFull()) state += ", completing";
  if (IsUILocked()) state += ", locked";
  lines.push_back(state);
  for (const PackingData::Piece& piece : packing_->pieces) {
    const PackingBoard::PieceState& s = board_.StateOf(piece.id);
    std::string line = "  piece " + piece.id;
    if (!s.usable) {
      line += " fixed on cell " + std::to_string(s.anchor->x) + "," + std::to_string(s.anchor->y);
      lines.push_back(line);
      continue;
    }
    line += s.anchor ? " on cell " + std::to_string(s.anchor->x) + "," + std::to_string(s.anchor->y)
                     : std::string(" at its start place");
    if (std::optional<engine::Point> grab = GrabPoint(piece.id)) {
      const PackingCell home = packing_->correct.at(piece.id);
      const engine::Point drop = DropPoint(piece.id, home);
      line += ", drag from " + Num(grab->x) + "," + Num(grab->y) + "; its cell " +
              std::to_string(home.x) + "," + std::to_string(home.y) + " at " + Num(drop.x) + "," +
              Num(drop.y);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
