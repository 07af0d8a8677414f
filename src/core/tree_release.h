// Letting go of trees that share tables or reach themselves. A tree read from a file (a save, a
// backup, a friend's save, a cloud copy) may hold cycles, and reference counting alone never frees
// a table that reaches itself. The rule for such a tree:
//  - It is handed out through an owning root: an ordinary TableRef to its root table, whose copies
//    together own the tree. The readers of the save text and DeepCopy give one whenever a table of
//    the tree is reached twice; a tree without sharing is a plain root, freed by counting alone.
//  - When the last copy of the owning root goes, every table of the tree (and every table reached
//    from it since) that no holder outside those tables reaches any more is emptied and freed,
//    cycles included.
//  - Whatever a live holder still reaches (a sub-table another module kept, and everything that
//    sub-table reaches, the root included) stays whole and usable. Cycles in that part are looked
//    at again whenever another tree is let go and when the run ends, and freed once nothing holds
//    them.
// Cycles that game code builds in a tree of its own making stay that code's to break.
#pragma once

#include <memory>
#include <vector>

#include "core/value.h"

namespace qm {

// The owning root of a tree: root and tables are every table of it (the root among them); the
// tables need no other holder than the tree itself.
TableRef OwnTree(const TableRef& root, std::vector<std::weak_ptr<Table>> tables);

namespace TreeRelease {
// Tables in cycles that were still held when their tree was let go. The run makes this state
// before any other, so that it goes last and frees what the others held.
struct State {
  std::vector<std::weak_ptr<Table>> waiting;
  std::vector<std::weak_ptr<Table>> arrived;  // trees let go while a release is under way
  bool releasing = false;
  ~State();
};
}  // namespace TreeRelease

}  // namespace qm
