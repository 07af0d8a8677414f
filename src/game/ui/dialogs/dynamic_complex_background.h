// The layered back of a dialog, built from an ordered list of parts (the `background` entry of a
// layout, or a template's list): one widget per part in list order, so a later part lies above an
// earlier one. Image parts are placed at their position or locked onto another part's declared
// position and size; frame parts become eight-piece frames and title parts framing-image title
// plates. Each part may carry alternate data variants, chosen with `SetType`. The list and its
// records are kept by reference: owners may change part data and apply it with `Update` or
// `UpdateSprites`. Positions are relative to the background's own top-left corner. Its art covers
// what lies below it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/opaque_layer.h"
#include "engine/widget.h"

namespace qm {

class DynamicComplexBackground : public engine::OpaqueLayer {
 public:
  // The background's own lock sides (the shared LockType's numbers).
  enum class LockType { TOP = 1, BOTTOM = 2, RIGHT = 3, LEFT = 4 };

  // Builds one widget per part; no list fails with "\n\nnil value passed.". Entries of the list
  // that are not records are skipped; an image part without a first data variant is a GameError
  // naming the part.
  static std::shared_ptr<DynamicComplexBackground> Make(std::string id, const TableRef& parts);

  // The data variant used from now on (counted from 1; a part without that variant uses its
  // first). A nil index fails with "Index is nil".
  void SetType(int index) { type_ = index; }
  void SetType(const Value& index);
  int type() const { return type_; }
  // The wide-screen centre offset for every part, frames and titles included.
  void EnableOffset(bool on) { enable_offset_ = on; }
  // An extra offset added to every part, frames and titles included.
  void SetOffset(double x, double y) { extra_offset_ = {x, y}; }
  engine::Point offset() const { return extra_offset_; }

  // Places every part from the current variant. Locks read the target's declared data only.
  void Update();
  // Re-applies the sprites and fill modes of the image parts without moving anything; frame and
  // title parts are left as they are.
  void UpdateSprites();

  // Getters by part id (an empty id is an assertion).
  // `type` of the part; nothing for an image part and for an id not in the list.
  std::optional<std::string> GetPartType(std::string_view part_id) const;
  // The current variant (the first when that one is missing) by reference, or a new empty record.
  TableRef GetPartData(std::string_view part_id) const;
  engine::Point GetPartPos(std::string_view part_id) const;
  // Width and height as x and y.
  engine::Point GetPartSize(std::string_view part_id) const;
  engine::Rect GetPartRect(std::string_view part_id) const;
  // `lock_on`, or nothing.
  std::optional<std::string> GetPartLockOn(std::string_view part_id) const;
  // `sprite`, or the empty sprite id.
  std::string GetPartSprite(std::string_view part_id) const;
  engine::Point GetPartOffset(std::string_view part_id) const;
  // The widget of a part, or none.
  engine::Widget* GetPartWidget(std::string_view part_id) const;

  static bool IsFrame(const Value& type);
  static bool IsTitle(const Value& type);

 protected:
  explicit DynamicComplexBackground(std::string id);

 private:
  // The current variant of a part, or none.
  TableRef FindPartData(std::string_view part_id) const;
  void PlaceImage(engine::Widget& widget, const TableRef& data, engine::Point shift) const;

  TableRef parts_;
  std::map<std::string, TableRef, std::less<>> by_id_;
  std::map<std::string, engine::Widget*, std::less<>> widgets_;
  int type_ = 1;
  bool enable_offset_ = false;
  engine::Point extra_offset_;
};

}  // namespace qm
