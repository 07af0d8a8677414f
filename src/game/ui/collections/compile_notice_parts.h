// What the two notices of a compiled set lay out alike at each opening, the compiled notice and
// the house-upgrade dialog: the dialog moved for its type (the social block's `dialog_offset` on
// top of the wide-screen alignment while the block shows), the OK button, the compiled item's
// picture and name, the social block and the back effect.
//
// Layout entries: "social_web" (`rect`, `dialog_offset`), "ok_btn" (`rect`, `big_rect`) and
// "back_effect" (per variant: `pos`, `scale`, `id`, `offset`).
#pragma once

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"

namespace qm {
class DialogBackEffect;
class ScriptBaseDialog;
class SocialWebObject;
}  // namespace qm

namespace qm::CompileNoticeParts {

// Where one opening stands: the alignment offset, the whole offset of this opening, the dialog's
// corner, and that corner without the offset (where the layout's own coordinates start).
struct Placement {
  engine::Point align;
  engine::Point offset;
  engine::Point at;
  engine::Point origin;
};

// Moves the dialog to this opening's offset from the one the last opening left it at (`moved_by`,
// updated).
Placement MoveForOpening(engine::Widget& dialog, const TableRef& desc, bool social,
                         engine::Point& moved_by);
// OK at the layout's `big_rect` beside the social block, else at its `rect`.
void PlaceOk(engine::Button& ok, const TableRef& desc, bool social, const Placement& placement);
// The record's picture (its `sprite`, loaded in the background while the dialog shows) in `rect`
// moved by the record's `offset_in_collection`, and its `item_name`.
void ShowItem(ScriptBaseDialog& dialog, engine::Image& picture, engine::Label& name,
              const TableRef& record, engine::Rect rect);
// The social block where the layout puts it, moved by the alignment alone, while it shows.
void PlaceSocialWeb(SocialWebObject& web, const TableRef& desc, bool social,
                    const Placement& placement);
// The back effect's variant at its `pos` and `scale`, its `offset` moved by `shift`.
void PlaceBackEffect(DialogBackEffect& effect, const TableRef& desc, int variant,
                     engine::Point shift);

}  // namespace qm::CompileNoticeParts
