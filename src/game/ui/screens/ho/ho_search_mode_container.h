// `HOSearchModeContainer`: the scene view of the ordinary modes: one zoom view of the whole
// picture with its background, the ice layer, the scene's entity holder and a particle layer.
#pragma once

#include <memory>

#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/ho/ho_ice_mode_container.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

// Implements the mode-container interface for a scene with a single picture by passing its calls
// to one zoom view, one ice container and one particle layer. Make is the way to get an object: it
// runs the layout step that fills the fields, which are null until then. The `index` arguments
// have no effect, since there is no second picture to choose. The scene receives the picture and
// the entity holder through two separate attach calls, and Unload detaches the parts while this
// object goes on owning them.
class HOSearchModeContainer : public HOModeContainer {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_search_mode_container_desc";
  // The location's picture.
  static constexpr engine::Point kPictureSize{1024, 768};

  static std::shared_ptr<HOSearchModeContainer> Make(HOScene* screen,
                                                     engine::Point wide_content_size);

  void AttachHOContainer(HOScene* screen) override;
  void AttachTopEntityHolder() override;
  void ZoomToPointInTime(engine::Point point, double scale, double seconds,
                         std::optional<int> index) override;
  engine::Point GetPointLocalToScreen(engine::Point point, std::optional<int> index) const override;
  std::vector<engine::ZoomView*> GetZoomContainer() const override;
  void EnableZoom(bool value) override;
  void EnableScrolling(bool value) override;
  void FlipVerticalHOContainer(bool value) override;
  void StartParticle(const std::string& particle_id, double x, double y,
                     std::optional<int> index) override;
  void SwitchIceMode(bool enabled, bool instant) override;
  void PauseIceMode(bool value) override;
  bool IsIceEnabled() const override;
  void DisableIceTouch(bool value) override;
  void CreateHeatPoint(engine::Point at, double radius, double strength, double duration) override;
  void SupportHideBackground(bool value) override;
  void Unload() override;

  // Both accessors return borrowed pointers that must not outlive this view.
  HOIceModeContainer* ice_mode_cnt() const { return ice_mode_cnt_.get(); }
  MagicParticleLayer* particle_layer() const { return zoom_magic_particle_layer_.get(); }

 protected:
  HOSearchModeContainer(HOScene* screen, engine::Point wide_content_size);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  std::shared_ptr<HOIceModeContainer> ice_mode_cnt_;
  // Null when the visit supplies no background data, so it is tested before use.
  std::shared_ptr<HOBackgroundContainer> screen_background_;
  // A child of the zoom view rather than of this container.
  std::shared_ptr<MagicParticleLayer> zoom_magic_particle_layer_;
};

}  // namespace qm
