// The tutorial's hint overlay (`TutorialHintDialog`): it darkens the screen but for a lit spot
// over one control, points at the spot, explains it in a text box and puts an invisible button
// over it. A tap on that button (or on the box's OK) closes the overlay and runs the callback the
// step handed over, by the hint's `do_action_after_close` rule; the forwarded control only shows
// the press. One overlay per screen, never queued and never saved.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/night_layer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/utils/ui.h"
#include "game/rules/tutorial/control_place.h"
#include "game/ui/tutorial/tutorial_hint_placement.h"

namespace qm {

class PointerObject;
class TutorialHintInnerDialog;

class TutorialHintDialog : public engine::Dialog,
                           public DialogInstance<TutorialHintDialog>,
                           public UI::Buildable,
                           public BackKeyCancelDialog,
                           public BackButtonCloseRule {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialHintDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_hint_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr double kDarkTime = 0.6;  // seconds the dark layer takes to fade in
  using Callback = std::function<void()>;

  // Its own opening: the hint's own Open with its control, button and continuation.
  // Makes the screen's overlay when it has none and opens it with the hint.
  static TutorialHintDialog* OpenInstance(engine::Screen* screen, const Value& settings,
                                          const ControlPlace& control, const ControlPlace& button,
                                          Callback callback = {});
  // The same for controls of the screen's own, handed as they are.
  static TutorialHintDialog* OpenInstance(engine::Screen* screen, const Value& settings,
                                          engine::Widget* control, engine::Widget* button,
                                          Callback callback = {}) {
    return OpenInstance(screen, settings, ControlPlace::Of(control), ControlPlace::Of(button),
                        std::move(callback));
  }
  // A tap on the lit spot of the screen's overlay, when it has one.
  static void CloseInstance(engine::Screen* screen);
  // Whether the screen's overlay is between the start of its opening and the start of its close.
  static bool IsInstanceOpened(engine::Screen* screen);
  // The layout check's opening: a hint with a title, a text and a hint text.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  // A panel's help card: its settings record (the `hint_dialog` entry of the panel's layout)
  // centred on the logical screen, its text references read from the string table, with no
  // control to light, no button and no callback.
  static TutorialHintDialog* OpenHelpCard(engine::Screen* screen, const TableRef& settings);

  // Opens the overlay with the hint settings record, the place of the control to light (none:
  // the spot stands at the record's offset), of the button that shows the press (or none) and
  // the callback. A bad record raises a GameError with the game's message. An overlay that is
  // open takes the new hint in place of the old one.
  void Open(const Value& settings, const ControlPlace& control, const ControlPlace& button,
            Callback callback = {});
  // The same for controls of the screen's own, handed as they are.
  void Open(const Value& settings, engine::Widget* control, engine::Widget* button,
            Callback callback = {}) {
    Open(settings, ControlPlace::Of(control), ControlPlace::Of(button), std::move(callback));
  }
  using engine::Dialog::Open;
  bool IsDialogOpened() const { return is_opened_; }

  // The tap on the lit spot (also the OK button and the back key).
  void OnCancelBtnClick();
  void OnCancelBtnClick(bool /*back_key*/) override { OnCancelBtnClick(); }
  void OnCancelBtnDown();
  void OnCancelBtnUp();
  std::optional<bool> BackButtonClose() const override { return back_button_close_; }

  // ---- what tests and the runner look at ----
  const TableRef& settings_table() const { return settings_; }
  const Tutorial::HintPlacement& placement() const { return placement_; }
  engine::Widget* control() const { return control_.control(); }
  engine::Widget* forwarded() const { return pressed_btn_.control(); }
  engine::NightLayer* faded_container() const { return dark_; }
  engine::Image* faded_img() const { return sprite_layer_; }
  engine::Button* cancel_btn() const { return cancel_btn_; }
  PointerObject* pointer() const { return pointer_; }
  TutorialHintInnerDialog* inner_dialog() const { return inner_; }

 protected:
  explicit TutorialHintDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Puts the layers, box, pointer and button where the current hint asks.
  void Apply();
  void StartEmitter();
  void FireEmitter();
  engine::Button* ForwardedButton() const;

  TableRef settings_;
  Tutorial::HintPlacement placement_;
  // The lit control and the forwarded button may go before the overlay.
  ControlPlace control_;
  ControlPlace pressed_btn_;
  Callback callback_;
  Callback after_close_;  // the callback that waits for the close to end
  std::optional<bool> back_button_close_ = false;
  bool is_opened_ = false;
  engine::NightLayer* dark_ = nullptr;
  engine::Image* sprite_layer_ = nullptr;
  TutorialHintInnerDialog* inner_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  PointerObject* pointer_ = nullptr;
};

}  // namespace qm
