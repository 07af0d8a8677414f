// The tables of one save read once the bodies are read: the tree given out, and what a failed
// read leaves behind broken up.
#include "core/save_text_tables.h"

#include <unordered_map>
#include <utility>

#include "core/tree_release.h"

namespace qm::save_text_detail {

SaveTables::~SaveTables() {
  if (!given_out_) {
    HoldAll();
    // Every table has an owner here by now, so clearing one cannot free another that the loop has
    // yet to visit.
    for (Numbered& m : tables_) m.table->Clear();
  }
  tree_.clear();
  replaced_.clear();
  tables_.clear();
  // Swaps the reader's hold for one per table made: with three made and one already gone, two
  // holds remain and keep the block alive.
  for (TableBlock* b : blocks_) b->Done();
}

TableRef SaveTables::Finish(bool all_reached) {
  std::vector<bool> reached;
  if (!all_reached) {
    HoldAll();
    reached = Reached();
    for (std::size_t i = 0; i < tables_.size(); ++i)
      if (!reached[i]) tables_[i].table->Clear();
  }
  bool shared = shared_;
  if (!all_reached) {
    // The flag may rest on references from tables just emptied, so it is worked out again: one
    // reference is enough for the root, while another reached table needs two.
    shared = tables_[0].refs > 0;
    for (std::size_t i = 1; i < tables_.size() && !shared; ++i)
      shared = reached[i] && tables_[i].refs > 1;
  }
  // A root that no entry refers to is still the reader's own.
  if (!shared) {
    TableRef root = std::move(tables_[0].owner);
    given_out_ = true;
    return root;
  }
  std::vector<std::weak_ptr<Table>> tree;
  if (all_reached) {
    // Complete, since Shared() gathers the tables made before it and TableNumbered() adds each
    // later one.
    tree = std::move(tree_);
  } else {
    tree.reserve(tables_.size());
    for (std::size_t i = 0; i < tables_.size(); ++i)
      if (reached[i]) tree.push_back(tables_[i].table->weak_from_this());
  }
  const Numbered& first = tables_[0];
  TableRef root =
      OwnTree(first.owner ? first.owner : first.table->shared_from_this(), std::move(tree));
  given_out_ = true;
  return root;
}

// Walks with a stack of its own, so deep nesting does not deepen the calls. Marking a table before
// pushing it means it is pushed once, which ends cycles.
std::vector<bool> SaveTables::Reached() const {
  std::unordered_map<const Table*, std::size_t> number;
  number.reserve(tables_.size());
  for (std::size_t i = 0; i < tables_.size(); ++i) number.emplace(tables_[i].table, i);
  std::vector<bool> reached(tables_.size(), false);
  std::vector<const Table*> todo{tables_[0].table};
  reached[0] = true;
  while (!todo.empty()) {
    const Table* t = todo.back();
    todo.pop_back();
    t->ForEachTableRef([&](const TableRef& child) {
      std::size_t i = number.at(child.get());
      if (!reached[i]) {
        reached[i] = true;
        todo.push_back(child.get());
      }
    });
  }
  return reached;
}

void SaveTables::HoldAll() {
  for (Numbered& m : tables_)
    if (!m.owner) m.owner = m.table->shared_from_this();
}

}  // namespace qm::save_text_detail
