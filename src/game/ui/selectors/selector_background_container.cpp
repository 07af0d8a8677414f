// The town map's zoom view and its zoom limits.
#include "game/ui/selectors/selector_background_container.h"

#include <cmath>

#include "engine/device.h"
#include "engine/zoom_scale.h"
#include "game/common/utils/geometry_functions.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

// Builds the zoomable town view from its layout table and sets how far it may zoom. Make creates
// the widget, has the layout built, which sets the zoom view pointer, and only then offers that
// view to the quest hook. The limits come from the screen width and are written back into the
// layout's zoom table as well as into the view. Unload clears the pointers, after which the scroll
// and inset calls do nothing.
constexpr double kPictureWidth = 1024;
constexpr double kZoomSteps = 40;

double Setting(const TableRef& t, const char* key, double fallback) {
  return t ? t->RawGet(key).Number().value_or(fallback) : fallback;
}

}  // namespace

double RoundUpToZoomStep(double scale) {
  const double whole = std::trunc(scale);
  const double fraction = scale - whole;
  // 1.01 becomes 1 + ceil(0.4) / 40 = 1.025, while 1.5 is already on a step and stays.
  return whole + std::ceil(fraction * kZoomSteps) / kZoomSteps;
}

ZoomLimits CalculateZoomLimits(double screen_width, bool smartphone) {
  const double s = screen_width / kPictureWidth;
  ZoomLimits limits{engine::r2l(s), engine::r2l(1.3 * s)};
  if (smartphone) {
    limits.min_scale /= 2;
    // This replaces the 1.3 factor used for other devices and relies on the minimum being halved
    // already. Both are rounded afterwards: a minimum of 1.01 gives 0.505 and 1.505, then 0.525
    // and 1.525.
    limits.max_scale = 1 + limits.min_scale;
  }
  limits.min_scale = RoundUpToZoomStep(limits.min_scale);
  limits.max_scale = RoundUpToZoomStep(limits.max_scale);
  return limits;
}

SelectorBackgroundContainer::SelectorBackgroundContainer() : engine::Widget(kId) {}

std::shared_ptr<SelectorBackgroundContainer> SelectorBackgroundContainer::Make() {
  auto view = engine::detail::MakeUnbuilt<SelectorBackgroundContainer>();
  UI::Create(view.get(), RequireUnit(kLayoutUnit));
  view->quest_zoom_.TryAddToSelector(view->zoom_);
  return view;
}

void SelectorBackgroundContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  Value zoom_entry = desc->RawGet("zoom_container");
  zoom_desc_ = zoom_entry.IsTable() ? zoom_entry.AsTable() : Table::New();
  // Puts the table back so that a newly created one also belongs to the layout; the values written
  // below are then seen through both desc_ and GetZoomDescTable.
  desc->RawSet("zoom_container", zoom_desc_);

  // A size given in the layout wins over the real screen size, and the limits follow that width.
  const double width = desc->RawGet("screen_width").Number().value_or(UI::GetScreenSize().width);
  const double height = desc->RawGet("screen_height").Number().value_or(UI::GetScreenSize().height);
  const ZoomLimits limits = CalculateZoomLimits(width, engine::IsSmartphone());
  zoom_desc_->RawSet("rect", Value(Table::List({0, 0, width, height})));
  zoom_desc_->RawSet("min_scale", limits.min_scale);
  zoom_desc_->RawSet("max_scale", limits.max_scale);
  zoom_desc_->RawSet("scale", limits.min_scale);

  auto zoom = engine::Make<engine::ZoomView>("zoom_container");
  zoom->SetRect(0, 0, width, height);
  zoom->SetScaleRange(limits.min_scale, limits.max_scale);
  zoom->SetOffsetThreshold(Setting(zoom_desc_, "offset_threshold", 70));
  Value content = zoom_desc_->RawGet("content_size");
  if (content.IsTable()) {
    const engine::Point size = makePoint(content);
    zoom->SetContentSize(size.x, size.y);
  } else {
    zoom->SetContentSize(1024, 768);
  }
  zoom->SetScaleThreshold(Setting(zoom_desc_, "scale_threshold", 0.2));
  zoom->SetScaleSpeed(Setting(zoom_desc_, "scale_speed", 1));
  zoom->SetMoveSpeed(Setting(zoom_desc_, "move_speed", 300));
  zoom->SetTouchDelay(Setting(zoom_desc_, "touch_delay", 0.1));
  zoom->SetTouchThreshold(Setting(zoom_desc_, "touch_threshold", 5));
  zoom->SetZoomSpeed(Setting(zoom_desc_, "zoom_speed", 0.07));
  zoom->SetZoomDistanceThreshold(Setting(zoom_desc_, "zoom_distance_threshold", 0.9));
  zoom->SetScale(limits.min_scale);
  // Where the least scale fills the screen's width (a wide tablet), the picture is taller than
  // the screen and the town opens on its lower part with the first houses, as the 4:3 screen shows
  // them, not on its top with those houses under the bottom bar.
  const engine::Point picture = zoom->ContentSize();
  // Compares the proportions without dividing; the 1 absorbs rounding. A 1280 x 800 screen with a
  // 1024 x 768 picture gives 983040 against 819201 and moves down, while a 1024 x 768 screen gives
  // 786432 against 786433 and stays.
  if (!engine::IsSmartphone() && width * picture.y > height * picture.x + 1)
    zoom->ZoomToPoint({picture.x / 2, picture.y}, limits.min_scale);
  zoom->AddListener(
      engine::kEventZoomAnimComplete, [this](const engine::Event&) { onZoomAnimComplete(); },
      &lifetime());
  SetRect(0, 0, width, height);
  zoom_ = Attach(zoom);
  SetField("zoom_container", zoom);

  Value back_entry = desc->RawGet("background_image");
  auto back = engine::Make<engine::Image>("background_image");
  // The full picture rectangle is a fallback only for a missing entry: a table has to bring its
  // own rect, otherwise none is set here.
  if (back_entry.IsTable()) {
    const TableRef& entry = back_entry.AsTable();
    if (Value sprite = entry->RawGet("sprite"); sprite.IsString())
      back->SetSprite(sprite.AsString());
    if (entry->RawGet("rect").IsTable()) back->SetRect(makeRect(entry->RawGet("rect")));
  } else {
    back->SetRect(0, 0, 1024, 768);
  }
  background_ = zoom_->AttachWidget(back);
  zoom_->SetField("background_image", back);
}

void SelectorBackgroundContainer::onZoomAnimComplete() {
  // Calling an empty std::function throws, so a finished animation without a registered callback
  // is passed over.
  if (on_zoom_complete_) on_zoom_complete_();
}

void SelectorBackgroundContainer::SetScrollDirection(engine::ScrollDirection direction) {
  if (zoom_) zoom_->SetScrollDirection(direction);
}

void SelectorBackgroundContainer::TryAddQuestZoom() {
  quest_zoom_.TryAddToSelector(zoom_);
}

void SelectorBackgroundContainer::KeepPictureClearOfBottomBar(
    const std::optional<engine::Rect>& bar) {
  const engine::Rect& screen = rect();
  // Half a unit of tolerance on each side lets a bar with rounded edges still count as full width.
  // On an early return the insets set before stay in force.
  if (!zoom_ || !bar || bar->x > screen.x + 0.5 || bar->Right() < screen.Right() - 0.5) return;
  // The bottom inset is the height from the bar's top to the screen's bottom: a bar starting at
  // 700 on a 768 high screen gives 68.
  zoom_->SetPanInsets(0, screen.Bottom() - bar->y);
}

void SelectorBackgroundContainer::Unload() {
  // The quest hook is released first, while the zoom view it was offered is still attached.
  quest_zoom_.Unload();
  // The parent check covers a view that was already detached elsewhere, and the null check makes a
  // second call skip this step. The background lies inside the zoom view, so it needs no detaching
  // of its own.
  if (zoom_ && zoom_->parent()) zoom_->Detach();
  zoom_ = nullptr;
  background_ = nullptr;
}

}  // namespace qm
