// The town map's zoom.
#include "game/ui/selectors/town_map_zoom.h"

#include <optional>
#include <string>

#include "core/value.h"
#include "game/data/items_data/locations.h"
#include "game/store/user_saves.h"

namespace qm {

// Moves the map's zoom view to targets that the model computes, looking the view up through
// `view_` on each call. The house, centre and outward zooms go through `ZoomTo`, which needs the
// view to exist already; the point zooms do nothing without one. `onFadeInHouseZoom` picks between
// house and centre from the saved screen history.
void TownMapZoom::ZoomTo(const TownMapModel::ZoomTarget& target) {
  view_()->ZoomToPointInTime(target.point, target.scale, target.seconds);
}

void TownMapZoom::zoomToHouse(std::string_view house_id) {
  std::optional<double> scale;
  // `scale` stays empty when the house has no record or its `zoom_scale` is not a number, and
  // `HouseZoom` gets it that way.
  if (TableRef record = Locations::GetHouseData(house_id))
    scale = record->RawGet("zoom_scale").Number();
  ZoomTo(model_.HouseZoom(Locations::GetHouseZoomPos(house_id), scale));
}

void TownMapZoom::zoomToScreenCenter() {
  ZoomTo(model_.CentreZoom());
}

void TownMapZoom::ZoomOutToScreenCenter() {
  ZoomTo(model_.OutZoom());
}

void TownMapZoom::ZoomToPoint(engine::Point point, double scale) {
  if (engine::ZoomView* view = view_()) view->ZoomToPoint(point, scale);
}

void TownMapZoom::ZoomToPointInTime(engine::Point point, double scale, double seconds) {
  if (engine::ZoomView* view = view_()) view->ZoomToPointInTime(point, scale, seconds);
}

double TownMapZoom::zoom_scale() const {
  engine::ZoomView* view = view_();
  return view ? view->scale() : model_.zoom().default_scale;
}

engine::Point TownMapZoom::ContentToScreen(engine::Point point) const {
  engine::ZoomView* view = view_();
  // With no view, content and screen coordinates count as the same.
  return view ? view->ContentToScreen(point) : point;
}

void TownMapZoom::onFadeInHouseZoom() {
  const Value history = UserSaves::Data()->Get("screen_history");
  auto house_of = [](std::string_view location_id) {
    std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
    return home ? std::optional<std::string>(home->house_id) : std::nullopt;
  };
  // A history that is not a table goes to the rule as null.
  if (std::optional<std::string> house =
          TownMapModel::ArrivalZoomHouse(history.IsTable() ? history.AsTable() : nullptr, house_of))
    zoomToHouse(*house);
  else
    zoomToScreenCenter();
}

}  // namespace qm
