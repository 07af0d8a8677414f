// The hub of a running seasonal event: three task rows (the event's collections, its quests and
// its scene's mastery), each with its progress, a find button and the reward's info, and the time
// left until the event ends. Confirming it pays every completed task whose reward is not given
// yet; once all three rewards are given the event's amulet leaves the panel and the event is over
// for the player.
//
// It opens by itself (the event manager) the first time in a run and whenever a completed task
// waits for its reward, and when the player taps the event's amulet; it is never queued twice.
// A reward is marked given only once it was really paid: an avatar the friends service does not
// confirm, or a reward of a kind the dialog does not know, stays to be paid.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/kit/base/dialog_instance.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/selectors/event_dialog_base.h"
#include "game/ui/selectors/event_task_container.h"

namespace qm {

class EventMainDialog : public EventDialogBase,
                        public UsesMapSlice<MapTotems>,
                        public DialogInstance<EventMainDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::EventMainDialog;
  static constexpr int kTaskCount = 3;

  enum class Modes { MANUAL, AUTO, GAME_START };
  static std::string_view ModeText(Modes mode);

  // The run's flags shared by every instance: whether the dialog has shown in this run, and
  // whether an opening has queued it.
  struct State {
    bool dialog_shown = false;
    bool in_queue = false;
  };

  // `EventDescriptions`: the layout table of the event's dialog, none for an event without one.
  static std::optional<std::string_view> LayoutOf(SelectorSkins event_id);

  // Its own opening: the event's instance, queued in the mode that is due.
  // The automatic opening: only while the event's amulet is on the panel; mode GAME_START when
  // the dialog has not shown in this run, else AUTO when a completed task waits for its reward,
  // else nothing.
  static void OpenInstance(engine::Screen* screen, SelectorSkins event_id);
  // The player's opening (the event's amulet): mode MANUAL while the amulet is on the panel and
  // the event is the map skin.
  static void OpenInstanceManually(engine::Screen* screen, SelectorSkins event_id);
  // The support mode: the manual opening for the winter event on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's showcase: the running event's dialog (the winter one's when none runs) in
  // its manual mode, whatever the map's skin and the event's amulet.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  // The support mode: the flagged tasks count as complete on this instance; opens MANUAL.
  static void SupportOpenInstanceCompleteEventTask(engine::Screen* screen, SelectorSkins event_id,
                                                   const std::array<bool, kTaskCount>& completed);
  static bool IsDialogShown();
  static void SetDialogShown(bool value);
  static bool IsInQueue();

  // Whether the task (1 to 3) is complete now: the support override, else the live counters.
  bool IsTaskComplete(int task) const;
  // The confirm: OK, the close button, a tap beside the dialog and the back key.
  void onOkBtnClick() override;

  Modes mode() const { return mode_; }
  EventTaskContainer* task(int index) const;  // 1 to 3

 protected:
  explicit EventMainDialog(std::string id);

  std::optional<std::string_view> LayoutUnit(SelectorSkins event_id) const override;
  void BuildWidgets(const TableRef& desc) override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  // The screen's instance built for the event, or none (a dialog of another event that waits or
  // shows, or an event without a layout).
  static EventMainDialog* InstanceFor(engine::Screen* screen, SelectorSkins event_id);
  void Queue(Modes mode);
  bool AnyRewardWaiting() const;
  // Pays the task's reward; true when it was paid and may be marked given.
  bool PayReward(int task);
  void SetupTask(int task, EventTaskContainer& row);

  Modes mode_ = Modes::MANUAL;
  std::array<EventTaskContainer*, kTaskCount> tasks_{};
  std::array<std::function<bool()>, kTaskCount> overrides_{};
};

}  // namespace qm
