// What the seasonal event dialogs share: each is built for one event from that event's own layout
// table (read anew for every build), can be built again for another event once it is neither
// waiting in its screen's queue nor shown, and shows the time left until the event ends in a label
// that ticks every second while the event is the map skin.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class EventDialogBase : public ScriptBaseDialog, public UI::Buildable, public BackKeyOkDialog {
 public:
  static constexpr double kCountdownMs = 1000;

  // The event the dialog is built for; none before the first build.
  std::optional<SelectorSkins> event_id() const { return event_id_; }
  // The layout in use (the event's, for the device).
  const TableRef& desc_t() const { return desc_t_; }
  // True while the dialog waits in its screen's dialog queue or is not closed.
  bool IsWaitingOrShown() const;

  // The countdown text: the format `other.events_end_in_lbl` with the time left until the end
  // date of the event's amulet (never below 0); none for an event without an end date.
  static std::optional<std::string> CountdownText(SelectorSkins event_id);

  engine::Label* message_time_lbl() const { return countdown_lbl_; }
  engine::Timer* countdown_timer() const { return countdown_timer_; }

 protected:
  explicit EventDialogBase(std::string id);

  // The layout unit of the event's dialog, or none when the event has none.
  virtual std::optional<std::string_view> LayoutUnit(SelectorSkins event_id) const = 0;
  // Builds the dialog's widgets for the event: the shading, the transforms, the tap catcher
  // (running `onOkBtnClick`) and the event's layout through `BuildWidgets`. Widgets of an earlier
  // build go. False, with a log line and nothing built, for an event without a layout.
  bool BuildFor(SelectorSkins event_id);
  // Builds the widgets from the chosen layout of the event (the device's).
  virtual void BuildWidgets(const TableRef& desc) = 0;
  virtual void onOkBtnClick() = 0;
  // The back key confirms, as the close button and a tap beside the dialog do.
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }

  // The countdown label and its timer, made by the subclass's build.
  void AddCountdown(const TableRef& label_entry);
  // Writes the countdown text (empty without an end date).
  void UpdateTimerLabel();
  // Arms the timer for kCountdownMs when the event is the map skin and has an end date.
  void StartCountdownIfActive();
  void StopCountdown();

  // A label from a layout entry: its rectangle, fonts and alignment (centred when none is given),
  // and the string-table text it names (`text`, in `section` when given).
  engine::Label* AddTextLabel(const std::string& id, const TableRef& entry);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) final;
  void OnCountdownElapsed();

  std::optional<SelectorSkins> event_id_;
  TableRef desc_t_;
  engine::Rect base_rect_;
  bool base_rect_taken_ = false;
  engine::Label* countdown_lbl_ = nullptr;
  engine::Timer* countdown_timer_ = nullptr;
};

// The text a layout entry names: `text` in `section` when given, else at the string table's top
// level; empty without a text.
std::string EventLayoutText(const TableRef& entry);
// A button of the event dialogs from its layout entry, with the entry's text when it names one,
// registered as the owner's field `id`; a tap runs `on_click`.
engine::Button* AddEventButton(engine::Widget* owner, const std::string& id, const TableRef& entry,
                               std::function<void()> on_click);

}  // namespace qm
