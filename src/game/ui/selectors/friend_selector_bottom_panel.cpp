// The bottom bar of a friend's town.
#include "game/ui/selectors/friend_selector_bottom_panel.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/kithaven/kithaven_avatar.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds the bar from its layout unit and links its buttons to the panel's public delegates. Make
// constructs the panel and then starts the layout build, which fills the label and button pointers
// that the setters rely on. A click travels from the button through the shared handler to
// whichever subscribers the delegate has at that moment, until OnFadeOut empties the delegates.
constexpr const char* kClickSound = "all_button_click_snd";

// The bar's pictures in drawing order: its background, then (over the avatar) the frames and
// badges of the avatar, the actions counter's back and the name's back.
constexpr const char* kBackImages[] = {"back_left_img", "back_center_img", "back_right_img"};
constexpr const char* kImages[] = {
    "avatar_frame_img", "avatar_level_icon_img",   "avatar_actions_img",
    "avatar_hand_img",  "avatar_actions_back_img", "name_back_img",
};

}  // namespace

FriendSelectorBottomPanel::FriendSelectorBottomPanel(std::string friend_id)
    : engine::Widget(kId), friend_id_(std::move(friend_id)) {}

std::shared_ptr<FriendSelectorBottomPanel> FriendSelectorBottomPanel::Make(std::string friend_id) {
  // The friend's id goes in at construction because the build that follows already needs it for
  // the avatar.
  auto panel = engine::detail::MakeUnbuilt<FriendSelectorBottomPanel>(std::move(friend_id));
  UI::CreateEx(panel.get(), DeepCopy(RequireUnit(kLayoutUnit)));
  return panel;
}

engine::Button* FriendSelectorBottomPanel::AddPanelButton(const TableRef& desc,
                                                          const std::string& id,
                                                          Delegate<>* fires) {
  // The handler keeps a plain pointer to a delegate that is a member of this panel, so it must not
  // be called after the panel is gone. The delegate is read at click time, which lets the town
  // subscribe after the buttons are built.
  engine::Button* button = GUICreator::AddButton(this, id, TableOrEmpty(desc, id),
                                                 [fires](engine::Widget*, const engine::Event&) {
                                                   engine::PlaySound(kClickSound);
                                                   (*fires)();
                                                 });
  return GUICreator::KeepAsField(*this, button);
}

void FriendSelectorBottomPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept beyond the build because ShowHintDialog later reads the help card's entry from it.
  desc_ = desc;
  // The rectangle is set before any child is made: the avatar's place below is worked out from
  // position().
  SetRect(LayoutFields::RectAt(desc, "rect"));
  auto add_images = [&](const auto& ids) {
    for (const char* id : ids)
      GUICreator::AddImage(this, id, TableOrEmpty(desc, id))->SetMouseTransparent(true);
  };
  add_images(kBackImages);
  std::shared_ptr<KithavenAvatar> avatar = KithavenAvatar::Make("avatar_img", friend_id_);
  const engine::Rect at = LayoutFields::RectAt(TableOrEmpty(desc, "avatar_img"));
  // The layout gives the avatar relative to the bar. With the bar at (0, 270) and the avatar at
  // (10, 5), it lands at (10, 275).
  avatar->SetRect(at.Moved(position()));
  avatar->SetMouseTransparent(true);
  SetField("avatar_img", Attach(avatar)->shared_from_this());
  add_images(kImages);
  AddPanelButton(desc, "options_btn", &onOptionsButtonClick);
  AddPanelButton(desc, "friend_inf_bnt", &onFriendInfoButtonClick);
  level_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "avatar_level_value_lbl",
                                  TableOrEmpty(desc, "avatar_level_value_lbl")));
  actions_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "avatar_actions_value_lbl",
                                  TableOrEmpty(desc, "avatar_actions_value_lbl")));
  AddPanelButton(desc, "avatar_actions_hint_btn", &onActionsHintButtonClick);
  name_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "user_name_lbl", TableOrEmpty(desc, "user_name_lbl")));
  AddPanelButton(desc, "screenshot_btn", &onScreenshotButtonClick);
  // The labels are for reading only, so taps pass through them to what lies beneath.
  for (engine::Label* label : {level_lbl_, actions_lbl_, name_lbl_}) {
    label->SetAlignment("CENTER|MIDDLE");
    label->SetMouseTransparent(true);
  }

  // On a wide screen the bar moves to the middle; Home stays in the bottom-right corner, clear of
  // a notch or a rounded corner on the right. Both stand on the safe area's foot, above a phone's
  // bar along the screen's bottom.
  const UI::SafeAreaMargins margins = UI::GetSafeAreaMargins();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // The bar moves before the home button is added, so this shift does not carry the button along.
  // Taking away the bottom margin raises the bar, as y grows downwards.
  Move(offset.x, offset.y - margins.bottom);
  // Only the width and height of this rectangle are used; its position gives way to the corner
  // computed below.
  const engine::Rect size = LayoutFields::RectAt(TableOrEmpty(desc, "home_btn"), "rect");
  const UI::ScreenSize screen = UI::GetScreenSize();
  home_btn_ = AddPanelButton(desc, "home_btn", &onHomeClick);
  // A 60x50 button on a 480x320 screen without margins goes to (420, 270); a right margin of 20
  // moves it to x 400.
  home_btn_->SetPosition(screen.width - margins.right - size.w,
                         screen.height - margins.bottom - size.h);
}

// The labels exist only once the layout build has run, so call this on a panel that came from
// Make.
void FriendSelectorBottomPanel::SetFriendInfo(const std::string& name, int64_t level) {
  name_lbl_->SetText(name);
  level_lbl_->SetText(std::to_string(level));
}

void FriendSelectorBottomPanel::SetActionPointsLeft(int64_t value) {
  actions_lbl_->SetText(std::to_string(value));
}

void FriendSelectorBottomPanel::ShowHintDialog() {
  // A panel that is on no screen has nowhere to open the card, and the call does nothing.
  if (engine::Screen* screen = engine::ScreenOf(this))
    TutorialHintDialog::OpenHelpCard(screen, TableOrEmpty(desc_, "hint_dialog"));
}

void FriendSelectorBottomPanel::OnFadeOut() {
  // The buttons themselves stay: a click after this still plays its sound but reaches no
  // subscriber.
  for (Delegate<>* d :
       {&onOptionsButtonClick, &onAchievementsButtonClick, &onFriendInfoButtonClick,
        &onCollectionsClick, &onHomeClick, &onScreenshotButtonClick, &onActionsHintButtonClick})
    d->RemoveAll();
}

}  // namespace qm
