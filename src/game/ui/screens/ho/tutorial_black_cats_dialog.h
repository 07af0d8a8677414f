// The black cats' introduction (`TutorialBlackCatsDialog`, with its text box
// `TutorialBlackCatsInnerDialog`): the box explains the cats first; when it closes, the scene view
// zooms to the cat, a particle effect repeats on it, and after 1200 ms a dark layer lights a spot
// over the cat with a pointer and a tap target. The tap on the spot closes the dialog, and the
// scene's presenter then takes the cat for the player. Every other tap is swallowed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/night_layer.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/tutorial/tutorial_text_box.h"

namespace qm {

class HiddenBaseScreen;
class PointerObject;
class ScenePiece;

class TutorialBlackCatsInnerDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "description_dialog";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_black_cats_inner_dialog_desc";
  using Callback = std::function<void()>;

  // Shows the record's title, text and hint text (in their touch or cursor form).
  void SetDialogSettings(const Value& settings);
  void SetOnCloseCallback(Callback callback) { on_close_ = std::move(callback); }
  void onOkButtonClick();
  const TutorialTextBox::Parts& parts() const { return parts_; }

 protected:
  explicit TutorialBlackCatsInnerDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TutorialTextBox::Parts parts_;
  Callback on_close_;
};

class TutorialBlackCatsDialog : public ScriptBaseDialog,
                                public DialogInstance<TutorialBlackCatsDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialBlackCatsDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_black_cats_dialog_desc";
  static constexpr int FadeAlpha = 130;
  static constexpr double ZoomTime = 1200;  // ms from the zoom's start to the lit spot
  static constexpr double kDarkTime = 0.6;
  static constexpr const char* kEmitterTimer = "emitter_timer";
  static constexpr const char* kZoomTimer = "zoom_timer";
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  using Callback = std::function<void()>;

  // Its own opening: a newly made instance holds the scene; an open one is updated.
  // The screen's instance (made when missing; the scene then hears its opening and closing) with
  // the record and the continuation when they are given, opened. No screen is refused.
  static TutorialBlackCatsDialog* OpenInstance(engine::Screen* screen, const Value& settings = {},
                                               Callback callback = {});
  // The screen's instance, made when missing, the scene hearing it; not opened.
  static TutorialBlackCatsDialog* CreateForScreen(engine::Screen* screen);
  // The support mode's opening: with a record for a cat of the scene, whose tap takes nothing;
  // on a screen with no cat to show it logs that and opens nothing.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: as the support mode's, or on a scene that shows no cat with the
  // cat hint's record pointing at the middle of the picture.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  // The cat a cat hint's record names in the scene of `location_id`: its `search_id`, a cat's id,
  // or that location's entry when `search_id` names a cat per location; empty for none.
  static std::string SearchIdFor(const Value& record, std::string_view location_id);
  // A copy of the cat hint's record for the layout in use with the cat point filled in: the cat's
  // centre plus the location's `aperture_offsets` entry, as the emitter's `pos`.
  static TableRef RecordForCat(HiddenBaseScreen& scene, const ScenePiece& cat);

  void SetDialogSettings(const Value& settings);
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  bool IsDialogOpened() const { return is_opened_; }

  // The tap on the lit spot.
  void onCloseButtonClick();
  // The text box has closed: the emitter, the zoom and the timer to the lit spot.
  void StartEffects();

  const TableRef& dialog_settings() const { return settings_; }
  TutorialBlackCatsInnerDialog* description_dialog() const { return inner_; }
  engine::NightLayer* faded_container() const { return dark_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  PointerObject* pointer() const { return pointer_; }

 protected:
  explicit TutorialBlackCatsDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void onEmitterTimerElapsed();
  void onZoomTimerElapsed();
  void FireEmitter();
  // The cat point plus the location's emitter offset, in scene coordinates.
  engine::Point EmitterPoint() const;

  TableRef settings_;
  Callback callback_;
  bool is_opened_ = false;
  engine::NightLayer* dark_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  PointerObject* pointer_ = nullptr;
  TutorialBlackCatsInnerDialog* inner_ = nullptr;
};

}  // namespace qm
