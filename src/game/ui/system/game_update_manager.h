// The soft update notice: the town map asks, each time it fades in outside the tutorial, whether
// to show the notice of a newer game version.
#pragma once

namespace qm::engine {
class Screen;
}  // namespace qm::engine

namespace qm::GameUpdateManager {

// Opens UpdateNotifyDialog on the map when the balance says an update is out for this store and
// the notice has not been silenced in this run.
void Initialize(engine::Screen& map);

}  // namespace qm::GameUpdateManager
