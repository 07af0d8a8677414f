// The small message box with two uses, chosen when it is opened: in Amulet mode it tells the
// player that an amulet of the same kind is already working and counts down, once a second, the
// time that amulet still runs on the map's amulet panel it is handed, closing itself when that
// time is over or when it has no panel or the amulet no cell there; in Info mode it shows a
// plain message (the adviser knows no place for an item). It opens at once over whatever is shown,
// never waits in the screen's dialog queue and is not restored after a restart. Its OK button,
// its close button and a tap outside close it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class DynamicComplexBackground;

class MessageDialog : public ScriptBaseDialog,
                      public UI::Buildable,
                      public DialogInstance<MessageDialog>,
                      public UsesMapSlice<AmuletHost> {
 public:
  static constexpr std::string_view kDialogId = DialogId::MessageDialog;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/message_dialog_desc";
  static constexpr const char* kTimerId = "timer";
  // The time line is refreshed this often.
  static constexpr double kRefreshMs = 1000;
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Texts and font ids of the string table.
  static constexpr const char* kInfoText = "strange_event_message_lbl";
  static constexpr const char* kInfoFont = "strange_event_message_lbl_fnt";
  static constexpr const char* kAmuletText = "amulet_is_already_used_message_lbl";
  static constexpr const char* kAmuletFont = "amulet_is_already_used_message_lbl_fnt";
  static constexpr const char* kAmuletTimeText = "amulet_is_already_used_time_message_lbl";

  enum class Modes { Amulet = 1, Info = 2 };

  // OpenInstance(screen, mode, amulet_id) makes the screen's instance when it has none, sets the
  // mode and the amulet id (none in Info mode) and opens it. An instance that is opening or open
  // shows the new mode at once. No screen is refused ("\n\nnil value passed.").
  void SetOpenArguments(Modes mode, std::optional<std::string> amulet_id = std::nullopt);
  bool OpenAgain(Modes mode, const std::optional<std::string>& amulet_id = std::nullopt);
  // The support mode's sample: puts the big experience-boost amulet on the current screen's
  // amulet panel and opens the dialog in Amulet mode for it.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's showcase: the notice in its Info form.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  // OK button, close button and a tap outside: the click sound, then the dialog closes.
  void onCloseButtonClick();
  // The timer ran out: run it again, then refresh the time line.
  void OnTimerElapsed();
  // Sets the texts of the mode; in Amulet mode also starts the timer and fills the time line.
  void Update();
  // Fills the time line from the amulet's remaining time on the screen's amulet panel; closes the
  // dialog when the panel has no such amulet or its time is over.
  void UpdateGreenLabel();

  std::optional<Modes> mode() const { return mode_; }
  const std::optional<std::string>& amulet_id() const { return amulet_id_; }

  DynamicComplexBackground* back_img() const { return back_; }
  engine::Image* dividing_line() const { return dividing_line_; }
  engine::Label* title_lbl() const { return title_; }
  engine::Label* message_lbl() const { return message_; }
  engine::Label* message_green_lbl() const { return green_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Timer* timer() const { return timer_; }

 protected:
  explicit MessageDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::optional<Modes> mode_;
  std::optional<std::string> amulet_id_;

  DynamicComplexBackground* back_ = nullptr;
  engine::Image* dividing_line_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* message_ = nullptr;
  engine::Label* green_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Timer* timer_ = nullptr;
};

}  // namespace qm
