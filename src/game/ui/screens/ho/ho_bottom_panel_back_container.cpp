// The art behind a scene's bottom panel.
#include "game/ui/screens/ho/ho_bottom_panel_back_container.h"

#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

// Builds the band in two steps: `Make` constructs a bare widget, and `UI::CreateEx` then hands it
// the layout from which `CreateUIWithDesc` sizes and attaches the image.
std::shared_ptr<HOBottomPanelBackContainer> HOBottomPanelBackContainer::Make() {
  std::shared_ptr<HOBottomPanelBackContainer> back(new HOBottomPanelBackContainer());
  UI::CreateEx(back.get(), RequireUnit(kLayoutUnit));
  return back;
}

HOBottomPanelBackContainer::HOBottomPanelBackContainer() : Widget("bottom_panel_back_cnt") {}

void HOBottomPanelBackContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc, "back_img");
  const double height = LayoutFields::NumberAt(entry, "height");
  const double screen_width = LayoutFields::NumberAt(desc, "screen_width");
  const double screen_height = LayoutFields::NumberAt(desc, "screen_height");
  auto image = engine::Make<engine::Image>(
      "back_img", LayoutFields::TextAt(entry, "sprite").value_or(engine::kEmptySprite));
  // The top is the screen height less the band height, so the bottom edges meet: a screen of 768
  // and a band of 150 put it at y 618.
  image->SetRect(0, screen_height - height, screen_width, height);
  // Presses on the art pass through to the widgets beneath it.
  image->SetMouseTransparent(true);
  Attach(image);
  SetField("back_img", image);
}

}  // namespace qm
