// `MagicBonus`: the magic ball. While it is active a crystal ball sits at the centre of the night
// layer's aperture and follows it; when a piece still to be found lies within the ball's radius,
// the ball fades in the picture of the nearest one, and a tap on that picture finds the piece.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/events.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/ui/screens/bonuses/aperture_bonus.h"

namespace qm {

class Piece;

class MagicBonus : public ApertureBonus, public ItemImageBonus {
 public:
  static constexpr const char* kBallSprite = "bonus_magic_ball_spr";
  static constexpr double TimerDelta = 50;  // ms, the step of the picture's fades

  enum class ItemState : int {
    FADE_IN_INIT = 0,
    FADE_IN_DELAY = 1,
    FADE_IN_APPEAR = 2,
    VISIBLE = 3,
    FADE_OUT = 4,
    TRANSPARENT = 5,
  };

  MagicBonus(TableRef save, TableRef statistics, HOScene* scene);
  ~MagicBonus() override;

  bool DoActivate() override;
  void Unload() override;
  // Forgets the piece shown and hides its picture (the piece started its found flight).
  void ClearItemImage() override;
  // The hinted piece is shown at once, without its fade-in, when the ball reaches it.
  void SetInstantTransformForPiece(std::optional<std::string> piece_id, bool instant);
  bool GetInstantTransform() const { return instant_transform_; }

  // What the ball shows now (for the scene's checks and the tests).
  Piece* current_piece() const { return current_piece_; }
  ItemState picture_state() const { return state_; }
  engine::Image* ball_image() const { return ball_img_.get(); }
  engine::Image* piece_image() const { return piece_img_.get(); }
  engine::Button* piece_button() const { return piece_btn_.get(); }

 protected:
  bool DoCanBeActivated() override;
  void DoRestore() override { DoActivate(); }
  void DoFinish(bool instant) override;
  engine::Widget* Picture() const override { return ball_img_.get(); }
  void Follow() override;

 private:
  struct Fade {
    int steps = 0;
    double step = 0;
  };
  void Build();
  void Reset();
  Piece* NearestPiece(engine::Point centre) const;
  void StartFadeIn();
  void StartFadeOut();
  void ComputeFades(std::initializer_list<ItemState> states);
  double FadeTarget(ItemState state, double* seconds) const;
  void OnFadeTick();

  double radius_ = 0;
  std::shared_ptr<engine::Image> ball_img_;
  std::shared_ptr<engine::Image> finger_img_;
  std::shared_ptr<engine::ParticleEmitter> use_particle_;
  std::shared_ptr<engine::Image> piece_img_;
  std::shared_ptr<engine::Button> piece_btn_;
  engine::Timer* fade_timer_ = nullptr;
  Piece* current_piece_ = nullptr;
  bool has_search_items_ = false;
  ItemState state_ = ItemState::TRANSPARENT;
  std::array<std::optional<Fade>, 6> fades_;
  std::optional<std::string> hint_piece_id_;
  bool instant_transform_ = false;
  bool hint_piece_shown_ = false;
};

}  // namespace qm
