// The page buttons of the town map's strips.
#include "game/kit/utils/page_button.h"

#include <utility>

#include "game/common/utils/layout_fields.h"

namespace qm::PageButton {

// Builds one button from its layout entry, wires the tap and registers the button with its
// container. The shift is added to a copy of the rect, so `desc` stays unchanged.
engine::Button* Add(engine::Widget& container, const TableRef& desc, const std::string& id,
                    const std::string& stem, double shift, std::function<void()> on_tap) {
  auto button = engine::Make<engine::Button>(id);
  engine::Rect r = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, Value(id)));
  r.x += shift;
  button->SetRect(r);
  button->SetSprites(stem + "_up_spr", stem + "_over_spr", stem + "_down_spr", "nill_spr",
                     stem + "_up_spr");
  button->OnClick([tap = std::move(on_tap)](const engine::Event&) { tap(); },
                  &container.lifetime());
  // Copied, not moved, since SetField below still needs the pointer.
  engine::Button* raw = container.Attach(button);
  container.SetField(id, button);
  return raw;
}

}  // namespace qm::PageButton
