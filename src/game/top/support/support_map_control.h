// `SupportMapControl`: what the mastery cells of the tester's map control ask of the control that
// holds them: the town map it was built on, a cell's sprite loaded with the control, its close,
// and a change of a level to report.
#pragma once

#include <string>

#include "core/value.h"
#include "game/kit/support/tester_view.h"

namespace qm {

class SupportMapControl {
 public:
  static constexpr const char* kOnlyOnTheMap = "Map Control works on the town map only";

  virtual ~SupportMapControl() = default;

  // The control's layout entry of that name; a layout without it is an error that names the entry.
  static TableRef LayoutEntry(const TableRef& desc, const char* key);
  // A new entry that holds only the rectangle of the layout's entry of that name.
  static TableRef RectEntry(const TableRef& desc, const char* key);

  // What the town map the control was built on offers it.
  virtual const TesterView& map() const = 0;
  // Loads a cell's sprite with the control's own.
  virtual void LoadCellSprite(const std::string& sprite_id) = 0;
  // Closes the control.
  virtual void CloseControl() = 0;
  // A cell has changed a level.
  virtual void UpdateMasteringState() = 0;
};

}  // namespace qm
