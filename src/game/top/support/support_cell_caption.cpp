// The caption of a location jump cell on its band.
#include "game/top/support/support_cell_caption.h"

#include "core/error.h"
#include "engine/filled_rect.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"

namespace qm::SupportCellCaption {

namespace {

// Black at two thirds: a white name keeps a contrast of about 8:1 over the lightest picture.
constexpr engine::Color kBandColor = engine::MakeColor(0, 0, 0, 170);
constexpr const char* kFont = "all_white_normal_04_fnt";
constexpr const char* kShadowFont = "all_black_normal_04_fnt";

}  // namespace

engine::Label* Add(engine::Widget& cell, const std::string& id, const TableRef& desc,
                   const std::string& text) {
  const TableRef entry = LayoutFields::TableAt(desc, "location_title_lbl");
  if (!entry) throw GameError("the cell's layout has no entry location_title_lbl");
  TableRef placed = Table::New();
  placed->Set("rect", entry->Get("rect"));
  const Value font = entry->Get("font");
  placed->Set("font", !font.IsNil()
                          ? font
                          : Value(Table::List({Value(kFont), Value(kShadowFont),
                                               Value(Table::List({Value(1), Value(1)}))})));
  placed->Set("alignment", "CENTER|MIDDLE");
  placed->Set("mouse_transparent", true);
  // The label is placed by the layout; the band takes its place and the label goes back on top.
  engine::WidgetRef label = GUICreator::AddLabel(&cell, id, placed)->Detach();
  auto band = engine::Make<engine::FilledRect>(id + "_band", kBandColor);
  band->SetRect(label->rect());
  band->SetMouseTransparent(true);
  cell.Attach(band);
  auto* caption = static_cast<engine::Label*>(cell.Attach(label));
  caption->SetText(text);
  return caption;
}

}  // namespace qm::SupportCellCaption
