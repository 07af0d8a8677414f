// What the back key asks of the dialog on top: on the town map its cancel handler, else its OK
// handler, else the dialog is closed; in a scene the close that respects the dialog's lock. Found
// on the dialog with dynamic_cast.
#pragma once

#include <optional>

namespace qm {

class BackKeyCancelDialog {
 public:
  virtual ~BackKeyCancelDialog() = default;
  // `back_key`: the platform's back key called it (outside the tutorial).
  virtual void OnCancelBtnClick(bool back_key) = 0;
};

class BackKeyOkDialog {
 public:
  virtual ~BackKeyOkDialog() = default;
  virtual void onOkBtnClick(bool back_key) = 0;
};

// A dialog that the back key closes only while its own input lock is off (a scene's result).
class BackKeyLockedDialog {
 public:
  virtual ~BackKeyLockedDialog() = default;
  virtual void CloseIfNotLocked() = 0;
};

// A dialog that is no ScriptBaseDialog but keeps the same back-key rule (`back_button_close`).
class BackButtonCloseRule {
 public:
  virtual ~BackButtonCloseRule() = default;
  virtual std::optional<bool> BackButtonClose() const = 0;
};

}  // namespace qm
