// `SupportStripDialog`: the common form of the small support tool strips opened over the main
// support menu. A band as wide as the screen across its lower part, its tool buttons at the left,
// the close button at the screen's right edge, a full-screen invisible tap catcher beneath them
// that closes the strip, and a slide of 0.25 s about the centre of the 1024 by 768 design screen
// between the two offsets of its layout. Neither queued nor saved; the close button, a tap beside
// the buttons and the back key close it alike.
//
// Layout (tablet and phone): a slide entry (`offset`, and `offset_2` where the strip does not end
// at (0, 0)), back_img, close_btn and the tool buttons each strip names.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportStripDialog : public SupportHubDialog {
 public:
  engine::Button* Button(const std::string& id) const { return GetField<engine::Button>(id); }

 protected:
  // `layout_unit`: the strip's layout; `slide_entry`: the entry of its slide offsets.
  SupportStripDialog(std::string id, const char* layout_unit, const char* slide_entry, int order);
  // The strip's own buttons, built between the band and the close button.
  virtual void CreateTools(const TableRef& desc) = 0;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  const char* slide_entry_;
};

}  // namespace qm
