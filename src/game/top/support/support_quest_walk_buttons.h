// What the two dialogs of the tester's quest walk share: their buttons, built from the quest
// dialogs' own layouts (each entry a list of variants: the first gives the fonts, the third the
// place, whatever mode the dialog lays itself out in), the quest's running number as the buttons
// show it, and the copy of a quest id to the clipboard.
#pragma once

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/widget.h"
#include "game/ui/quest/quest_dialog_parts.h"
#include "game/ui/quest/task_desc_container.h"

namespace qm::SupportQuestWalk {

// The layout variant the walk buttons always stand at.
inline constexpr int kButtonVariant = 3;
// The text after a copied quest id in the tester's notice.
inline constexpr const char* kCopiedText = " copied to clipboard";

// A button of the walk in `parent`, kept as the parent's field: the layout entry's first variant
// gives its fonts; green, or the blue plate of a label when `label` is set (a label button has no
// action). A missing entry is a GameError naming it.
engine::Button* AddButton(engine::Widget& parent, const QuestDialogParts& parts, const char* id,
                          std::function<void()> on_click, bool label = false);
// Places the button at its entry's third variant.
void Place(engine::Button& button, const QuestDialogParts& parts);

// The quest's running number, 1 when it has none.
long long SupportNumberOf(const std::string& quest_id);

// Puts the quest id on the clipboard, exactly, and tells the super user so.
void CopyQuestId(const std::string& quest_id);

// A task row of a view that only shows: its skip (which pays) and its location or action button
// stay in sight and do nothing.
void ShowOnly(TaskDescContainer* row);

}  // namespace qm::SupportQuestWalk
