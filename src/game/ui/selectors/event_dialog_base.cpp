// What the seasonal event dialogs share.
#include "game/ui/selectors/event_dialog_base.h"

#include <algorithm>
#include <cmath>

#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_events.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_season_skin.h"

namespace qm {

namespace {

// Builds a dialog from the layout of one event and runs its countdown. BuildFor clears the earlier
// build, records the event and creates the shaded dialog; CreateUIWithDesc keeps the layout and
// passes it to the subclass's BuildWidgets, which may add a countdown. The subclass then has to
// update the label and start and stop the timer itself. The countdown methods share the label, the
// timer and the event id, and do nothing useful until a build has set them.
constexpr const char* kCountdownTimerId = "countdown_timer";

// The end of the event in seconds (local date of the event's amulet), or none when the event has
// no end date or no amulet.
std::optional<double> EventEndTime(SelectorSkins event_id) {
  const Balance::Ref settings = Balance::GetEventSkinSettings(event_id);
  // The end_date setting only decides whether there is a countdown at all; the time returned comes
  // from the end date of the amulet.
  if (!settings.IsTable() || !settings.Get(Value("end_date")).IsTable()) return std::nullopt;
  const std::optional<std::string> amulet = Balance::GetEventAmuletId(event_id);
  if (!amulet || amulet->empty()) return std::nullopt;
  const TableRef end = Balance::GetAmuletEndDate(*amulet);
  if (!end) return std::nullopt;
  return Utils::LocalDateToTime(Value(end));
}

}  // namespace

std::string EventLayoutText(const TableRef& entry) {
  const std::optional<std::string> text = LayoutFields::TextAt(entry, "text");
  if (!text) return {};
  // The entry holds string-table keys, not the words shown, so both lookups end in GetString.
  if (std::optional<std::string> section = LayoutFields::TextAt(entry, "section"))
    return GetString(*section, *text);
  return GetString(*text);
}

engine::Button* AddEventButton(engine::Widget* owner, const std::string& id, const TableRef& entry,
                               std::function<void()> on_click) {
  engine::Button* button = GUICreator::AddButton(
      owner, id, entry,
      [on_click = std::move(on_click)](engine::Widget*, const engine::Event&) { on_click(); });
  if (LayoutFields::TextAt(entry, "text")) button->SetText(EventLayoutText(entry));
  owner->SetField(id, button->shared_from_this());
  return button;
}

EventDialogBase::EventDialogBase(std::string id) : ScriptBaseDialog(std::move(id)) {}

bool EventDialogBase::IsWaitingOrShown() const {
  // A closed dialog may still be waiting its turn, so the queue is searched as well. The match is
  // by address, and without a host screen there is no queue to wait in.
  if (!IsClosed()) return true;
  DialogHostScreen* host = HostScreen();
  if (!host) return false;
  const auto& items = host->GetDialogQueue().Items();
  return std::any_of(items.begin(), items.end(),
                     [this](const auto& dialog) { return dialog.get() == this; });
}

std::optional<std::string> EventDialogBase::CountdownText(SelectorSkins event_id) {
  const std::optional<double> end = EventEndTime(event_id);
  if (!end) return std::nullopt;
  // Whole seconds, rounded down: 61.8 seconds before the end gives 61, and 5 seconds after it
  // gives 0, not a negative time.
  const double left = std::max(0.0, std::floor(*end - Utils::GetCorrectOsTime()));
  return SafeFormat(GetString("other", "events_end_in_lbl"),
                    Utils::GetActionTimeInStringValue(left));
}

bool EventDialogBase::BuildFor(SelectorSkins event_id) {
  // Looked up before anything is removed, so an event without a layout leaves the earlier widgets
  // standing.
  const std::optional<std::string_view> unit = LayoutUnit(event_id);
  if (!unit) {
    engine::LogError("[events] the dialog '" + GetId() + "' has no layout for event " +
                     std::to_string(EnumNumber(event_id)));
    return false;
  }
  // A build may move the dialog, so the rectangle from before the first build is kept and restored
  // each time. Otherwise a layout offset of 10 would have grown to 20 after the second build.
  if (!base_rect_taken_) {
    base_rect_ = rect();
    base_rect_taken_ = true;
  }
  // An earlier build goes; its widgets are deleted at the end of the frame, so a handler of one
  // of them that is running now finishes safely.
  for (const std::string& name : FieldNames()) RemoveField(name);
  // The loop walks a copy of the list, so a change that Delete makes to the children cannot upset
  // it.
  for (const engine::WidgetRef& child : std::vector<engine::WidgetRef>(children())) child->Delete();
  // Both pointers belong to the old build, and a subclass need not add a countdown again. While
  // they are null, the update, start and stop methods do nothing.
  countdown_lbl_ = nullptr;
  countdown_timer_ = nullptr;
  SetRect(base_rect_);

  // Set before the widgets are created, because BuildWidgets may read the event through
  // event_id().
  event_id_ = event_id;
  CreateShaded(RequireUnit(*unit), [this](engine::Dialog&) { onOkBtnClick(); });
  return true;
}

void EventDialogBase::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  BuildWidgets(desc);
}

void EventDialogBase::AddCountdown(const TableRef& label_entry) {
  countdown_timer_ = &AddTimer(kCountdownTimerId);
  countdown_timer_->SetHandler([this](engine::Timer&) { OnCountdownElapsed(); });
  countdown_lbl_ = AddTextLabel("message_time_lbl", label_entry);
}

void EventDialogBase::UpdateTimerLabel() {
  if (!countdown_lbl_ || !event_id_) return;
  countdown_lbl_->SetText(CountdownText(*event_id_).value_or(""));
}

void EventDialogBase::StartCountdownIfActive() {
  if (!countdown_timer_ || !event_id_) return;
  // Without an end date the label is empty, so there would be nothing to tick.
  if (User::IsEventActive(*event_id_) && EventEndTime(*event_id_))
    countdown_timer_->Run(kCountdownMs);
}

void EventDialogBase::StopCountdown() {
  if (countdown_timer_) countdown_timer_->Stop();
}

void EventDialogBase::OnCountdownElapsed() {
  UpdateTimerLabel();
  // Armed again after each tick, so the ticking goes on, even with the time at 0, until
  // StopCountdown is called.
  countdown_timer_->Run(kCountdownMs);
}

engine::Label* EventDialogBase::AddTextLabel(const std::string& id, const TableRef& entry) {
  // A missing entry is treated as an empty one, which gives a centred label without text.
  const TableRef e = entry ? entry : Table::New();
  engine::Label* label = GUICreator::AddLabel(this, id, e);
  if (!e->Get("alignment").IsString()) label->SetAlignment("CENTER|MIDDLE");
  label->SetText(EventLayoutText(e));
  SetField(id, label->shared_from_this());
  return label;
}

}  // namespace qm
