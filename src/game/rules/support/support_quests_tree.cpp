// The support mode's quest tree: its graph and the layout of its four views.
#include "game/rules/support/support_quests_tree.h"

#include <algorithm>
#include <cmath>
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
  for (std::size_t i = 0; i < count; ++i) index_.emplace(input_.quests[i], static_cast<int>(i));
  children_.assign(count, {});
  parent_.assign(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const auto next = input_.next.find(input_.quests[i]);
    if (next == input_.next.end()) continue;
    for (const std::string& id : next->second) {
      const auto child = index_.find(id);
      if (child == index_.end()) {
        Note(kNote + input_.quests[i] + " starts " + id +
             ", which is not a registered quest; skipped");
        continue;
      }
      if (child->second == static_cast<int>(i)) {
        // A quest that starts itself is its own parent: that would hide the one that starts it.
        Note(kNote + id + " starts " + id +
             ", which leads back along its own chain; the cycle is "
             "skipped");
        continue;
      }
      children_[i].push_back(child->second);
      parent_[child->second] = static_cast<int>(i);
    }
  }
}

void SupportQuestsTree::Walk::Reset(std::size_t nodes) {
  walked.assign(nodes, 0);
  back.clear();
}

std::vector<std::vector<int>> SupportQuestsTree::LayerNodes(int root, Walk& walk) {
  if (walk.walked[root]) return {};
  // Depth first, in pre-order, without recursion: each quest is walked once in a walk. A child on
  // the way from the root closes a cycle: that link is not followed and draws no line.
  std::vector<int> pre;   // this tree's quests in the order first met
  std::vector<int> post;  // and in the order left: reversed, each link goes forwards in it
  struct Step {
    int node;
    std::size_t next_child;
  };
  std::vector<Step> path{{root, 0}};
  std::vector<char>& on_path = on_path_;
  if (on_path.size() != children_.size()) on_path.assign(children_.size(), 0);
  on_path[root] = 1;
  walk.walked[root] = 1;
  pre.push_back(root);
  while (!path.empty()) {
    const int node = path.back().node;
    if (path.back().next_child == children_[node].size()) {
      on_path[node] = 0;
      post.push_back(node);
      path.pop_back();
      continue;
    }
    const int child = children_[node][path.back().next_child++];
    if (on_path[child]) {
      Note(kNote + input_.quests[node] + " starts " + input_.quests[child] +
           ", which leads back along its own chain; the cycle is skipped");
      walk.back.insert(LinkKey(node, child));
      continue;
    }
    if (walk.walked[child]) continue;  // met along another way, or in an earlier tree
    walk.walked[child] = 1;
    on_path[child] = 1;
    pre.push_back(child);
    path.push_back({child, 0});
  }
  // A quest's column is its longest way from the root, so that every link of the tree runs from
  // left to right: the depths grow along the links in the reversed order of leaving.
  std::vector<int>& depth = depth_;
  if (depth.size() != children_.size()) depth.assign(children_.size(), 0);
  for (int node : pre) depth[node] = 1;
  std::size_t deepest = 1;
  for (auto it = post.rbegin(); it != post.rend(); ++it) {
    const int node = *it;
    for (int child : children_[node]) {
      if (depth[child] == 0 || walk.back.count(LinkKey(node, child))) continue;
      depth[child] = std::max(depth[child], depth[node] + 1);
      deepest = std::max(deepest, static_cast<std::size_t>(depth[child]));
    }
  }
  std::vector<std::vector<int>> layers(deepest);
  for (int node : pre) layers[depth[node] - 1].push_back(node);
  for (int node : pre) depth[node] = 0;
  return layers;
}

std::vector<std::vector<std::string>> SupportQuestsTree::Layers(const std::string& root) {
  std::vector<std::vector<std::string>> out;
  const auto found = index_.find(root);
  if (found == index_.end()) return out;
  Walk walk;
  walk.Reset(children_.size());
  for (const std::vector<int>& layer : LayerNodes(found->second, walk)) {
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
  const std::vector<std::vector<int>> layers = LayerNodes(root_node, walk_);
  std::size_t height = 0;
  for (std::size_t column = 0; column < layers.size(); ++column) {
    const std::vector<int>& layer = layers[column];
    height = std::max(height, layer.size());
    for (std::size_t row = 0; row < layer.size(); ++row) {
      const std::string& quest = input_.quests[layer[row]];
      if (!input_.dump.count(quest)) continue;
      const int node = static_cast<int>(nodes_.size());
      nodes_.push_back(Node{
          quest, view, max_row_ + static_cast<int>(row) + 1, static_cast<int>(column) + 1, {}});
      view_node_[layer[row]] = node;
      graph_node_.push_back(layer[row]);
      registered_[quest] = node;
      layout.nodes.push_back(node);
    }
  }
  max_row_ += static_cast<int>(height);
  max_col_ = std::max(max_col_, static_cast<int>(layers.size()));
}

void SupportQuestsTree::DrawLines(View view) {
  // A line from each placed quest's parent, when the parent has a node in this view too and the
  // link closes no cycle.
  ViewLayout& layout = views_[static_cast<int>(view) - 1];
  for (int to : layout.nodes) {
    const int graph_node = graph_node_[to];
    const int parent = parent_[graph_node];
    if (parent < 0 || view_node_[parent] < 0) continue;
    if (walk_.back.count(LinkKey(parent, graph_node))) continue;
    const int from = view_node_[parent];
    const int line = static_cast<int>(lines_.size());
    lines_.push_back(
        Line{from, to, view, "line_" + input_.quests[parent] + "--" + input_.quests[graph_node]});
    nodes_[from].lines.push_back(line);
    nodes_[to].lines.push_back(line);
    layout.lines.push_back(line);
  }
}

// ---------------------------------------------------------------- the views

namespace {}  // namespace

template <class Fn>
void SupportQuestsTree::InView(View view, Fn&& fn) {
  // Each quest is walked once in a view: the trees after the first stop at what it showed.
  walk_.Reset(children_.size());
  view_node_.assign(children_.size(), -1);
  max_row_ = 0;
  max_col_ = 0;
  fn();
  DrawLines(view);
  ViewLayout& layout = views_[static_cast<int>(view) - 1];
  layout.rows = max_row_;
  layout.columns = max_col_;
  rows_ = std::max(rows_, max_row_);
  columns_ = std::max(columns_, max_col_);
}

void SupportQuestsTree::LayOutStory() {
  InView(View::Story, [this] {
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
  InView(View::Marketing, [this] {
    for (const std::string& root : MarketingRoots()) PlotTree(root, View::Marketing);
    for (const std::string& root : input_.tutorial_quests) PlotTree(root, View::Marketing);
  });
}

void SupportQuestsTree::LayOutEvents() {
  InView(View::Events, [this] {
    for (const std::vector<std::string>& starts : input_.event_start_quests) {
      for (const std::string& root : starts) {
        if (RootNode(root, "event start quest") < 0) continue;
        if (input_.dump.count(root)) PlotTree(root, View::Events);
      }
    }
  });
}

void SupportQuestsTree::LayOutDump() {
  // The quests the other views start their trees with, and every quest below them: one walk
  // over all of them, so that each quest is walked once.
  Walk marks;
  marks.Reset(children_.size());
  auto mark = [&](const std::string& root) {
    const auto found = index_.find(root);
    if (found == index_.end() || !input_.dump.count(root)) return;
    LayerNodes(found->second, marks);
  };
  for (const std::string& root : input_.story_roots) mark(root);
  for (const std::vector<std::string>& starts : input_.event_start_quests)
    for (const std::string& root : starts) mark(root);
  for (const std::string& root : MarketingRoots()) mark(root);
  for (const std::string& root : input_.tutorial_quests) mark(root);
  InView(View::Dump, [&] {
    for (std::size_t i = 0; i < input_.quests.size(); ++i) {
      const std::string& quest = input_.quests[i];
      if (parent_[i] >= 0 || marks.walked[i] || !input_.dump.count(quest)) continue;
      PlotTree(quest, View::Dump);
    }
  });
}

}  // namespace qm
