// The local reminders the device shows while the player is away: scheduled when a playing screen
// loses focus or the game exits, cancelled when it comes back.
#pragma once

namespace qm::PopupNotification {

// Schedules the reminders for the time the player is away.
void Process();
// Cancels every scheduled reminder.
void CancelAll();

}  // namespace qm::PopupNotification
