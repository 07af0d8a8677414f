// `PhotoBonus`: the scene's camera. The view zooms out, a flash lights the picture and for a
// while the things still to be found lie as photo cards where they lie; tapping a card finds its
// piece. `DoublePhotoBonus` lays the cards in pairs over both pictures of the difference mode at
// random places, with zoom and scrolling off while it runs. A use that would show no card keeps
// its charge; a visit resumed with the photo running shows its cards again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/entity_holder.h"
#include "engine/events.h"
#include "engine/timer.h"
#include "game/ui/screens/bonuses/bonus.h"
#include "game/ui/screens/bonuses/bonus_flash_container.h"
#include "game/ui/screens/bonuses/photo_bonus_entity.h"

namespace qm {

class Piece;

class PhotoBonus : public TimedBonus {
 public:
  // Milliseconds between the use and the flash with its cards.
  static constexpr double EffectDelay = 500;

  PhotoBonus(TableRef save, TableRef statistics, HOScene* scene);
  ~PhotoBonus() override;

  bool DoActivate() override;
  void Unload() override;

  engine::Point GetScreenOffset() const;
  int photos_limit() const { return photos_limit_; }
  BonusFlashContainer* flash() const { return flash_.get(); }
  engine::EntityHolder* holder() const { return holder_.get(); }
  // The cards of a set (1; the difference mode's right picture is set 2).
  virtual const std::vector<std::unique_ptr<PhotoBonusEntity>>& GetEntities(int set = 1) const {
    (void)set;
    return entities_;
  }
  // Every card, of both sets in the difference mode.
  std::vector<PhotoBonusEntity*> AllCards() const;
  // The cards showing now.
  int ShownCards() const;
  virtual PhotoEntitySettings GetPhotoEntitySettings(bool smartphone) const;

 protected:
  // `build` false: the subclass builds in its own constructor, where its hooks dispatch.
  PhotoBonus(TableRef save, TableRef statistics, HOScene* scene, bool build);
  // The second step of construction, once the class's own hooks are in place.
  void Build();
  void DoRestore() override;
  void DoFinish(bool instant) override;
  virtual std::shared_ptr<BonusFlashContainer> CreateFlashContainer();
  virtual std::shared_ptr<engine::EntityHolder> CreateEntityHolder();
  virtual void CreatePhotoEntities();
  virtual void OnEntityClick(const engine::Event& event);
  virtual void StartUseEffect();
  virtual void FillCards(double life_seconds);
  virtual void HideEntities();
  // The pieces that cards can show now, in the list's order, at most one a card.
  std::vector<Piece*> CardPieces() const;
  std::vector<std::unique_ptr<PhotoBonusEntity>> MakeCards(int count);
  void OnTimer();
  double CardLife() const;

  int photos_limit_ = 3;
  TableRef desc_;
  std::shared_ptr<BonusFlashContainer> flash_;
  std::shared_ptr<engine::EntityHolder> holder_;
  std::vector<std::unique_ptr<PhotoBonusEntity>> entities_;
  engine::Timer* timer_ = nullptr;
};

class DoublePhotoBonus : public PhotoBonus {
 public:
  DoublePhotoBonus(TableRef save, TableRef statistics, HOScene* scene);

  const std::vector<std::unique_ptr<PhotoBonusEntity>>& GetEntities(int set = 1) const override {
    return set == 2 ? right_ : entities_;
  }
  PhotoEntitySettings GetPhotoEntitySettings(bool smartphone) const override;
  // The left and right places of a card pair for the piece.
  std::pair<engine::Point, engine::Point> GetPiecePosition() const;
  // Where the pairs of the current use lie, by piece id.
  const std::map<std::string, std::pair<engine::Point, engine::Point>>& entities_effects() const {
    return entities_effects_;
  }

 protected:
  void DoRestore() override;
  void DoFinish(bool instant) override;
  std::shared_ptr<BonusFlashContainer> CreateFlashContainer() override;
  std::shared_ptr<engine::EntityHolder> CreateEntityHolder() override;
  void CreatePhotoEntities() override;
  void OnEntityClick(const engine::Event& event) override;
  void StartUseEffect() override;
  void FillCards(double life_seconds) override;
  void HideEntities() override;

 private:
  void EnableViewGestures(bool on);

  std::vector<std::unique_ptr<PhotoBonusEntity>> right_;
  std::map<std::string, std::pair<engine::Point, engine::Point>> entities_effects_;
};

}  // namespace qm
