// The top bar of a friend's town and its name panel.
#include "game/ui/selectors/friend_selector_top_panel.h"

#include <utility>

#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/selectors/reputation_panel.h"
#include "game/ui/shop/strength_panel.h"

namespace qm {

namespace {
using LayoutFields::TableOrEmpty;
}  // namespace

// ---------------------------------------------------------------- FriendNamePanel

FriendNamePanel::FriendNamePanel(std::string name) : engine::Widget(kId), name_(std::move(name)) {}

// The constructor only stores the name. The label is made in CreateUIWithDesc, which CreateEx runs
// once the object is complete, so the panel returned is ready for SetName.
std::shared_ptr<FriendNamePanel> FriendNamePanel::Make(std::string name) {
  auto panel = engine::detail::MakeUnbuilt<FriendNamePanel>(std::move(name));
  // The layout is copied, so nothing done to the table while building reaches the shared unit.
  UI::CreateEx(panel.get(), DeepCopy(RequireUnit(kLayoutUnit)));
  return panel;
}

void FriendNamePanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  engine::Image* back = GUICreator::AddImage(this, "background", TableOrEmpty(desc, "background"));
  back->SetMouseTransparent(true);
  name_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "user_name_lbl", TableOrEmpty(desc, "user_name_lbl")));
  name_lbl_->SetAlignment("CENTER|MIDDLE");
  name_lbl_->SetMouseTransparent(true);
  SetName(name_);
  // The alignment is given here and not read from the layout: the panel goes to the right edge
  // whatever its unit says.
  Value alignment = Table::Map({{"alignment", "RIGHT"}});
  const engine::Point offset = UI::GetAlignmentOffset(alignment.AsTable());
  Move(offset.x, offset.y);
}

// Writes to the label without a check, so it may run only after the label is built.
void FriendNamePanel::SetName(const std::string& name) {
  name_ = name;
  name_lbl_->SetText(SafeFormat(GetString("other", "visit_friend_name_panel_lbl"), {Value(name)}));
}

// ---------------------------------------------------------------- FriendSelectorTopPanel

FriendSelectorTopPanel::FriendSelectorTopPanel() : engine::Widget(kId) {}

std::shared_ptr<FriendSelectorTopPanel> FriendSelectorTopPanel::Make() {
  auto panel = engine::detail::MakeUnbuilt<FriendSelectorTopPanel>();
  std::shared_ptr<StrengthPanel> strength = StrengthPanel::Make();
  // Attach gives the plain pointer kept for direct calls; SetField files the same panel under its
  // id, where GetField can find it.
  panel->strength_ = panel->Attach(strength);
  panel->SetField(StrengthPanel::kId, strength);
  // Made without a name; SetFriendName fills it in later.
  std::shared_ptr<FriendNamePanel> name = FriendNamePanel::Make();
  panel->name_ = panel->Attach(name);
  panel->SetField(FriendNamePanel::kId, name);
  return panel;
}

void FriendSelectorTopPanel::SetFriendName(const std::string& name) {
  name_->SetName(name);
}

void FriendSelectorTopPanel::SetIsFriend(bool is_friend) {
  if (is_friend)
    strength_->Show();
  else
    strength_->Hide();
}

void FriendSelectorTopPanel::Update() {
  strength_->Update();
}

// The shifts add to the panels' present places, so a second call would move them again. With
// margins of 40 left and 30 right, the left panels move by 40 and the name by -30.
void FriendSelectorTopPanel::KeepInsideSafeArea() {
  const UI::SafeAreaMargins margins = UI::GetSafeAreaMargins();
  // The reputation panel has no member here because it is attached from outside, so it is looked
  // up by id and skipped when absent.
  for (engine::Widget* left :
       {static_cast<engine::Widget*>(strength_), GetField(ReputationPanel::kId)})
    if (left) left->Move(margins.left, 0);
  if (name_) name_->Move(-margins.right, 0);
}

}  // namespace qm
