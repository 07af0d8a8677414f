// `HODiffModeContainer`: the scene view of difference mode: two zoom views of the same art side
// by side (each with its background, entity holder and particle layer) kept in step under the
// player's gestures by the engine's paired view, with one night layer and no ice.
#pragma once

#include <memory>

#include "engine/paired_zoom_view.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

class HODiffModeContainer : public HOModeContainer {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_diff_mode_container_desc";

  static std::shared_ptr<HODiffModeContainer> Make(HOScene* screen,
                                                   engine::Point wide_content_size);

  void AttachHOContainer(HOScene* screen) override;
  void AttachTopEntityHolder() override;
  void ZoomToPointInTime(engine::Point point, double scale, double seconds,
                         std::optional<int> index) override;
  engine::Point GetPointLocalToScreen(engine::Point point, std::optional<int> index) const override;
  std::vector<engine::ZoomView*> GetZoomContainer() const override;
  void EnableZoom(bool value) override;
  void EnableScrolling(bool value) override;
  void FlipVerticalHOContainer(bool) override {}
  void StartParticle(const std::string& particle_id, double x, double y,
                     std::optional<int> index) override;
  void SupportHideBackground(bool value) override;
  void Unload() override;

  engine::ZoomView* right_zoom_container() const { return right_zoom_container_.get(); }
  engine::PairedZoomView* double_zoom_container() const { return double_zoom_container_.get(); }

 protected:
  HODiffModeContainer(HOScene* screen, engine::Point wide_content_size);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  engine::ZoomView* ViewOf(std::optional<int> index) const;

  std::shared_ptr<engine::ZoomView> right_zoom_container_;
  std::shared_ptr<engine::PairedZoomView> double_zoom_container_;
  std::shared_ptr<HOBackgroundContainer> screen_left_background_;
  std::shared_ptr<HOBackgroundContainer> screen_right_background_;
  std::shared_ptr<MagicParticleLayer> left_particle_layer_;
  std::shared_ptr<MagicParticleLayer> right_particle_layer_;
};

}  // namespace qm
