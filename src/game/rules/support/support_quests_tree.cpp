// The support mode's quest tree: its graph and the layout of its four views.
#include "game/rules/support/support_quests_tree.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace qm {

namespace {

constexpr const char* kNote = "quest tree: ";

}  // namespace

const char* SupportQuestsViewName(SupportQuestsTree::View view) {
  switch (view) {
    case SupportQuestsTree::View::Story:
      return "Story";
    case SupportQuestsTree::View::Marketing:
      return "Marketing";
    case SupportQuestsTree::View::Events:
      return "Events";
    case SupportQuestsTree::View::Dump:
      return "Dump";
  }
  return "";
}

SupportQuestsTree::SupportQuestsTree(Input input, std::function<void(const std::string&)> log)
    : input_(std::move(input)), log_(std::move(log)) {
  BuildGraph();
  LayOutStory();
  LayOutMarketing();
  LayOutEvents();
  LayOutDump();
}

void SupportQuestsTree::Note(std::string line) {
  if (!noted_.insert(line).second) return;
  if (log_) log_(line);
  notes_.push_back(std::move(line));
}

int SupportQuestsTree::RegisteredNode(const std::string& quest) const {
  const auto found = registered_.find(quest);
  return found == registered_.end() ? -1 : found->second;
}

const std::string* SupportQuestsTree::Parent(const std::string& quest) const {
  const auto found = index_.find(quest);
  if (found == index_.end() || parent_[found->second] < 0) return nullptr;
  return &input_.quests[parent_[found->second]];
}

// ---------------------------------------------------------------- the graph

void SupportQuestsTree::BuildGraph() {
  const std::size_t count = input_.quests.size();
  index_.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    index_.emplace(input_.quests[i], static_cast<int>(i));
  children_.assign(count, {});
  parent_.assign(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const auto next = input_.next.find(input_.quests[i]);
    if (next == input_.next.end()) continue;
    for (const std::string& id : next->second) {
      const auto child = index_.find(id);
      if (child == index_.end()) {
        Note(kNote + input_.quests[i] + " starts " + id + ", which is not a registered quest; skipped");
        continue;
      }
      if (child->second == static_cast<int>(i)) {
        // A quest that starts itself is its own parent: that would hide the one that starts it.
        Note(kNote + id + " starts " + id + ", which leads back along its own chain; the cycle is "
             "skipped");
        continue;
      }
      children_[i].push_back(child->second);
      parent_[child->second] = static_cast<int>(i);
    }
  }
}

std::vector<std::vector<int>> SupportQuestsTree::LayerNodes(int root) {
  // Depth first, in pre-order, without recursion; a child already on the way from the root closes
  // a cycle and is not followed.
  std::vector<std::vector<int>> layers{{root}};
  struct Step {
    int node;
    std::size_t next_child;
  };
  std::vector<Step> path{{root, 0}};
  std::vector<char>& on_path = on_path_;
  if (on_path.size() != children_.size()) on_path.assign(children_.size(), 0);
  on_path[root] = 1;
  while (!path.empty()) {
    const int node = path.back().node;
    if (path.back().next_child == children_[node].size()) {
      on_path[node] = 0;
      path.pop_back();
      continue;
    }
    const int child = children_[node][path.back().next_child++];
    if (on_path[child]) {
      Note(kNote + input_.quests[node] + " starts " + input_.quests[child] +
           ", which leads back along its own chain; the cycle is skipped");
      continue;
    }
    const std::size_t depth = path.size() + 1;
    if (layers.size() < depth) layers.emplace_back();
    layers[depth - 1].push_back(child);
    on_path[child] = 1;
    path.push_back({child, 0});
  }
  return layers;
}

std::vector<std::vector<std::string>> SupportQuestsTree::Layers(const std::string& root) {
  std::vector<std::vector<std::string>> out;
  const auto found = index_.find(root);
  if (found == index_.end()) return out;
  for (const std::vector<int>& layer : LayerNodes(found->second)) {
    out.emplace_back();
    for (int node : layer) out.back().push_back(input_.quests[node]);
  }
  return out;
}

int SupportQuestsTree::RootNode(const std::string& root, const char* role) {
  const auto found = index_.find(root);
  if (found != index_.end()) return found->second;
  Note(kNote + std::string("the ") + role + " " + root + " is not a registered quest; skipped");
  return -1;
}

// ---------------------------------------------------------------- one tree

void SupportQuestsTree::PlotTree(const std::string& root, View view) {
  const int root_node = RootNode(root, "root");
  if (root_node < 0) return;
  ViewLayout& layout = views_[static_cast<int>(view) - 1];
  const std::vector<std::vector<int>> layers = LayerNodes(root_node);
  // This tree's node of each graph node: the copy placed last.
  std::unordered_map<int, int> placed;
  std::size_t height = 0;
  for (std::size_t column = 0; column < layers.size(); ++column) {
    const std::vector<int>& layer = layers[column];
    height = std::max(height, layer.size());
    for (std::size_t row = 0; row < layer.size(); ++row) {
      const std::string& quest = input_.quests[layer[row]];
      if (!input_.dump.count(quest)) continue;
      const int node = static_cast<int>(nodes_.size());
      nodes_.push_back(Node{quest, view, max_row_ + static_cast<int>(row) + 1,
                            static_cast<int>(column) + 1, {}});
      placed[layer[row]] = node;
      registered_[quest] = node;
      layout.nodes.push_back(node);
    }
  }
  // A line from each placed quest's parent, when the parent has a node in this tree too, left of
  // the quest's; one for each pair, to the copy placed last.
  std::set<std::pair<int, int>> drawn;
  for (const std::vector<int>& layer : layers) {
    for (int graph_node : layer) {
      const int parent = parent_[graph_node];
      if (parent < 0) continue;
      const auto to = placed.find(graph_node);
      const auto from = placed.find(parent);
      if (to == placed.end() || from == placed.end()) continue;
      // A parent in the quest's own column or to its right closes a cycle: no line back.
      if (nodes_[from->second].column >= nodes_[to->second].column) continue;
      if (!drawn.insert({parent, graph_node}).second) continue;
      const int line = static_cast<int>(lines_.size());
      lines_.push_back(Line{from->second, to->second, view,
                            "line_" + input_.quests[parent] + "--" + input_.quests[graph_node]});
      nodes_[from->second].lines.push_back(line);
      nodes_[to->second].lines.push_back(line);
      layout.lines.push_back(line);
    }
  }
  max_row_ += static_cast<int>(height);
  max_col_ = std::max(max_col_, static_cast<int>(layers.size()));
}

// ---------------------------------------------------------------- the views

namespace {

// Runs the layout of one view from row 1 and records its extent.
template <class Fn>
void InView(int& max_row, int& max_col, SupportQuestsTree::ViewLayout& layout, int& rows,
            int& columns, Fn&& fn) {
  max_row = 0;
  max_col = 0;
  fn();
  layout.rows = max_row;
  layout.columns = max_col;
  rows = std::max(rows, max_row);
  columns = std::max(columns, max_col);
}

}  // namespace

void SupportQuestsTree::LayOutStory() {
  InView(max_row_, max_col_, views_[0], rows_, columns_, [this] {
    for (const std::string& root : input_.story_roots) PlotTree(root, View::Story);
  });
}

std::vector<std::string> SupportQuestsTree::MarketingRoots() const {
  // Level by level from the lowest, each level's quests in registry order.
  std::vector<std::pair<double, int>> roots;
  for (std::size_t i = 0; i < input_.quests.size(); ++i) {
    const std::string& quest = input_.quests[i];
    const auto level = input_.start_level.find(quest);
    if (level == input_.start_level.end()) continue;
    const double steps = level->second - input_.min_level;
    if (level->second > input_.max_level || steps < 0 || steps != std::floor(steps)) continue;
    if (!input_.dump.count(quest) || parent_[i] >= 0) continue;
    roots.emplace_back(level->second, static_cast<int>(i));
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  out.reserve(roots.size());
  for (const auto& [level, node] : roots) out.push_back(input_.quests[node]);
  return out;
}

void SupportQuestsTree::LayOutMarketing() {
  InView(max_row_, max_col_, views_[1], rows_, columns_, [this] {
    for (const std::string& root : MarketingRoots()) PlotTree(root, View::Marketing);
    for (const std::string& root : input_.tutorial_quests) PlotTree(root, View::Marketing);
  });
}

void SupportQuestsTree::LayOutEvents() {
  InView(max_row_, max_col_, views_[2], rows_, columns_, [this] {
    for (const std::vector<std::string>& starts : input_.event_start_quests) {
      for (const std::string& root : starts) {
        if (RootNode(root, "event start quest") < 0) continue;
        if (input_.dump.count(root)) PlotTree(root, View::Events);
      }
    }
  });
}

void SupportQuestsTree::LayOutDump() {
  // The quests the other views start their trees with, and every quest below them.
  std::vector<char> marked(input_.quests.size(), 0);
  auto mark = [&](const std::string& root) {
    const auto found = index_.find(root);
    if (found == index_.end() || !input_.dump.count(root)) return;
    for (const std::vector<int>& layer : LayerNodes(found->second))
      for (int node : layer)
        if (input_.dump.count(input_.quests[node])) marked[node] = 1;
  };
  for (const std::string& root : input_.story_roots) mark(root);
  for (const std::vector<std::string>& starts : input_.event_start_quests)
    for (const std::string& root : starts) mark(root);
  for (const std::string& root : MarketingRoots()) mark(root);
  for (const std::string& root : input_.tutorial_quests) mark(root);
  InView(max_row_, max_col_, views_[3], rows_, columns_, [&] {
    for (std::size_t i = 0; i < input_.quests.size(); ++i) {
      const std::string& quest = input_.quests[i];
      if (parent_[i] >= 0 || marked[i] || !input_.dump.count(quest)) continue;
      PlotTree(quest, View::Dump);
    }
  });
}

}  // namespace qm
