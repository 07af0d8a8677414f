// The support mode's quest tree on graphs of its own: the layers, the placing of each tree in its
// view's band of rows, the lines, the four views and what a graph the balance spoils (a cycle, a
// quest that is not registered) leaves out.
#include "game/rules/support/support_quests_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/case_names.h"

namespace qm::testing {
namespace {

using Tree = SupportQuestsTree;
using View = SupportQuestsTree::View;

// A graph: quests in registry order, each with its next quests; every quest is of the version
// under test unless listed as newer. No story roots, tutorial quest or events unless given.
struct Graph {
  std::vector<std::pair<std::string, std::vector<std::string>>> quests = {};
  std::vector<std::string> newer = {};
  std::vector<std::string> story_roots = {};
  std::vector<std::pair<std::string, double>> levels = {};
  std::vector<std::string> tutorial = {};
  std::vector<std::vector<std::string>> events = {};

  Tree::Input ToInput() const {
    Tree::Input input;
    input.story_roots = story_roots;
    input.tutorial_quests = tutorial;
    input.event_start_quests = events;
    for (const auto& [quest, next] : quests) {
      input.quests.push_back(quest);
      if (!next.empty()) input.next[quest] = next;
      input.dump.insert(quest);
    }
    for (const std::string& quest : newer) input.dump.erase(quest);
    bool first = true;
    for (const auto& [quest, level] : levels) {
      input.start_level[quest] = level;
      input.min_level = first ? level : std::min(input.min_level, level);
      input.max_level = first ? level : std::max(input.max_level, level);
      first = false;
    }
    return input;
  }
};

// "View quest row,column" for each node, in placing order.
std::vector<std::string> Placed(const Tree& tree) {
  std::vector<std::string> out;
  for (const Tree::Node& node : tree.nodes())
    out.push_back(std::string(SupportQuestsViewName(node.view)) + " " + node.quest + " " +
                  std::to_string(node.row) + "," + std::to_string(node.column));
  return out;
}

std::vector<std::string> Lines(const Tree& tree) {
  std::vector<std::string> out;
  for (const Tree::Line& line : tree.lines()) out.push_back(line.name);
  return out;
}

struct LayoutCase {
  const char* name;
  Graph graph;
  std::vector<std::string> placed;
  std::vector<std::string> lines;
  // What the log says, each line holding the text.
  std::vector<std::string> notes;
  int rows;
  int columns;
};

std::vector<LayoutCase> LayoutCases() {
  return {
      {"a small forest: depth left to right, the next tree below the tallest layer",
       {.quests = {{"A", {"B", "C"}},
                   {"B", {"D", "E"}},
                   {"C", {"F"}},
                   {"D", {}},
                   {"E", {}},
                   {"F", {}},
                   {"G", {"H"}},
                   {"H", {}}},
        .story_roots = {"A", "G"}},
       {"Story A 1,1", "Story B 1,2", "Story C 2,2", "Story D 1,3", "Story E 2,3", "Story F 3,3",
        "Story G 4,1", "Story H 4,2"},
       {"line_A--B", "line_A--C", "line_B--D", "line_B--E", "line_C--F", "line_G--H"},
       {},
       4,
       3},
      {"a cycle: the link back to a quest on its way from the root is skipped, the walk ends",
       {.quests = {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A", "D"}}, {"D", {"D"}}},
        .story_roots = {"A"}},
       {"Story A 1,1", "Story B 1,2", "Story C 1,3", "Story D 1,4"},
       // A's recorded parent is C, which lists it last: no line into the root.
       {"line_A--B", "line_B--C", "line_C--D"},
       {"D starts D, which leads back", "C starts A, which leads back along its own chain"},
       1,
       4},
      {"an unknown quest: a next quest, a story root and an event start quest not registered",
       {.quests = {{"A", {"X", "B"}}, {"B", {}}, {"E", {}}},
        .story_roots = {"A", "Lost"},
        .events = {{"Gone", "E"}}},
       {"Story A 1,1", "Story B 1,2", "Events E 1,1"},
       {"line_A--B"},
       {"A starts X, which is not a registered quest", "root Lost is not a registered quest",
        "event start quest Gone is not a registered quest"},
       1,
       2},
      {"a quest newer than the version under test leaves its cell empty; its children stay",
       {.quests = {{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {}}, {"D", {}}},
        .newer = {"B"},
        .story_roots = {"A"}},
       {"Story A 1,1", "Story C 2,2", "Story D 1,3"},
       {"line_A--C"},
       {},
       2,
       3},
      {"a quest two quests list: placed once, one line from the last to list it",
       {.quests = {{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {"D"}}, {"D", {}}}, .story_roots = {"A"}},
       {"Story A 1,1", "Story B 1,2", "Story C 2,2", "Story D 1,3"},
       {"line_A--B", "line_A--C", "line_C--D"},
       {},
       2,
       3},
      {"a quest met first along a short way stands in the column of its longest way",
       {.quests = {{"A", {"D", "B"}}, {"B", {"C"}}, {"C", {"D"}}, {"D", {"E"}}, {"E", {}}},
        .story_roots = {"A"}},
       {"Story A 1,1", "Story B 1,2", "Story C 1,3", "Story D 1,4", "Story E 1,5"},
       {"line_A--B", "line_B--C", "line_C--D", "line_D--E"},
       {},
       1,
       5},
      {"a quest two trees of a view reach: shown in the first, its line from its parent's tree",
       {.quests = {{"A", {"M"}}, {"G", {"M", "H"}}, {"M", {"N"}}, {"N", {}}, {"H", {}}},
        .story_roots = {"A", "G"}},
       {"Story A 1,1", "Story M 1,2", "Story N 1,3", "Story G 2,1", "Story H 2,2"},
       {"line_G--M", "line_M--N", "line_G--H"},
       {},
       2,
       3},
      {"a later tree whose root the view showed already adds no row",
       {.quests = {{"A", {"B"}}, {"B", {}}}, .story_roots = {"A", "B"}},
       {"Story A 1,1", "Story B 1,2"},
       {"line_A--B"},
       {},
       1,
       2},
      {"the marketing view: level by level, parentless quests only, then the tutorial quest",
       {.quests = {{"L3", {}},
                   {"L1b", {"Next"}},
                   {"L1a", {}},
                   {"Next", {}},
                   {"Tut", {}},
                   {"Between", {}}},
        .levels = {{"L3", 3}, {"L1b", 1}, {"L1a", 1}, {"Next", 2}, {"Between", 2.5}},
        .tutorial = {"Tut"}},
       // Next has a parent; 2.5 is no whole level above the lowest; both start no tree. The
       // dump view takes Between, which no other view starts a tree with.
       {"Marketing L1b 1,1", "Marketing Next 1,2", "Marketing L1a 2,1", "Marketing L3 3,1",
        "Marketing Tut 4,1", "Dump Between 1,1"},
       {"line_L1b--Next"},
       {},
       4,
       2},
      {"the events view: each event's start quests of the version, in list order",
       {.quests = {{"E1", {"E2"}}, {"E2", {}}, {"New", {}}, {"F1", {}}},
        .newer = {"New"},
        .events = {{"E1", "New"}, {"F1"}}},
       {"Events E1 1,1", "Events E2 1,2", "Events F1 2,1"},
       {"line_E1--E2"},
       {},
       2,
       2},
      {"the dump view: the parentless quests that start no tree of another view",
       {.quests = {{"S", {"S2"}},
                   {"S2", {}},
                   {"Loose", {"Child"}},
                   {"Child", {}},
                   {"Ev", {}},
                   {"Tut", {}},
                   {"Lone", {}}},
        .story_roots = {"S"},
        .tutorial = {"Tut"},
        .events = {{"Ev"}}},
       {"Story S 1,1", "Story S2 1,2", "Marketing Tut 1,1", "Events Ev 1,1", "Dump Loose 1,1",
        "Dump Child 1,2", "Dump Lone 2,1"},
       {"line_S--S2", "line_Loose--Child"},
       {},
       2,
       2},
  };
}

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class QuestTreeLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(QuestTreeLayoutTest, PlacesEachTreeInItsBandWithItsLines) {
  const LayoutCase& c = GetParam();
  std::vector<std::string> logged;
  const Tree tree(c.graph.ToInput(), [&](const std::string& line) { logged.push_back(line); });
  EXPECT_EQ(Placed(tree), c.placed);
  EXPECT_EQ(Lines(tree), c.lines);
  EXPECT_EQ(logged, tree.notes());
  ASSERT_EQ(logged.size(), c.notes.size()) << ::testing::PrintToString(logged);
  for (std::size_t i = 0; i < c.notes.size(); ++i)
    EXPECT_NE(logged[i].find(c.notes[i]), std::string::npos) << logged[i];
  EXPECT_EQ(tree.rows(), c.rows);
  EXPECT_EQ(tree.columns(), c.columns);
}

INSTANTIATE_TEST_SUITE_P(Graphs, QuestTreeLayoutTest, ::testing::ValuesIn(LayoutCases()), ByName());

// Each node keeps the lines drawn to or from it; a quest's registered node is the one placed last
// over the views, an events root over its copy in a story tree.
TEST(QuestTreeTest, NodesKnowTheirLinesAndTheLastPlacedCopyIsRegistered) {
  Graph graph{
      .quests = {{"A", {"B"}}, {"B", {"C"}}, {"C", {}}}, .story_roots = {"A"}, .events = {{"B"}}};
  const Tree tree(graph.ToInput());
  ASSERT_EQ(Placed(tree), (std::vector<std::string>{"Story A 1,1", "Story B 1,2", "Story C 1,3",
                                                    "Events B 1,1", "Events C 1,2"}));
  EXPECT_EQ(tree.RegisteredNode("B"), 3);
  EXPECT_EQ(tree.RegisteredNode("A"), 0);
  EXPECT_EQ(tree.RegisteredNode("Nobody"), -1);
  EXPECT_EQ(tree.nodes()[1].lines, (std::vector<int>{0, 1}));
  EXPECT_EQ(tree.view(View::Story).lines, (std::vector<int>{0, 1}));
  EXPECT_EQ(tree.view(View::Events).nodes, (std::vector<int>{3, 4}));
  ASSERT_NE(tree.Parent("C"), nullptr);
  EXPECT_EQ(*tree.Parent("C"), "B");
  EXPECT_EQ(tree.Parent("A"), nullptr);
}

// A chain of merges (each quest started by two, which one quest starts): every quest has one
// node, every line joins a quest to its parent and runs from left to right, however many ways
// lead through the chain.
TEST(QuestTreeTest, AChainOfMergesPlacesEachQuestOnceWithItsLineFromItsParent) {
  constexpr int kMerges = 12;
  Graph graph;
  std::string top = "Q0";
  for (int i = 1; i <= kMerges; ++i) {
    const std::string n = std::to_string(i);
    graph.quests.push_back({top, {"A" + n, "B" + n}});
    graph.quests.push_back({"A" + n, {"Q" + n}});
    graph.quests.push_back({"B" + n, {"Q" + n}});
    top = "Q" + n;
  }
  graph.quests.push_back({top, {}});
  graph.story_roots = {"Q0"};
  const Tree tree(graph.ToInput());
  ASSERT_EQ(tree.nodes().size(), graph.quests.size());
  std::set<std::string> placed;
  for (const Tree::Node& node : tree.nodes()) EXPECT_TRUE(placed.insert(node.quest).second);
  EXPECT_EQ(tree.columns(), 2 * kMerges + 1);
  EXPECT_EQ(tree.rows(), 2);
  ASSERT_EQ(tree.lines().size(), graph.quests.size() - 1);
  for (const Tree::Line& line : tree.lines()) {
    const Tree::Node& from = tree.nodes()[line.from];
    const Tree::Node& to = tree.nodes()[line.to];
    ASSERT_NE(tree.Parent(to.quest), nullptr);
    EXPECT_EQ(from.quest, *tree.Parent(to.quest));
    EXPECT_EQ(line.name, "line_" + from.quest + "--" + to.quest);
    EXPECT_LT(from.column, to.column) << line.name;
  }
}

// The layers under a root, depth first: a deep chain ends without a stack of calls, and a cycle
// anywhere on it ends it.
TEST(QuestTreeTest, TheLayersOfALongChainWithACycleAtItsEndEnd) {
  Graph graph;
  constexpr int kLength = 20000;
  for (int i = 0; i < kLength; ++i)
    graph.quests.push_back({"Q" + std::to_string(i), {"Q" + std::to_string((i + 1) % kLength)}});
  graph.story_roots = {"Q0"};
  Tree tree(graph.ToInput());
  EXPECT_EQ(tree.columns(), kLength);
  EXPECT_EQ(tree.Layers("Q0").size(), static_cast<std::size_t>(kLength));
  EXPECT_TRUE(tree.Layers("Unknown").empty());
  ASSERT_EQ(tree.notes().size(), 1u);
  EXPECT_NE(tree.notes()[0].find("Q19999 starts Q0"), std::string::npos);
}

}  // namespace
}  // namespace qm::testing
