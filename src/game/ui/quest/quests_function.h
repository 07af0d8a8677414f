// `QuestsFunction`: the actions of quest task buttons (like the maker's page, follow its account,
// review the game, sign up, tell friends, send gifts, ask for help, find friends, open the diary,
// zoom the map out) and two checks other parts call: the matches quest offered when energy
// runs low, and the player-name task. An action that advances a quest counts a
// fixed task, which counts nothing for a quest the player does not hold on the column. An action
// whose link is empty on this store variant opens nothing and advances nothing.
#pragma once

#include <string>

#include "game/rules/selectors/town_map_slices.h"

namespace qm::engine {
class Screen;
}  // namespace qm::engine

namespace qm::QuestsFunction {

inline constexpr const char* kMatchesQuest = "StoryLineQuest_BuyAndUseMatches";
inline constexpr const char* kChangeNameQuest = "StoryLineQuest_ChangeTheUserName";
inline constexpr const char* kChangeNameTask = "ChangeTheUserName_task_1";

// Registers every action under its name (QuestCallables), before the quest data loads.
void RegisterActions();

// The actions. One that opens a dialog is handed the screen whose dialog shows the task button;
// those that close the condition dialog or move the map are handed the town map's slices, and
// off the map they close and move nothing.
void LikeToFacebook();
void FollowonTwitter(engine::Screen& screen);
void SubscribeToZq();
void GooglePlus();
void TellFriends();
void LeaveStoreFeedback();
void LeaveFeedback();
void GooglePlay();
void NookMarket();
void AmazonAppstore();
void MacStore();
void WinStore();
void PostScreenshotFacebook(const QuestTaskMap& map);
void OpenNotebook(const QuestTaskMap& map);
void KhvlSendGifts(const QuestTaskMap& map);
void KhvlRequestHelp(const QuestTaskMap& map);
void KhvlGetFriends(const QuestTaskMap& map);
void MaxZoomOutSelector(const QuestTaskMap& map);
void ActivateAdviceForPorchLocation(const QuestTaskMap& map);

// The checks. The matches quest is given on the map that asks: true when it was given (the map
// then refreshes its column).
bool BuyAndUseMatch(MapQuestColumn& map);
void CheckChangeUserName();

}  // namespace qm::QuestsFunction
