// The item-info template of the layered dialog backs.
#include "game/dialogs/dynamic_complex_dialog_template.h"

#include <string>

#include "game/utils/ui.h"

namespace qm::DynamicComplexDialogTemplate {

namespace {

// Builds the part lists of a dialog back as plain tables, in the shape DynamicComplexBackground
// reads. Small helpers make single parts, Tablet and Phone group them into `back`, `title` and
// `item_back`, and GetItemInfoDialog picks one of the two sets and joins the wanted groups into
// one flat list. List order matters, since the background attaches its widgets in that order. The
// lock numbers here must agree with the cases in DynamicComplexBackground::Update.
constexpr int kTop = 1;
constexpr int kBottom = 2;
// The fill mode for which DynamicComplexBackground::Update also reads `flip`.
constexpr int kMirror = 2;

TableRef Pair(double a, double b) {
  return Table::List({a, b});
}

// An image part at a position.
TableRef Placed(const char* id, const char* sprite, double x, double y, double w, double h) {
  TableRef data = Table::Map({{"sprite", sprite}, {"pos", Pair(x, y)}, {"size", Pair(w, h)}});
  TableRef part = Table::Map({{"id", id}});
  // The data goes under index 1 because GetPartData takes a part's first element as its record;
  // the id stays on the part itself.
  part->Set(1, data);
  return part;
}

// An image part locked onto "back_img".
TableRef Locked(const char* id, const char* sprite, int lock, double dx, double dy, double w,
                double h) {
  // There is no `pos` here: the place comes from the `pos` and size of "back_img" at layout time.
  // A part made this way therefore cannot serve as a useful lock target, as its declared position
  // reads as {0, 0}.
  TableRef data = Table::Map({{"sprite", sprite},
                              {"lock_on", "back_img"},
                              {"lock", lock},
                              {"offset", Pair(dx, dy)},
                              {"size", Pair(w, h)}});
  TableRef part = Table::Map({{"id", id}});
  part->Set(1, data);
  return part;
}

// Changes the given part in place and returns the same table. It needs a part with a data table at
// index 1, as Placed and Locked make; one from Typed has none. In the sets below the texture size
// is half the drawn size along each flipped axis and the full size along the other: 446 by 232
// flipped both ways uses 223 by 116, while 128 by 128 flipped vertically uses 128 by 64.
TableRef Mirrored(TableRef part, double tw, double th, bool fx, bool fy) {
  Table& data = *part->Get(1).TablePtr();
  data.Set("fill_mode", kMirror);
  data.Set("tex_size", Pair(tw, th));
  data.Set("flip", Table::List({fx, fy}));
  return part;
}

// The string `type` makes the background create an empty widget for the part instead of an image,
// and Update passes it over.
TableRef Typed(const char* id, const char* type) {
  return Table::Map({{"id", id}, {"type", type}});
}

TableRef Tablet() {
  // "back_img" is the anchor of all locked parts, so moving or resizing it moves them too. The
  // lower corners use kBottom with a negative offset of their own height: 260 + 232 - 62 puts
  // their top at 430, and their lower edge at 492 meets that of the paper.
  TableRef back = Table::List({
      Mirrored(Placed("back_img", "common_dlg_back_paper_atlas_spr", 287, 260, 446, 232), 223, 116,
               true, true),
      Locked("decor_img_nw", "common_dlg_ui_back_decor_left_up_spr", kTop, 1, 1, 53, 62),
      Locked("decor_img_ne", "common_dlg_ui_back_decor_right_up_spr", kTop, 392, 1, 53, 62),
      Locked("decor_img_sw", "common_dlg_ui_back_decor_left_down_spr", kBottom, 1, -62, 53, 62),
      Locked("decor_img_se", "common_dlg_ui_back_decor_right_down_spr", kBottom, 392, -62, 53, 62),
      Typed("dialog_frame", "frame"),
  });
  TableRef title = Table::List({Typed("dialog_title", "title")});
  // These parts all lock to the top left corner of the paper, even the lower ornaments, so a
  // change of the paper's height leaves them in place. The item box lands at 287 + 14 = 301 and
  // 260 + 46 = 306.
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
  // Here the frame container comes straight after the paper and before the corners, whereas the
  // tablet set has it last, so the attach order differs. The offset of -1 puts the upper left
  // corner at {99, 90}, one unit outside the paper at {100, 91}.
  TableRef back = Table::List({
      Mirrored(Placed("back_img", "common_dlg_back_paper_atlas_spr", 100, 91, 278, 144), 139, 72,
               true, true),
      Typed("dialog_frame", "frame"),
      Locked("decor_img_nw", "common_dlg_ui_back_decor_left_up_spr", kTop, -1, -1, 32, 40),
      Locked("decor_img_ne", "common_dlg_ui_back_decor_right_up_spr", kTop, 247, -1, 32, 40),
      Locked("decor_img_sw", "common_dlg_ui_back_decor_left_down_spr", kBottom, -1, -40, 32, 40),
      Locked("decor_img_se", "common_dlg_ui_back_decor_right_down_spr", kBottom, 247, -40, 32, 40),
  });
  TableRef title = Table::List({Typed("dialog_title", "title")});
  TableRef item_back = Table::List({
      Mirrored(Locked("item_img_back", "common_dlg_ui_back_blue_up_spr", kTop, 15, 35, 79, 78), 79,
               39, false, true),
      Mirrored(Locked("item_img_frame", "common_dlg_ui_border_angle_left_down_spr", kTop, 12, 35,
                      85, 79),
               42.5, 39.5, true, true),
      Locked("item_img_frame_decor_nw", "common_dlg_ui_forging_left_up_spr", kTop, 12, 31, 42, 27),
      Locked("item_img_frame_decor_ne", "common_dlg_ui_forging_right_up_spr", kTop, 55, 31, 42, 27),
      Locked("item_img_frame_decor_sw", "common_dlg_ui_forging_left_down_spr", kTop, 12, 92, 42,
             27),
      Locked("item_img_frame_decor_se", "common_dlg_ui_forging_right_down_spr", kTop, 55, 92, 42,
             27),
      Mirrored(Locked("reward_info_lbl_back", "text_back_left_up_spr", kTop, 107, 26, 158, 94), 79,
               47, true, true),
  });
  return Table::Map({{"back", back}, {"title", title}, {"item_back", item_back}});
}

// A value that is not a table adds nothing.
void AppendAll(Table& to, const Value& list) {
  if (!list.IsTable()) return;
  for (const Value& v : list.TablePtr()->ListPart()) to.Append(v);
}

}  // namespace

// Both sets are built anew on each call, so a caller may change or keep the tables without
// affecting another caller's.
TableRef ItemInfoDialog() {
  return Table::Map({{"1024x768", Tablet()}, {"480x320", Phone()}});
}

TableRef GetItemInfoDialog(const TableRef& /*background*/, const TableRef& settings) {
  // The layout key has to be one of the two that ItemInfoDialog fills in.
  TableRef entry = ItemInfoDialog()->Get(UI::GetDescKey()).AsTable();
  TableRef result = Table::New();
  AppendAll(*result, entry->Get("back"));
  // Null settings give the back parts alone. The title goes in ahead of the item box, which keeps
  // its widgets earlier in the attach order.
  if (settings && IsTrue(settings->Get("add_title"))) AppendAll(*result, entry->Get("title"));
  if (settings && IsTrue(settings->Get("add_item_back")))
    AppendAll(*result, entry->Get("item_back"));
  return result;
}

}  // namespace qm::DynamicComplexDialogTemplate
