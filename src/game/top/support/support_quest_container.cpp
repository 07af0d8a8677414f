// A quest's cell in the support quest list.
#include "game/top/support/support_quest_container.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/font_metrics.h"
#include "engine/html_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_quests.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/top/support/support_quest_list.h"

namespace qm {

namespace {

// Builds one quest's cell and carries its taps to the quest rules. Make constructs the widget and
// Build fills it from the cell layout, a missing child entry ending in a GameError. The list then
// has to hand itself over through SetQuestsDialog before UpdateButtons can show a button, since
// the buttons and their handlers reach the quest column through dialog_. Assign passes the id to
// that column; Complete closes the list and replays the task counts through QuestManager.
TableRef CellEntry(const TableRef& cell_desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(cell_desc, id);
  if (!entry) throw GameError(std::string("support_quests_dialog_desc's quest_cell has no ") + id);
  return entry;
}

engine::Button* AddCellButton(SupportQuestContainer& cell, const TableRef& cell_desc,
                              const char* id, const char* text) {
  engine::Button* button = GUICreator::AddButton(&cell, id, CellEntry(cell_desc, id));
  button->SetSprites("big_green_btn_up_spr", "big_green_btn_up_spr", "big_green_btn_down_spr",
                     "big_green_btn_up_spr", "big_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button->SetText(text);
  return GUICreator::KeepAsField(cell, button);
}

// The quest id in lines that fit the label's width, broken only between the id's words: after an
// underscore, or where a capital starts a new word ("StoryLineQuest_" "AmusementLights").
std::string BreakIdIntoLines(const std::string& id, const engine::Label& label) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // A capital starts a word only after a lower-case letter: "StoryLineQuest_AmusementLights"
    // gives Story, Line, Quest_, Amusement and Lights, while a run of capitals stays together. The
    // casts are needed because isupper and islower are undefined for negative char values.
    const bool starts = i == 0 || id[i - 1] == '_' ||
                        (std::isupper(static_cast<unsigned char>(id[i])) &&
                         std::islower(static_cast<unsigned char>(id[i - 1])));
    if (starts) words.emplace_back();
    words.back() += id[i];
  }
  const double width = label.rect().w;
  std::string text, line;
  for (const std::string& word : words) {
    // Words fill the line until the next one would make it wider than the label. The test for an
    // empty line lets a word that is too wide by itself take a line of its own, with no blank line
    // before it.
    if (!line.empty() && engine::MeasureText(line + word, label.font()).width > width) {
      text += line + "\n";
      line.clear();
    }
    line += word;
  }
  return text + line;
}

// The task's amount: the balance's, else the one saved when the quest was given.
double TaskAmount(const std::string& quest_id, const std::string& task_id) {
  // The presence of a balance entry decides, not its amount: an entry without an amount gives 0
  // even if 5 was saved, and 0 means the task gets no counts.
  if (!Balance::GetQuestTaskBalanceSettings(quest_id, task_id).IsNil())
    return Balance::GetQuestTaskAmount(quest_id, task_id).value_or(0);
  return User::GetQuestTaskAmount(quest_id, task_id).value_or(0);
}

}  // namespace

std::shared_ptr<SupportQuestContainer> SupportQuestContainer::Make(const std::string& quest_id,
                                                                   const TableRef& cell_desc) {
  // Plain new, because make_shared cannot reach the protected constructor.
  std::shared_ptr<SupportQuestContainer> cell(new SupportQuestContainer(quest_id));
  cell->Build(cell_desc);
  return cell;
}

SupportQuestContainer::SupportQuestContainer(std::string quest_id)
    : engine::Widget(std::move(quest_id)) {}

void SupportQuestContainer::Build(const TableRef& cell_desc) {
  const engine::Point size = LayoutFields::PairAt(cell_desc, "size");
  SetRect(0, 0, size.x, size.y);
  auto add_image = [&](const char* id, const std::string& sprite) {
    engine::Image* image =
        GUICreator::KeepAsField(*this, GUICreator::AddImage(this, id, CellEntry(cell_desc, id)));
    image->SetSprite(sprite);
    image->SetMouseTransparent(true);
  };
  add_image("back_img", "scn_quest_dialog_back_spr");
  add_image("icon_frame_img", "scn_interface_bottom_tool_cell_up");
  add_image("quest_icon_img", QuestManager::GenerateQuestPanelIconUsingTemplate(quest_id()));

  engine::Label* id_lbl = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "quest_id_lbl", CellEntry(cell_desc, "quest_id_lbl")));
  id_lbl->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  // The font has to be set before this, since the line breaks are measured with the label's own
  // font.
  id_lbl->SetText(BreakIdIntoLines(quest_id(), *id_lbl));
  id_lbl->SetAlignment("CENTER|MIDDLE");
  id_lbl->SetMouseTransparent(true);

  assign_btn_ = AddCellButton(*this, cell_desc, "assign_btn", "Assign");
  assign_btn_->OnClick([this](const engine::Event&) { onAssignBtnClick(); }, &lifetime());
  complete_btn_ = AddCellButton(*this, cell_desc, "complete_btn", "Complete");
  complete_btn_->OnClick([this](const engine::Event&) { onCompleteBtnClick(); }, &lifetime());

  note_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "note_lbl", CellEntry(cell_desc, "note_lbl")));
  note_lbl_->SetText(kNoteText);
  note_lbl_->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  note_lbl_->SetAlignment("CENTER|MIDDLE");
  note_lbl_->SetMouseTransparent(true);
  note_lbl_->SetVisible(false);
}

// Hides both buttons first, so a repeated call never leaves an old one showing. On the map an
// assigned, uncompleted quest gets Complete, an assigned and completed one gets neither, and an
// unassigned one gets Assign.
void SupportQuestContainer::UpdateButtons() {
  assign_btn_->SetVisible(false);
  complete_btn_->SetVisible(false);
  const bool on_map = dialog_ && dialog_->Host();
  note_lbl_->SetVisible(!on_map);
  if (!on_map) return;
  if (QuestManager::IsQuestAssigned(quest_id()))
    complete_btn_->SetVisible(!User::IsQuestCompleted(quest_id()));
  else
    assign_btn_->SetVisible(true);
}

void SupportQuestContainer::SetRowColumnPage(int row, int column, int overall_column) {
  place_ = GridPlace{row, column, overall_column};
}

void SupportQuestContainer::onAssignBtnClick() {
  MapQuestColumn* host = dialog_ ? dialog_->Host() : nullptr;
  // Asked again at the tap, because the button shows the state as of the last UpdateButtons, which
  // may have changed since.
  if (!host || QuestManager::IsQuestAssigned(quest_id())) return;
  engine::WriteLog("[support.quests] assign " + quest_id());
  host->AssignQuest(quest_id());
  dialog_->onCloseBtnClick();
}

void SupportQuestContainer::onCompleteBtnClick() {
  if (!dialog_ || !dialog_->Host()) return;
  engine::WriteLog("[support.quests] complete " + quest_id());
  // The list is told to close before the first count, so whatever the counts set off comes after
  // that call. Assign does it the other way round.
  dialog_->onCloseBtnClick();
  CountEveryTask(quest_id());
}

void SupportQuestContainer::CountEveryTask(const std::string& quest_id) {
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
  if (!record) return;
  // A copy: the counts may settle the quest and change what the engine holds.
  const std::vector<QuestTaskRecord> tasks = record->Tasks;
  for (const QuestTaskRecord& task : tasks) {
    const double amount = TaskAmount(quest_id, task.id);
    // Progress already made is not subtracted: an amount of 5 allows five passes even with 3
    // counted before, and the checks inside end the loop sooner. An amount of 2.5 allows three
    // passes, at 0, 1 and 2.
    for (double count = 0; count < amount; ++count) {
      if (!QuestManager::IsTaskCountable(quest_id, task.id)) break;
      const double before = User::GetQuestTaskCounter(quest_id, task.id);
      QuestManager::IncreaseTaskCounter(quest_id, task.id, false);
      // A task measured from the player's totals takes nothing from a count: one is as many.
      if (User::GetQuestTaskCounter(quest_id, task.id) == before) break;
    }
  }
}

}  // namespace qm
