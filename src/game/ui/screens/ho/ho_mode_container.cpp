// The scene view's shared part: layout fitting, the night layer, pointer tracking, forwarding.
#include "game/ui/screens/ho/ho_mode_container.h"

#include <algorithm>

#include "core/error.h"
#include "engine/color.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/ui/screens/ho/zoom_override.h"

namespace qm {

namespace {

// The colour of a layout list red, green, blue, alpha (0 to 255; alpha 255 when absent).
engine::Color ColorOf(const Value& list) {
  const Table* t = list.TablePtr();
  // List positions count from 1, and a missing or non-numeric entry takes its fallback. Fractions
  // are cut off: 10.9, 20, 30 gives 10, 20, 30 with alpha 255. A value that is no table gives
  // opaque black.
  auto at = [t](int i, int fallback) {
    Value v = t ? t->RawGet(i) : Value();
    return v.IsNumber() ? static_cast<int>(v.AsNumber()) : fallback;
  };
  return engine::MakeColor(at(1, 0), at(2, 0), at(3, 0), at(4, 255));
}

}  // namespace

HOModeContainer::HOModeContainer(HOScene* screen, engine::Point wide_content_size)
    : Widget("ho_search_mode_cnt"), container_(screen), wide_content_size_(wide_content_size) {
  Assert(screen != nullptr);
}

// Builds the night layer that MakeZoomView joins to each view, so it has to run before any zoom
// view is made.
void HOModeContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  desc_t_ = desc;
  const TableRef faded = LayoutFields::TableOrEmpty(desc, "faded_container");
  const ZoomScreen screen = ZoomScreen::Current();
  // The fitted rectangles are written into the table first and read back by SetRect and
  // SetTrackRect below. The layout's own track_rect is read as input to the fitting before it is
  // replaced.
  faded->Set("rect", LayoutFields::ListOf(ZoomFitting::NightArea()));
  faded->Set("track_rect", LayoutFields::ListOf(ZoomFitting::TrackRect(
                               screen, LayoutFields::RectAt(faded, "track_rect"))));
  night_ = engine::Make<engine::NightLayer>("faded_container");
  night_->SetRect(LayoutFields::RectAt(faded, "rect"));
  night_->SetApertureSprite(kApertureSprite);
  night_->SetApertureRound(true);
  night_->SetAperture(LayoutFields::RectAt(faded, "aperture"));
  night_->SetFadeTime(LayoutFields::NumberAt(faded, "fade_time", 0.4));
  night_->SetDebugDraw(IsTrue(faded->RawGet("debug_draw")));
  night_->SetMouseTracking(IsTrue(faded->RawGet("mouse_track")));
  night_->SetColor(ColorOf(faded->RawGet("colour")));
  night_->SetOffRectAllow(LayoutFields::NumberAt(faded, "off_rect_allow", 0.3));
  night_->SetTutorialOffRectAllow(LayoutFields::NumberAt(faded, "tutorial_off_rect_allow", 1));
  night_->SetTrackRect(LayoutFields::RectAt(faded, "track_rect"));
  // The tracker receives a raw pointer to the night layer, which this container keeps alive
  // through night_.
  mouse_track_ = std::make_unique<MouseTrack>(night_.get());
}

void HOModeContainer::AdjustZoomEntry(const TableRef& entry, bool diff, bool right) {
  ZoomFitting::AdjustZoomEntry(entry, ZoomScreen::Current(), diff, right);
  // The overrides come after the fitting, because they take the fitted entry's max_scale and
  // zoom_speed as input and replace them in place. MakeZoomView then reads the final values from
  // the same entry.
  entry->Set("max_scale", ZoomOverride::GetMaxScale(LayoutFields::NumberAt(entry, "max_scale")));
  entry->Set("zoom_speed", ZoomOverride::GetZoomSpeed(LayoutFields::NumberAt(entry, "zoom_speed")));
}

// Expects an entry that AdjustZoomEntry has already fitted: nothing here corrects its rectangle or
// scales. The returned view is not stored or attached; that is left to the caller.
std::shared_ptr<engine::ZoomView> HOModeContainer::MakeZoomView(const std::string& id,
                                                                const TableRef& entry) {
  using LayoutFields::NumberAt;
  auto zoom = engine::Make<engine::ZoomView>(id);
  zoom->SetRect(LayoutFields::RectAt(entry));
  zoom->SetScaleRange(NumberAt(entry, "min_scale"), NumberAt(entry, "max_scale"));
  zoom->SetScale(NumberAt(entry, "scale"));
  zoom->SetFreeDrag(IsTrue(entry->RawGet("enable_free_drag")));
  const engine::Point content = LayoutFields::PairAt(entry, "content_size");
  zoom->SetContentSize(content.x, content.y);
  zoom->SetScaleSpeed(NumberAt(entry, "scale_speed", 1));
  zoom->SetMoveSpeed(NumberAt(entry, "move_speed", 300));
  zoom->SetTouchDelay(NumberAt(entry, "touch_delay", 1));
  zoom->SetDoubleTap(IsTrue(entry->RawGet("enable_double_tap")));
  zoom->SetTouchThreshold(NumberAt(entry, "touch_threshold", 40));
  zoom->SetZoomSpeed(NumberAt(entry, "zoom_speed", 0.07));
  zoom->SetZoomDistanceThreshold(NumberAt(entry, "zoom_distance_threshold", 0.9));
  zoom->SetOffsetThreshold(NumberAt(entry, "offset_threshold", 0.01));
  zoom->SetScaleThreshold(NumberAt(entry, "scale_threshold", 0.01));
  // Each view made here shares the one night layer, so in difference mode a single aperture serves
  // both pictures.
  zoom->JoinNightLayer(night_);
  return zoom;
}

// Needs top_entity_cnt_ and the zoom views to exist. The container is moved to its offset first,
// then each view is sent to 0, 0 at the scale it already has.
void HOModeContainer::InitializeEntityContainer() {
  top_entity_cnt_->Initialize();
  // Everything of the picture is in place now: each view starts at its content's top-left
  // corner (kept within its pan limits, which centre a picture smaller than the view).
  for (engine::ZoomView* zoom : GetZoomContainer()) zoom->ZoomToPoint({0, 0}, zoom->scale());
}

void HOModeContainer::SetBonusCallback(HOEntityContainer::BonusCallback callback) {
  top_entity_cnt_->SetBonusCallback(std::move(callback));
}

void HOModeContainer::ZoomToPoint(engine::Point point, double scale) {
  zoom_container_->ZoomToPoint(point, scale);
}

double HOModeContainer::GetHOContainerScale() const {
  return zoom_container_->scale();
}

double HOModeContainer::GetHOContainerMinScale() const {
  return zoom_container_->min_scale();
}

double HOModeContainer::GetHOContainerScaleRatio() const {
  return zoom_container_->ScaleRatio();
}

// Returns the table inside the kept layout description, not values read back from the zoom view.
TableRef HOModeContainer::GetZoomDescTable() const {
  return LayoutFields::TableAt(desc_t_, "zoom_container");
}

void HOModeContainer::SetScrollDirection(engine::ScrollDirection direction) {
  zoom_container_->SetScrollDirection(direction);
}

void HOModeContainer::AttachWidget(engine::WidgetRef widget) {
  Assert(widget != nullptr);
  zoom_container_->AttachWidget(std::move(widget));
}

void HOModeContainer::AttachWidgetEx(engine::WidgetRef widget, bool fixed_size, bool faded) {
  Assert(widget != nullptr);
  zoom_container_->AttachWidgetEx(std::move(widget), fixed_size, faded);
}

// The result is left, top, right and bottom, while the setters take x, y, width and height, so
// callers must convert. Edges 100, 50, 300, 250 go back in as 100, 50, 200, 200.
engine::Edges HOModeContainer::GetFadedContainerAperture() const {
  return night_->ApertureEdges();
}

void HOModeContainer::SetFadedContainerAperture(double x, double y, double width, double height) {
  night_->SetAperture({x, y, width, height});
}

void HOModeContainer::SetFadedContainerApertureAnim(double seconds, double x, double y,
                                                    double width, double height) {
  night_->SetApertureAnim(seconds, {x, y, width, height});
}

// Moves the aperture at once and keeps its size; a missing target is a caller error. The two
// positions in the layout are centres, so half the size is taken off: a centre of 683, 432 with a
// 200 x 200 aperture puts its corner at 583, 332.
void HOModeContainer::SetNightModeTarget(std::optional<NightTarget> target) {
  Assert(target.has_value());
  const TableRef faded = LayoutFields::TableOrEmpty(desc_t_, "faded_container");
  const engine::Point centre = *target == NightTarget::CENTER
                                   ? LayoutFields::PairAt(faded, "center")
                                   : LayoutFields::PairAt(faded, "off_screen_pos");
  const engine::Rect& a = night_->aperture();
  night_->SetAperture({centre.x - a.w / 2, centre.y - a.h / 2, a.w, a.h});
}

void HOModeContainer::EnableTutorialFadeShift(bool value) {
  night_->EnableTutorialShift(value);
}

void HOModeContainer::SwitchNightMode(bool enabled, bool instant) {
  // A repeated request for the current state returns here, so each switch on makes exactly one
  // Retain and the matching switch off one Release. Without this check the tracker's request
  // counter would drift.
  if (enabled == ho_mode_night_) return;
  ho_mode_night_ = enabled;
  // Zero seconds makes the change immediate; otherwise the layer's own fade time from the layout
  // is used.
  const double seconds = instant ? 0 : night_->fade_time();
  if (enabled) {
    night_->FadeIn(seconds);
    mouse_track_->Retain();
  } else {
    // The layer is called directly; the flag was updated above, and the mouse tracking request is
    // given back along with the darkness.
    night_->FadeOut(seconds);
    mouse_track_->Release();
  }
}

// Darkens without touching ho_mode_night_ or the mouse tracking, so it is a temporary cover that
// FadeOut can lift again when night mode is off.
void HOModeContainer::FadeIn() {
  night_->FadeIn(0);
}

void HOModeContainer::FadeOut() {
  // In night mode the darkness belongs to SwitchNightMode, so a caller ending its temporary cover
  // must not light up the scene.
  if (ho_mode_night_) return;
  night_->FadeOut(0);
}

void HOModeContainer::SetFadedContainerAppetureHitSprite(
    const std::optional<std::string>& sprite_id) {
  Assert(sprite_id.has_value());
  night_->SetApertureHitSprite(*sprite_id);
}

void HOModeContainer::AddEventListenerToFadedContainer(const std::string& event,
                                                       engine::Handler listener,
                                                       const engine::Lifetime* owner) {
  // The owner is handed on with the listener, so the subscription can be tied to the owner's
  // lifetime instead of this view's.
  night_->AddListener(event, std::move(listener), owner);
}

void HOModeContainer::RemoveEventListenersFromFadedContainer() {
  // Removes the aperture-changed listeners of every subscriber at once, not only those of the
  // caller.
  night_->RemoveListeners(engine::kEventApertureChanged);
}

HOEntityContainer::EntitySettings HOModeContainer::GetEntitySettings(std::optional<int> index) {
  return top_entity_cnt_->GetEntitySettings(index);
}

engine::EntityHolder* HOModeContainer::GetTopEntityHolder() {
  return top_entity_cnt_->GetTopEntityHolder();
}

engine::Point HOModeContainer::GetTopEntityContainerOffset() const {
  return top_entity_cnt_->Getffset();
}

bool HOModeContainer::IsInValidArea(std::optional<engine::Point> position) const {
  return top_entity_cnt_->IsInValidArea(position);
}

void HOModeContainer::onEntityClick(const engine::Event& event, bool photo_click) {
  top_entity_cnt_->onEntityClick(event, photo_click);
}

// The null checks allow teardown of a view whose build did not get as far as these members. The
// night layer, zoom view and entity container themselves stay until their shared pointers are
// released.
void HOModeContainer::Unload() {
  quest_zoom_.Unload();
  if (mouse_track_) mouse_track_->Unload();
  container_ = nullptr;
  // Clearing the callback makes later bonus tests answer false and frees what the callback
  // captured.
  if (top_entity_cnt_) top_entity_cnt_->SetBonusCallback(nullptr);
  if (night_) night_->RemoveListeners(engine::kEventApertureChanged);
}

// ---- HOBackgroundContainer

HOBackgroundContainer::HOBackgroundContainer(const Value& data) : Widget("ho_background_cnt") {
  // Attaches one image and grows the container to hold it. The size is the maximum over right and
  // bottom edges: parts at 0, 0 of 1024 x 768 and at 1024, 0 of 342 x 768 give 1366 x 768.
  auto add = [this](const std::string& id, const std::string& sprite, engine::Rect rect) {
    auto image = engine::Make<engine::Image>(id, sprite);
    image->SetRect(rect);
    image->SetMouseTransparent(true);
    // images_ keeps the plain pointers that Attach returns, in the order of the parts; it does not
    // own the images.
    images_.push_back(Attach(image));
    // The container reaches as far as its images, so the zoom view takes the picture's extent
    // from it.
    SetSize(std::max(width(), rect.Right()), std::max(height(), rect.Bottom()));
  };
  if (data.IsString()) {
    const std::string& sprite = data.AsString();
    engine::Rect rect;
    // If the sprite's size is not found, the rectangle keeps its default. The image is still
    // added, so images() has one entry for any string.
    if (auto size = engine::FindSpriteSize(sprite)) rect = {0, 0, size->w, size->h};
    add("background_img", sprite, rect);
  } else if (const Table* parts = data.TablePtr()) {
    for (const Value& part : parts->ListPart()) {
      const Table* p = part.TablePtr();
      // An entry that is not a table is skipped, so positions in images() can differ from those in
      // the layout list.
      if (!p) continue;
      // Parts without an id share "background_img", so an id does not necessarily identify one
      // image.
      add(p->RawGet("id").String().value_or("background_img"),
          p->RawGet("sprite").String().value_or(""), LayoutFields::RectOf(p->RawGet("rect")));
    }
  }
}

}  // namespace qm
