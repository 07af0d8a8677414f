// A dialog's season decorations (garlands, flowers, webs around the frame) for the current map
// skin, built from the `dynamic_skin` entry of the dialog's layout: per skin id a list of images,
// each with one rectangle per layout variant of the dialog. The images are placed once the dialog
// knows its variant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/image.h"
#include "engine/widget.h"

namespace qm {

class DynamicSkinObject : public engine::Widget {
 public:
  // `desc_t` is the `dynamic_skin` entry; both arguments are required.
  static std::shared_ptr<DynamicSkinObject> Make(const std::string& id, const TableRef& desc_t);

  // Places the images for the dialog's layout variant `index` (1, 2, ...), through the centre
  // alignment of a wide screen when `enable_offset` is set. Without an index nothing changes. A
  // record without a rectangle for the variant is a layout error.
  void Update(std::optional<int> index, bool enable_offset);

  const std::vector<engine::Image*>& images() const { return images_; }

 protected:
  // Use Make, which builds the images.
  DynamicSkinObject(std::string id, TableRef desc_t);

 private:
  void Build();

  TableRef desc_t_;
  TableRef skin_;  // the current skin's entry, or none
  std::vector<engine::Image*> images_;
};

}  // namespace qm
