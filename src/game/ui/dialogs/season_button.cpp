// The season look of a circular close button.
#include "game/ui/dialogs/season_button.h"

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/gui_templates.h"
#include "game/kit/utils/ui.h"

namespace qm::SeasonButton {

// Gives a round close button its place and its five sprites from a settings table. The button is
// required even when there are no settings, in which case it stays as it was.
void ApplySettings(engine::Button* button, const TableRef& settings, bool enable_offset) {
  Assert(button != nullptr);
  if (!settings) return;
  TableRef desc = GuiTemplates::GetRoundCloseButtonDesc(settings);
  const Value rect = desc->Get("rect");
  button->SetRect(enable_offset ? UI::MakeRectWithAlignment(rect, Value("CENTER"))
                                : LayoutFields::RectOf(rect));
  // Sprites in the settings win over the description's. If neither has a table, only the rectangle
  // changes.
  Value sprites = settings->Get("sprites");
  if (!sprites.IsTable()) sprites = desc->Get("sprites");
  if (!sprites.IsTable()) return;
  Table& s = *sprites.TablePtr();
  auto at = [&s](int i) { return s.Get(i).String().value_or("nill_spr"); };
  button->SetSprites(at(1), at(2), at(3), at(4), at(5));
}

}  // namespace qm::SeasonButton
