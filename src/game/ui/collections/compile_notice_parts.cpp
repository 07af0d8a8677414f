// The layout steps the compiled set's notices share.
#include "game/ui/collections/compile_notice_parts.h"

#include <optional>
#include <string>

#include "game/common/utils/layout_fields.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/social/social_web_object.h"

namespace qm::CompileNoticeParts {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Lays out the pieces of a dialog that depend on whether the social block shows, and on the item
// shown. `MoveForOpening` has to run first, because the `Placement` it returns gives `PlaceOk` its
// corner and `PlaceSocialWeb` its origin. The caller keeps `moved_by` between openings, and it
// must start at the offset already applied to the dialog.
Placement MoveForOpening(engine::Widget& dialog, const TableRef& desc, bool social,
                         engine::Point& moved_by) {
  Placement p;
  p.align = UI::GetAlignmentOffset(desc);
  p.offset = p.align;
  if (social) {
    const engine::Point shift = PairAt(TableOrEmpty(desc, "social_web"), "dialog_offset");
    p.offset.x += shift.x;
    p.offset.y += shift.y;
  }
  // The move is relative, so only the difference from the last offset is applied. With `moved_by`
  // at 10 and a new offset of -40, the dialog moves by -50; opening again with the same offset
  // moves it by 0.
  dialog.Move(p.offset.x - moved_by.x, p.offset.y - moved_by.y);
  moved_by = p.offset;
  p.at = {dialog.x(), dialog.y()};
  p.origin = {dialog.x() - p.offset.x, dialog.y() - p.offset.y};
  return p;
}

void PlaceOk(engine::Button& ok, const TableRef& desc, bool social, const Placement& placement) {
  ok.SetRect(
      RectAt(TableOrEmpty(desc, "ok_btn"), social ? "big_rect" : "rect").Moved(placement.at));
}

void ShowItem(ScriptBaseDialog& dialog, engine::Image& picture, engine::Label& name,
              const TableRef& record, engine::Rect rect) {
  // A null record is shown as an empty one: the picture falls back to "nill_spr" and the name is
  // cleared, so nothing stays from the previous item.
  const TableRef item = record ? record : Table::New();
  const engine::Point shift = PairAt(item, "offset_in_collection");
  picture.SetRect(rect.x + shift.x, rect.y + shift.y, rect.w, rect.h);
  const std::string sprite = item->RawGet("sprite").String().value_or("nill_spr");
  picture.SetSprite(sprite);
  dialog.AddSpriteToBackgroundLoad(sprite);
  name.SetText(item->RawGet("item_name").String().value_or(std::string()));
}

void PlaceSocialWeb(SocialWebObject& web, const TableRef& desc, bool social,
                    const Placement& placement) {
  if (!social) {
    web.Hide();
    return;
  }
  const engine::Rect r = RectAt(TableOrEmpty(desc, "social_web"));
  // `origin` has the whole offset taken out, so the block does not follow the dialog's
  // `dialog_offset` shift.
  web.setRect(placement.origin.x + placement.align.x + r.x, placement.origin.y + r.y, r.w, r.h);
  web.initialize();
  web.Show();
}

void PlaceBackEffect(DialogBackEffect& effect, const TableRef& desc, int variant,
                     engine::Point shift) {
  effect.ApplyLayout(LayoutFields::VariantOf(TableOrEmpty(desc, "back_effect"), variant), {},
                     shift);
}

}  // namespace qm::CompileNoticeParts
