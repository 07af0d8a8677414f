// The item-info template of the layered dialog backs.
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"

#include <string>

#include "core/error.h"
#include "core/run.h"
#include "engine/image.h"
#include "game/kit/utils/ui.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_complex_frame.h"
#include "game/ui/dialogs/dynamic_complex_title.h"

namespace qm::DynamicComplexDialogTemplate {

namespace {

// Composes the part lists of the item dialogs' layered backs as plain data, without making any
// widget. Small builders produce placed, locked, mirrored, frame and title records, and Tablet and
// Phone assemble them into three lists per device. ItemInfoDialog builds both devices' lists once,
// keeps them in the run's state and returns the shared tables. GetItemInfoDialog and
// AddItemInfoDialog append the wanted lists from a deep copy, so a caller may change its parts
// without altering the shared ones.
constexpr int kTop = static_cast<int>(DynamicComplexBackground::LockType::TOP);
constexpr int kBottom = static_cast<int>(DynamicComplexBackground::LockType::BOTTOM);
constexpr int kMirror = static_cast<int>(engine::FillMode::MirroredTiled);

TableRef Pair(double a, double b) {
  return Table::List({a, b});
}

TableRef Part(const char* id, TableRef data) {
  TableRef part = Table::Map({{"id", id}});
  // Data variants sit under the numbers from 1, where the background looks them up. No `type` is
  // set, which makes the part a plain image.
  part->Set(1, std::move(data));
  return part;
}

// An image part at a position.
TableRef Placed(const char* id, const char* sprite, double x, double y, double w, double h) {
  return Part(id, Table::Map({{"sprite", sprite}, {"pos", Pair(x, y)}, {"size", Pair(w, h)}}));
}

// The data of an image part locked onto "back_img".
TableRef LockedData(const char* sprite, int lock, double dx, double dy, double w, double h) {
  // There is no `pos` here, since the lock and offset give the place; the size is the piece's own
  // and not the target's.
  return Table::Map({{"sprite", sprite},
                     {"lock_on", "back_img"},
                     {"lock", lock},
                     {"offset", Pair(dx, dy)},
                     {"size", Pair(w, h)}});
}

TableRef Locked(const char* id, const char* sprite, int lock, double dx, double dy, double w,
                double h) {
  return Part(id, LockedData(sprite, lock, dx, dy, w, h));
}

// The same piece with a second variant moved up by `rise` (the phone's amulet dialogs).
TableRef WithRaisedVariant(TableRef part, double rise) {
  // Copied deeply so that the first variant keeps its offset. With a rise of 12, an offset of (15,
  // 35) becomes (15, 23) in the second variant.
  TableRef second = DeepCopy(part->Get(1).AsTable());
  // Needs a locked part, because Placed writes no `offset`.
  Table& offset = *second->Get("offset").TablePtr();
  offset.Set(2, offset.Get(2).AsNumber() - rise);
  part->Set(2, second);
  return part;
}

// Every data variant of the part shown with mirrored tiles.
TableRef Mirrored(TableRef part, double tw, double th, bool fx, bool fy) {
  // Walking the numbered entries gives a part from WithRaisedVariant the same tiling in both
  // variants, so switching between them changes only the height it sits at.
  for (const Value& v : part->ListPart()) {
    Table& data = *v.TablePtr();
    data.Set("fill_mode", kMirror);
    data.Set("tex_size", Pair(tw, th));
    data.Set("flip", Table::List({fx, fy}));
  }
  return part;
}

TableRef Frame(double x, double y, double w, double h) {
  // The `type` makes the background build a frame for this part instead of an image.
  TableRef part = Table::Map({{"id", "dialog_frame"}, {"type", "frame"}});
  part->Set(1, DynamicComplexFrame::CreateFrameData(Table::List({x, y, w, h}), "common_dlg_ui",
                                                    Value(), Value(), "back_img"));
  return part;
}

TableRef Title(double x, double y, double w, double h, double side, double middle_offset,
               double tile_w, double tile_h) {
  TableRef part = Table::Map({{"id", "dialog_title"}, {"type", "title"}});
  // One number fills both entries of the middle offset. No lock target is named here, unlike in
  // Frame, so the rectangle is given in the background's own coordinates.
  part->Set(1, DynamicComplexTitle::CreateTitleData(Table::Map({
                   {"rect", Table::List({x, y, w, h})},
                   {"sprite_prefix", "blue"},
                   {"width", side},
                   {"middle_offset", Pair(middle_offset, middle_offset)},
                   {"middle_frame_size", Pair(tile_w, tile_h)},
               })));
  return part;
}

TableRef Tablet() {
  // Mirrored tiles are half the paper's size, 223 by 116 for 446 by 232, so two by two of them
  // fill it. The lower corners lock to the bottom edge and go up by their height: 260 + 232 - 62 =
  // 430, which ends them at 492, level with the paper.
  TableRef back = Table::List({
      Mirrored(Placed("back_img", "common_dlg_back_paper_atlas_spr", 287, 260, 446, 232), 223, 116,
               true, true),
      Locked("decor_img_nw", "common_dlg_ui_back_decor_left_up_spr", kTop, 1, 1, 53, 62),
      Locked("decor_img_ne", "common_dlg_ui_back_decor_right_up_spr", kTop, 392, 1, 53, 62),
      Locked("decor_img_sw", "common_dlg_ui_back_decor_left_down_spr", kBottom, 1, -62, 53, 62),
      Locked("decor_img_se", "common_dlg_ui_back_decor_right_down_spr", kBottom, 392, -62, 53, 62),
      Frame(-2, -3, 450, 238),
  });
  // The plate straddles the paper's top edge: it runs from 234 to 290 while the paper starts at
  // 260.
  TableRef title = Table::List({Title(304, 234, 404, 56, 97, 1, 40, 56)});
  // Listed from bottom to top: picture back, its border, the corner pieces, then the text back.
  // Even the lower corners lock to the paper's top edge, so the group keeps its inner distances
  // whatever the paper's height.
  TableRef item_back = Table::List({
      Mirrored(Locked("item_img_back", "common_dlg_ui_back_blue_up_spr", kTop, 14, 46, 128, 128),
               128, 64, false, true),
      Mirrored(Locked("item_img_frame", "common_dlg_ui_border_angle_left_down_spr", kTop, 12, 46,
                      134, 128),
               67, 64, true, true),
      Locked("item_img_frame_decor_nw", "common_dlg_ui_forging_left_up_spr", kTop, 12, 41, 65, 41),
      Locked("item_img_frame_decor_ne", "common_dlg_ui_forging_right_up_spr", kTop, 82, 41, 65, 41),
      Locked("item_img_frame_decor_sw", "common_dlg_ui_forging_left_down_spr", kTop, 12, 137, 65,
             41),
      Locked("item_img_frame_decor_se", "common_dlg_ui_forging_right_down_spr", kTop, 82, 137, 65,
             41),
      Mirrored(Locked("reward_info_lbl_back", "text_back_left_up_spr", kTop, 165, 37, 258, 148),
               129, 74, true, true),
  });
  return Table::Map({{"back", back}, {"title", title}, {"item_back", item_back}});
}

TableRef Phone() {
  // Only the item picture's pieces get the raised second variant. The text back, the paper and the
  // title have none and fall back to their first, so they stay put when type 2 is chosen.
  constexpr double kRise = 12;
  // The frame comes before the corner pieces here and so lies under them; on the tablet it is last
  // and lies on top.
  TableRef back = Table::List({
      Mirrored(Placed("back_img", "common_dlg_back_paper_atlas_spr", 100, 91, 278, 144), 139, 72,
               true, true),
      Frame(-4, -4, 286, 153),
      Locked("decor_img_nw", "common_dlg_ui_back_decor_left_up_spr", kTop, -1, -1, 32, 40),
      Locked("decor_img_ne", "common_dlg_ui_back_decor_right_up_spr", kTop, 247, -1, 32, 40),
      Locked("decor_img_sw", "common_dlg_ui_back_decor_left_down_spr", kBottom, -1, -40, 32, 40),
      Locked("decor_img_se", "common_dlg_ui_back_decor_right_down_spr", kBottom, 247, -40, 32, 40),
  });
  TableRef title = Table::List({Title(112, 75, 252, 34, 57, 0.5, 23, 34)});
  // Tile sizes may be fractional: 42.5 by 39.5 is exactly half of the border's 85 by 79.
  TableRef item_back = Table::List({
      Mirrored(WithRaisedVariant(
                   Locked("item_img_back", "common_dlg_ui_back_blue_up_spr", kTop, 15, 35, 79, 78),
                   kRise),
               79, 39, false, true),
      Mirrored(
          WithRaisedVariant(Locked("item_img_frame", "common_dlg_ui_border_angle_left_down_spr",
                                   kTop, 12, 35, 85, 79),
                            kRise),
          42.5, 39.5, true, true),
      WithRaisedVariant(Locked("item_img_frame_decor_nw", "common_dlg_ui_forging_left_up_spr", kTop,
                               12, 31, 42, 27),
                        kRise),
      WithRaisedVariant(Locked("item_img_frame_decor_ne", "common_dlg_ui_forging_right_up_spr",
                               kTop, 55, 31, 42, 27),
                        kRise),
      WithRaisedVariant(Locked("item_img_frame_decor_sw", "common_dlg_ui_forging_left_down_spr",
                               kTop, 12, 92, 42, 27),
                        kRise),
      WithRaisedVariant(Locked("item_img_frame_decor_se", "common_dlg_ui_forging_right_down_spr",
                               kTop, 55, 92, 42, 27),
                        kRise),
      Mirrored(Locked("reward_info_lbl_back", "text_back_left_up_spr", kTop, 107, 26, 158, 94), 79,
               47, true, true),
  });
  return Table::Map({{"back", back}, {"title", title}, {"item_back", item_back}});
}

void AppendAll(Table& to, const Value& list) {
  if (!list.IsTable()) return;
  // Append puts the same part records into the target list, which is why callers pass lists from
  // FreshEntry and not the shared ones.
  for (const Value& v : list.TablePtr()->ListPart()) to.Append(v);
}

// A fresh copy of the device's entry.
TableRef FreshEntry() {
  // The layout key must be one of the two that ItemInfoDialog builds, as the entry is taken as a
  // table without a check.
  return DeepCopy(ItemInfoDialog()->Get(UI::GetDescKey()).AsTable());
}

bool Flag(const TableRef& settings, const char* key) {
  // Null settings count as all flags off: GetItemInfoDialog then returns the back alone, and
  // AddItemInfoDialog adds nothing.
  return settings && IsTrue(settings->Get(key));
}

}  // namespace

TableRef ItemInfoDialog() {
  State& state = Run().Get<State>();
  if (!state.item_info_dialog)
    state.item_info_dialog = Table::Map({{"1024x768", Tablet()}, {"480x320", Phone()}});
  return state.item_info_dialog;
}

TableRef GetItemInfoDialog(const TableRef& /*background*/, const TableRef& settings) {
  TableRef entry = FreshEntry();
  TableRef result = Table::New();
  // The back goes in first and without a flag, because the item pieces lock onto its "back_img"
  // and have to lie above it.
  AppendAll(*result, entry->Get("back"));
  if (Flag(settings, "add_title")) AppendAll(*result, entry->Get("title"));
  if (Flag(settings, "add_item_back")) AppendAll(*result, entry->Get("item_back"));
  return result;
}

void AddItemInfoDialog(const TableRef& background, const TableRef& settings) {
  Assert(background != nullptr);
  TableRef entry = FreshEntry();
  // When the back is left out, the caller's list should already hold a "back_img" part. Otherwise
  // the item pieces find no target and are placed by their offsets from the background's corner.
  if (Flag(settings, "add_back")) AppendAll(*background, entry->Get("back"));
  if (Flag(settings, "add_title")) AppendAll(*background, entry->Get("title"));
  if (Flag(settings, "add_item_back")) AppendAll(*background, entry->Get("item_back"));
}

}  // namespace qm::DynamicComplexDialogTemplate
