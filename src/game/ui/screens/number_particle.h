// Numbers drawn as rows of particle emitters, one per digit, with an optional word in front and
// an optional plus sign, centred on a point and pushed inside a rectangle.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm::NumberParticle {

struct Edges {
  double l = 0, t = 0, r = 0, b = 0;
};

struct Args {
  engine::Point position;
  long long value = 0;
  std::vector<std::string> digit_aliases;  // exactly ten, for 0..9
  double digit_width = 0;
  engine::Point digit_offset;
  double digit_scale = 1;
  double height = 0;
  std::optional<std::string> base_alias;
  double base_width = 0;
  engine::Point base_offset;
  std::optional<std::string> plus_alias;
  std::optional<Edges> placement;
};

// The metrics a layout entry gives a label: `digit_width`, `digit_offset`, `digit_scale`, `height`,
// `base_width`, `base_offset` and `placement_rect` {left, top, right, bottom}; the rest is left to
// the caller.
Args ArgsFromLayout(const TableRef& entry);

// Starts the label's emitters in `holder` (a particle layer or a plain entity holder) and gives
// the point reached after the last one.
engine::Point startNumberParticle(engine::Widget& holder, const Args& args);

}  // namespace qm::NumberParticle
