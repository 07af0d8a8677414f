// The scene view: the location's picture inside a zoom view that the player pinches and drags,
// covered for night scenes by a night layer with one see-through aperture, and in difference mode
// split into two pictures side by side. `HOModeContainer` is what both kinds share: the layout
// (fitted to the screen, ZoomOverride), the night layer and its aperture, the pointer tracking,
// and the forwarding to the zoom view and to the container of the entity holders. The rest of the
// game zooms, pans, darkens and converts points only through these operations.
//
// Points handed in and out are in the picture's content coordinates (the wide 1366 x 864 canvas
// on phones and wide screens, the 1024 x 768 picture at 171, 48 in it), except where a screen
// point is named. Scales are linear zoom scales.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/entity_holder.h"
#include "engine/events.h"
#include "engine/night_layer.h"
#include "engine/zoom_view.h"
#include "game/kit/utils/mouse_track.h"
#include "game/kit/utils/ui.h"
#include "game/ui/quest/quest_zoom.h"
#include "game/ui/screens/ho/ho_entity_container.h"

namespace qm {

class HOScene;
class MagicParticleLayer;

class HOModeContainer : public engine::Widget, public UI::Buildable {
 public:
  // Where `SetNightModeTarget` sends the aperture.
  enum class NightTarget { CENTER = 0, OFF_SCREEN = 1 };
  static constexpr const char* kApertureSprite = "scn_interface_ho_dark_spr";

  // ---- set-up, in the order the scene calls it
  virtual void AttachHOContainer(HOScene* screen) = 0;
  virtual void AttachTopEntityHolder() = 0;
  void InitializeEntityContainer();
  void SetBonusCallback(HOEntityContainer::BonusCallback callback);

  // ---- zoom, pan and coordinates (`index` 2: the right picture of difference mode)
  void ZoomToPoint(engine::Point point, double scale);
  virtual void ZoomToPointInTime(engine::Point point, double scale, double seconds,
                                 std::optional<int> index) = 0;
  virtual engine::Point GetPointLocalToScreen(engine::Point point,
                                              std::optional<int> index) const = 0;
  double GetHOContainerScale() const;
  double GetHOContainerMinScale() const;
  double GetHOContainerScaleRatio() const;
  // The zoom view, and in the difference view also the right one.
  virtual std::vector<engine::ZoomView*> GetZoomContainer() const = 0;
  engine::ZoomView* zoom_container() const { return zoom_container_.get(); }
  // The zoom entry in effect ("zoom_container", the left one in the difference view).
  TableRef GetZoomDescTable() const;
  const TableRef& desc() const { return desc_t_; }
  virtual void EnableZoom(bool value) = 0;
  virtual void EnableScrolling(bool value) = 0;
  void SetScrollDirection(engine::ScrollDirection direction);
  virtual void FlipVerticalHOContainer(bool value) = 0;
  void AttachWidget(engine::WidgetRef widget);
  void AttachWidgetEx(engine::WidgetRef widget, bool fixed_size, bool faded);

  // ---- night layer and aperture (left, top, right, bottom in content coordinates)
  engine::NightLayer* night_layer() const { return night_.get(); }
  engine::Edges GetFadedContainerAperture() const;
  void SetFadedContainerAperture(double x, double y, double width, double height);
  void SetFadedContainerApertureAnim(double seconds, double x, double y, double width,
                                     double height);
  void SetNightModeTarget(std::optional<NightTarget> target);
  void EnableTutorialFadeShift(bool value);
  void SwitchNightMode(bool enabled, bool instant);
  bool IsNightMode() const { return ho_mode_night_; }
  // Darkens the whole layer at once; lightens it at once unless night is on.
  void FadeIn();
  void FadeOut();
  void RetainMouseTrack() { mouse_track_->Retain(); }
  void ReleaseMouseTrack() { mouse_track_->Release(); }
  int MouseTrackRequests() const { return mouse_track_->counter(); }
  void SetFadedContainerAppetureHitSprite(const std::optional<std::string>& sprite_id);
  void AddEventListenerToFadedContainer(const std::string& event, engine::Handler listener,
                                        const engine::Lifetime* owner);
  void RemoveEventListenersFromFadedContainer();

  // ---- entity holders (Part of the tap routing)
  HOEntityContainer* GetEntityContainer() const { return top_entity_cnt_.get(); }
  HOEntityContainer::EntitySettings GetEntitySettings(std::optional<int> index);
  engine::EntityHolder* GetTopEntityHolder();
  engine::Point GetTopEntityContainerOffset() const;
  bool IsInValidArea(std::optional<engine::Point> position) const;
  void onEntityClick(const engine::Event& event, bool photo_click);

  // ---- particles in the picture
  virtual void StartParticle(const std::string& particle_id, double x, double y,
                             std::optional<int> index) = 0;

  // ---- ice (the search view's; nothing in the difference view)
  virtual void SwitchIceMode(bool /*enabled*/, bool /*instant*/) {}
  virtual void PauseIceMode(bool /*value*/) {}
  virtual bool IsIceEnabled() const { return false; }
  virtual void DisableIceTouch(bool /*value*/) {}
  // Heat at a point of the picture: radius, strength and duration as the balance gives them.
  virtual void CreateHeatPoint(engine::Point /*at*/, double /*radius*/, double /*strength*/,
                               double /*duration*/) {}

  // ---- background, support and teardown
  virtual void SupportHideBackground(bool value) = 0;
  virtual void OnFadeOut() {}
  virtual void Unload();

 protected:
  HOModeContainer(HOScene* screen, engine::Point wide_content_size);
  // The base part of the build: the night layer and its pointer tracking.
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Fits a zoom entry to the screen and applies the device overrides.
  void AdjustZoomEntry(const TableRef& entry, bool diff, bool right);
  // Makes a zoom view from a zoom entry (rect, scales, tuning), joined to the night layer.
  std::shared_ptr<engine::ZoomView> MakeZoomView(const std::string& id, const TableRef& entry);

  HOScene* container_;
  engine::Point wide_content_size_;
  TableRef desc_t_;
  std::shared_ptr<engine::NightLayer> night_;
  std::unique_ptr<MouseTrack> mouse_track_;
  std::shared_ptr<engine::ZoomView> zoom_container_;
  // The zoom quest's hook on the view (its scene task).
  QuestZoom quest_zoom_;
  std::shared_ptr<HOEntityContainer> top_entity_cnt_;
  bool ho_mode_night_ = false;
};

// `HOBackgroundContainer`: the background art of one picture: a sprite id gives one image
// "background_img" of the sprite's size at 0, 0; a list gives one image per part ({id, sprite,
// rect}); anything else an empty container.
class HOBackgroundContainer : public engine::Widget {
 public:
  explicit HOBackgroundContainer(const Value& data);
  const std::vector<engine::Widget*>& images() const { return images_; }

 private:
  std::vector<engine::Widget*> images_;
};

}  // namespace qm
