// The scene classes of the hidden-object locations in the screen registry.
#include "game/ui/screens/ho/location_scene_classes.h"

#include "core/run.h"
#include "engine/screen.h"
#include "game/kit/screens/screen_registry.h"
#include "game/ui/screens/ho/hidden_base_screen.h"

namespace qm::LocationScenes {

namespace {

engine::ScreenRef MakeScene(const std::string& screen_id) {
  return engine::MakeScreen<HiddenBaseScreen>(screen_id);
}

}  // namespace

std::shared_ptr<const Definition> Get(const std::string& location_id) {
  if (auto known = Find(location_id)) return known;
  const ScreenRegistry::Row* row = ScreenRegistry::Find(location_id);
  const std::string unit =
      row && !row->reload_unit.empty() ? row->reload_unit : std::string(kDataFolder) + location_id;
  return Load(location_id, unit);
}

void Define() {
  State& s = Run().Get<State>();
  if (s.defined) return;
  s.defined = true;
  ScreenRegistry::Initialize();
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Hidden) continue;
    const std::string id = row.id;
    const std::string unit = row.reload_unit;
    const std::string screen_class = row.screen_class;
    ScreenRegistry::DefineScreenClass(screen_class, MakeScene);
    ScreenRegistry::DefineModule(row.module, [id] { Get(id); });
    // The developer reload reads the unit itself; the next visit takes what it read.
    ScreenRegistry::DefineModule(unit, [id, unit] { Load(id, unit); });
  }
}

}  // namespace qm::LocationScenes
