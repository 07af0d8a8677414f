// The local reminders the device shows while the player is away: one schedule per reminder type
// (its time slots and texts), scheduled when a playing screen loses focus or the game exits, and
// cancelled when the game regains focus or a screen is built. Each scheduling replaces what was
// scheduled before, so a focus loss followed by an exit schedules every reminder once.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "services/notifications.h"

namespace qm::PopupNotification {

// The reminder types.
namespace Type {
inline constexpr std::string_view Tutorial = "tutorial";
inline constexpr std::string_view Energy = "energy";
inline constexpr std::string_view Story = "story";
inline constexpr std::string_view Daily = "daily";
inline constexpr std::string_view TotemEaster = "totem_easter";  // declared without a schedule
inline constexpr std::string_view Totem = "totem";
inline constexpr std::string_view EndEvent = "end_event";
}  // namespace Type

// The string table's section of the reminder texts.
inline constexpr std::string_view kTextSection = "notifications";

// One time slot: a computed one (`delayDateTime`, given the object id or the type; nothing ends
// the type's scheduling there) or a day slot (`add_days` after today at `hour`:00:00).
struct Slot {
  std::function<std::optional<engine::CalendarTime>(const std::string& argument)> delayDateTime;
  std::optional<int> add_days;
  std::optional<int> hour;
};

struct Schedule {
  std::vector<Slot> times;
  std::vector<std::string> messages;  // the texts, read from the string table
};

struct State {
  bool built = false;
  std::map<std::string, Schedule, std::less<>> Messages;  // type -> schedule
};

// The schedules of the run, built (texts included) at first use.
const std::map<std::string, Schedule, std::less<>>& Messages();
// The string-table ids of each type's texts (section "notifications"), in order.
std::vector<std::pair<std::string, std::vector<std::string>>> TextIds();

// Cancels what is scheduled and schedules every reminder that applies now.
void Process();
// Cancels every scheduled reminder.
void CancelAll();
// Schedules the slots of one type; the object name and id serve "totem" only.
void Post(std::string_view type, std::optional<std::string> object_name = std::nullopt,
          std::optional<std::string> object_id = std::nullopt);
// Posts "totem" for every active totem.
void ProcessTotems();
// False when the type is "totem" or "end_event" and the date lies before now (whole seconds).
bool IsDataCorrect(std::string_view type, const engine::CalendarTime& date);

// What Process would schedule now, in scheduling order.
std::vector<services::NotificationRequest> Requests();

}  // namespace qm::PopupNotification

namespace qm {

// The date moved by whole days (the day may leave its month's range) at `hour`:00:00.
engine::CalendarTime AddDateTime(engine::CalendarTime date, int add_days, int hour);
// The totem's respawn time as a local date and time, moved by AddDateTime when both `add_days`
// and `hour` are given; nothing for a totem without a respawn time.
std::optional<engine::CalendarTime> GetTotemDelayDateTime(std::string_view totem_id,
                                                          std::optional<int> add_days,
                                                          std::optional<int> hour);
// 16:00 (or `hour`) `days_left` + 1 days before the current event's end day, while the event's
// amulet is in the amulet panel; nothing otherwise. Asserts "Nil value passed." without a count.
std::optional<engine::CalendarTime> GetBeforeEndEvent(std::optional<int> days_left, int hour);

}  // namespace qm
