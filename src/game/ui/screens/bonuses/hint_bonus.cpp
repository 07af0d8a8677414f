// The hint: one piece still to be found shown by the view, the aperture, the ice and a sparkle.
#include "game/ui/screens/bonuses/hint_bonus.h"

#include "core/random.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items/piece.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/bonuses/magic_bonus.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

// Spends a hint by choosing one piece that is still active and pointing several effects at its
// centre. `DoActivate` collects the candidates, draws one and then runs the view's glide, the
// magic ball, the ice and the sparkle in turn. The glide, ice and sparkle steps are virtual, so
// the difference mode replaces them and shares the choice of the piece.
constexpr const char* kParticle = "hint_particle";
constexpr const char* kSound = "loc_btn_hint_snd";

// A key that is absent or holds no number reads as 0.
double Number(const Balance::Ref& table, const char* key) {
  return table.Get(Value(key)).Number().value_or(0);
}

}  // namespace

HintBonus::HintBonus(TableRef save, TableRef statistics, HOScene* scene)
    : Bonus(std::string(GameBonusId::HINT), std::move(save), std::move(statistics), scene) {
  // The member's own 0.5 goes in as the fallback for a layout without a delay.
  delay_ = LayoutFields::NumberAt(LayoutFields::TableOrEmpty(OwnLayout("hint_bonus"), "bonus"),
                                  "delay", delay_);
}

// The tutorial's list has three cases: no list leaves every active item open, an empty list allows
// no hint at all, and a filled list allows only the item named first. The pointers belong to the
// items, so the result is meant for use at once.
std::vector<Piece*> HintBonus::GetPieceList() const {
  std::vector<Piece*> pieces;
  if (!scene()) return pieces;
  const HOVisit& visit = scene()->Visit();
  const std::optional<std::vector<std::string>>& restricted = visit.GetTutorialSearchItems();
  if (restricted && restricted->empty()) return pieces;
  for (const auto& item : visit.GetSearchItems()) {
    if (item->GetState() != SearchItemState::Active) continue;
    if (restricted && item->GetId() != restricted->front()) continue;
    for (const auto& [id, piece] : item->GetPieces())
      if (piece->GetState() == PieceState::Active) pieces.push_back(piece.get());
  }
  return pieces;
}

// A repeated draw moves to a neighbour, down first. With a count of 4, a second 3 becomes 2 and a
// second 1 becomes 2; with a count of 1 it stays 1. What is remembered is a position, not a piece,
// so the same piece can come up again once the list has changed. The count must be at least 1.
int HintBonus::GetRandomIndex(int count) {
  int index = static_cast<int>(Random::NextInt(1, count));
  if (previous_index_ && index == *previous_index_) {
    if (index - 1 >= 1)
      index -= 1;
    else if (index + 1 <= count)
      index += 1;
  }
  previous_index_ = index;
  return index;
}

// The empty check comes before the draw, which needs at least one piece. The steps after it use
// the view directly; the manager builds this class only for a scene that has one.
bool HintBonus::DoActivate() {
  const std::vector<Piece*> pieces = GetPieceList();
  if (pieces.empty()) return false;
  Piece* piece =
      pieces[static_cast<std::size_t>(GetRandomIndex(static_cast<int>(pieces.size()))) - 1];
  const engine::Point point = piece->GetCenter();
  hinted_piece_id_ = piece->id();
  CenterOnPiece(point);
  ManageOtherHints(piece->id());
  CreateHeatPoint(point);
  StartParticle(point);
  engine::PlaySound(kSound);
  return true;
}

void HintBonus::CenterOnPiece(engine::Point point) {
  HOModeContainer* view = this->view();
  view->ZoomToPointInTime(point, view->GetHOContainerScale(), delay_, std::nullopt);
  // The aperture keeps its size and only its corner is worked out: 200 by 100 around the point
  // (500, 300) starts at (400, 250).
  const engine::Edges aperture = view->GetFadedContainerAperture();
  const double w = aperture.right - aperture.left;
  const double h = aperture.bottom - aperture.top;
  view->SetFadedContainerApertureAnim(delay_, point.x - w / 2, point.y - h / 2, w, h);
}

// An active magic ball is told which piece was hinted, so it shows that picture without a fade. A
// sibling of another class fails the cast and is skipped.
void HintBonus::ManageOtherHints(const std::string& piece_id) {
  if (auto* magic = dynamic_cast<MagicBonus*>(Sibling(GameBonusId::MAGIC_BALL));
      magic && magic->IsActive())
    magic->SetInstantTransformForPiece(piece_id, true);
}

void HintBonus::CreateHeatPoint(engine::Point point) {
  HOModeContainer* view = this->view();
  if (!view->IsIceEnabled()) return;
  const Balance::Ref ice = Balance::GetIceModeSettings();
  view->CreateHeatPoint(
      point, Number(ice, "touch_heat_radius") * Number(ice, "hint_heat_radius_size_multiplier"),
      Number(ice, "hint_heat_strength"), Number(ice, "hint_heat_duration"));
}

void HintBonus::StartParticle(engine::Point point) {
  view()->StartParticle(kParticle, point.x, point.y, std::nullopt);
}

// False only when the tutorial is active and one charge is left; an unknown tutorial state counts
// as inactive.
bool HintBonus::SpecialBonusFunc() {
  return !(User::isTutorialActive().value_or(false) && GetCharges() == 1);
}

void HintBonus::ActiveComboSlowTime() {
  ComboProgressPanel* panel = scene() ? scene()->GetComboProgressPanel() : nullptr;
  if (panel && panel->isComboActive()) Bonus::ActiveComboSlowTime();
}

// Both pictures glide to the same point, and no aperture is moved here.
void DoubleHintBonus::CenterOnPiece(engine::Point point) {
  HOModeContainer* view = this->view();
  const double scale = view->GetHOContainerScale();
  view->ZoomToPointInTime(point, scale, delay_, 1);
  view->ZoomToPointInTime(point, scale, delay_, 2);
}

void DoubleHintBonus::StartParticle(engine::Point point) {
  HOModeContainer* view = this->view();
  view->StartParticle(kParticle, point.x, point.y, 1);
  view->StartParticle(kParticle, point.x, point.y, 2);
}

}  // namespace qm
