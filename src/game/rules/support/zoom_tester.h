// `ZoomTester`: what the support mode's zoom tool tunes on a screen with zoom views (the town map,
// a friend's town, a scene's pictures): the layout's zoom entry, read, and the settings the tool
// gives every view it tunes. The views themselves stay the screen's.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value.h"

namespace qm::engine {
class ZoomView;
}

namespace qm {

class ZoomTester {
 public:
  virtual ~ZoomTester() = default;

  // The layout's zoom entry (the tool edits a copy); none for a screen whose layout has none.
  virtual TableRef GetZoomDescTable() const = 0;
  // Whether the screen has a view to tune.
  bool HasZoomView() const { return !TunedViews().empty(); }
  // The settings, by the layout's keys, to every view tuned.
  void ApplyZoomParams(const std::map<std::string, double>& values) const;

 protected:
  // The screen's zoom views, the left picture first; nones are skipped.
  virtual std::vector<engine::ZoomView*> ZoomViews() const = 0;

 private:
  // The first two views: the left picture and, in a differences scene, the right one.
  std::vector<engine::ZoomView*> TunedViews() const;
};

}  // namespace qm
