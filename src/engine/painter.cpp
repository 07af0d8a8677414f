// What the widget kinds share of their drawing.
#include "engine/painter.h"

#include "engine/text_style.h"

namespace qm::engine {

void DrawCaption(Painter& painter, const TextStyle& style, const Rect& box) {
  if (!style.shadow_font.empty()) {
    TextStyle shadow = style;
    shadow.font = style.shadow_font;
    painter.Text(shadow,
                 Rect{box.x + style.shadow_offset.x, box.y + style.shadow_offset.y, box.w, box.h});
  }
  painter.Text(style, box);
}

}  // namespace qm::engine
