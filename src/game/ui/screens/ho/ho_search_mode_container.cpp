// The one-picture scene view.
#include "game/ui/screens/ho/ho_search_mode_container.h"

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/ho/ho_top_entity_container.h"

namespace qm {

// Builds the single-picture scene view from its layout and forwards the scene's zoom, ice,
// particle and background calls to the parts it built. Most forwarding methods use those parts
// without a null check, so a view has to come from Make, which runs CreateUIWithDesc. The zoom
// view is the common parent: the background, the particle layer and, once AttachTopEntityHolder
// runs, the entity container hang in it. The ice container hangs in this view instead, and its ice
// layer is joined to the zoom view. AttachHOContainer hands the zoom view to the scene, and Unload
// takes the parts down again.
std::shared_ptr<HOSearchModeContainer> HOSearchModeContainer::Make(
    HOScene* screen, engine::Point wide_content_size) {
  // The constructor is protected, so std::make_shared cannot reach it. The shared pointer owns the
  // view before the layout is read, so a throw in CreateEx still frees it.
  std::shared_ptr<HOSearchModeContainer> view(new HOSearchModeContainer(screen, wide_content_size));
  UI::CreateEx(view.get(), RequireUnit(kLayoutUnit));
  return view;
}

HOSearchModeContainer::HOSearchModeContainer(HOScene* screen, engine::Point wide_content_size)
    : HOModeContainer(screen, wide_content_size) {}

void HOSearchModeContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  HOModeContainer::CreateUIWithDesc(desc, args);
  const TableRef ice = LayoutFields::TableOrEmpty(desc, "ice_container");
  // On a widescreen layout the ice covers the whole wide canvas. The rectangle has to be replaced
  // before ice_rect is read from the same table below.
  if (IsTrue(desc->RawGet("widescreen")))
    ice->Set("rect",
             LayoutFields::ListOf(engine::Rect{0, 0, wide_content_size_.x, wide_content_size_.y}));
  // The entry is adjusted before MakeZoomView builds the zoom view from it.
  const TableRef zoom = LayoutFields::TableOrEmpty(desc, "zoom_container");
  AdjustZoomEntry(zoom, false, false);
  const engine::Rect ice_rect = LayoutFields::RectAt(ice);
  // The freeze points lie on the 1024 x 768 picture; on the wide canvas it sits at its offset.
  const bool wide_canvas = ice_rect.w > kPictureSize.x || ice_rect.h > kPictureSize.y;
  // An ice rectangle of exactly 1024 x 768 gives the offset 0, 0; a width of 1025 is already
  // enough for kWideOffset.
  ice_mode_cnt_ =
      engine::Make<HOIceModeContainer>(ice_rect, wide_canvas ? kWideOffset : engine::Point{0, 0});
  Attach(ice_mode_cnt_);
  zoom_container_ = MakeZoomView("zoom_container", zoom);
  // Needs both the ice container and the zoom view, which is why the two are made first.
  zoom_container_->JoinIceLayer(ice_mode_cnt_->ice_layer());
  SetField("zoom_container", zoom_container_);
  quest_zoom_.TryAddToHO(zoom_container_.get());
  const Value background = container_->Visit().GetBackgroundData(UI::IsWidescreen());
  // Without background data screen_background_ stays null, and SupportHideBackground then does
  // nothing.
  if (!background.IsNil()) {
    screen_background_ = engine::Make<HOBackgroundContainer>(background);
    zoom_container_->AttachWidget(screen_background_);
  }
  // Made here but not attached; AttachTopEntityHolder puts it into the zoom view as a separate
  // step.
  top_entity_cnt_ = HOTopEntityContainer::Make(container_, this);
  zoom_magic_particle_layer_ = engine::Make<MagicParticleLayer>("zoom_magic_particle_layer");
  zoom_magic_particle_layer_->SetZ(container_->LayerOrder("zoom_magic_particle_layer"));
  zoom_container_->AttachWidget(zoom_magic_particle_layer_);
}

void HOSearchModeContainer::AttachHOContainer(HOScene* screen) {
  Assert(screen != nullptr);
  screen->AttachPicture(zoom_container_);
}

void HOSearchModeContainer::AttachTopEntityHolder() {
  zoom_container_->AttachWidget(top_entity_cnt_);
}

// There is one zoom view, so the index is ignored here, as it is in GetPointLocalToScreen and
// StartParticle.
void HOSearchModeContainer::ZoomToPointInTime(engine::Point point, double scale, double seconds,
                                              std::optional<int> /*index*/) {
  zoom_container_->ZoomToPointInTime(point, scale, seconds);
}

engine::Point HOSearchModeContainer::GetPointLocalToScreen(engine::Point point,
                                                           std::optional<int> /*index*/) const {
  return zoom_container_->ContentToScreen(point);
}

// The pointer is borrowed: the list does not keep the zoom view alive.
std::vector<engine::ZoomView*> HOSearchModeContainer::GetZoomContainer() const {
  return {zoom_container_.get()};
}

void HOSearchModeContainer::EnableZoom(bool value) {
  zoom_container_->EnableZoom(value);
}

void HOSearchModeContainer::EnableScrolling(bool value) {
  zoom_container_->EnableScrolling(value);
}

void HOSearchModeContainer::FlipVerticalHOContainer(bool value) {
  zoom_container_->SetFlipVertical(value);
}

void HOSearchModeContainer::StartParticle(const std::string& particle_id, double x, double y,
                                          std::optional<int> /*index*/) {
  zoom_magic_particle_layer_->startParticle(particle_id, x, y);
}

void HOSearchModeContainer::SwitchIceMode(bool enabled, bool instant) {
  ice_mode_cnt_->SwitchIceMode(enabled, instant);
}

void HOSearchModeContainer::PauseIceMode(bool value) {
  ice_mode_cnt_->Pause(value);
}

bool HOSearchModeContainer::IsIceEnabled() const {
  return ice_mode_cnt_->IsEnabled();
}

void HOSearchModeContainer::DisableIceTouch(bool value) {
  ice_mode_cnt_->IgnoreTouch(value);
}

void HOSearchModeContainer::CreateHeatPoint(engine::Point at, double radius, double strength,
                                            double duration) {
  ice_mode_cnt_->CreateHeatPoint({at.x, at.y, radius, strength, duration});
}

// The flag means "hide", so it is inverted to give the visibility.
void HOSearchModeContainer::SupportHideBackground(bool value) {
  if (screen_background_) screen_background_->SetVisible(!value);
}

// Parts are tested for null and for a parent before Detach, so one that was never attached is
// skipped. The ice container and the particle layer stay owned here, and their accessors still
// return them afterwards.
void HOSearchModeContainer::Unload() {
  HOModeContainer::Unload();
  if (top_entity_cnt_) {
    top_entity_cnt_->Unload();
    if (top_entity_cnt_->parent()) top_entity_cnt_->Detach();
  }
  if (zoom_magic_particle_layer_) {
    zoom_magic_particle_layer_->Unload();
    if (zoom_magic_particle_layer_->parent()) zoom_magic_particle_layer_->Detach();
  }
  if (zoom_container_ && zoom_container_->parent()) zoom_container_->Detach();
  if (ice_mode_cnt_) {
    // The ice layer was joined to the zoom view apart from its container, so it is taken out by a
    // call of its own.
    ice_mode_cnt_->DetachIceLayer();
    if (ice_mode_cnt_->parent()) ice_mode_cnt_->Detach();
  }
}

}  // namespace qm
