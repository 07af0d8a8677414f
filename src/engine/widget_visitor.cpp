// The views' walk of the widget tree.
#include "engine/widget_visitor.h"

#include "engine/widget.h"

namespace qm::engine {

namespace {
// Recurses in child order, handing the same visitor and hidden mode down. The deleted and hidden
// tests come before Enter, so a widget left out gets neither Enter nor Leave.
void Visit(const Widget& widget, int depth, WidgetVisitor& visitor, HiddenWidgets hidden) {
  if (widget.IsDeleted()) return;
  if (hidden == HiddenWidgets::Skip && !widget.IsVisible()) return;
  if (!visitor.Enter(widget, depth)) return;
  for (const auto& child : widget.children()) Visit(*child, depth + 1, visitor, hidden);
  visitor.Leave(widget, depth);
}
}  // namespace

void VisitTree(const Widget& root, WidgetVisitor& visitor, HiddenWidgets hidden) {
  Visit(root, 0, visitor, hidden);
}

}  // namespace qm::engine
