// Owning roots of trees and the release of their tables, cycles included.
#include "core/tree_release.h"

#include <cstdint>
#include <new>
#include <unordered_map>
#include <utility>

#include "core/run.h"

namespace qm {

namespace {

bool SameOwner(const TableRef& a, const TableRef& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// Frees, among some tables and everything they reach, the tables that nothing outside them
// reaches: a table is held from outside when its references outnumber those the met tables hold.
class Release {
 public:
  // Gives back tables of cycles that stay held, for a later look.
  std::vector<std::weak_ptr<Table>> Run(std::vector<std::weak_ptr<Table>>& candidates) {
    for (const auto& weak : candidates)
      if (TableRef t = weak.lock()) Meet(t);
    candidates.clear();
    WalkAll();
    MarkHeld();
    std::vector<TableRef> doomed = EmptyUnheld();
    std::vector<std::weak_ptr<Table>> cycles = HeldCycles();
    // Let go of every reference of ours before the last references of the emptied tables go:
    // an owning root among them may start the release of its own tree, which must see the
    // tables as their holders hold them.
    nodes_.clear();
    doomed.clear();
    return cycles;
  }

 private:
  struct Node {
    TableRef self;          // a reference of the table's own, never an owning root
    std::size_t inner = 0;  // references to it that the met tables hold
    bool held = false;
  };

  // The node of a table, met now if it was not before.
  uint32_t Meet(const TableRef& ref) {
    auto [it, added] = index_.emplace(ref.get(), static_cast<uint32_t>(nodes_.size()));
    if (added) {
      TableRef own = ref->IsOwnedRoot() ? ref->weak_from_this().lock() : ref;
      nodes_.push_back({std::move(own)});
    }
    return it->second;
  }

  void WalkAll() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      edge_start_.push_back(edges_.size());
      const Table* t = nodes_[i].self.get();
      t->ForEachTableRef([&](const TableRef& child) {
        uint32_t j = Meet(child);
        edges_.push_back(j);
        // An owning root counts towards its tree's owner, not towards the table.
        if (!child->IsOwnedRoot() || SameOwner(child, nodes_[j].self)) ++nodes_[j].inner;
      });
    }
    edge_start_.push_back(edges_.size());
  }

  void MarkHeld() {
    std::vector<uint32_t> todo;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      auto count = static_cast<std::size_t>(nodes_[i].self.use_count());
      if (count > nodes_[i].inner + 1) {
        nodes_[i].held = true;
        todo.push_back(static_cast<uint32_t>(i));
      }
    }
    while (!todo.empty()) {
      uint32_t i = todo.back();
      todo.pop_back();
      for (std::size_t e = edge_start_[i]; e < edge_start_[i + 1]; ++e) {
        Node& child = nodes_[edges_[e]];
        if (!child.held) {
          child.held = true;
          todo.push_back(edges_[e]);
        }
      }
    }
  }

  // Empties the tables nothing outside holds and gives back the references they held. Every
  // table's children are taken out first, so that each table goes empty and none of them frees a
  // chain of others inside its destructor.
  std::vector<TableRef> EmptyUnheld() {
    std::vector<TableRef> doomed;
    for (Node& n : nodes_) {
      if (n.held) continue;
      n.self->ForEachTableRef([&](const TableRef& child) { doomed.push_back(child); });
      n.self->Dismantle();
    }
    return doomed;
  }

  // One table of every cycle among the held ones: the targets of the back edges of a walk.
  std::vector<std::weak_ptr<Table>> HeldCycles() {
    std::vector<std::weak_ptr<Table>> out;
    enum : uint8_t { kNew, kOpen, kDone };
    std::vector<uint8_t> state(nodes_.size(), kNew);
    std::vector<std::pair<uint32_t, std::size_t>> path;  // node and its next edge
    for (std::size_t start = 0; start < nodes_.size(); ++start) {
      if (!nodes_[start].held || state[start] != kNew) continue;
      state[start] = kOpen;
      path.emplace_back(static_cast<uint32_t>(start), edge_start_[start]);
      while (!path.empty()) {
        auto& [node, edge] = path.back();
        if (edge == edge_start_[node + 1]) {
          state[node] = kDone;
          path.pop_back();
          continue;
        }
        uint32_t next = edges_[edge++];
        if (state[next] == kOpen) {
          out.push_back(nodes_[next].self);
        } else if (state[next] == kNew) {
          state[next] = kOpen;
          path.emplace_back(next, edge_start_[next]);
        }
      }
    }
    return out;
  }

  std::vector<Node> nodes_;
  std::unordered_map<const Table*, uint32_t> index_;
  std::vector<uint32_t> edges_;  // the children of node i: edges_[edge_start_[i] .. [i + 1])
  std::vector<std::size_t> edge_start_;
};

// Runs releases until no tree is let go in the middle of one.
void ReleaseArrived(TreeRelease::State& s) {
  s.releasing = true;
  try {
    while (!s.arrived.empty()) {
      std::vector<std::weak_ptr<Table>> candidates = std::move(s.waiting);
      candidates.insert(candidates.end(), s.arrived.begin(), s.arrived.end());
      s.arrived.clear();
      s.waiting = Release().Run(candidates);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: what is left stays allocated rather than taking the game down.
    s.arrived.clear();
  }
  s.releasing = false;
}

// The owner behind an owning root.
struct TreeOwner {
  TableRef root;
  std::vector<std::weak_ptr<Table>> tables;

  ~TreeOwner() {
    root.reset();
    if (!HasRun()) {
      try {
        Release().Run(tables);
      } catch (const std::bad_alloc&) {
      }
      return;
    }
    auto& s = qm::Run().Get<TreeRelease::State>();
    s.arrived.insert(s.arrived.end(), std::make_move_iterator(tables.begin()),
                     std::make_move_iterator(tables.end()));
    if (!s.releasing) ReleaseArrived(s);
  }
};

}  // namespace

TableRef OwnTree(const TableRef& root, std::vector<std::weak_ptr<Table>> tables) {
  root->owned_root_ = true;
  auto owner = std::make_shared<TreeOwner>();
  owner->root = root;
  owner->tables = std::move(tables);
  Table* table = owner->root.get();
  return TableRef(std::move(owner), table);
}

TreeRelease::State::~State() {
  arrived.insert(arrived.end(), waiting.begin(), waiting.end());
  waiting.clear();
  if (!releasing) ReleaseArrived(*this);
  waiting.clear();
}

}  // namespace qm
