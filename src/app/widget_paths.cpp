// The runner's widget paths.
#include "app/widget_paths.h"

#include <algorithm>
#include <vector>

#include "engine/dialog.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "engine/tap_reach.h"
#include "engine/widget.h"
#include "engine/zoom_view.h"

namespace qm::app {
namespace {

// The open dialog whose id is the path's first segment, or none.
engine::Dialog* DialogNamed(std::string_view id) {
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
    if (d->id() == id) return d;
  }
  return nullptr;
}

std::string Joined(const std::string& base, std::string_view segment) {
  return base.empty() ? std::string(segment) : base + "." + std::string(segment);
}

// A child id that can stand as a path segment: no dots, no blanks, not a bare number.
bool IsSegment(std::string_view id) {
  if (id.empty()) return false;
  bool digits = true;
  for (unsigned char c : id) {
    if (c <= 0x20 || c == 0x7f || c == '.') return false;
    if (c < '0' || c > '9') digits = false;
  }
  return !digits;
}

// A container on the way down from the screen or dialog, with its own path.
struct Above {
  const engine::Widget* widget;
  std::string path;
};

class PathWalker {
 public:
  std::map<const engine::Widget*, WidgetPath> paths;

  // `chain`: the containers from the screen or dialog down to the widget's own container; empty
  // outside the current screen and the open dialogs.
  void Walk(const engine::Widget& w, std::vector<Above> chain) {
    if (w.IsDeleted()) return;
    auto* dialog = dynamic_cast<const engine::Dialog*>(&w);
    if (&w == engine::CurrentScreen()) {
      chain = {{&w, ""}};
    } else if (dialog && DialogNamed(dialog->id()) == dialog) {
      Record(w, dialog->id());
      chain = {{&w, dialog->id()}};
    } else if (!chain.empty()) {
      chain.push_back({&w, PathOf(w)});
    }
    for (const auto& child : w.children()) {
      if (!chain.empty()) Place(*child, chain);
      Walk(*child, chain);
    }
  }

 private:
  std::string PathOf(const engine::Widget& w) const {
    auto it = paths.find(&w);
    return it == paths.end() ? std::string() : it->second.path;
  }

  void Record(const engine::Widget& w, const std::string& path) {
    WidgetPath entry{path, false};
    if (w.ReactsToTaps() && w.IsShown()) {
      const engine::TapReach reach = engine::PlayerTapReach(w);
      entry.tappable = reach.reachable() && engine::HitTestStage(reach.at.x, reach.at.y) == &w;
    }
    paths[&w] = entry;
  }

  // The path that resolves to a child of the chain's last container: a field (or field-list
  // entry) of a container on the way, else the child's id, else its position; the shortest first
  // within each kind.
  void Place(const engine::Widget& child, const std::vector<Above>& chain) {
    if (child.IsDeleted()) return;
    std::vector<std::string> named;
    for (const Above& a : chain) Named(a, child, named);
    std::vector<std::string> own;
    Own(chain.back(), child, own);
    auto shortest = [](const std::string& x, const std::string& y) { return x.size() < y.size(); };
    std::stable_sort(named.begin(), named.end(), shortest);
    named.insert(named.end(), own.begin(), own.end());
    for (const std::string& path : named) {
      if (ResolveTapPath(path).widget == &child) return Record(child, path);
    }
  }

  // A container that paths can start from or pass through.
  static bool Reachable(const Above& a) {
    return !a.path.empty() || a.widget == engine::CurrentScreen();
  }

  // Fields and field-list entries of a container that hold the child.
  static void Named(const Above& holder, const engine::Widget& child,
                    std::vector<std::string>& out) {
    if (!Reachable(holder)) return;
    const engine::Widget& w = *holder.widget;
    for (const std::string& name : w.FieldNames()) {
      if (w.GetField(name) == &child) out.push_back(Joined(holder.path, name));
      if (const auto* list = w.GetFieldList(name)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
          if ((*list)[i].get() == &child) {
            out.push_back(Joined(holder.path, name + "." + std::to_string(i + 1)));
          }
        }
      }
    }
  }

  // The child's id, and its position among the living children.
  static void Own(const Above& parent, const engine::Widget& child, std::vector<std::string>& out) {
    if (!Reachable(parent)) return;
    const engine::Widget& w = *parent.widget;
    if (IsSegment(child.id()) && w.FindChild(child.id()) == &child) {
      out.push_back(Joined(parent.path, child.id()));
    }
    std::size_t position = 0;
    for (const auto& c : w.children()) {
      if (c->IsDeleted()) continue;
      ++position;
      if (c.get() == &child) out.push_back(Joined(parent.path, std::to_string(position)));
    }
  }
};

}  // namespace

engine::PathResult ResolveTapPath(std::string_view path) {
  std::string_view first = path.substr(0, path.find('.'));
  if (engine::Dialog* dialog = DialogNamed(first)) {
    if (first.size() == path.size()) return {dialog, {}};
    return engine::ResolveFieldPathEx(dialog, path.substr(first.size() + 1));
  }
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return {nullptr, "there is no current screen"};
  return engine::ResolveFieldPathEx(screen, path);
}

std::map<const engine::Widget*, WidgetPath> WidgetPaths() {
  PathWalker walker;
  walker.Walk(engine::Stage(), {});
  return walker.paths;
}

const engine::Widget* NearestWithPath(const std::map<const engine::Widget*, WidgetPath>& paths,
                                      const engine::Widget* widget) {
  while (widget && !paths.contains(widget)) widget = widget->parent();
  return widget;
}

}  // namespace qm::app
