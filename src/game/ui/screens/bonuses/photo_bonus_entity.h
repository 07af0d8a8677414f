// `PhotoBonusEntity`: one card of the photo bonus, a tilted, scaled frame holding the picture of a
// piece still to be found, lying where the piece lies. It fades in over 0.2 s and out by its life.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/geometry.h"

namespace qm {

class Piece;

// The look of the cards of one kind of photo bonus on one device class.
struct PhotoEntitySettings {
  std::string PhotoSprite = "photo_frame_spr";
  engine::Point PhotoOffset{-12, -12};
  engine::Point PhotoHotSpot{60, 67};
  engine::Point ItemHotSpot{47, 47};
  double ScaleMin = 0.7;
  double ScaleMax = 1.2;
  int AngleMin = -20;
  int AngleMax = 20;
  double FlashMultiplier = 0.8;
  bool IgnoreWindowOffset = false;
  engine::Point SectorSize{0, 0};
};

class PhotoBonusEntity {
 public:
  // The width and height of the picture area a card is kept within.
  static constexpr engine::Point kWindow{1024, 675};

  // `life_seconds`: how long a card shows after it starts.
  PhotoBonusEntity(engine::EntityHolder* holder, int index, const PhotoEntitySettings& settings,
                   double life_seconds);
  PhotoBonusEntity(const PhotoBonusEntity&) = delete;
  PhotoBonusEntity& operator=(const PhotoBonusEntity&) = delete;

  int GetIndex() const { return index_; }
  Piece* GetPiece() const { return piece_; }
  bool IsThisEntity(const std::string& id) const;
  // Fills the card with the piece at the position.
  void Initialize(Piece* piece, engine::Point pos);
  void StartTransform();
  void StartTransform(double life_seconds);
  void Hide();
  bool IsShown() const;
  void SetScreenOffsetCallback(std::function<engine::Point()> callback) {
    screen_offset_ = std::move(callback);
  }
  void Unload();

  engine::Entity* frame() const { return frame_.get(); }
  engine::Entity* item() const { return item_.get(); }
  // The drawn tilt in degrees and the scale of the filled card.
  double angle_degrees() const { return angle_; }
  double scale() const { return scale_; }

 private:
  void Animate(engine::Entity& sprite, double life_seconds);

  engine::EntityHolder* holder_;
  int index_;
  PhotoEntitySettings settings_;
  double life_;
  std::shared_ptr<engine::Entity> frame_;
  std::shared_ptr<engine::Entity> item_;
  Piece* piece_ = nullptr;
  double angle_ = 0;
  double scale_ = 1;
  std::function<engine::Point()> screen_offset_;
};

}  // namespace qm
