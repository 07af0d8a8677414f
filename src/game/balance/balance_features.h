// The balance of single features: amulets, in-scene bonuses, collections and artifacts with the
// bank's buttons, the friends service, mini-games, quests and the tutorial, totems and the wheel
// of fortune, friend visits with reputation and strength. Every getter reads the published data
// at the moment of the call; lists and records are shared with it unless a getter says it makes a
// new one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/balance/balance_access.h"
#include "game/balance/balance_collections.h"
#include "game/balance/balance_economy.h"

namespace qm::Balance {

// ---------------------------------------------------------------------------------------------
// What the feature getters need besides the player state of balance_player_state.h. The player
// profile implements it and installs it at start-up; a getter that needs it before then stops
// with a clear assertion. (The collection and artifact registries are called directly.)

class FeaturePlayerState {
 public:
  virtual ~FeaturePlayerState() = default;
  // `User`: true when the save marks the collection (or artifact) as compiled.
  virtual bool getCompleteCollection(std::string_view collection_id) = 0;
  // `UserSaves`: the task record the save keeps for an assigned quest (`quests` -> `data` ->
  // quest id -> `tasks` -> task id); nil when the quest is not assigned or has no such task.
  virtual Value GetSavedQuestTask(std::string_view quest_id, std::string_view task_id) = 0;
};

struct FeatureLinksState {
  std::shared_ptr<FeaturePlayerState> player;
};

// Install for the current run (nullptr removes).
void SetFeaturePlayerState(std::shared_ptr<FeaturePlayerState> player);
// The installed implementation; a GameAssertion when there is none yet.
FeaturePlayerState& FeaturePlayer();

// Registers the checks a downloaded balance copy passes for every getter below.
void RegisterFeatureValidators();

// A reward record made new from a stored award (quests, visit rewards): absent amounts are 0.
struct RewardItem {
  std::optional<std::string> id;
  double quantity = 0;
};
struct RewardRecord {
  double money = 0;
  double premium = 0;
  double experience = 0;
  double energy = 0;
  RewardItem item;
};

// ---------------------------------------------------------------------------------------------
// Amulets (`amulets`, keyed by amulet item id). An empty id is an assertion; an amulet without a
// record is the assertion "there is no <id> in balance". An event amulet's record is made from
// its event's end date, whatever `amulets` holds for it.

Ref GetAmuletData(std::string_view amulet_id);
// `action_time` in seconds (1 for an event amulet).
std::optional<double> GetAmuletActionTime(std::string_view amulet_id);
// A new date record (`year`, `month`, `day`, `hour`, `min`); nullptr without `end_date`.
TableRef GetAmuletEndDate(std::string_view amulet_id);
std::optional<double> GetAmuletStartLevel(std::string_view amulet_id);
// The stored `use_data` (empty for an event amulet); nil when the record has none.
Ref GetAmuletUseData(std::string_view amulet_id);
Ref GetAmuletEndTime(std::string_view amulet_id);
Ref GetAmuletBoostValue(std::string_view amulet_id);
Ref GetAmuletStartTime(std::string_view amulet_id);
Ref GetAmuletLevelDivider(std::string_view amulet_id);
Ref GetAmuletSubscriberValue(std::string_view amulet_id);
Ref GetAmuletUserLevelRange(std::string_view amulet_id);
Ref GetAmuletUserConvertedValue(std::string_view amulet_id);
Ref GetAmuletCustomValue(std::string_view amulet_id);
// A number of `use_data` as its readers apply it: the stored number, else 0 (no effect).
double GetAmuletUseValue(std::string_view amulet_id, std::string_view field);
// The levels that must pass before the bank amulet is offered again, for a player who has paid
// (`converted`) or not: the stored field, else 1.
double GetAmuletLevelDividerValue(std::string_view amulet_id, bool converted);

// ---------------------------------------------------------------------------------------------
// In-scene and mini-game bonuses (`bonuses`, keyed by `GameBonusId`). Every getter first asserts
// "Wrong bonus_id" for an id without an entry.

std::optional<double> getBonusActiveTime(std::string_view bonus_id);
std::optional<double> getBonusMovesAdded(std::string_view bonus_id);
// Absent when the entry has no `photos` (the loading screen then shows 3).
std::optional<double> getBonusPhotosLimit(std::string_view bonus_id);
std::optional<double> getBonusComboPauseTime(std::string_view bonus_id);
std::optional<double> getBonusComboDelayTime(std::string_view bonus_id);
std::optional<double> getBonusTutorialHOWaitValue(std::string_view bonus_id);
double getBonusItemAppearDelay(std::string_view bonus_id);  // else 0
double getBonusItemApperTime(std::string_view bonus_id);    // else 0.1
double getBonusItemScale(std::string_view bonus_id);        // else 1.0
double getBonusItemRadius(std::string_view bonus_id);       // else 0
std::optional<double> getBonusItemStrength(std::string_view bonus_id);
// The running device class's entry of `radius_size_multiplier`; 1.0 when the record is absent.
// A record without a number for the device class is a data error.
double getBonusItemRadiusSizeMultiplier(std::string_view bonus_id);
// Whether the bonus can be used in a scene of that `HOMode`; the entry must have `modes`, and a
// mode missing from it reads as not usable.
bool getBonusIsCanBeActivated(std::string_view bonus_id, int ho_mode);
Ref getBonusClickAlpha(std::string_view bonus_id);
Ref getBonusItemDelay(std::string_view bonus_id);

// ---------------------------------------------------------------------------------------------
// Collections and artifacts (`collections`, keyed by collection or artifact id, with the row
// `Default` and the flag `give_amulet`). `GetCollectionUnLockLevel` and
// `GetCollectionDownloadPackId` are in balance_collections.h.

// False only for a collection item whose record has `disabled` set.
bool IsCollectionItemAvailableInGame(std::string_view item_id);
// The item's own `available_in_shop` when it is set, else `Default` -> `items` ->
// `available_in_shop`.
bool IsCollectionItemAvailabeInShop(std::string_view item_id);
// The item's own price record when it has one, else the default price record, whole.
std::optional<double> getCollectionItemPremiumMoney(std::string_view item_id);
std::optional<double> getCollectionItemMoney(std::string_view item_id);
// (stamps, "premium") when the price record has stamps, else (coins, "money").
ItemPrice getCollectionItemPrice(std::string_view item_id);
// Charges one item through withdrawPrice; its success.
bool withdrawCollectionItemPrice(std::string_view item_id);

struct CompileReward {
  std::vector<Ref> items;               // the non-empty item records, in order
  std::optional<double> money;          // absent for 0
  std::optional<double> premium_money;  // absent for 0
  bool mastering_reward = false;
  std::string collection_id;  // the collection (or artifact) the reward belongs to
};
// The reward of compiling the collection or artifact whose final item this is. Assertions:
// "there is no <id> in CollectionsItemsBase" for an id neither registry knows as a final item,
// "there is no <collection id> in balance" without a compile reward.
CompileReward getFinalItemCompileReward(std::string_view final_item_id);
// Reward places to show: the items, one for coins or stamps, one for the mastery reward until the
// collection (or artifact) has been compiled once.
int64_t getCollectionCompileRewardsQuantity(std::string_view final_item_id);
// A new list of the non-empty tool records, in order. Assertions: "there is no <id> in balance",
// "there is no tools for <id> in balance".
std::vector<Ref> getCollectionToolList(std::string_view collection_id);
// `quantity` of the first tool record of that item, else 0.
double getCollectionToolQuantity(std::string_view collection_id, std::string_view tool_id);
bool DoGiveAmuletWithArtifact();

// The bank's look.
bool DoHighlightBankButton(std::string_view button_id);
bool DoShowBankIcons();
// Offsets of the running layout ("1024x768" or "480x320"); 0 when the layout's record lacks the
// label. A layout without a record in `bank_promo_offer_offset` is a data error.
double GetPromoButtonMoneyLblOffset();
double GetPromoButtonPremiumLblOffset();
double GetBankButtonLblOffset(std::string_view button_id);
// The store product ids of the first coin and stamp packs.
std::optional<std::string> GetOldPromoMoneyId();
std::optional<std::string> GetOldPromoPremiumId();

// ---------------------------------------------------------------------------------------------
// The friends service (`kithaven`). A stage id is one of kCloudSaveStages; an empty stage id is an
// assertion, a stage without a record in `cloud_save_check` a data error.

inline constexpr const char* kCloudSaveStages[] = {"experience",           "quests_completed",
                                                   "locations_completed",  "time_spent",
                                                   "collection_completed", "energy_spent"};

bool CloudSaveCheckEnabled(std::string_view stage_id);
std::optional<double> GetCloudSaveDiffValue(std::string_view stage_id);
std::optional<double> GetClousSaveCheckCost(std::string_view stage_id);
std::optional<double> GetCloudSaveMinimumTotallCost();
bool IsWishlistEnable();
// Wishlist items the post to friends names; 1 when absent.
double GetWishlistFacebookPostLimit();

// ---------------------------------------------------------------------------------------------
// Mini-games: their rows of `location_state` (keyed by `PuzzlesId`), `Default` supplying what a row
// lacks, and `purchases` -> `pzl_moves`. An empty puzzle id is an assertion. The list getters take
// a row's list whole when the row has it, else the `Default` row's list (entries never mixed).

Ref GetPuzzleData(std::string_view puzzle_id);
Ref GetPuzzleDefaultData();
// "time" or "move".
std::string GetPuzzleType(std::string_view puzzle_id);
std::optional<int64_t> GetPuzzleSkillLevel(std::string_view puzzle_id, int64_t mastery_level);
// The number of skill levels: the length of the `pieces` list.
int64_t getNumberOfMasteringLevels(std::string_view puzzle_id);
std::optional<double> getPuzzlePiecesPerMasteringLevel(std::string_view puzzle_id,
                                                       int64_t skill_level);
std::optional<double> getPuzzleNumberOfMoves(std::string_view puzzle_id, int64_t mastery_level);
std::optional<double> getPuzzleSessionTime(std::string_view puzzle_id, int64_t mastery_level);
// The skip price at the mastery level the player holds: the row's stamps entry, else its coins
// entry, else the `Default` row's (stamps, else coins); absent when the player has no level.
std::optional<double> getPuzzleSkipCost(std::string_view puzzle_id);
struct PuzzleReward {
  std::optional<std::string> item;
  std::optional<double> quantity;
};
PuzzleReward getPuzzleItemReward(std::string_view puzzle_id);
// The mini-game whose row awards the item; nothing for an absent item or when no row does.
std::optional<std::string> GetPuzzleIdByLockedItem(std::optional<std::string_view> item_id);
// The differences mini-game's misclick penalty, from the `Default` row.
double getPuzzlePenaltyTime();
double getPuzzlePenaltyGrowth();
double getPuzzlePenaltyTimeLimit();
// Packs of extra moves (index from 1).
std::optional<double> getPuzzleMovesPremiumMoney(int64_t index);
std::optional<double> getPuzzleMovesMoney(int64_t index);
std::optional<double> getPuzzleMovesPrice(int64_t index);
std::optional<double> getPuzzleMovesValue(int64_t index);
struct PuzzleMovesCharge {
  bool charged = false;
  double coins = 0;
  double stamps = 0;
};
// Charged as "buy_puzzle_moves_<index>", quantity 1.
PuzzleMovesCharge withdrawPuzzleMovesPrice(int64_t index);

// ---------------------------------------------------------------------------------------------
// Quests (`quests_settings`, keyed by quest id) and the tutorial. An empty quest or task id is an
// assertion ("no quest id specified" where the game says so). The getters that go through
// GetQuestSettings assert "There is no balance settings for <id>" for a quest without a record.

Ref getQuestData(std::string_view quest_id);
Ref GetQuestSettings(std::string_view quest_id);
// Fields of `awards`, which every quest record holds (a data error otherwise).
std::optional<double> getQuestExpAward(std::string_view quest_id);
std::optional<double> getQuestEnergyAward(std::string_view quest_id);
std::optional<double> getQuestMoneyAward(std::string_view quest_id);
std::optional<double> getQuestPremiumAward(std::string_view quest_id);
std::optional<std::string> GetQuestRewardItemId(std::string_view quest_id);
std::optional<double> GetQuestRewardItemQuantity(std::string_view quest_id);
// A new record; experience is 0 once the player has reached the level cap.
RewardRecord GetQuestReward(std::string_view quest_id);
bool GetQuestInstantCompleteValue(std::string_view quest_id);
bool IsQuestHasTimeLimit(std::string_view quest_id);
std::optional<double> GetQuestActionTime(std::string_view quest_id);
std::optional<double> getQuestStartingLevel(std::string_view quest_id);
std::optional<double> GetQuestStartLevel(std::string_view quest_id);
std::optional<double> GetQuestStartingEnergy(std::string_view quest_id);
// The follow-up quests; empty when none.
std::vector<std::string> GetNextAvailableQuests(std::string_view quest_id);
// A store id or a list of them; nil also for a quest without a record.
Ref getQuestStoreId(std::string_view quest_id);
struct LevelRange {
  double lowest = 0;
  double highest = 0;
};
// The lowest and highest `start_by_level_up` of all quests; (0, 0) when none has one.
LevelRange getQuestMinMaxLevels();
std::optional<std::string> GetFirstQuestId();

// Tasks. The balance task is the record in the quest's `tasks`; the save-rule getters fall back
// to the task record the player's save keeps for the assigned quest, and assert "Quest <id> task
// settings not found" when neither has it.
Ref GetQuestTaskBalanceSettings(std::string_view quest_id, std::string_view task_id);
Ref GetQuestTaskSettings(std::string_view quest_id, std::string_view task_id);
std::optional<std::string> GetQuestTaskType(std::string_view quest_id, std::string_view task_id);
std::optional<std::string> GetQuestTaskBalanceLocations(std::string_view quest_id,
                                                        std::string_view task_id);
Ref GetQuestSearchType(std::string_view quest_id, std::string_view task_id);
bool isTaskAutocompleteAllowed(std::string_view quest_id, std::string_view task_id);
std::optional<double> GetQuestTaskAmount(std::string_view quest_id, std::string_view task_id);
std::optional<std::string> GetQuestTaskBalanceObjectId(std::string_view quest_id,
                                                       std::string_view task_id);
std::optional<std::string> GetQuestTaskConditionItemId(std::string_view quest_id,
                                                       std::string_view task_id);
std::optional<std::string> GetQuestTaskConditionCollectionId(std::string_view quest_id,
                                                             std::string_view task_id);
std::optional<std::string> GetQuestTaskConditionLocationId(std::string_view quest_id,
                                                           std::string_view task_id);
std::optional<int64_t> GetQuestTaskConditionHORegime(std::string_view quest_id,
                                                     std::string_view task_id);
// The list of `HOMode` values as stored; nil when absent.
Ref GetQuestTaskConditionHOMode(std::string_view quest_id, std::string_view task_id);
std::optional<double> GetQuestTaskMaxAttemptCount(std::string_view quest_id,
                                                  std::string_view task_id);
bool ShouldSearchQuestTaskItem(std::string_view quest_id, std::string_view task_id);
// `item_not_add_in_house` itself: true means the item is NOT added to the house.
bool ShouldAddQuestTaskItemToHouse(std::string_view quest_id, std::string_view task_id);
bool IsShowQuestTaskAdviser(std::string_view quest_id, std::string_view task_id);   // else true
bool IsBuyQuestTaskEnabled(std::string_view quest_id, std::string_view task_id);    // else false
bool IsQuestTaskWithdrawItem(std::string_view quest_id, std::string_view task_id);  // else false
Ref GetQuestTaskPrice(std::string_view quest_id, std::string_view task_id);

// The tutorial.
Ref GetTutorialFirstHoAward();
bool DoShowQuestTutorial(std::string_view quest_id);
std::optional<std::string> GetGameVersionWhenQuestTutorialStart();
bool IsTutorialItem(std::string_view item_id);
Ref GetTutorialItemInfo(std::string_view item_id);
std::optional<double> GetChangeNameTutorialLevel();
std::optional<double> GetWheelOfFortuneTutorialLevel();

// ---------------------------------------------------------------------------------------------
// Totems (`totems`, keyed by totem id; the row `default`, lower case, stands in for a totem
// without a row) and the wheel of fortune (`wheel_of_fortune`). An empty totem id is an
// assertion; a row without `awards` (with a record at the level), `charge_time` or
// `house_mastering_lvl` is a data error. `level` is a `TotemMastering` grade (0 before the first
// upgrade).

Ref GetTotemAward(std::string_view totem_id, int64_t level);
std::optional<std::string> GetTotemAwardType(std::string_view totem_id, int64_t level);
// The first award entry's `id`: one item id, a list of them, "money" or "premium", or nil.
Ref GetTotemAwardId(std::string_view totem_id, int64_t level);
std::optional<double> GetTotemAwardQuantity(std::string_view totem_id, int64_t level);
Ref GetTotemDropGroups(std::string_view totem_id, int64_t level);
// Seconds; 1000 when the level has no entry.
double GetChargeTime(std::string_view totem_id, int64_t level);
Ref GetTotemHouseMasteringLevels(std::string_view totem_id);
// The house mastery the next totem level needs: entry level + 1, else the list's last entry.
int64_t GetTotemHouseMastering(std::string_view totem_id, int64_t level);
// The boost award: entry max(level, 1) of the row's `friend_awards`, else of the `default` row's.
std::optional<std::string> GetTotemBoostAwardType(std::string_view totem_id, int64_t level);
Ref GetTotemBoostAwardId(std::string_view totem_id, int64_t level);
std::optional<double> GetTotemBoostAwardQuantity(std::string_view totem_id, int64_t level);
Ref GetTotemBoostDropGroup(std::string_view totem_id, int64_t level);

bool IsEnabledWheelOfFortune();
std::optional<double> GetUnlockLevelWheelOfFortune();
std::optional<std::string> GetTokenId();
std::optional<double> GetCostSpinTokens();
std::optional<double> GetCostTokenByStamps();
std::optional<double> GetTimeGenerateTokens();
std::optional<double> GetAmountGenerateTokens();
Ref GetListRewardsForWheelOfFortune();

// ---------------------------------------------------------------------------------------------
// Friend visits, reputation and strength. A missing section is a data error in its getters.

double GetStartingStrength();
double GetLevelUpStrengthGained();
double GetStrengthRecoverTime();
double GetStrengthActionCost();
// Total reputation at which the reputation level is reached: step x (level - 1).
double GetLevelUpNecessaryReputation(int64_t reputation_level);
// starting + level / levels_by_gain (rounded down), at most the maximum.
int64_t GetActionPoints(int64_t reputation_level);
// The action kind's record for the key (a totem or scene id) when listed, else its `Default`.
// An empty kind is an assertion; a kind without a record the plain assertion.
std::optional<double> GetVisitFriendActionCost(std::string_view action_type,
                                               std::optional<std::string_view> key);
std::optional<double> GetVisitFriendActionReputation(std::string_view action_type,
                                                     std::optional<std::string_view> key);
// New records made from the level's `user_reward` / `friend_reward`, else the `Default` row's.
RewardRecord GetVisitFriendUserReward(int64_t reputation_level);
RewardRecord GetVisitFriendFriendReward(int64_t reputation_level);
std::optional<double> GetFriendReputationReward();
std::optional<double> GetFriendCoinsReward();
std::optional<double> GetFriendExperienceReward();
std::optional<double> GetFriendItemRewardDropChance();
std::optional<double> GetFriendItemRewardDropLevelLimit();
std::optional<double> GetFriendExperienceRewardLevelLimit();
Ref GetStrengthSmallShopItems();
// Strength the item restores; the assertion "\nstrength value does not exist for <id>" without.
double GetItemStrength(std::string_view item_id);

// The checks of each theme, which RegisterFeatureValidators registers.
void RegisterAmuletValidators();
void RegisterBonusValidators();
void RegisterCollectionValidators();
void RegisterKithavenValidators();
void RegisterPuzzleValidators();
void RegisterQuestValidators();
void RegisterTotemValidators();
void RegisterVisitValidators();

}  // namespace qm::Balance
