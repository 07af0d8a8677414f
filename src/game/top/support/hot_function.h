// The developer keys of the support mode (`HotFunction`): a key pressed on a playing screen runs
// the action bound to it on the screens it is made for, for the super user only, and a few
// developer operations that other support tools reuse (the automatic collection of a scene's
// things, the quest condition dialog's complete button, the name label of the top dialog).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/kit/support/tester_view.h"

namespace qm::HotFunction {

// The keys, by the engine's key names.
inline constexpr std::string_view kGraveKey = "grave";
inline constexpr std::string_view kEscapeKey = "escape";
// The photo jigsaw's key: its pieces' emitters start again.
inline constexpr std::string_view kRestartParticlesKey = "f11";
inline constexpr std::string_view kRestartParticlesScreen = "JigsawPhotoPuzzle";

// Experience of F5 on the town map, reputation experience of F5 in a friend's town.
inline constexpr double kMapExperience = 70;
inline constexpr double kFriendReputation = 20;
// The automatic collection's pace: its first step, then each next one.
inline constexpr double kCollectFirstMs = 100;
inline constexpr double kCollectNextMs = 400;
inline constexpr const char* kCollectTimer = "collect_items_timer";
// The name label of a dialog.
inline constexpr const char* kDialogNameLabel = "support_dialog_name_lbl";

struct State {
  // `QuestSupportAdd`: the quests F6 still assigns, from the front; one per run.
  std::vector<std::string> quest_support_add = {"SmallStoryQuest_ResearchTheatreAtNight"};
  // `ScreenReloading`: the screen's fade-out skips its save while set; nothing sets it.
  bool screen_reloading = false;
};

State& Get();

// `DoPressKey`: runs the action the key (by its name) is bound to on the screen it was pressed on
// (with what that screen offers the tester), only while the player is a super user at that
// moment; true when an action ran.
bool DoPressKey(const TesterView& view, std::string_view key);

// `HoCollectItemsManager`: on a hidden-object scene, the automatic collection starts: a step
// after 100 ms, then one every 400 ms while a thing is left to take. Elsewhere nothing.
void HoCollectItemsManager(const TesterView& view);
// `HoCollectItems`: one step: every active piece of the first active item that has one is found
// as a player's tap finds it; true when an item was taken (the next step is then due).
bool HoCollectItems(const TesterView& view);

// `EnableQuestCompleteBtnInQuestConditionDlg`: flips the support complete button of the town
// map's quest condition dialog; true when it is shown now, false when hidden or no such dialog.
bool EnableQuestCompleteBtnInQuestConditionDlg(const TesterView& view);

// `ShowDialogName`: shows or hides the name label of the top open dialog (none: nothing).
void ShowDialogName(bool show);

}  // namespace qm::HotFunction
