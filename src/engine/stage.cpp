// The stage of the current run.
#include "engine/stage.h"

#include "core/run.h"

namespace qm::engine {

namespace {
struct StageState {
  WidgetRef root;
};
}  // namespace

Widget& Stage() {
  auto& s = Run().Get<StageState>();
  if (!s.root) {
    s.root = Make<Widget>("stage");
    s.root->SetRect(0, 0, 1024, 768);
    s.root->SetMouseTransparent(true);  // taps that hit nothing else go nowhere
  }
  return *s.root;
}

void SetStageSize(double width, double height) {
  Stage().SetSize(width, height);
}

Point StageSize() {
  return {Stage().width(), Stage().height()};
}

}  // namespace qm::engine
