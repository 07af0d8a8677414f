// The notebook dialog.
#include "game/ui/notebook/notebook_dialog.h"

#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/badge_counter.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/notebook/notebook.h"
#include "game/ui/notebook/notebook_page_view.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The two sets differ only in their idle and hover sprites. They share the pressed and disabled
// ones, so the glow is lost while the arrow is held down or disabled.
const engine::ButtonSprites kNextBright{
    "notebook_right_btn_bright_spr", "notebook_right_btn_bright_over_spr",
    "notebook_right_btn_down_spr", "notebook_right_btn_dis_spr", "notebook_right_btn_bright_spr"};
const engine::ButtonSprites kNextPlain{"notebook_right_btn_up_spr", "notebook_right_btn_over_spr",
                                       "notebook_right_btn_down_spr", "notebook_right_btn_dis_spr",
                                       "notebook_right_btn_up_spr"};

}  // namespace

NotebookDialog::NotebookDialog(std::string id)
    : ScriptBaseDialog(std::move(id)), page_type_(Notebook::PageType::Char) {
  SetDoSerialize(false);
}

void NotebookDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

// The read marks are written before the dialog opens, because the opening picks its starting pages
// from them. Quest data is made only where none exists, so a quest already in progress keeps its
// state. With fewer than two story pages, just those present are marked.
void NotebookDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  User::setNotebookAvailable(true);
  for (const char* quest : kShowcaseQuests)
    if (!User::QuestGetUseData(quest)) User::InitializeQuestData(quest);
  const std::vector<std::string> story = Notebook::GetValidPagesData(Notebook::PageType::Story);
  for (std::size_t i = 0; i < story.size() && i < 2; ++i) User::SetNotebookPageRead(story[i]);
  OpenInstance(&screen)->OnStoryButtonClick();
}

void NotebookDialog::Create() {
  ScriptBaseDialog::Create();
  // The callback runs the same guarded handler as the close button, so both ways out behave alike.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCloseButtonClick(); });
}

// The layout gives the badge's place relative to the dialog, so the dialog's own corner is added.
// The update callback ties the badge to the notebook being available to the player.
BadgeCounter* NotebookDialog::AddCounter(const char* id, const TableRef& entry) {
  auto counter = BadgeCounter::Make(id, BadgeCounter::kUnreadPagesLayout);
  const engine::Rect r = LayoutFields::RectAt(entry);
  counter->SetRect(x() + r.x, y() + r.y, r.w, r.h);
  counter->SetCheckUpdateCallback([] { return User::isNotebookAvailable(); });
  counter->Enable(true);
  SetField(id, counter);
  return Attach(counter);
}

// Builds the parts at the dialog's unaligned corner, in stacking order, and shifts the finished
// whole at the end.
void NotebookDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  auto button = [&](const char* id, void (NotebookDialog::*handler)()) {
    // The copy is needed because the text key is overwritten with the string it stands for.
    // Writing that into the layout itself would make a later build look up the translated text as
    // if it were a key.
    TableRef entry = DeepCopy(TableOrEmpty(desc, id));
    if (std::optional<std::string> text = entry->Get("text").String())
      entry->Set("text", GetLayoutString(*text));
    return GUICreator::KeepAsField(
        *this, GUICreator::AddButton(
                   this, id, entry,
                   [this, handler](engine::Widget*, const engine::Event&) { (this->*handler)(); }));
  };
  // The book first: its tabs stand on its page.
  GUICreator::KeepAsField(*this,
                          GUICreator::AddImage(this, "back_img", TableOrEmpty(desc, "back_img")));
  story_btn_ = button("story_btn", &NotebookDialog::OnStoryButtonClick);
  char_btn_ = button("char_btn", &NotebookDialog::OnCharButtonClick);
  auto view = NotebookPageView::Make(x(), y());
  page_view_ = Attach(view);
  SetField("page_view", view);
  // Both callbacks are set before the first ChangePageType below, so no page can be shown without
  // reporting itself.
  page_view_->SetOnPageReadCallback([this] { OnPageReadCallback(); });
  // Pages turned after the opening bring in sprites when EnableBackgroundLoad has already run, so
  // each sprite is also switched on here as it is added.
  page_view_->SetAddToBackgroundLoadCallback([this](const std::string& sprite) {
    AddSpriteToBackgroundLoad(sprite);
    SetBackgroundLoad(sprite, true);
  });
  prev_btn_ = button("prev_btn", &NotebookDialog::OnPrevButtonClick);
  next_btn_ = button("next_btn", &NotebookDialog::OnNextButtonClick);
  close_btn_ = button("close_btn", &NotebookDialog::OnCloseButtonClick);
  story_counter_ = AddCounter("story_counter", TableOrEmpty(desc, "story_counter"));
  char_counter_ = AddCounter("char_counter", TableOrEmpty(desc, "char_counter"));
  page_type_ = std::string(Notebook::PageType::Char);
  page_view_->ChangePageType(page_type_);
  const engine::Point align = UI::GetAlignmentOffset(desc);
  Move(align.x, align.y);
}

// Deserialize must come before Update: it places the tabs by their unread pages, while Update
// shows pages and thereby marks them read.
void NotebookDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  page_view_->Deserialize();
  Update();
  EnableBackgroundLoad();
}

// The tab is chosen first, so that the view shows the right pages. The controls come last because
// showing a page marks it read, which changes the badges and the arrow's glow.
void NotebookDialog::Update() {
  page_view_->ChangePageType(page_type_);
  page_view_->Update();
  UpdateControls();
}

// The open tab's button is disabled and the other tab's badge is darkened. On the story tab, for
// example, story_btn_ is off, char_btn_ is on and char_counter_ is dark.
void NotebookDialog::UpdateControls() {
  const bool story = page_type_ == Notebook::PageType::Story;
  story_btn_->SetEnabled(!story);
  char_btn_->SetEnabled(story);
  story_counter_->MakeDark(!story);
  char_counter_->MakeDark(story);
  UpdateCounters();
  UpdateNextButton();
  next_btn_->SetEnabled(page_view_->CanGetNext());
  prev_btn_->SetEnabled(page_view_->CanGetPrevious());
}

// Both counts are taken afresh rather than counted down, so showing an already read page again
// changes nothing.
void NotebookDialog::UpdateCounters() {
  char_counter_->Update(Notebook::CountNotebookUnreadPages(Notebook::PageType::Char));
  story_counter_->Update(Notebook::CountNotebookUnreadPages(Notebook::PageType::Story));
}

void NotebookDialog::UpdateNextButton() {
  next_bright_ = page_view_->HasUnreadPages();
  next_btn_->SetSprites(next_bright_ ? kNextBright : kNextPlain);
}

// Goes through the full Update, so the pages shown on the newly chosen tab are marked read at
// once.
void NotebookDialog::SelectTab(std::string_view page_type) {
  engine::PlaySound(kClickSound);
  page_type_ = std::string(page_type);
  Update();
}

void NotebookDialog::OnStoryButtonClick() {
  SelectTab(Notebook::PageType::Story);
}

void NotebookDialog::OnCharButtonClick() {
  SelectTab(Notebook::PageType::Char);
}

// The view does the turning, so only the badges, the glow and the arrows' enabled state are left
// to refresh here.
void NotebookDialog::OnPrevButtonClick() {
  engine::PlaySound(kPagesSound);
  page_view_->PreviousPage();
  UpdateControls();
}

void NotebookDialog::OnNextButtonClick() {
  engine::PlaySound(kPagesSound);
  page_view_->NextPage();
  UpdateControls();
}

void NotebookDialog::OnCloseButtonClick() {
  // Further clicks while the dialog is already closing are dropped, so neither the sound nor Close
  // is repeated.
  if (GetViewState() != engine::ViewState::Opened && GetViewState() != engine::ViewState::Opening)
    return;
  engine::PlaySound(kPagesSound);
  Close();
}

// Runs for every page shown, including ones read before. Without a host for the unread count the
// lookup gives null and the call does nothing.
void NotebookDialog::OnPageReadCallback() {
  if (UnreadNotebookPagesHost* badge = MapSliceOf<UnreadNotebookPagesHost>(*this))
    badge->UpdateUnreadNotebookPages();
}

void NotebookDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
  // Counts one step for each closing, however many pages were looked at.
  QuestManager::IncreaseTaskCounter(Notebook::QuestId, Notebook::QuestTaskId);
}

// Background loading ends here and not in OnClosing, so it stays on for the shown pictures until
// the book is gone.
void NotebookDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  DisableBackgroundLoad();
}

}  // namespace qm
