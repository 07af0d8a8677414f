// The magic ball: a ball on the aperture that shows the nearest piece still to be found.
#include "game/ui/screens/bonuses/magic_bonus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/rules/items/piece.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

// Keeps a ball on the aperture's centre and shows in it the nearest active piece within a radius.
// `Follow` places the widgets and compares the nearest piece with the current one; a change clears
// the old picture and starts a new one. The picture's alpha is driven by one timer that walks
// through the `ItemState` values, each with its own entry in `fades_`. Without a view no widgets
// exist, and the methods return early on that.
constexpr const char* kSound = "loc_bonus_magic_ball_snd";
constexpr const char* kUseParticle = "bonus_magic_ball_use_effect";
constexpr engine::Point kUseParticleOffset{-123, 143};
constexpr double kBallFadeInMs = 250;
constexpr double kBallFadeOutMs = 300;
// The same step as `TimerDelta`, in seconds instead of milliseconds. The two must change together,
// or the fades last longer or shorter than their times say.
constexpr double kFadeStepSeconds = 0.05;

std::string_view Id() {
  return GameBonusId::MAGIC_BALL;
}

}  // namespace

MagicBonus::MagicBonus(TableRef save, TableRef statistics, HOScene* scene)
    : ApertureBonus(std::string(Id()), kBallSprite, std::move(save), std::move(statistics), scene) {
  radius_ = Balance::getBonusItemRadius(Id());
  Build();
}

MagicBonus::~MagicBonus() = default;

void MagicBonus::Build() {
  HOModeContainer* view = this->view();
  if (!view) return;
  ball_img_ = MakeImage("magic_ball_img", kBallSprite, kImageSize, true);
  finger_img_ = MakeImage("magic_ball_finger_img", "", kFingerSize, false);
  use_particle_ = engine::Make<engine::ParticleEmitter>("magic_ball_use_effect");
  use_particle_->SetEffect(kUseParticle);
  piece_img_ = MakeImage("magic_ball_piece_img", "", {kPictureSize, kPictureSize}, true);
  piece_btn_ = engine::Make<engine::Button>("magic_ball_piece_btn");
  piece_btn_->SetSize(kPictureSize, kPictureSize);
  piece_btn_->OnClick(
      [this](const engine::Event&) {
        // The tap finds whatever piece is current at that moment, and does nothing once the piece
        // has been cleared.
        if (this->view() && current_piece_) scene()->FindPiece(*current_piece_, false);
      },
      &piece_btn_->lifetime());
  for (const engine::WidgetRef& widget : std::initializer_list<engine::WidgetRef>{
           ball_img_, finger_img_, use_particle_, piece_img_, piece_btn_}) {
    view->AttachWidgetEx(widget, false, false);
    widget->Hide();
  }
  fade_timer_ = &scene()->AddPartTimer("magic_ball_fade_timer");
  fade_timer_->SetHandler([this](engine::Timer&) { OnFadeTick(); });
}

bool MagicBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  if (diff) return allowed;
  const Bonus* sun = Sibling(GameBonusId::SUN);
  return !(sun && sun->IsActive());
}

bool MagicBonus::DoActivate() {
  if (!view() || !ball_img_) return true;
  // Clears what an earlier run left, including a ball still fading out, before the widgets are
  // shown again.
  Reset();
  engine::PlaySound(kSound);
  use_particle_->Show();
  use_particle_->Start();
  ball_img_->StopTransforms();
  ball_img_->Show();
  ball_img_->RunAlphaTransform(0, 1, kBallFadeInMs);
  piece_img_->Show();
  finger_img_->Show();
  // Set before the following starts, because `NearestPiece` finds nothing while it is false.
  has_search_items_ = true;
  StartFollowing();
  HoldAperture();
  return true;
}

// Also runs at the end of the ball's fade-out. It leaves the finger alone, which `DoFinish` hides
// itself.
void MagicBonus::Reset() {
  StopFollowing();
  current_piece_ = nullptr;
  has_search_items_ = false;
  fades_ = {};
  if (!ball_img_) return;
  ball_img_->Hide();
  use_particle_->Stop();
  use_particle_->Hide();
  piece_btn_->Hide();
  piece_img_->Hide();
}

void MagicBonus::Follow() {
  if (!view() || !ball_img_) return;
  const engine::Point c = ApertureCentre();
  const engine::Point corner = SpriteCorner(c);
  ball_img_->SetPosition(corner.x + kImageOffset.x, corner.y + kImageOffset.y);
  finger_img_->SetPosition(corner.x + kFingerOffset.x, corner.y + kFingerOffset.y);
  const double half = kPictureSize / 2;
  piece_img_->SetPosition(c.x - half, c.y - half);
  piece_btn_->SetPosition(c.x - half, c.y - half);
  use_particle_->SetPosition(c.x - half + kUseParticleOffset.x, c.y - half + kUseParticleOffset.y);

  Piece* piece = NearestPiece(c);
  if (!piece) {
    ClearItemImage();
    return;
  }
  // The same piece keeps its picture and its fade; without this return each move of the aperture
  // would start the fade again.
  if (piece == current_piece_) return;
  ClearItemImage();
  current_piece_ = piece;
  piece_btn_->Show();
  // Only the hinted piece skips the fade. Marking it as shown lets the next clear drop the hint.
  if (instant_transform_ && hint_piece_id_ == piece->id()) {
    piece_img_->SetSprite(piece->GetDefFullSprite());
    piece_img_->SetAlpha(1);
    state_ = ItemState::VISIBLE;
    hint_piece_shown_ = true;
  } else {
    StartFadeIn();
  }
}

// Compares squared distances, so no root is needed. The edge counts as inside: with a radius of
// 100, a piece 60 across and 80 down gives 10000 and is accepted. Starting one above the limit
// lets such a piece win, and on a tie the first one found stays.
Piece* MagicBonus::NearestPiece(engine::Point c) const {
  if (!has_search_items_ || !view()) return nullptr;
  Piece* best = nullptr;
  const double limit = radius_ * radius_;
  double best_d = limit + 1;
  for (const auto& item : scene()->Visit().GetSearchItems()) {
    if (item->GetState() != SearchItemState::Active || !item->in_sequence) continue;
    for (const auto& [id, piece] : item->GetPieces()) {
      if (piece->GetState() != PieceState::Active) continue;
      const engine::Point p = piece->GetCenter();
      const double d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
      if (d <= limit && d < best_d) {
        best = piece.get();
        best_d = d;
      }
    }
  }
  return best;
}

// Gives the alpha a state ends at and the time it takes. The first two states barely raise the
// alpha, which holds the picture back before it really appears.
double MagicBonus::FadeTarget(ItemState state, double* seconds) const {
  switch (state) {
    case ItemState::FADE_IN_INIT:
      *seconds = 0.05;
      return 0.02;
    case ItemState::FADE_IN_DELAY:
      *seconds = Balance::getBonusItemAppearDelay(Id());
      return 0.03;
    case ItemState::FADE_IN_APPEAR:
      *seconds = Balance::getBonusItemApperTime(Id());
      return 1;
    case ItemState::FADE_OUT:
      *seconds = 0.3;
      return 0;
    default:
      *seconds = 0;
      return 0;
  }
}

// Each state starts from the alpha the one before it ends at, so the states must be given in
// playing order. From alpha 0, the first fade-in state gets 0.05 / 0.05 = 1 step of 0.02, and the
// next one starts from 0.02.
void MagicBonus::ComputeFades(std::initializer_list<ItemState> states) {
  double alpha = piece_img_->alpha();
  for (ItemState state : states) {
    double seconds = 0;
    const double target = FadeTarget(state, &seconds);
    Fade fade;
    // A hair over the quotient so that 0.3 / 0.05 counts 5 whole steps, as the fades are meant.
    fade.steps = static_cast<int>(std::floor(seconds / kFadeStepSeconds + 1e-9));
    // A fade shorter than one step takes one tick that leaves the picture fully opaque.
    fade.step = fade.steps > 0 ? (target - alpha) / fade.steps : 1;
    fades_[static_cast<std::size_t>(state)] = fade;
    alpha = target;
  }
}

void MagicBonus::StartFadeIn() {
  piece_img_->SetSprite(current_piece_->GetDefFullSprite());
  fades_ = {};
  ComputeFades({ItemState::FADE_IN_INIT, ItemState::FADE_IN_DELAY, ItemState::FADE_IN_APPEAR});
  state_ = ItemState::FADE_IN_INIT;
  fade_timer_->Run(TimerDelta);
}

// Starts from the present alpha, so a picture that is only half faded in does not jump to full
// first.
void MagicBonus::StartFadeOut() {
  fades_ = {};
  ComputeFades({ItemState::FADE_OUT});
  state_ = ItemState::FADE_OUT;
  fade_timer_->Run(TimerDelta);
}

void MagicBonus::OnFadeTick() {
  if (!piece_img_) return;
  const std::size_t at = static_cast<std::size_t>(state_);
  // The chain ends here: `VISIBLE` and `TRANSPARENT` have no entry, so the timer is not run again.
  if (at >= fades_.size() || !fades_[at]) return;
  Fade& fade = *fades_[at];
  piece_img_->SetAlpha(std::clamp(piece_img_->alpha() + fade.step, 0.0, 1.0));
  fade.steps -= 1;
  // Moving on by adding one relies on the order of `ItemState`: the last fade-in state leads to
  // `VISIBLE` and `FADE_OUT` to `TRANSPARENT`.
  if (fade.steps < 1) state_ = static_cast<ItemState>(static_cast<int>(state_) + 1);
  fade_timer_->Run(TimerDelta);
}

void MagicBonus::ClearItemImage() {
  if (!piece_img_) return;
  piece_btn_->Hide();
  piece_img_->SetAlpha(0);
  state_ = ItemState::TRANSPARENT;
  // A hint is dropped only after its piece has been shown; one whose piece the ball has not
  // reached yet survives the clearing of other pieces.
  if (hint_piece_shown_) SetInstantTransformForPiece(std::nullopt, false);
  current_piece_ = nullptr;
}

void MagicBonus::SetInstantTransformForPiece(std::optional<std::string> piece_id, bool instant) {
  hint_piece_id_ = std::move(piece_id);
  instant_transform_ = instant;
  hint_piece_shown_ = false;
}

void MagicBonus::DoFinish(bool instant) {
  if (!view() || !ball_img_) return;
  if (instant) {
    Reset();
  } else {
    ball_img_->StopTransforms();
    // The full reset waits for the end of the ball's fade, since it would hide the ball and the
    // picture at once.
    ball_img_->RunAlphaTransform(1, 0, kBallFadeOutMs, [this](engine::Widget&) { Reset(); });
    StartFadeOut();
    use_particle_->Stop();
  }
  ReleaseAperture();
  finger_img_->Hide();
}

void MagicBonus::Unload() {
  // The handler holds `this` and the timer comes from the scene, so it is stopped and its handler
  // removed here. The pointer is null when there was no view.
  if (fade_timer_) {
    fade_timer_->Stop();
    fade_timer_->SetHandler(nullptr);
  }
  current_piece_ = nullptr;
  ApertureBonus::Unload();
}

}  // namespace qm
