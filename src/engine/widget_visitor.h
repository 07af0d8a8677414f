// The one walk of the widget tree that every view takes (the text view, the picture view, a
// window view): depth first, each widget's children from the bottom of the z-order to the top,
// which is the order they are drawn in and the reverse of the order taps are tested in. Deleted
// widgets are never visited; hidden ones, with their subtrees, only when the view asks for them.
#pragma once

namespace qm::engine {

class Widget;

class WidgetVisitor {
 public:
  virtual ~WidgetVisitor() = default;
  // Called before the widget's children, `depth` 0 for the root; false leaves out the children
  // and the widget's `Leave`.
  virtual bool Enter(const Widget& widget, int depth) = 0;
  // Called after the widget's children.
  virtual void Leave(const Widget& /*widget*/, int /*depth*/) {}
};

enum class HiddenWidgets { Skip, Include };

// Visits the root and its subtree. A root that is deleted, or hidden while hidden widgets are
// skipped, visits nothing.
void VisitTree(const Widget& root, WidgetVisitor& visitor,
               HiddenWidgets hidden = HiddenWidgets::Skip);

}  // namespace qm::engine
