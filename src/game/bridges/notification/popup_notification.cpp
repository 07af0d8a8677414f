// The local reminders: their schedules, the dates of their slots and their scheduling through the
// device's local notification service.
#include "game/bridges/notification/popup_notification.h"

#include <cmath>

#include "core/error.h"
#include "core/random.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "game/common/utils/data_texts.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/totem_items.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "services/services.h"

namespace qm {

namespace {

// Saves and downloaded balances are outside input: a time or date no calendar holds gives no
// reminder rather than a date that overflows.
constexpr double kLatestSeconds = 253402300799.0;  // 9999-12-31T23:59:59

std::optional<engine::CalendarTime> LocalDate(double seconds) {
  // The range is tested before the calendar conversion, and the finite test keeps NaN out, which
  // would pass both comparisons.
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kLatestSeconds) return std::nullopt;
  return engine::LocalCalendar(std::floor(seconds));
}

std::optional<int> Whole(const Value& value, double lowest, double highest) {
  const std::optional<double> number = value.Number();
  // The negated range test also refuses NaN. A fraction inside the range is cut, not rounded: 5.7
  // gives 5, while 12.9 against a highest of 12 gives nothing.
  if (!number || !(*number >= lowest && *number <= highest)) return std::nullopt;
  return static_cast<int>(*number);
}

}  // namespace

engine::CalendarTime AddDateTime(engine::CalendarTime date, int add_days, int hour) {
  // The day may leave its month, as the 30th plus 3 gives day 33, and a negative count can take it
  // below 1. It is not brought back here, so whoever takes the date has to accept such days.
  date.day += add_days;
  date.hour = hour;
  date.minute = 0;
  date.second = 0;
  return date;
}

std::optional<engine::CalendarTime> GetTotemDelayDateTime(std::string_view totem_id,
                                                          std::optional<int> add_days,
                                                          std::optional<int> hour) {
  const std::optional<double> respawn = User::getTotemRespawnTime(totem_id);
  std::optional<engine::CalendarTime> date = respawn ? LocalDate(*respawn) : std::nullopt;
  // Both values are needed to move the date; otherwise it stays the moment of respawn. A totem
  // back on the 10th at 21:40 with 1 day and hour 16 gives the 11th at 16:00.
  if (date && add_days && hour) date = AddDateTime(*date, *add_days, *hour);
  return date;
}

std::optional<engine::CalendarTime> GetBeforeEndEvent(std::optional<int> days_left, int hour) {
  Assert(days_left.has_value(), "Nil value passed.");
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  // The end of an event is announced only to a player whose amulet for it is active.
  if (!event || !User::IsEventAmuletActive(*event)) return std::nullopt;
  const TableRef end = Balance::GetEventEndDate(*event);
  const std::optional<int> year = Whole(end->RawGet("year"), 1970, 9999);
  const std::optional<int> month = Whole(end->RawGet("month"), 1, 12);
  const std::optional<int> day = Whole(end->RawGet("day"), 1, 31);
  if (!year || !month || !day) {
    engine::LogWarning("[notification] the event's end date is not a date: no reminder of its end");
    return std::nullopt;
  }
  engine::CalendarTime date;
  date.year = *year;
  date.month = *month;
  date.day = *day;
  // One day more than the number says is taken off: for an end on the 20th, 7 gives the 12th and 1
  // gives the 18th.
  return AddDateTime(date, -(*days_left + 1), hour);
}

}  // namespace qm

namespace qm::PopupNotification {

namespace {

constexpr double kTutorialDelaySeconds = 0.17 * 3600;  // 612 seconds
constexpr int kTotemHour = 16;
constexpr int kEventHour = 16;

engine::CalendarTime Now() {
  return engine::LocalCalendar(std::floor(engine::DeviceTime()));
}

std::optional<engine::CalendarTime> InSeconds(double seconds) {
  // Going through LocalDate means that an absurd wait gives no date instead of an overflowing one.
  return LocalDate(engine::DeviceTime() + seconds);
}

Slot Computed(std::function<std::optional<engine::CalendarTime>(const std::string&)> f) {
  Slot slot;
  // Once this function is set, SlotDate asks it alone and does not look at add_days and hour.
  slot.delayDateTime = std::move(f);
  return slot;
}

Slot Day(int add_days, int hour) {
  Slot slot;
  slot.add_days = add_days;
  slot.hour = hour;
  return slot;
}

Slot TotemSlot(std::optional<int> add_days, std::optional<int> hour) {
  // The values are captured by copy because the slot is stored in the run's state and called long
  // after this function has returned.
  return Computed([add_days, hour](const std::string& totem_id) {
    return GetTotemDelayDateTime(totem_id, add_days, hour);
  });
}

Slot EventSlot(int days_left) {
  return Computed(
      [days_left](const std::string&) { return GetBeforeEndEvent(days_left, kEventHour); });
}

std::vector<std::string> Numbered(const char* format, int first, int last) {
  std::vector<std::string> ids;
  for (int i = first; i <= last; ++i) ids.push_back(SafeFormat(format, i));
  return ids;
}

// The slots of every type with a schedule.
std::map<std::string, std::vector<Slot>, std::less<>> Slots() {
  std::map<std::string, std::vector<Slot>, std::less<>> slots;
  slots[std::string(Type::Tutorial)] = {
      Computed([](const std::string&) { return InSeconds(kTutorialDelaySeconds); }), Day(1, 13),
      Day(3, 13)};
  slots[std::string(Type::Energy)] = {
      Computed([](const std::string&) -> std::optional<engine::CalendarTime> {
        // The time until energy is full: with 300 seconds per point and 3 points missing the wait
        // is 900 seconds.
        const double wait =
            Balance::GetRecoverTime() * (User::GetMaxValueEnergy() - User::GetValueEnergy());
        // An empty date ends the type in Collect, so with full energy the two day slots after this
        // one are not scheduled either.
        if (!(wait > 0)) return std::nullopt;  // full, or more
        return InSeconds(wait);
      }),
      Day(1, 13), Day(3, 13)};
  slots[std::string(Type::Story)] = {Day(0, 19), Day(1, 19), Day(3, 19), Day(7, 19)};
  slots[std::string(Type::Daily)] = {Day(1, 15)};
  // The first slot is the moment of respawn itself; the others fall at a fixed hour on later days,
  // counted from the respawn and not from today.
  slots[std::string(Type::Totem)] = {TotemSlot(std::nullopt, std::nullopt),
                                     TotemSlot(1, kTotemHour), TotemSlot(3, kTotemHour),
                                     TotemSlot(7, kTotemHour)};
  slots[std::string(Type::EndEvent)] = {EventSlot(7), EventSlot(3), EventSlot(2), EventSlot(1)};
  return slots;
}

State& GetState() {
  return Run().Get<State>();
}

// The slot's date, or nothing when the type's scheduling ends there; `skip` is set for a slot
// that is passed over.
std::optional<engine::CalendarTime> SlotDate(const Slot& slot, std::string_view type,
                                             const std::optional<std::string>& object_id,
                                             bool& skip) {
  skip = false;
  // The function gets the object's id, such as a totem's, or the type's name when the reminder
  // concerns no object.
  if (slot.delayDateTime) return slot.delayDateTime(object_id ? *object_id : std::string(type));
  Assert(slot.add_days.has_value() && slot.hour.has_value());
  const engine::CalendarTime now = Now();
  // A slot for today counts only before its hour begins: at 18:59 the slot for 19 is still ahead,
  // from 19:00 on it is passed over.
  if (*slot.add_days == 0 && *slot.hour <= now.hour) {
    skip = true;
    // The date is not used; it only keeps the result from being empty, which would end the type's
    // remaining slots.
    return now;
  }
  return AddDateTime(now, *slot.add_days, *slot.hour);
}

// The reminders of one type, added to `out`.
void Collect(std::string_view type, const std::optional<std::string>& object_name,
             const std::optional<std::string>& object_id,
             std::vector<services::NotificationRequest>& out) {
  const auto& messages = Messages();
  auto found = messages.find(type);
  if (found == messages.end()) {
    engine::WriteLog("[notification] No messages with type '" + std::string(type) + "' were found");
    return;
  }
  const Schedule& schedule = found->second;
  if (schedule.messages.empty()) {
    engine::WriteLog("[notification] No string messages were found for '" + std::string(type) +
                     "' notification");
    return;
  }
  // Each slot yields at most one reminder, its text chosen first and its date worked out after.
  for (std::size_t i = 0; i < schedule.times.size(); ++i) {
    std::string text;
    if (type == Type::EndEvent) {
      // These texts belong to their slots in order; with fewer texts than slots the last one
      // serves for the rest.
      text = schedule.messages[std::min(i, schedule.messages.size() - 1)];
    } else {
      const auto last = static_cast<int64_t>(schedule.messages.size()) - 1;
      // Other types draw a text at random for each slot. The draw happens before the date is
      // known, so passed-over slots use up random numbers too.
      text = schedule.messages[static_cast<std::size_t>(Random::NextInt(0, last))];
    }
    bool skip = false;
    const std::optional<engine::CalendarTime> date =
        SlotDate(schedule.times[i], type, object_id, skip);
    // No date ends the whole type, while the next line gives up one slot only: a totem that came
    // back yesterday loses the slot of its respawn but keeps the later ones still ahead.
    if (!date) return;
    if (skip || !IsDataCorrect(type, *date)) continue;
    // The name is filled in for totems alone; other texts go out as the string table has them.
    if (type == Type::Totem && object_name) text = SafeFormat(text, *object_name);
    out.push_back({std::move(text), *date});
  }
}

bool InTutorial() {
  // A skipped tutorial counts as finished whatever stage is recorded, and an unset flag counts as
  // not skipped.
  if (User::isTutorialSkip().value_or(false)) return false;
  const std::optional<int64_t> cursor = User::GetCurrentTutorialStage();
  // Without a recorded stage the player is taken to be past the tutorial.
  return cursor && *cursor < Tutorial::Stage_DailyAward;
}

void CollectTotems(std::vector<services::NotificationRequest>& out) {
  for (const std::string& id : TotemItems::Ids()) {
    // Each active totem gets its own series of slots, so several totems can add several reminders
    // for the same hour.
    if (!User::isTotemActive(id)) continue;
    const TableRef record = TotemItems::Find(id);
    std::optional<std::string> name = record ? DataText(record->RawGet("item_name")) : std::nullopt;
    Collect(Type::Totem, name, id, out);
  }
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> TextIds() {
  return {
      {std::string(Type::Tutorial), Numbered("notification_txt_%d_lbl", 1, 4)},
      {std::string(Type::Energy), Numbered("notification_txt_%d_lbl", 5, 8)},
      {std::string(Type::Story), Numbered("notification_txt_%d_lbl", 9, 20)},
      {std::string(Type::Daily), Numbered("notification_txt_%d_lbl", 21, 24)},
      {std::string(Type::Totem), Numbered("totem_notification_%02d", 1, 3)},
      // In slot order: eight, four, three and two days before the end.
      {std::string(Type::EndEvent),
       {"event_notification_04", "event_notification_03", "event_notification_02",
        "event_notification_01"}},
  };
}

const std::map<std::string, Schedule, std::less<>>& Messages() {
  State& state = GetState();
  // Built at the first call and then kept in the run's state, so the texts are those the string
  // table had at that moment.
  if (!state.built) {
    state.built = true;
    auto slots = Slots();
    for (auto& [type, ids] : TextIds()) {
      // The entry is created even if none of its texts is found; Collect then logs the empty list
      // and schedules nothing.
      Schedule& schedule = state.Messages[type];
      // A type without slots gets an empty list here, and so no reminders, however many texts it
      // has.
      schedule.times = std::move(slots[type]);
      for (const std::string& id : ids) {
        std::optional<std::string> text = FindText({id, std::string(kTextSection)});
        if (text)
          schedule.messages.push_back(std::move(*text));
        else
          engine::LogWarning("[notification] the string table has no text " + id);
      }
    }
  }
  return state.Messages;
}

std::vector<services::NotificationRequest> Requests() {
  std::vector<services::NotificationRequest> out;
  // During the tutorial its own reminders replace the others entirely.
  if (InTutorial()) {
    Collect(Type::Tutorial, std::nullopt, std::nullopt, out);
    return out;
  }
  Collect(Type::Story, std::nullopt, std::nullopt, out);
  Collect(Type::Energy, std::nullopt, std::nullopt, out);
  CollectTotems(out);
  if (User::DailyAwardGetPostNotification()) Collect(Type::Daily, std::nullopt, std::nullopt, out);
  Collect(Type::EndEvent, std::nullopt, std::nullopt, out);
  return out;
}

void Process() {
  // The complete list is built first and handed over in one call, whereas Post and ProcessTotems
  // pass their requests on one at a time.
  services::Notifications().Replace(Requests());
}

void CancelAll() {
  services::Notifications().CancelAll();
}

void Post(std::string_view type, std::optional<std::string> object_name,
          std::optional<std::string> object_id) {
  // A type without messages is logged by Collect and leaves this list empty, so nothing is
  // scheduled.
  std::vector<services::NotificationRequest> out;
  Collect(type, object_name, object_id, out);
  for (const auto& request : out)
    services::Notifications().Schedule(request.text, request.local_time);
}

void ProcessTotems() {
  std::vector<services::NotificationRequest> out;
  CollectTotems(out);
  for (const auto& request : out)
    services::Notifications().Schedule(request.text, request.local_time);
}

bool IsDataCorrect(std::string_view type, const engine::CalendarTime& date) {
  // Other types need no test: their dates are counted forward from now, and SlotDate has already
  // passed over an hour of today that is gone. Respawn and event dates come from stored data and
  // may lie in the past.
  if (type != Type::Totem && type != Type::EndEvent) return true;
  // The device time is cut to whole seconds like the calendar date, so a date within the current
  // second still passes.
  return engine::FromLocalCalendar(date) >= std::floor(engine::DeviceTime());
}

}  // namespace qm::PopupNotification
