// The side tutorials' initialisers of `Tutorial`: each checks at a fixed point of the game whether
// its feature's moment has come and then moves the stage cursor to the feature's first stage. An
// initialiser moves the cursor only while no stage runs and once the first run is over, so no
// main-line stage, running or waiting, is lost, and only on a screen whose presenter shows the
// tutorial's steps, so no stage is left running with nothing to show it. Also the custom-quest
// checks and the free purchase of a tutorial item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/constants/game_constants.h"

namespace qm::engine {
class Screen;
}

namespace qm::Tutorial {

// The cursor may move to a side tutorial now: no stage runs and the first run is over.
bool CanStartSideTutorial();

// The scene's stamp hint (the porch scene with the wallet quest in the panel).
void InitializeStampTutorial();
// The first due side tutorial of the town map; nothing while the map's dialog queue is not empty
// or while the run holds the map's stages.
void InitializeCustomTutorial();
bool InitializeTotemTutorial();
bool StartQuestCustomTutorial(std::string_view quest_id);
bool CheckGameVersionForQuestTutorial();
std::vector<std::string> GetQuestsWithCustomTutorial();
bool CheckIfQuestHasCustomTutorial(std::string_view quest_id);
bool CheckQuestLocationPurchased(std::string_view quest_id);
std::optional<int64_t> GetQuestCustomTutorialStage(std::string_view quest_id);
// The result dialog's tutorial (the first mastery level of a location filled); true when the
// cursor moved, and the dialog then feeds its start action.
bool InitializeHOCompleteTutorial();
// The collection-complete dialog's tutorial for the collection of hint 1 of its stage.
void InitializeCollectionCompileTutorial(const std::optional<std::string>& collection_id);
bool InitializeSpringSearchItemTutorial(std::string_view house_id);
bool IsNeedToAddItemForTutorial(std::string_view item_id);
void InitializeWheelOfFortuneBuyTokenTutorial();
void InitializeVisitFriendTutorial();
// Whether the stage is one of the eight of a friend's town.
bool IsVisitFriendStage(std::optional<int64_t> stage);
// A friend stage that runs stops running (the cursor stays): it runs only while its town stands,
// and the next visit's initialiser places the cursor at its group's entry again.
void StopVisitFriendTutorial();

// The steps of InitializeCustomTutorial.
bool initEventLocationTutorial(std::optional<SelectorSkins> event, std::optional<int64_t> stage,
                               std::optional<std::string_view> action);
bool initializeMoreHouseMasteringTutorial();
bool initializeChangeUserNameTutorial();
bool initializeWheelOfFortuneTutorial();

}  // namespace qm::Tutorial
