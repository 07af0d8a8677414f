// `SupportHubDialog`: the common form of the support mode's tool dialogs over a screen (the main
// menu, its strips and panels, the scene's and the mini-game's menus). Neither queued nor saved,
// each is built from its layout over a full-screen invisible tap catcher, and its close button, a
// tap beside its controls and the back key close it alike. What differs between them is given to
// the constructor (its order, modality, the back key whatever the tutorial holds, a focus loss)
// or built by the dialog's own `CreateUIWithDesc`, with the tool buttons its layout names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SupportHubDialog : public ScriptBaseDialog, public UI::Buildable, public BackKeyCancelDialog {
 public:
  // Closes the dialog while it is open.
  virtual void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

  // The length of the slide in and out.
  static constexpr double kSlideMs = 250;
  // The centre of the 1024 by 768 design screen, about which most slides turn.
  static constexpr engine::Point kDesignCentre{512, 384};

 protected:
  // What a dialog sets beside what they all share, as `Flags().Order(10).BackKeyCloses()`.
  struct Flags {
    std::optional<int> order;           // its order among the screen's dialogs, where it has one
    bool modal = true;                  // whether it blocks the taps of what lies below
    bool back_key_closes = false;       // the back key closes it whatever the tutorial holds
    bool closes_on_focus_lost = false;  // a focus loss closes it at once

    Flags& Order(int value) {
      order = value;
      return *this;
    }
    Flags& NotModal() {
      modal = false;
      return *this;
    }
    Flags& BackKeyCloses() {
      back_key_closes = true;
      return *this;
    }
    Flags& ClosesOnFocusLost() {
      closes_on_focus_lost = true;
      return *this;
    }
  };
  SupportHubDialog(std::string id, const char* layout_unit, const Flags& flags);
  // The tap catcher, then the widgets of `Layout()`.
  void Create() override;
  // What the dialog is built from: a copy of its layout unit, read anew for every dialog.
  virtual TableRef Layout();

  // The layout's entry; a GameError naming the layout when it lacks one.
  TableRef Entry(const TableRef& desc, const char* id) const;
  // Slides in over `kSlideMs` from the entry's `offset` to its `offset_2` (the origin where it
  // names none), about `anchor`, and back out the same way when it closes.
  void SlideIn(const TableRef& desc, const char* entry, engine::Point anchor);
  // A tool button of the layout's entry `id`: placed by the screen's alignment, with its text, its
  // taps to `tap`, and kept as the dialog's field of its id.
  template <class D>
  engine::Button* AddToolButton(const TableRef& desc, const char* id, const std::string& text,
                                void (D::*tap)()) {
    D* self = static_cast<D*>(this);
    return AddToolButtonAt(Entry(desc, id), id, text, [self, tap] { (self->*tap)(); });
  }
  engine::Button* AddToolButton(const TableRef& desc, const char* id, const std::string& text,
                                std::function<void()> tap) {
    return AddToolButtonAt(Entry(desc, id), id, text, std::move(tap));
  }
  // The same of an entry found by the dialog itself; no taps are heard where `tap` is empty.
  engine::Button* AddToolButtonAt(const TableRef& entry, const std::string& id,
                                  const std::string& text, std::function<void()> tap);

  const char* layout_unit() const { return layout_unit_; }

 private:
  const char* layout_unit_;
};

}  // namespace qm
