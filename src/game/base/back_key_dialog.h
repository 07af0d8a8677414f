// What the town map's back key asks of the dialog on top: its cancel handler, else its OK
// handler, else the dialog is closed. Found on the dialog with dynamic_cast.
#pragma once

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

}  // namespace qm
