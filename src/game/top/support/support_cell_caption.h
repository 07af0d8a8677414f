// The caption of a cell of the location jump or the map control (a house, a location or a
// mini-game): its name in white on a dark band across the cell's picture, so that it reads
// whatever the picture shows.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm::SupportCellCaption {

// The band and the label in the layout's `location_title_lbl` entry (its rect, and its font when
// it names one), centred, letting taps through to the cell; the label is kept in no field.
engine::Label* Add(engine::Widget& cell, const std::string& id, const TableRef& desc,
                   const std::string& text);

}  // namespace qm::SupportCellCaption
