// The ordinary loading view. During the initial loading it is the title screen: the seasonal
// start picture, the title caption of the language, the progress bar and the game version.
// During every later change of screen it shows a backdrop with a centred picture (a random
// loading picture, or the art of the running seasonal event) and a random gameplay hint over the
// same progress bar. The loader opens it, tells it of every step and closes it.
//
// Also the hint list, built once at start-up from the string table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/loading_dialog.h"
#include "engine/progress_bar.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/ui/loading/loading_container.h"

namespace qm {

// A gameplay hint: the touch text and, for some, the text shown on builds with a mouse pointer.
struct LoadingHint {
  std::string text;
  std::optional<std::string> cursor_text;
};

struct LoadingHintsState {
  bool built = false;
  std::vector<LoadingHint> hints;       // 28
  std::vector<LoadingHint> more_hints;  // the black-cat and stamp hints
};

class LoadingScreen : public engine::LoadingDialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "loading_view";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/loading/loading_screen_desc";
  static constexpr double kFadeMs = 200;

  // Builds the hint list from the string table and the balance (start-up; later calls rebuild).
  static void BuildHints();
  static const std::vector<LoadingHint>& GetHints();
  static const std::vector<LoadingHint>& GetMoreHints();
  // The picture of a change of screen to that target: the random pool, then the event's rules
  // (which may mark the event's loading art as shown in the save).
  static std::string ChooseLoadingPicture(const TableRef& layout, const std::string& target);

  void OnStageChanged() override;

  const std::string& next_screen_id() const { return next_screen_id_; }
  // The progress shown, 0 to 100.
  double progress() const { return progress_; }
  LoadingContainer* container() const { return container_; }

 protected:
  explicit LoadingScreen(std::string next_screen_id);

  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetProgress(double percent);

  std::string next_screen_id_;
  TableRef desc_;
  std::vector<engine::Image*> locale_images_;
  engine::Image* back_img_ = nullptr;
  LoadingContainer* container_ = nullptr;
  engine::Image* pb_back_ = nullptr;
  engine::ProgressBar* pb_ = nullptr;
  engine::Label* version_lbl_ = nullptr;
  engine::Label* hint_lbl_ = nullptr;
  Value hint_shade_;
  double progress_ = 0;
};

// The save's loading-art flag of an event; an event without a flag reads as not shown.
std::optional<std::string> EventLoadingScreenFlagKey(SelectorSkins event);
bool IsEventLoadingScreenShown(SelectorSkins event);
void SetEventLoadingScreenShown(SelectorSkins event, bool shown);

}  // namespace qm
