// The shared buttons of the tester's quest walk.
#include "game/top/support/support_quest_walk_buttons.h"

#include <utility>

#include "core/error.h"
#include "engine/clipboard.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/support/support_quests.h"

namespace qm::SupportQuestWalk {

namespace {

// Builds and places the walk's buttons from a quest dialog's layout parts and offers small helpers
// for quest ids and task rows. AddButton checks the entry, takes the fonts from its first variant
// and leaves the position to Place, which can be called again later to put the button back.
// Nothing is stored here; the parent widget keeps the buttons.
constexpr double kNoticeSeconds = 2;

TableRef Variants(const QuestDialogParts& parts, const char* id) {
  TableRef entry = LayoutFields::TableAt(parts.desc, id);
  if (!entry) throw GameError(std::string("the quest dialog's layout has no entry ") + id);
  return entry;
}

}  // namespace

engine::Button* AddButton(engine::Widget& parent, const QuestDialogParts& parts, const char* id,
                          std::function<void()> on_click, bool label) {
  // Called only for its error: a missing entry is reported by name before the variants are read.
  Variants(parts, id);
  const Value fonts = parts.Sub(id, 1)->RawGet("fonts");
  // A label wears one sprite in every state, so it shows no reaction to the pointer.
  const char* up = label ? "blue_shop_back_spr" : "big_green_btn_up_spr";
  const char* over = label ? "blue_shop_back_spr" : "big_green_btn_over_spr";
  const char* down = label ? "blue_shop_back_spr" : "big_green_btn_down_spr";
  engine::Button* button = GUICreator::AddButton(
      &parent, id,
      Table::Map(
          {{"font", fonts},
           {"sprites", Table::List({Value(up), Value(over), Value(down), Value(up), Value(up)})}}));
  button->SetAlignment("CENTER|MIDDLE");
  // An empty std::function throws when called, so no handler is set for one.
  if (on_click)
    button->OnClick([on_click = std::move(on_click)](const engine::Event&) { on_click(); },
                    &parent.lifetime());
  Place(*button, parts);
  return GUICreator::KeepAsField(parent, button);
}

void Place(engine::Button& button, const QuestDialogParts& parts) {
  // The entry is found by the button's own id, so that id must equal the layout key.
  button.SetRect(parts.RectOf(button.id().c_str(), kButtonVariant));
}

long long SupportNumberOf(const std::string& quest_id) {
  return SupportQuests::getQuestSupportIndexById(quest_id).value_or(1);
}

void ShowOnly(TaskDescContainer* row) {
  if (!row) return;
  // Either button may be absent from a row.
  for (engine::Button* button : {row->task_buy_button(), row->task_position_button()})
    if (button) button->Disable();
}

void CopyQuestId(const std::string& quest_id) {
  engine::SetClipboardText(quest_id);
  DebugMessage(quest_id + kCopiedText, kNoticeSeconds);
}

}  // namespace qm::SupportQuestWalk
