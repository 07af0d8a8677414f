// The eight-piece frame of the dialog skin kit: four square corners and four edges tiled along
// their length, framing a rectangle of any size. It is driven by a frame record (`settings` with
// `rect`, `width`, `offset`, `lock_on`, `transparent`, and one `sprite` per piece) that
// `CreateFrameData` makes from the defaults; a layered background hands it its record, a base
// position taken from the part it is locked onto, an extra offset and the wide-screen switch.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/widget.h"

namespace qm {

class DynamicComplexFrame : public engine::Widget {
 public:
  // The four corners, clockwise from the top left.
  static constexpr std::array<std::string_view, 4> Corners = {"left_up", "right_up", "right_down",
                                                              "left_down"};
  // The four edges, tiled along their length.
  static constexpr std::array<std::string_view, 4> Ledgers = {"up", "down", "left", "right"};
  // Every piece, corners first; each is an image whose widget id is the piece's name.
  static constexpr std::array<std::string_view, 8> Parts = {
      "left_up", "right_up", "right_down", "left_down", "up", "down", "left", "right"};

  // Makes the frame with its eight pieces; an empty id is an assertion.
  static std::shared_ptr<DynamicComplexFrame> Make(std::string id);

  // A new copy of the defaults: `rect` 155, 94, 710, 601, `width` 10, `offset` 1 on every side,
  // and the "common_dlg_ui" corner and border sprites.
  static TableRef DefaultFrameData();
  // A fresh copy of the defaults with each given (non-nil) argument in place of its field of
  // `settings`. A `sprite_prefix` text P names the eight sprites P + "_angle_left_up_spr" ...
  // P + "_border_down_spr".
  static TableRef CreateFrameData(const Value& rect = {}, const Value& sprite_prefix = {},
                                  const Value& width = {}, const Value& offset = {},
                                  const Value& lock_on = {}, const Value& transparent = {});

  // These only store; nothing moves before `Update`. The record is kept by reference.
  void SetData(TableRef data) { data_ = std::move(data); }
  const TableRef& data() const { return data_; }
  void SetBasePos(double x, double y) { base_pos_ = {x, y}; }
  engine::Point base_pos() const { return base_pos_; }
  void EnableOffset(bool on) { enable_offset_ = on; }
  void SetOffset(double x, double y) { extra_offset_ = {x, y}; }

  // Places every piece from the record, relative to the frame's own position: the framed `rect`
  // widened by `offset` on each side, moved by the base position, the wide-screen centre offset
  // (switch on) and the extra offset. Does nothing before `SetData`. Fields the record lacks (or
  // holds in the wrong kind) take the defaults.
  void Update();

  // The piece of that name, or none.
  engine::Image* Piece(std::string_view name) const;

 protected:
  // Sets the fields only; `Make` builds the pieces.
  explicit DynamicComplexFrame(std::string id);

 private:
  void CreatePieces();

  TableRef data_;
  bool enable_offset_ = false;
  engine::Point base_pos_;
  engine::Point extra_offset_;
};

}  // namespace qm
