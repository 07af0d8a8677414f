// The town map's parts under a still picture.
#include "game/ui/selectors/town_map_still_picture.h"

#include <string>

#include "core/error.h"

namespace qm {

void TownMapStillPicture::HideUnderStillPicture(bool hide) {
  // Brings back only what the hiding call recorded; a widget destroyed meanwhile fails to lock and
  // is skipped.
  if (!hide) {
    for (const std::weak_ptr<engine::Widget>& part : hidden_)
      if (std::shared_ptr<engine::Widget> widget = part.lock()) widget->SetVisible(true);
    hidden_.clear();
    return;
  }
  const std::vector<Part> parts = parts_();
  // Every part is checked before the first is hidden, so a throw leaves the map unchanged.
  for (const Part& part : parts)
    if (!part.widget) throw GameError(std::string("The town map has no ") + part.name + " to hide");
  for (const Part& part : parts) {
    // Parts already hidden are not recorded, so restoring will not show them.
    if (!part.widget->IsVisible()) continue;
    part.widget->SetVisible(false);
    hidden_.push_back(part.widget->weak_from_this());
  }
}

}  // namespace qm
