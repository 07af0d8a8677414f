// The town map's zoom (`MapZoom`): onto a house, out to the centre, to a point of the town, on the
// zoom view of the map's background with the zoom settings of the map's model. The map makes it
// with its model and hands it to the parts that zoom (the quest column, the tutorial's stages). The
// support mode's verbs on the zoom are its too: the arrival's zoom again (`MapZoomTester`) and the
// zoom tool's settings on its view (`ZoomTester`).
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/zoom_view.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/rules/support/zoom_tester.h"

namespace qm {

class TownMapZoom final : public MapZoom, public MapZoomTester, public ZoomTester {
 public:
  // `view` gives the map's zoom view (none before the background is built), `desc` the layout's
  // zoom entry.
  TownMapZoom(const TownMapModel& model, std::function<engine::ZoomView*()> view,
              std::function<TableRef()> desc)
      : model_(model), view_(std::move(view)), desc_(std::move(desc)) {}

  void zoomToHouse(std::string_view house_id) override;
  // To the screen's centre at the map's opening scale.
  void zoomToScreenCenter();
  void ZoomOutToScreenCenter() override;
  void ZoomToPoint(engine::Point point, double scale) override;
  void ZoomToPointInTime(engine::Point point, double scale, double seconds) override;
  double default_scale() const override { return model_.zoom().default_scale; }
  double zoom_scale() const override;
  engine::Point ContentToScreen(engine::Point point) const override;

  // Onto the house of the location the screen history names last, else the centre.
  void onFadeInHouseZoom() override;
  TableRef GetZoomDescTable() const override { return desc_(); }

 protected:
  std::vector<engine::ZoomView*> ZoomViews() const override { return {view_()}; }

 private:
  void ZoomTo(const TownMapModel::ZoomTarget& target);

  const TownMapModel& model_;
  std::function<engine::ZoomView*()> view_;
  std::function<TableRef()> desc_;
};

}  // namespace qm
