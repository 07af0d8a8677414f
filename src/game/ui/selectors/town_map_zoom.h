// The town map's zoom (`MapZoom`): onto a house, out to the centre, to a point of the town, on the
// zoom view of the map's background with the zoom settings of the map's model. The map makes it
// with its model and hands it to the parts that zoom (the quest column, the tutorial's stages).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/geometry.h"
#include "engine/zoom_view.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class TownMapZoom final : public MapZoom {
 public:
  // `view` gives the map's zoom view (none before the background is built).
  TownMapZoom(const TownMapModel& model, std::function<engine::ZoomView*()> view)
      : model_(model), view_(std::move(view)) {}

  void zoomToHouse(std::string_view house_id) override;
  // To the screen's centre at the map's opening scale.
  void zoomToScreenCenter();
  void ZoomOutToScreenCenter() override;
  void ZoomToPoint(engine::Point point, double scale) override;
  void ZoomToPointInTime(engine::Point point, double scale, double seconds) override;
  double default_scale() const override { return model_.zoom().default_scale; }
  double zoom_scale() const override;
  engine::Point ContentToScreen(engine::Point point) const override;

 private:
  void ZoomTo(const TownMapModel::ZoomTarget& target);

  const TownMapModel& model_;
  std::function<engine::ZoomView*()> view_;
};

}  // namespace qm
