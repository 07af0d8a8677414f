// Work queued for a later frame: services answer through it, never inside the call that asked.
#pragma once

#include <functional>

namespace qm::engine {

// Queues a callback for the next frame's delivery step. A callback queued while callbacks are
// being delivered waits for the frame after.
void Post(std::function<void()> callback);
// Queues a callback for the first frame at or after the given engine game time (milliseconds).
void PostAt(double game_time_ms, std::function<void()> callback);
// Delivers what is due (the frame pump calls this once per frame); returns how many ran. A
// callback that throws is reported through the error sink and the others still run.
int DeliverCallbacks();
// Callbacks waiting to be delivered.
int PendingCallbacks();

}  // namespace qm::engine
