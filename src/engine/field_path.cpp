// The resolver of dotted widget paths.
#include "engine/field_path.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/widget.h"

namespace qm::engine {

namespace {
std::optional<std::size_t> Position(std::string_view s) {
  std::size_t n = 0;
  if (s.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole segment must be a number from 1 that fits: "2a", "-1", "0" and an overflowing one
  // give nothing and are then tried as names only.
  if (ec != std::errc() || end != s.data() + s.size() || n == 0) return std::nullopt;
  return n;
}

// The segment in single quotes, for an error text.
std::string Quoted(std::string_view segment) {
  std::string quoted = "'";
  quoted.append(segment);
  quoted += '\'';
  return quoted;
}

Widget* Alive(const WidgetRef& w) {
  return w && !w->IsDeleted() ? w.get() : nullptr;
}
}  // namespace

PathResult ResolveFieldPathEx(Widget* root, std::string_view path) {
  PathResult result;
  if (!root || root->IsDeleted()) {
    result.error = "no widget to start from";
    return result;
  }
  Widget* current = root;
  const std::vector<WidgetRef>* list = nullptr;  // set after a segment that named a field list
  std::string walked;
  std::size_t pos = 0;
  while (true) {
    std::size_t dot = path.find('.', pos);
    // Without a further dot the count is npos, which takes the rest of the path.
    std::string_view seg = path.substr(pos, dot == std::string_view::npos ? dot : dot - pos);
    auto fail = [&](const std::string& why) {
      result.error = why + (walked.empty() ? "" : " in '" + walked + "'");
      return result;
    };
    // An empty path, "a..b" and a trailing dot as in "a." all end here.
    if (seg.empty()) return fail("empty segment");
    auto number = Position(seg);
    Widget* next = nullptr;
    if (list) {
      if (!number) return fail(Quoted(seg) + " is not a position of a list");
      // Position() has refused 0, so the index cannot wrap below the first entry. A deleted entry
      // fails like one past the end.
      if (*number <= list->size()) next = Alive((*list)[*number - 1]);
      if (!next) return fail("no entry " + std::string(seg));
      list = nullptr;
    } else if (Widget* field = current->GetField(seg)) {
      next = field;
    } else if (const auto* named = current->GetFieldList(seg)) {
      // `next` stays null, so `current` remains the list's owner until the next segment. For
      // "quests.2" the first round sets the list and the second takes its entry at index 1.
      list = named;
    } else if (Widget* child = current->FindChild(seg)) {
      // Names are tried before numbers, so a child whose id is "2" wins over the second child.
      next = child;
    } else if (number) {
      next = current->NthChild(*number);
      if (!next) return fail("no child " + std::string(seg));
    } else {
      return fail("no " + Quoted(seg));
    }
    if (next) current = next;
    if (!walked.empty()) walked += '.';
    walked.append(seg);
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  // The path ended on the list's own name, which is no widget.
  if (list) {
    result.error = "'" + walked + "' is a list; a position must follow";
    return result;
  }
  result.widget = current;
  return result;
}

Widget* ResolveFieldPath(Widget* root, std::string_view path) {
  return ResolveFieldPathEx(root, path).widget;
}

}  // namespace qm::engine
