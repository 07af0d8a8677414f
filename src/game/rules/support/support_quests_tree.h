// The quest tree of the support mode, apart from every widget: the graph of the quests that a
// quest's completion starts (its next-quest list in the balance) and its layout as a forest in four
// views. In a view each tree stands in a band of rows below the one before it; a quest's depth
// under its tree's root is its column, its place in its layer its row within the band. Only the
// quests of the version under test get a node; a quest outside it leaves its cell empty.
//
// Each quest stands once in a view, however many quests start it: the first tree of the view that
// reaches it shows it, in the column of its longest way from that tree's root, so that every line
// of a tree runs from left to right, and a later tree of the view stops where it would meet it
// again. A line joins each quest to the quest that starts it last in registry order (its parent),
// wherever that stands in the view. The layout's cost grows with the quests and their links,
// never with the ways through them.
//
// Views: Story (the two story roots), Marketing (the parentless quests started by a level, level
// by level, then the tutorial quest), Events (each event's start quests of the version under
// test) and Dump (the parentless quests of the version that no other view starts a tree with).
//
// The balance can be replaced while the game runs, so its lists are not trusted: a next quest, a
// fixed root or an event start quest that is not a registered quest, and a link that leads back
// to a quest already on its way from the root (a cycle), are skipped with a note in the log; the
// layout always ends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm {

class SupportQuestsTree {
 public:
  enum class View { Story = 1, Marketing = 2, Events = 3, Dump = 4 };
  static constexpr int kViews = 4;

  static constexpr const char* kFirstStoryRoot = "StoryLineQuest_FoundKey";
  static constexpr const char* kSecondStoryRoot = "StoryLineQuest_FoundWallet";
  static constexpr const char* kTutorialQuest = "StoryLineQuest_BuyAndUseMatches";

  // What the layout is made of.
  struct Input {
    // The registered quests, in the registry's order.
    std::vector<std::string> quests;
    // A quest's next-quest list, as the balance gives it (absent: none).
    std::unordered_map<std::string, std::vector<std::string>> next;
    // A quest's start level, for the quests that have one.
    std::unordered_map<std::string, double> start_level;
    // The lowest and highest start level of the balance's quests (0 and 0 when none has one).
    double min_level = 0;
    double max_level = 0;
    // The registered quests of the version under test.
    std::unordered_set<std::string> dump;
    std::vector<std::string> story_roots{kFirstStoryRoot, kSecondStoryRoot};
    std::vector<std::string> tutorial_quests{kTutorialQuest};
    // Each event's start quests (events without them are left out).
    std::vector<std::vector<std::string>> event_start_quests;
  };

  struct Node {
    std::string quest;
    View view = View::Story;
    int row = 1;     // from 1, down the view
    int column = 1;  // from 1: the depth under the tree's root
    // The lines to or from this node.
    std::vector<int> lines;
  };
  struct Line {
    int from = 0;  // node of the parent
    int to = 0;    // node of the quest it starts
    View view = View::Story;
    std::string name;  // "line_" + parent id + "--" + quest id
  };
  struct ViewLayout {
    std::vector<int> nodes;  // in placing order
    std::vector<int> lines;
    int rows = 0;
    int columns = 0;
  };

  // The registry's quests, the balance's lists and the version under test, as they stand now.
  static Input ReadInput();
  // The tree of the game as it stands now; what it skips goes to the log as warnings.
  static SupportQuestsTree FromGame();

  // Lays out the four views.
  explicit SupportQuestsTree(Input input, std::function<void(const std::string&)> log = {});

  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<Line>& lines() const { return lines_; }
  const ViewLayout& view(View view) const { return views_[static_cast<int>(view) - 1]; }
  // The node of a quest placed last over all views, or -1.
  int RegisteredNode(const std::string& quest) const;
  const std::unordered_map<std::string, int>& registered() const { return registered_; }
  // The largest row count and layer count of any view.
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // What was skipped, one line each, in the order met.
  const std::vector<std::string>& notes() const { return notes_; }

  // The quest that lists a quest as its next (the last one met in registry order), or none.
  const std::string* Parent(const std::string& quest) const;
  // The layers under a root: layer 1 the root alone, then depth by depth (a quest's depth its
  // longest way from the root), each in the order a depth-first walk first meets them; a quest
  // reached along several ways is listed once. Empty for a root that is not a registered quest.
  std::vector<std::vector<std::string>> Layers(const std::string& root);

 private:
  // What a walk has met: each quest once, and the links that closed a cycle.
  struct Walk {
    std::vector<char> walked;
    std::unordered_set<uint64_t> back;
    void Reset(std::size_t nodes);
  };
  static uint64_t LinkKey(int from, int to) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
  }

  void BuildGraph();
  // The layers of the quests under the root that the walk has not met yet (none when it met the
  // root); they are met now.
  std::vector<std::vector<int>> LayerNodes(int root, Walk& walk);
  // Lays out one view from row 1, its trees placed by `fn`, then its lines; records its extent.
  template <class Fn>
  void InView(View view, Fn&& fn);
  void PlotTree(const std::string& root, View view);
  void DrawLines(View view);
  void LayOutStory();
  void LayOutMarketing();
  void LayOutEvents();
  void LayOutDump();
  std::vector<std::string> MarketingRoots() const;
  // The root's graph node, or -1 with a note.
  int RootNode(const std::string& root, const char* role);
  void Note(std::string line);

  Input input_;
  std::function<void(const std::string&)> log_;
  // The graph: node numbers from 0 in registry order.
  std::unordered_map<std::string, int> index_;
  std::vector<std::vector<int>> children_;
  std::vector<int> parent_;  // -1 for none
  // The nodes on the way from the root of the walk under way, and the depths of the tree being
  // laid out (all clear between walks).
  std::vector<char> on_path_;
  std::vector<int> depth_;
  // The walk of the view being laid out, and its node of each graph node (-1 for none).
  Walk walk_;
  std::vector<int> view_node_;
  // The graph node of each node.
  std::vector<int> graph_node_;
  std::vector<Node> nodes_;
  std::vector<Line> lines_;
  std::array<ViewLayout, kViews> views_;
  std::unordered_map<std::string, int> registered_;
  int rows_ = 0;
  int columns_ = 0;
  // The band of the view being laid out.
  int max_row_ = 0;
  int max_col_ = 0;
  std::vector<std::string> notes_;
  std::unordered_set<std::string> noted_;
};

// The view's name as the panel's buttons say it: "Story", "Marketing", "Events", "Dump".
const char* SupportQuestsViewName(SupportQuestsTree::View view);

}  // namespace qm
