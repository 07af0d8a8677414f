// Releasing refused save trees.
#include "game/system/save_tree.h"

#include <unordered_set>
#include <vector>

namespace qm::SaveTree {

// Collects the tables reachable through keys and values before clearing the first one; the list
// holds a reference to each, so clearing one cannot free another still waiting. A null root is
// ignored.
void Release(const TableRef& root) {
  if (!root) return;
  std::vector<TableRef> found{root};
  std::unordered_set<const Table*> seen{root.get()};
  for (std::size_t i = 0; i < found.size(); ++i) {
    found[i]->ForEach([&](const Value& key, const Value& value) {
      for (const Value* v : {&key, &value})
        if (v->IsTable() && seen.insert(v->TablePtr()).second) found.push_back(v->AsTable());
    });
  }
  for (const TableRef& t : found) t->Clear();
}

}  // namespace qm::SaveTree
