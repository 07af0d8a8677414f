// `QuestsFunction`: the actions of quest task buttons (like the maker's page, follow its account,
// review the game, sign up, tell friends, send gifts, ask for help, find friends, open the diary,
// zoom the map out) and three checks other parts call: the matches quest offered when energy
// runs low, the player-name task, and the friend count. An action that advances a quest counts a
// fixed task, which counts nothing for a quest the player does not hold on the column. An action
// whose link is empty on this store variant opens nothing and advances nothing.
#pragma once

#include <string>

namespace qm::QuestsFunction {

inline constexpr const char* kMatchesQuest = "StoryLineQuest_BuyAndUseMatches";
inline constexpr const char* kChangeNameQuest = "StoryLineQuest_ChangeTheUserName";
inline constexpr const char* kChangeNameTask = "ChangeTheUserName_task_1";

// Registers every action under its name (QuestCallables), before the quest data loads.
void RegisterActions();

// The actions.
void LikeToFacebook();
void FollowonTwitter();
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
void PostScreenshotFacebook();
void OpenNotebook();
void KhvlSendGifts();
void KhvlRequestHelp();
void KhvlGetFriends();
void MaxZoomOutSelector();
void ActivateAdviceForPorchLocation();

// The checks.
void BuyAndUseMatch();
void CheckChangeUserName();
double GetFriendCount();

}  // namespace qm::QuestsFunction
