// The title plate that layered backgrounds use: the same record and placement as the three-piece
// plate, drawn by one three-slice framing image of the engine ("title_img"), which joins its
// pieces itself.
#pragma once

#include <memory>
#include <string>

#include "engine/framing_image.h"
#include "game/ui/dialogs/dynamic_complex_title.h"

namespace qm {

class ComplexTitleContainer : public DynamicComplexTitle {
 public:
  // Makes the plate with its framing image; an empty id is an assertion.
  static std::shared_ptr<ComplexTitleContainer> Make(std::string id);

  engine::FramingImage* image() const { return GetField<engine::FramingImage>("title_img"); }

 protected:
  explicit ComplexTitleContainer(std::string id) : DynamicComplexTitle(std::move(id)) {}

  void CreateImage() override;
  // The framing image takes the plate's three sprites, side pieces of `width` by the plate's
  // height and a middle tiled by `middle_frame_size`; `middle_offset` plays no part.
  void ApplySettings() override;
};

}  // namespace qm
