// The town map's parts under a still picture of it (`StillPictureTester`): the support mode's still
// map hides the parts its picture stands for while it shows, and shows again those that showed.
// The map hands it how to reach those parts; it keeps the list of the parts it hid.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/widget.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class TownMapStillPicture final : public StillPictureTester {
 public:
  // A part the picture stands for, and its name for the error when the map has none.
  struct Part {
    const char* name = "";
    engine::Widget* widget = nullptr;
  };
  explicit TownMapStillPicture(std::function<std::vector<Part>()> parts)
      : parts_(std::move(parts)) {}

  // Hiding with any part missing is an error that names it, and hides nothing.
  void HideUnderStillPicture(bool hide) override;

 private:
  std::function<std::vector<Part>()> parts_;
  std::vector<std::weak_ptr<engine::Widget>> hidden_;
};

}  // namespace qm
