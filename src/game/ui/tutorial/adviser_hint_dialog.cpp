// The adviser's pointer on the town map.
#include "game/ui/tutorial/adviser_hint_dialog.h"

#include "core/error.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

namespace {

// Shows an animated hand beside one control of the town map while an advice is running. Create
// makes the pointer object, Open works out where it stands from the control's rectangle and the
// hint, and OnOpening starts its animation, so Create has to run before either of them. The
// dialog's own rectangle is only 2 by 2, and both it and the pointer let the mouse through.
constexpr double kFadeMs = 100;
constexpr engine::Point kAnchor{512, 384};

bool IsDirection(const std::string& direction) {
  return direction == PointerObject::up || direction == PointerObject::down ||
         direction == PointerObject::left || direction == PointerObject::right;
}

}  // namespace

void AdviserHintDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  // The advice is activated before the action is sent, so that it is already in place to react to
  // it.
  Adviser::activateAdvice(Adviser::CreateOpenKithavenAdvice());
  Adviser::processAction(Adviser::Action_QuestInfoDialogClosed, Table::New(), &screen);
}

void AdviserHintDialog::RegisterShowcase() {
  DialogCreationLinks::AddShowcase(kId, DialogCreationLinks::ShowcaseScreen::TownMap,
                                   ShowcaseOpenInstance);
}

AdviserHintDialog::AdviserHintDialog(std::string id) : engine::Dialog(std::move(id)) {
  SetOpenTransform(AlphaFrames(0, 1, kFadeMs), kAnchor);
  SetCloseTransform(AlphaFrames(1, 0, kFadeMs), kAnchor);
  SetModal(false);
  RenderShading(false);
  SetMouseTransparent(true);
  SetOrder(kOrder);
}

void AdviserHintDialog::Create() {
  engine::Dialog::Create();
  std::shared_ptr<PointerObject> pointer = PointerObject::Make(this, true);
  pointer_ = pointer.get();
  pointer_->SetMouseTransparent(true);
  SetField("hint_pointer_ani", pointer);
}

void AdviserHintDialog::Open(const Adviser::Hint& hint, engine::Widget& control) {
  const engine::Rect rect = control.rect();
  engine::Point centre = rect.Center();
  centre.x += hint.offset.x;
  centre.y += hint.offset.y;
  // Checked before anything is moved or stored, so a bad direction throws and leaves the previous
  // placement as it was.
  if (!IsDirection(hint.direction))
    throw GameError("direction must be: up,down,left, right. The real value is '" + hint.direction +
                    "'");
  // The dialog first: moving it moves the hand with it.
  SetRect(centre.x - 1, centre.y - 1, 2, 2);
  pointer_->SetPosDelta(kPointerGap);
  // The control's size is kept and centred on the shifted point: a 40 by 20 control at (100, 200)
  // with offset (0, 5) gives (100, 205, 40, 20).
  pointer_->Initialize({centre.x - rect.w / 2, centre.y - rect.h / 2, rect.w, rect.h},
                       hint.direction);
  target_name_ = control.id();
  direction_ = hint.direction;
  engine::Dialog::Open();
}

void AdviserHintDialog::OnOpening() {
  engine::Dialog::OnOpening();
  pointer_->StartAni();
}

std::string AdviserHintDialog::Describe() const {
  std::string text = engine::Dialog::Describe();
  // Closing does not clear the target and direction, so they are reported only while the dialog is
  // open.
  if (IsOpen())
    text += (text.empty() ? "" : " ") + ("points " + direction_ + " at " + target_name_);
  return text;
}

}  // namespace qm
