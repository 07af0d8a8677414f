// The town map's zoom view (`SelectorBackgroundContainer`): the engine's zoom-and-pan view with
// the town's picture of 1024 x 768 map units, its zoom limits worked out from the screen width and
// the device class, the report of every finished zoom animation and the hook of the zoom quest.
// Everything that lives on the map is attached inside its zoom view and moves with it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/widget.h"
#include "engine/zoom_view.h"
#include "game/kit/utils/ui.h"
#include "game/ui/quest/quest_zoom.h"

namespace qm {

// The zoom limits of a screen width: the linear scales (min, max), each rounded up to the next
// multiple of 0.025; on a phone the minimum is halved and the range spans 1.
struct ZoomLimits {
  double min_scale = 0;
  double max_scale = 0;
};
ZoomLimits CalculateZoomLimits(double screen_width, bool smartphone);
// Rounds a linear scale up to the next multiple of 0.025 (a negative one towards zero).
double RoundUpToZoomStep(double scale);

class SelectorBackgroundContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "selector_background_container";
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_background_container_desc";

  static std::shared_ptr<SelectorBackgroundContainer> Make();

  engine::ZoomView* zoom_container() const { return zoom_; }
  engine::Image* background_image() const { return background_; }
  // The "zoom_container" entry in force (the map's zoom settings table).
  const TableRef& GetZoomDescTable() const { return zoom_desc_; }
  void SetZoomCompleteCallback(std::function<void()> callback) {
    on_zoom_complete_ = std::move(callback);
  }
  void onZoomAnimComplete();
  void SetScrollDirection(engine::ScrollDirection direction);
  // Offers the zoom view to the zoom quest again (whenever a quest is assigned).
  void TryAddQuestZoom();
  // Lets the pan draw the picture's bottom edge up to the top of the screen's bottom bar (the
  // rectangle its background covers), so that nothing of the town has to stay under it; only for
  // a bar across the screen's whole width, since beside a narrower one the screen would show what
  // lies past the picture's edge.
  void KeepPictureClearOfBottomBar(const std::optional<engine::Rect>& bar);
  void Unload();

 protected:
  SelectorBackgroundContainer();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_;
  TableRef zoom_desc_;
  engine::ZoomView* zoom_ = nullptr;
  QuestZoom quest_zoom_;
  engine::Image* background_ = nullptr;
  std::function<void()> on_zoom_complete_;
};

}  // namespace qm
