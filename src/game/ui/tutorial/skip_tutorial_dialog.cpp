// The super user's skip prompt.
#include "game/ui/tutorial/skip_tutorial_dialog.h"

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// A label or button at its entry's offset from the back image's corner, with the entry's size.
void PlaceFromBack(engine::Widget& widget, const engine::Rect& back, const TableRef& entry) {
  // The back rectangle passed in is already aligned to the screen, so the widget follows that
  // shift. With the back image at x 130 and an offset of 20, it stands at 150.
  const engine::Point offset = LayoutFields::PairAt(entry, "offset");
  const engine::Point size = LayoutFields::PairAt(entry, "size");
  widget.SetRect(back.x + offset.x, back.y + offset.y, size.x, size.y);
}

}  // namespace

SkipTutorialDialog::SkipTutorialDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
  SetModal(true);
}

void SkipTutorialDialog::Create() {
  ScriptBaseDialog::Create();
  setTransform();
  // The loaded unit is copied first, so changes made to the description here cannot reach the
  // table that other users of the unit get.
  TableRef desc = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kLayoutUnit)));
  const engine::Point align = UI::GetAlignmentOffset(desc);
  engine::Rect back = LayoutFields::RectAt(TableAt(desc, "skip_tutorial_back_img"));
  // Only x is aligned, and it must happen before the label and the buttons are placed, since they
  // take their positions from this rectangle.
  back.x += align.x;
  auto image = engine::Make<engine::Image>("skip_tutorial_back_img", "blue_panel_spr");
  image->SetRect(back);
  Attach(image);
  SetField(image->id(), image);

  auto message = engine::Make<engine::Label>("skip_tutorial_message_lbl", "Пропустить туториал?");
  PlaceFromBack(*message, back, TableAt(desc, "skip_tutorial_message_lbl"));
  message->SetAlignment("CENTER|MIDDLE");
  message->SetFont("menu_buy_confirm_msg_lbl_fnt");
  Attach(message);
  SetField(message->id(), message);

  // Holds what differs between the two buttons; the id serves as widget id, layout entry and field
  // name at once, so the three have to agree.
  struct ButtonSpec {
    const char* id;
    const char* text;
    const char* font;
    void (SkipTutorialDialog::*action)();
  };
  for (const ButtonSpec& spec :
       {ButtonSpec{"skip_tutorial_cancel_btn", "Нет", "menu_buy_cancel_lbl_fnt",
                   &SkipTutorialDialog::onCancelButtonClick},
        ButtonSpec{"skip_tutorial_btn", "Да", "menu_replenish_buy_lbl_fnt",
                   &SkipTutorialDialog::OnSkipTutorialBtnClick}}) {
    auto button = engine::Make<engine::Button>(spec.id);
    PlaceFromBack(*button, back, TableAt(desc, spec.id));
    button->SetSprites("blue_btn_spr", "blue_btn_spr", "blue_btn_spr", "blue_btn_spr",
                       "blue_btn_spr");
    button->SetText(spec.text);
    button->SetFont(spec.font);
    button->SetAlignment("CENTER|MIDDLE");
    // Copied into a local because spec refers to an element of a temporary list that is gone after
    // the loop, while the handler is called much later.
    auto action = spec.action;
    Attach(button)->OnClick([this, action](const engine::Event&) { (this->*action)(); },
                            &lifetime());
    SetField(spec.id, button);
  }
}

void SkipTutorialDialog::onCancelButtonClick() {
  // The dialog can still receive a tap while it is closing; without this check a second tap would
  // give a second answer.
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  Close();
  // The refusal is stored before the tutorial gets its action, so whatever that action starts
  // already finds the answer recorded.
  User::SetTutorialSkip(false);
  Tutorial::processAction("Action_ScreenFadeIn");
  engine::PlaySound("all_button_click_snd");
}

// Needs no dialog, only the two map slices, and either may be null.
void SkipTutorialDialog::SkipTutorial(MapHud* hud, MapQuestColumn* quests) {
  User::SetTutorialSkip(true);
  User::setTutorialActive(false);
  User::SetTutorialCompleted(true);
  // The flags above are set in any case. The quests and notifications need the map, so they are
  // left out unless both slices are there.
  if (!quests || !hud) return;
  quests->AddQuest();
  quests->AddSecondQuest();
  hud->ProcessKHVLNotifications(true);
}

void SkipTutorialDialog::OnSkipTutorialBtnClick() {
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  // The slices are found through this dialog, so they are fetched while it is still open and Close
  // comes last.
  SkipTutorial(MapSliceOf<MapHud>(*this), MapSliceOf<MapQuestColumn>(*this));
  engine::PlaySound("all_button_click_snd");
  Close();
}

}  // namespace qm
