// `QuestsFunction`: the actions of quest task buttons (like the maker's page, follow its account,
// review the game, sign up, tell friends, send gifts, ask for help, find friends, open the diary,
// zoom the map out) and three checks other parts call: the matches quest offered when energy
// runs low, the player-name task, and the friend count. An action that advances a quest counts a
// fixed task, which counts nothing for a quest the player does not hold on the column. An action
// whose link is empty on this store variant opens nothing and advances nothing.
#pragma once

#include <string>

namespace qm {
class TownMap;
namespace engine {
class Screen;
}
}  // namespace qm

namespace qm::QuestsFunction {

inline constexpr const char* kMatchesQuest = "StoryLineQuest_BuyAndUseMatches";
inline constexpr const char* kChangeNameQuest = "StoryLineQuest_ChangeTheUserName";
inline constexpr const char* kChangeNameTask = "ChangeTheUserName_task_1";

// Registers every action under its name (QuestCallables), before the quest data loads.
void RegisterActions();

// The actions. Those that close the condition dialog, open a dialog or move the map are handed
// the screen whose dialog shows the task button; on a screen without a quest column they close
// and move nothing.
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
void PostScreenshotFacebook(engine::Screen& screen);
void OpenNotebook(engine::Screen& screen);
void KhvlSendGifts(engine::Screen& screen);
void KhvlRequestHelp(engine::Screen& screen);
void KhvlGetFriends(engine::Screen& screen);
void MaxZoomOutSelector(engine::Screen& screen);
void ActivateAdviceForPorchLocation(engine::Screen& screen);

// The checks. The matches quest is given on the map that asks.
void BuyAndUseMatch(TownMap& map);
void CheckChangeUserName();
double GetFriendCount();

}  // namespace qm::QuestsFunction
