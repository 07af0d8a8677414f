// `AdviserHintDialog`: the adviser's pointer on the town map, an animated hand beside the control
// the player should press next. A plain, non-modal, tap-transparent dialog that the adviser moves
// from control to control; it has no text of its own and never enters a dialog queue.
#pragma once

#include <memory>
#include <string>

#include "engine/dialog.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

class PointerObject;

class AdviserHintDialog : public engine::Dialog, public Adviser::HintBubble {
 public:
  static constexpr const char* kId = "adviser_hint_dlg";
  static constexpr int kOrder = 100;
  // The gap between the control and the hand.
  static constexpr double kPointerGap = 20;

  // The layout check's opening: the open-friends advice pointing at the map's friends button.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  static void RegisterShowcase();

  // Places the hand at the control from the hint's direction and offset, then opens.
  void Open(const Adviser::Hint& hint, engine::Widget& control) override;
  void Close() override { engine::Dialog::Close(); }
  std::string Describe() const override;

  PointerObject* hint_pointer_ani() const { return pointer_; }
  // The control the hand points at while open.
  const std::string& target_name() const { return target_name_; }

 protected:
  explicit AdviserHintDialog(std::string id = kId);
  void Create() override;
  void OnOpening() override;

 private:
  PointerObject* pointer_ = nullptr;
  std::string target_name_;
  std::string direction_;
};

}  // namespace qm
