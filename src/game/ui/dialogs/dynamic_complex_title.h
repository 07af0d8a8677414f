// The title plate of the dialog skin kit: a left piece, a tiled middle and a right piece that
// stretch to any width. It is driven by a title record (`settings` with `rect`, `width`,
// `middle_offset`, `middle_frame_size`, `lock_on`, and a `sprite` for `left`, `middle` and
// `right`) that `CreateTitleData` makes from the defaults. A plate locked onto a part is centred
// on the base rectangle its owner hands it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm {

class DynamicComplexTitle : public engine::Widget {
 public:
  // The pieces in the order they are attached: the sides lie over the ends of the middle.
  static constexpr std::array<std::string_view, 3> PartsOrder = {"middle", "left", "right"};

  // Makes the plate (`InitParams`, then `CreateImage`); an empty id is an assertion.
  static std::shared_ptr<DynamicComplexTitle> Make(std::string id);

  // A new copy of the defaults: `rect` 340, 81, 400, 90, `width` 97, `middle_offset` 1, 1,
  // `middle_frame_size` 90, 90 and the violet sprites.
  static TableRef DefaultTitleData();
  // A fresh copy of the defaults with the fields of `t` (optional) in place: `rect`, `width`,
  // `middle_offset`, `middle_frame_size`, `lock_on`, and `sprite_prefix` (a colour word P names
  // "common_dlg_ui_title_" + P + "_left_spr", "_center_spr" and "_right_spr"; a record with
  // `left`, `middle` and `right` gives those three sprite ids as they are).
  static TableRef CreateTitleData(const TableRef& t = nullptr);

  // These only store; nothing moves before `Update`. The record is kept by reference.
  void SetData(TableRef data) { data_ = std::move(data); }
  const TableRef& data() const { return data_; }
  void SetBaseRect(double x, double y, double w, double h) { base_rect_ = {x, y, w, h}; }
  const engine::Rect& base_rect() const { return base_rect_; }
  void EnableOffset(bool on) { enable_offset_ = on; }
  void SetOffset(double x, double y) { extra_offset_ = {x, y}; }

  // Places the plate from the record (`ApplySettings`); does nothing before `SetData`.
  void Update();

 protected:
  // Sets the fields only; `Make` runs the build steps.
  explicit DynamicComplexTitle(std::string id);

  // The record as the plate reads it; missing fields (or fields of the wrong kind) take the
  // defaults.
  struct Settings {
    engine::Rect rect;
    double width = 0;
    engine::Point middle_offset;
    engine::Point middle_frame_size;
    bool locked = false;
    std::string left;
    std::string middle;
    std::string right;
  };

  // Runs the build steps; the factories of subclasses call it after construction.
  void Create();
  // The plate's state: no record, switch off, no base rectangle, no extra offset.
  virtual void InitParams();
  // The three pieces "left", "middle" and "right", attached in `PartsOrder`.
  virtual void CreateImage();
  // Places the pieces.
  virtual void ApplySettings();

  Settings ReadSettings() const;
  // How far the plate's own rectangle moves: the centring on the base rectangle when locked, the
  // wide-screen centre offset when the switch is on, the extra offset, and the plate's position.
  engine::Point PlacementShift(const Settings& s) const;

 private:
  TableRef data_;
  bool enable_offset_ = false;
  engine::Rect base_rect_;
  engine::Point extra_offset_;
};

}  // namespace qm
