// The two-picture scene view of difference mode.
#include "game/ui/screens/ho/ho_diff_mode_container.h"

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/ho/ho_double_entity_container.h"

namespace qm {

namespace {

// Shows the same background in two zoom views and sends each call to the proper side. `Make`
// builds the views, their backgrounds, the pair that joins them, the particle layers and last the
// entity holders, which need a second step: `AttachTopEntityHolder` puts them into the views.
// Calls with an index reach one side, whereas the zoom and scroll switches go to the pair.
constexpr int kParticleOrder = 11;

}  // namespace

std::shared_ptr<HODiffModeContainer> HODiffModeContainer::Make(HOScene* screen,
                                                               engine::Point wide_content_size) {
  std::shared_ptr<HODiffModeContainer> view(new HODiffModeContainer(screen, wide_content_size));
  UI::CreateEx(view.get(), RequireUnit(kLayoutUnit));
  return view;
}

HODiffModeContainer::HODiffModeContainer(HOScene* screen, engine::Point wide_content_size)
    : HOModeContainer(screen, wide_content_size) {}

void HODiffModeContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  HOModeContainer::CreateUIWithDesc(desc, args);
  const TableRef left = LayoutFields::TableOrEmpty(desc, "zoom_container");
  const TableRef right = LayoutFields::TableOrEmpty(desc, "right_zoom_container");
  // The entries are adjusted in place, so this has to happen before `MakeZoomView` reads them.
  AdjustZoomEntry(left, true, false);
  AdjustZoomEntry(right, true, true);
  zoom_container_ = MakeZoomView("zoom_container", left);
  right_zoom_container_ = MakeZoomView("right_zoom_container", right);
  // A zoomed picture is larger than its view; without clipping it would draw over the picture
  // beside it.
  zoom_container_->SetClipping(true);
  right_zoom_container_->SetClipping(true);
  const Value background = container_->Visit().GetBackgroundData(UI::IsWidescreen());
  // Without background data both background pointers stay null, which `SupportHideBackground`
  // allows for.
  if (!background.IsNil()) {
    screen_right_background_ = engine::Make<HOBackgroundContainer>(background);
    right_zoom_container_->AttachWidget(screen_right_background_);
    // A second widget is made from the same data because a widget has a single parent and each
    // view needs its own.
    screen_left_background_ = engine::Make<HOBackgroundContainer>(background);
    zoom_container_->AttachWidget(screen_left_background_);
  }
  double_zoom_container_ = engine::Make<engine::PairedZoomView>(
      "double_zoom_container", zoom_container_, right_zoom_container_);
  double_zoom_container_->Attach(right_zoom_container_);
  double_zoom_container_->Attach(zoom_container_);
  SetField("zoom_container", zoom_container_);
  quest_zoom_.TryAddToHO(zoom_container_.get());
  SetField("right_zoom_container", right_zoom_container_);
  left_particle_layer_ = engine::Make<MagicParticleLayer>("left_zoom_magic_particle_layer");
  left_particle_layer_->SetZ(kParticleOrder);
  zoom_container_->AttachWidget(left_particle_layer_);
  right_particle_layer_ = engine::Make<MagicParticleLayer>("right_zoom_magic_particle_layer");
  right_particle_layer_->SetZ(kParticleOrder);
  right_zoom_container_->AttachWidget(right_particle_layer_);
  top_entity_cnt_ = HODoubleEntityContainer::Make(container_, this);
}

// An empty index compares unequal to 2, so no index, 1 and any other number all give the left
// view.
engine::ZoomView* HODiffModeContainer::ViewOf(std::optional<int> index) const {
  return index == 2 ? right_zoom_container_.get() : zoom_container_.get();
}

void HODiffModeContainer::AttachHOContainer(HOScene* screen) {
  Assert(screen != nullptr);
  screen->AttachPicture(double_zoom_container_);
}

void HODiffModeContainer::AttachTopEntityHolder() {
  // The cast is unchecked: it holds because `CreateUIWithDesc` stores an `HODoubleEntityContainer`
  // here, and it needs that build to have run. A different holder type there must be changed here
  // too.
  auto* holders = static_cast<HODoubleEntityContainer*>(top_entity_cnt_.get());
  zoom_container_->AttachWidget(holders->left_holder());
  right_zoom_container_->AttachWidget(holders->right_holder());
}

void HODiffModeContainer::ZoomToPointInTime(engine::Point point, double scale, double seconds,
                                            std::optional<int> index) {
  ViewOf(index)->ZoomToPointInTime(point, scale, seconds);
}

engine::Point HODiffModeContainer::GetPointLocalToScreen(engine::Point point,
                                                         std::optional<int> index) const {
  // The two views lie at different places on the screen, so the same content point gives a
  // different result for each index.
  return ViewOf(index)->ContentToScreen(point);
}

std::vector<engine::ZoomView*> HODiffModeContainer::GetZoomContainer() const {
  // The left view comes first, so list position 0 matches index 1 and position 1 matches index 2.
  return {zoom_container_.get(), right_zoom_container_.get()};
}

void HODiffModeContainer::EnableZoom(bool value) {
  double_zoom_container_->EnableZoom(value);
}

void HODiffModeContainer::EnableScrolling(bool value) {
  double_zoom_container_->EnableScrolling(value);
}

void HODiffModeContainer::StartParticle(const std::string& particle_id, double x, double y,
                                        std::optional<int> index) {
  (index == 2 ? right_particle_layer_ : left_particle_layer_)->startParticle(particle_id, x, y);
}

void HODiffModeContainer::SupportHideBackground(bool value) {
  // The flag is inverted: true hides the backgrounds, false shows them again.
  for (const auto& background : {screen_left_background_, screen_right_background_})
    if (background) background->SetVisible(!value);
}

void HODiffModeContainer::Unload() {
  HOModeContainer::Unload();
  // The entity holders leave the zoom views before the views leave their own parent. The parent
  // check skips a view that was never attached or is already detached.
  if (top_entity_cnt_) top_entity_cnt_->Unload();
  for (const auto& view : {zoom_container_, right_zoom_container_})
    if (view && view->parent()) view->Detach();
}

}  // namespace qm
