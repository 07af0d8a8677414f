// `AchievementNotifyDialog`: the toast of a completed achievement level inside a scene. A strip
// slides down from the top edge with the group's picture and one line naming the level's target,
// stays three seconds and slides back up; levels waiting are toasted one after another. It neither
// blocks the scene nor passes through its dialog queue, and pays nothing: the town map's
// congratulation does.
//
// A level is toasted at most once: its `notify_shown` flag is set when it is queued.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/queue.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class AchievementNotifyDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public DialogInstance<AchievementNotifyDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AchievementNotifyDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/achievement_notify_dialog_desc";
  static constexpr const char* kCloseSound = "all_button_click_snd";
  static constexpr double kShowSeconds = 3;
  static constexpr double kTickMs = 1000;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;

  // Its own opening: the screen listens for gained levels and the toasts queue.
  // From then on the gained notice toasts on the screen (once per screen; the screen drops the
  // notice's listeners when it unloads); queues the toasts of every group the list names, sets
  // the manual-close mode and queues the toasts of every group. The toast is made only once there
  // is a level to show.
  static void OpenInstance(engine::Screen* screen, const std::vector<std::string>& groups = {},
                           bool manual_close = false);
  // Whether a completed level of the group (of any group without one) waits for its toast.
  static bool HasLevelToToast(const std::optional<std::string>& group);
  // The support mode: "achievement_black_cats_01" completed and not toasted, then toasted.
  static void SupportOpenInstance(engine::Screen& screen);

  // Queues a toast for every completed level of the group (of every group without one) not
  // toasted yet, in data order and lowest level first.
  void CallTheDialog(const std::optional<std::string>& group);
  // Appends the level; starts it at once when no toast is showing. No level is the assertion
  // "\n\n achievement id is nil value".
  void SetGivenAchievement(std::optional<std::string_view> level_id);
  void SetManualClose(bool manual) { manual_close_ = manual; }
  void SetTimer(double seconds) { open_time_ = seconds; }

  const std::string& level_id() const { return level_id_; }
  std::vector<std::string> WaitingLevels() const { return waiting_.Items(); }
  double open_time() const { return open_time_; }
  engine::Label* achievement_desc() const { return desc_lbl_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit AchievementNotifyDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The screen's toast queues the group's levels, when one waits.
  static void Toast(engine::Screen* screen, const std::optional<std::string>& group);
  void StartNext();
  void OnTick(engine::Timer& timer);
  void CloseToast();

  TableRef desc_t_;
  Queue<std::string> waiting_;
  std::string level_id_;
  int64_t group_index_ = 0;
  bool manual_close_ = false;
  double open_time_ = kShowSeconds;
  engine::Timer* timer_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Image* achievement_img_ = nullptr;
  engine::Label* desc_lbl_ = nullptr;
};

}  // namespace qm
