// The local reminders. No module schedules one (story, energy, totems, daily award, events,
// tutorial), so nothing is scheduled.
#include "game/notification/popup_notification.h"

#include "services/notifications.h"
#include "services/services.h"

namespace qm::PopupNotification {

void Process() {}

void CancelAll() {
  services::Notifications().CancelAll();
}

}  // namespace qm::PopupNotification
