// The message box of the game: a title, a text, a green OK button, a red cancel button and a
// round close button on the item-info frame with the season's decorations. The base of the game's
// simple notices and confirmations: a subclass sets its texts, may hide the cancel button and
// gives the OK button its action. A tap outside the dialog's controls counts as the round close
// button.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class BaseInfoDialog : public ScriptBaseDialog, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/base_info_dialog_desc";
  static constexpr const char* kPagesSound = "notebook_pages_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  // Module state: the class-level layout table, read once per run.
  struct State {
    TableRef UIDesc;
  };
  static const TableRef& UIDesc();

  // Nothing given is the empty text.
  void SetTitleText(const std::optional<std::string>& text = std::nullopt);
  void SetInfoText(const std::optional<std::string>& text = std::nullopt);
  void SetOkButtonText(const std::optional<std::string>& text = std::nullopt);
  void SetCloseButtonText(const std::optional<std::string>& text = std::nullopt);
  // From the next opening on.
  void hideCloseButton(bool hide);
  bool IsCloseButtonHidden() const { return hide_close_btn_; }

  virtual void onOkButtonClick();
  virtual void onCloseButtonClick();
  virtual void onCloseRoundButtonClick();
  // A tap beside the dialog's controls: the round close button's action unless a notice says
  // otherwise.
  virtual void onTouchOutside() { onCloseRoundButtonClick(); }
  // Places the OK button (alone and centred when the cancel button is hidden) and shows or hides
  // the cancel button.
  void update();

  const TableRef& desc_t() const { return desc_t_; }
  engine::Label* title_lbl() const { return title_; }
  engine::Label* info_lbl() const { return info_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_round_btn() const { return close_round_btn_; }

 protected:
  explicit BaseInfoDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

  // The layout table to build from: a deep copy of UIDesc (a subclass may give another).
  virtual TableRef getUIDescTable();
  // The widget id of the background.
  virtual std::string BackgroundId() const { return "base_info_dialog_back"; }
  // The ids of the dialog's widgets, which are also their layout entries. A dialog without a cancel
  // button places its OK button at the entry's `rect`.
  struct WidgetNames {
    std::string title = "title_lbl";
    std::string info = "info_lbl";
    std::optional<std::string> cancel = "close_btn";
    std::string close_round = "close_round_btn";
  };
  virtual WidgetNames Names() const { return {}; }

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_t_;
  WidgetNames names_;
  bool hide_close_btn_ = false;
  engine::Label* title_ = nullptr;
  engine::Label* info_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_round_btn_ = nullptr;
};

}  // namespace qm
