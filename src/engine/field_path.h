// The one resolver of dotted widget paths such as "quests_cnt.quest_pnl.quests.2.quest_btn".
//
// From the current widget, each segment picks, in this order:
//  1. after a segment that named a field list: the entry at that position (a number from 1);
//  2. the field of that name;
//  3. the field list of that name (the next segment must then be a number);
//  4. the first child with that id (in drawing order);
//  5. for a number N: the N-th child (from 1, in drawing order: bottom first).
// Deleted widgets are never found.
#pragma once

#include <string>
#include <string_view>

namespace qm::engine {

class Widget;

struct PathResult {
  Widget* widget = nullptr;  // none when the path does not resolve
  std::string error;         // what failed: "no 'quest_btn' in 'quests.2'"
};

PathResult ResolveFieldPathEx(Widget* root, std::string_view path);
// The widget at the path, or none.
Widget* ResolveFieldPath(Widget* root, std::string_view path);
inline Widget* ResolveFieldPath(Widget& root, std::string_view path) {
  return ResolveFieldPath(&root, path);
}
template <class T>
T* ResolveFieldPathAs(Widget* root, std::string_view path) {
  return dynamic_cast<T*>(ResolveFieldPath(root, path));
}

}  // namespace qm::engine
