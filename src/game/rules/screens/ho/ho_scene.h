// `HOScene`: what the parts of a hidden-object scene ask of the scene that owns them: its pieces,
// cats and stamps, its bonuses, its panels and the containers of its picture. The scene hands
// itself in when it builds them; none of them finds the scene any other way. The visit's rules and
// records are the visit's (`Visit()`); the rest is what the scene's widgets do for its parts.
#pragma once

#include <optional>
#include <string>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/timer.h"
#include "engine/widget.h"

namespace qm {

class BonusManager;
class ComboProgressPanel;
class HOModeContainer;
class HOVisit;
class MagicParticleLayer;
class Piece;
class ScenePiece;
class ScenePieceSprites;

class HOScene {
 public:
  virtual ~HOScene() = default;

  // ---- the visit: its location, things to find, tutorial, clock, misses and combo chain
  virtual HOVisit& Visit() = 0;

  // ---- the picture: zoom, aperture, night layer, ice, its particles and the pieces' holders;
  // none for a scene without a picture of its own
  virtual HOModeContainer* View() = 0;
  // The picture's particle effect at a point of the picture (index 2: the right picture).
  virtual void StartViewParticle(const std::string& effect, engine::Point at,
                                 std::optional<int> index) = 0;
  // Darkens (`enabled`) or lights the picture of a night visit.
  virtual void SwitchNightMode(bool enabled, bool instant) = 0;
  // The sprites that show the visit's pieces; none for a scene without a picture of its own.
  virtual ScenePieceSprites* PieceSprites() = 0;

  // ---- taps the parts hand over: a piece found (the magic ball's picture of it), a tap taken as
  // a tap on the picture (the photo cards), a miss, a black cat and a stamp found
  virtual void FindPiece(Piece& piece, bool photo_click) = 0;
  virtual void RouteTap(const engine::Event& event, bool photo_click) = 0;
  virtual void CountMiss() = 0;
  virtual void FindCat(ScenePiece& cat) = 0;
  virtual void FindStamp(ScenePiece& stamp) = 0;
  // A piece starts its flight: the magic ball lets its picture go.
  virtual void ClearMagicBallItemImage() = 0;
  // A scene action for the tutorial's stage ("Action_HOPieceFound").
  virtual void TutorialAction(const std::string& action) = 0;
  // The tutorial's hint over the scene opens (the scene holds, its picture shifts under the hint's
  // fade) or closes (both end).
  virtual void TutorialHintShown(bool shown) = 0;

  // ---- the bonuses and the panels that show them
  // The scene's bonuses; none until its bonus panel is built.
  virtual BonusManager* Bonuses() = 0;
  // The combo bar, or none.
  virtual ComboProgressPanel* GetComboProgressPanel() = 0;
  // Locks or unlocks the bonus's button on the bonus panel.
  virtual void EnablePanelButton(const std::string& bonus_id, bool enabled) = 0;
  // Every bonus button re-reads its lock.
  virtual void UpdateAllBonusState() = 0;
  virtual void EnablePauseButton(bool enabled) = 0;
  // A bonus pressed over an open pause resumes the game.
  virtual void ResumeFromPause() = 0;
  // The list of things to find: words or pictures, and whether the pictures show silhouettes.
  virtual void SwitchHiddenObjectMode(std::optional<int> ho_regime, bool instant) = 0;
  virtual void SetImageMode(std::optional<int> image_mode) = 0;
  virtual bool ListShowsSilhouettes() const = 0;
  // How large a found piece ends in its cell of the list.
  virtual double GetDestScale() const = 0;

  // ---- effects over the scene: the rising combo numbers at a screen point, and the layer of
  // the bonuses' effects
  virtual void StartComboParticles(engine::Point at) = 0;
  virtual MagicParticleLayer* GetMagicParticleLayer() const = 0;

  // ---- the scene's own widget: the timers of its parts, and widgets put over the picture in the
  // scene's order of layers (`DialogsOrder`)
  virtual engine::Timer& AddPartTimer(const std::string& id) = 0;
  virtual engine::Timer* FindPartTimer(const std::string& id) = 0;
  virtual void AttachOverPicture(engine::WidgetRef widget, const std::string& layer) = 0;
  virtual void AttachPicture(engine::WidgetRef widget) = 0;
  virtual int LayerOrder(const std::string& layer) const = 0;
};

}  // namespace qm
