// The quest tree's control panel.
#include "game/top/support/support_quests_view_panel_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/search_text_container.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_quests_view_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// The first quest of each release's quest data.
constexpr std::array<SupportQuestsViewPanelDialog::VersionQuest, 7> kVersionQuests = {{
    {"1.1", "StoryLineQuest_KhvlSendGifts"},
    {"1.2", "StoryLineQuest_LikeToFacebook"},
    {"1.3", "StoryLineQuest_GooglePlay"},
    {"1.4", "StoryLineQuest_TellFriends"},
    {"1.5", "StoryLineQuest_EventHalloween2014_1"},
    {"1.6", "StoryLineQuest_EventWinter2014_1"},
    {"1.7", "StoryLineQuest_EventSpring2015_1"},
}};

// The view switches: button id, text, and the tree's handler.
struct ViewButton {
  const char* id;
  const char* text;
  // This points to a method of the tree without naming an object, so the table can be constant;
  // ToOwner supplies the panel's owner when a button is tapped.
  void (SupportQuestsViewDialog::*tap)();
};
// Each id serves twice in CreateUIWithDesc, as the key of the button's layout entry and as the
// widget's id, so a new row here also needs an entry of the same name in the layout.
const ViewButton kViewButtons[] = {
    {"story_quests_bnt", "Story quests", &SupportQuestsViewDialog::onStoryQuestsBtnClick},
    {"marketing_quests_bnt", "Marketing quests",
     &SupportQuestsViewDialog::onMarketingQuestsBtnClick},
    {"events_quests_bnt", "Events quests", &SupportQuestsViewDialog::onEventsQuestsBtnClick},
    {"dump_quests_bnt", "Dump quests", &SupportQuestsViewDialog::onDumpQuestsBtnClick},
};

// The up sprite also fills the fourth and fifth states, so the button looks the same there as at
// rest.
void GreenButton(engine::Button* button) {
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetAlignment("CENTER|MIDDLE");
}

}  // namespace

// The position in the array carries meaning: the quest at index i belongs to button i + 1 and to
// rect i + 1 of the layout. The reference stays valid for the whole run, since the array is a
// constant with static storage.
const std::array<SupportQuestsViewPanelDialog::VersionQuest, 7>&
SupportQuestsViewPanelDialog::VersionQuests() {
  return kVersionQuests;
}

// The back key closes the panel as its close button does, the tutorial running or not.
SupportQuestsViewPanelDialog::SupportQuestsViewPanelDialog(std::string id)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags().BackKeyCloses()) {}

// The panel keeps a plain pointer and does not own the tree, so the owner has to outlive any tap
// that ToOwner passes on.
void SupportQuestsViewPanelDialog::SetOpenArguments(SupportQuestsViewDialog* owner) {
  Assert(owner != nullptr);
  parent_ = owner;
}

// Three cases give an empty string: a null screen, a screen without a panel, and a panel whose
// search box is not built yet. GetInstance is reached only with a real screen.
std::string SupportQuestsViewPanelDialog::GetFindText(engine::Screen* screen) {
  SupportQuestsViewPanelDialog* panel = screen ? GetInstance(screen) : nullptr;
  return panel && panel->search_ ? panel->search_->GetText() : std::string();
}

void SupportQuestsViewPanelDialog::setTransform(const TableRef& desc) {
  SlideIn(desc, "support_main_dlg", kDesignCentre);
}

// Every control that works on the tree goes through here. Without an owner the tap is dropped.
void SupportQuestsViewPanelDialog::ToOwner(void (SupportQuestsViewDialog::*tap)()) {
  if (parent_) (parent_->*tap)();
}

void SupportQuestsViewPanelDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  setTransform(desc);

  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetSprite("support_back_spr");
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));
  // The backdrop lets the mouse through, so the picture itself does not take taps that fall beside
  // the controls.
  back_img->SetMouseTransparent(true);

  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetSprites("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr", "nill_spr",
                        "close_btn_up_spr");
  const engine::Rect close_rect = LayoutFields::RectAt(close);
  // The layout's x is ignored. The button is first set flush with the right end of the base width,
  // so a width of 1024 and a button 60 wide give x = 964, and AtRightEdge then places that rect on
  // the real screen.
  close_btn->SetRect(SupportLayout::AtRightEdge(
      engine::Rect{UI::BaseWidth() - close_rect.w, close_rect.y, close_rect.w, close_rect.h}));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());

  // No handler is passed here because the tap belongs to the tree and not to a method of the
  // panel; OnClick adds it below through ToOwner.
  engine::Button* home = AddToolButtonAt(Entry(desc, "home_btn"), "home_btn", "Home", nullptr);
  GreenButton(home);
  home->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  home->OnClick([this](const engine::Event&) { ToOwner(&SupportQuestsViewDialog::onHomeBtnClick); },
                &lifetime());

  const TableRef search = Entry(desc, "search_text_cnt");
  std::shared_ptr<SearchTextContainer> box =
      SearchTextContainer::Make(UI::MakeRectWithAlignment(search->Get("rect")));
  // One handler serves both ways of searching, so a typed id and a pasted one take the same path
  // through the tree's find.
  auto find = [this] { ToOwner(&SupportQuestsViewDialog::onFindBtnClick); };
  box->SetOnFindCallback(find);
  box->SetOnPasteAndFindCallback(find);
  // The callbacks must be set before this line, because the move leaves `box` empty. From here on
  // search_ is a plain pointer to the attached box.
  search_ = GUICreator::KeepAsField(*this, Attach(std::move(box)));

  const TableRef rects = Entry(desc, "start_quest_update_btn");
  for (std::size_t i = 0; i < kVersionQuests.size(); ++i) {
    // Buttons and layout rects count from 1 while the array counts from 0. For i = 2 the number is
    // 3, the id start_quest_update_btn_3 and the text "ver. 1.3".
    const int number = static_cast<int>(i) + 1;
    const Value rect = rects->Get(Value(number));
    // A layout with fewer rects than there are releases stops the build with the missing number in
    // the message.
    if (rect.IsNil())
      throw GameError("support_quests_view_panel_desc has no rect " + std::to_string(number) +
                      " of start_quest_update_btn");
    // The layout keeps these as bare rects in one list, so each is wrapped in a small table to
    // give AddToolButtonAt the entry it takes.
    engine::Button* button = AddToolButtonAt(
        Table::Map({{"rect", rect}}), "start_quest_update_btn_" + std::to_string(number),
        std::string("ver. ") + kVersionQuests[i].version, nullptr);
    GreenButton(button);
    button->SetFont("all_white_normal_035_fnt", "all_black_normal_035_fnt", {1, 1});
    // The number is captured by value, so each button keeps its own after the loop has moved on.
    button->OnClick([this, number](const engine::Event&) { onVersionQuestIdButtonClick(number); },
                    &lifetime());
  }

  for (const ViewButton& view : kViewButtons) {
    engine::Button* button = AddToolButtonAt(Entry(desc, view.id), view.id, view.text, nullptr);
    // The member pointer is copied out so that the handler holds the value itself and not a
    // reference to the loop's variable.
    const auto tap = view.tap;
    button->OnClick([this, tap](const engine::Event&) { ToOwner(tap); }, &lifetime());
  }
}

engine::Button* SupportQuestsViewPanelDialog::Button(const std::string& id) const {
  return GetField<engine::Button>(id);
}

void SupportQuestsViewPanelDialog::onVersionQuestIdButtonClick(int number) {
  // Numbers outside 1 to 7 are ignored, which keeps the index below within the array. Number 3
  // reads index 2, StoryLineQuest_GooglePlay.
  if (number < 1 || number > static_cast<int>(kVersionQuests.size())) return;
  // The text has to be in the box before the tree is called, since its find reads the quest id
  // from there. The box exists only once CreateUIWithDesc has run.
  search_->SetText(std::string(kVersionQuests[static_cast<std::size_t>(number) - 1].quest_id));
  ToOwner(&SupportQuestsViewDialog::onFindBtnClick);
}

}  // namespace qm
