// The layered back of a dialog, built from an ordered list of parts (the `background` entry of a
// layout): one widget per part, in list order, each image part placed at its position or locked
// onto another part's declared position (TOP and LEFT: the target's position plus the offset;
// BOTTOM adds the target's height, RIGHT its width), optionally shifted by the wide-screen centre
// offset. Frame and title parts get an empty container of their id for now.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm {

class DynamicComplexBackground : public engine::Widget {
 public:
  // The background's own lock sides (the shared LockType's numbers).
  enum class LockType { TOP = 1, BOTTOM = 2, RIGHT = 3, LEFT = 4 };

  // Builds one widget per part; no list fails with "\n\nnil value passed.".
  static std::shared_ptr<DynamicComplexBackground> Make(std::string id, const TableRef& parts);

  explicit DynamicComplexBackground(std::string id);

  void EnableOffset(bool on) { enable_offset_ = on; }
  void SetOffset(double x, double y) { extra_offset_ = {x, y}; }
  // Places every image part from its data.
  void Update();

  // The part's data (its first variant), or an empty record.
  TableRef GetPartData(std::string_view part_id) const;
  engine::Point GetPartPos(std::string_view part_id) const;
  engine::Point GetPartSize(std::string_view part_id) const;

 private:
  TableRef parts_;
  std::map<std::string, TableRef, std::less<>> by_id_;
  bool enable_offset_ = false;
  engine::Point extra_offset_;
};

}  // namespace qm
