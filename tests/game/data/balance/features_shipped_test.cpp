// The shipped balance against the feature getters: every getter answers over every id the data
// names without a missing key, the checks of a downloaded copy pass it, and the values hang
// together (every amulet, bonus, mini-game, stage and event quest the game names has its data).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/id_tables.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

using Balance::Ref;

std::vector<std::string> Keys(const Ref& table) {
  std::vector<std::string> out;
  for (const auto& [key, value] : table.Entries())
    if (key.IsString()) out.push_back(key.AsString());
  return out;
}

// Collects the text values of an id table and skips other values. An unknown table name is
// recorded as a failure, because the empty list returned with it would let a loop over the ids
// pass without checking anything.
std::vector<std::string> IdValues(const char* id_table) {
  std::vector<std::string> out;
  TableRef table = IdTables::FindIdTable(id_table);
  EXPECT_TRUE(table) << id_table;
  if (!table) return out;
  table->ForEach([&](const Value&, const Value& value) {
    if (value.IsString()) out.push_back(value.AsString());
  });
  return out;
}

class FeaturesShippedTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    engine::SetGameFolder(QM_SOURCE_DIR);
    StoreInfo::InstallDefault();
    // A fatal failure in SetUp keeps the test body from running, so no getter is called on a
    // balance that could not be read.
    ASSERT_TRUE(PublishShipped());
    // Event amulets: the item registry's support type is the skin of the event that names them.
    for (const auto& [skin, entry] : Balance::Key("event_settings").Entries()) {
      for (const char* field : {"amulet_id", "download_amulet_id"})
        if (auto id = entry.Get(Value(field)).String())
          links_->AddEventAmulet(*id, static_cast<int>(skin.AsInt()));
    }
    // A stand-in catalogue: one item and the final item of every collection of the balance.
    for (const std::string& id : Keys(Balance::Key("collections"))) {
      // These two keys sit beside the collections but are not collections, so no items are made up
      // for them.
      if (id == "Default" || id == "give_amulet") continue;
      // Tests for the prefix only. An id such as artifact_x gives just the final item
      // artifact_x_final, while col_a gives col_a_final and col_a_item_1, each mapped back to the
      // id it came from.
      if (id.rfind("artifact_", 0) == 0) {
        artifact_of[id + "_final"] = id;
      } else {
        collection_of[id + "_final"] = id;
        collection_of[id + "_item_1"] = id;
      }
    }
    // Adds the items that collection records name themselves. An item already in the map is
    // assigned again, so the collection whose record names it wins over a made-up entry.
    for (const auto& [id, record] : Balance::Key("collections").Entries()) {
      if (id == Value("Default")) continue;
      for (const auto& [item, r] : record.Get(Value("items")).Entries())
        if (item.IsString()) collection_of[item.AsString()] = id.AsString();
    }
    // The last argument marks the final item, told by the same suffix that was added above.
    for (const auto& [item, collection] : collection_of)
      AddCollectionItem(item, collection, item.ends_with("_final"));
    for (const auto& [item, artifact] : artifact_of) AddArtifactFinalItem(item, artifact);
    // The groups really withdraw prices, and the fake player refuses a price above its purse. The
    // purses must therefore cover the sum of the purchases in a run, not just the dearest one.
    player_->coins = 1e9;
    player_->stamps = 1e9;
  }

  std::vector<std::string> Amulets() const { return Keys(Balance::Key("amulets")); }

  std::map<std::string, std::string> collection_of;  // item id -> collection id
  std::map<std::string, std::string> artifact_of;    // artifact final item id -> artifact id
  std::vector<std::string> Quests() const { return Keys(Balance::Key("quests_settings")); }
  // Pairs each task with its quest, because the task getters look a task up inside a quest and
  // need both ids.
  std::vector<std::pair<std::string, std::string>> Tasks() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& quest : Quests())
      for (const std::string& task : Keys(Balance::At({"quests_settings", quest, "tasks"})))
        out.emplace_back(quest, task);
    return out;
  }
  // Joins the totems that have a record with those the id table names, so a totem known only to
  // the constants is asked for as well. An id in both lists comes twice, which only repeats its
  // calls.
  std::vector<std::string> Totems() const {
    std::vector<std::string> out = Keys(Balance::Key("totems"));
    for (const std::string& id : IdValues("TotemItemId")) out.push_back(id);
    return out;
  }
};

// One feature's calls under a name that shows up in failures. The running test is passed in, so a
// group can reach the id lists, the catalogue maps and the fake player.
struct GetterCase {
  const char* name;
  std::function<void(FeaturesShippedTest&)> call;
};

// Builds the list once, on the first call, and returns the same one afterwards. The lambdas
// capture nothing; what they need from the test comes in as their argument.
const std::vector<GetterCase>& Cases() {
  using namespace Balance;
  static const std::vector<GetterCase> cases = {
      {"amulets",
       [](FeaturesShippedTest& t) {
         std::vector<std::string> ids = t.Amulets();
         // Event amulets are added from the links, since they may have no key of their own in the
         // amulets table. The getters must answer for them too.
         for (const auto& [id, skin] : t.links_->support_type) ids.push_back(id);
         for (const std::string& id : ids) {
           SCOPED_TRACE(id);
           EXPECT_TRUE(GetAmuletData(id).IsTable());
           EXPECT_TRUE(GetAmuletActionTime(id).has_value());
           GetAmuletEndDate(id);
           GetAmuletStartLevel(id);
           EXPECT_TRUE(GetAmuletUseData(id).IsTable());
           GetAmuletEndTime(id);
           GetAmuletBoostValue(id);
           GetAmuletStartTime(id);
           GetAmuletLevelDivider(id);
           GetAmuletSubscriberValue(id);
           GetAmuletUserLevelRange(id);
           GetAmuletUserConvertedValue(id);
           GetAmuletCustomValue(id);
           GetAmuletUseValue(id, "increase_money");
           GetAmuletLevelDividerValue(id, true);
         }
       }},
      {"bonuses",
       [](FeaturesShippedTest&) {
         for (const std::string& id : IdValues("GameBonusId")) {
           SCOPED_TRACE(id);
           getBonusActiveTime(id);
           getBonusMovesAdded(id);
           getBonusPhotosLimit(id);
           getBonusComboPauseTime(id);
           getBonusComboDelayTime(id);
           getBonusTutorialHOWaitValue(id);
           getBonusItemAppearDelay(id);
           getBonusItemApperTime(id);
           getBonusItemScale(id);
           getBonusItemRadius(id);
           getBonusItemStrength(id);
           // Asks for the multiplier under both device classes. The loop ends on the phone class,
           // and that profile stays set for the groups that follow until one of them changes it.
           for (bool phone : {false, true}) {
             FeatureTest::UsePhone(phone);
             EXPECT_GT(getBonusItemRadiusSizeMultiplier(id), 0);
           }
           for (int mode = 1; mode <= 5; ++mode) getBonusIsCanBeActivated(id, mode);
           getBonusClickAlpha(id);
           getBonusItemDelay(id);
         }
       }},
      {"collections",
       [](FeaturesShippedTest& t) {
         for (const auto& [item, collection] : t.collection_of) {
           SCOPED_TRACE(item);
           IsCollectionItemAvailableInGame(item);
           IsCollectionItemAvailabeInShop(item);
           EXPECT_TRUE(getCollectionItemPrice(item).amount.has_value());
           getCollectionItemPremiumMoney(item);
           getCollectionItemMoney(item);
           // Takes the price from the purse and does not just read it, so the purse shrinks with
           // each item.
           EXPECT_TRUE(withdrawCollectionItemPrice(item));
           GetCollectionUnLockLevel(collection);
           GetCollectionDownloadPackId(collection);
           getCollectionToolList(collection);
           getCollectionToolQuantity(collection, "tool_item_rope");
         }
         std::vector<std::string> finals;
         // The suffix has six characters. The length is tested first because size() - 6 would wrap
         // round for a shorter id and substr would throw.
         for (const auto& [item, collection] : t.collection_of)
           if (item.size() > 6 && item.substr(item.size() - 6) == "_final") finals.push_back(item);
         // The artifact map holds final items only, so these need no suffix test.
         for (const auto& [item, artifact] : t.artifact_of) finals.push_back(item);
         for (const std::string& item : finals) {
           SCOPED_TRACE(item);
           getFinalItemCompileReward(item);
           // A final item must promise at least one reward; 0 would mean a collection compiled for
           // nothing.
           EXPECT_GE(getCollectionCompileRewardsQuantity(item), 1);
         }
         DoGiveAmuletWithArtifact();
       }},
      {"bank look",
       [](FeaturesShippedTest&) {
         for (bool phone : {false, true}) {
           FeatureTest::UsePhone(phone);
           GetPromoButtonMoneyLblOffset();
           GetPromoButtonPremiumLblOffset();
           for (const char* kind : {"money", "premium"})
             for (int i = 1; i <= 6; ++i) {
               // Builds button names from money_purchase_01_btn to premium_purchase_06_btn. The
               // fixed 0 is enough because the numbers stay below ten.
               const std::string button =
                   std::string(kind) + "_purchase_0" + std::to_string(i) + "_btn";
               GetBankButtonLblOffset(button);
               DoHighlightBankButton(button);
             }
         }
         DoShowBankIcons();
         EXPECT_TRUE(GetOldPromoMoneyId().has_value());
         EXPECT_TRUE(GetOldPromoPremiumId().has_value());
       }},
      {"friends service",
       [](FeaturesShippedTest&) {
         for (const char* stage : kCloudSaveStages) {
           SCOPED_TRACE(stage);
           CloudSaveCheckEnabled(stage);
           EXPECT_TRUE(GetCloudSaveDiffValue(stage).has_value());
           EXPECT_TRUE(GetClousSaveCheckCost(stage).has_value());
         }
         EXPECT_TRUE(GetCloudSaveMinimumTotallCost().has_value());
         IsWishlistEnable();
         // One post cannot name more items than the wishlist holds. With no limit stored, the
         // fallback of 1 is what gets compared.
         EXPECT_LE(GetWishlistFacebookPostLimit(), KithavenWishlistSize);
       }},
      {"mini-games",
       [](FeaturesShippedTest& t) {
         for (const std::string& id : IdValues("PuzzlesId")) {
           SCOPED_TRACE(id);
           // The getters would fall back to the Default row without complaint, so a mini-game
           // lacking its own row shows only here.
           EXPECT_TRUE(GetPuzzleData(id).IsTable()) << "every mini-game has a row";
           GetPuzzleDefaultData();
           const std::string type = GetPuzzleType(id);
           // This is the number of task sizes, and the skill levels read below are indexes into
           // them.
           const int64_t skill_levels = getNumberOfMasteringLevels(id);
           EXPECT_GT(skill_levels, 0);
           // Goes through the mastery levels 1 to 8. Mastery leads to a skill level and the skill
           // level to a task size: in the puzzle tests' text, mastery 8 gives skill level 4, and
           // the fourth size is 12.
           for (int64_t m = 1; m <= 8; ++m) {
             auto skill = GetPuzzleSkillLevel(id, m);
             // The value is dereferenced next, so the check has to be fatal. It returns from this
             // lambda only; the remaining groups still run.
             ASSERT_TRUE(skill.has_value()) << m;
             EXPECT_LE(*skill, skill_levels) << "a skill level past the task sizes";
             // Pieces may be stored as a plain number or as a record, and either will do. Only
             // having neither is a failure.
             EXPECT_TRUE(getPuzzlePiecesPerMasteringLevel(id, *skill).has_value() ||
                         getPuzzlePiecesRecord(id, *skill).IsTable())
                 << "a count, or a record of the kind's fields";
             // A record with a level field belongs to a packing game and must also give a packing
             // level; other records are not asked for one.
             if (getPuzzlePiecesRecord(id, *skill).Has(Value("level"))) {
               EXPECT_TRUE(getPuzzlePackingLevel(id, *skill).has_value())
                   << "a packing game's picture set and board";
             }
             // Moves are needed just for games counted in moves, and session times just for timed
             // ones. Other kinds may lack both.
             if (type == PuzzleType::Move) {
               EXPECT_TRUE(getPuzzleNumberOfMoves(id, m).has_value());
             }
             if (type == PuzzleType::Time) {
               EXPECT_TRUE(getPuzzleSessionTime(id, m).has_value());
             }
             // The skip price takes no level as an argument but reads it from the player, so the
             // level has to be stored before the call.
             t.player_->mastery[id] = m;
             EXPECT_TRUE(getPuzzleSkipCost(id).has_value());
           }
           const PuzzleReward reward = getPuzzleItemReward(id);
           ASSERT_TRUE(reward.item.has_value());
           EXPECT_TRUE(reward.quantity.has_value());
           // The lookup does not count the Default row's award, so this fails when a mini-game's
           // item comes from that row alone. It asks for some mini-game with the item, not for
           // this very one.
           EXPECT_TRUE(GetPuzzleIdByLockedItem(*reward.item).has_value());
         }
         getPuzzlePenaltyTime();
         getPuzzlePenaltyGrowth();
         getPuzzlePenaltyTimeLimit();
         const std::size_t packs = Balance::At({"purchases", "pzl_moves"}).Length();
         // With no packs the loop below would not run and its checks would pass unseen.
         EXPECT_GT(packs, 0u);
         // Pack numbers start at 1, as list indexes in the data do, so the last pack is number
         // packs.
         for (int64_t i = 1; i <= static_cast<int64_t>(packs); ++i) {
           getPuzzleMovesPremiumMoney(i);
           getPuzzleMovesMoney(i);
           EXPECT_TRUE(getPuzzleMovesPrice(i).has_value());
           EXPECT_TRUE(getPuzzleMovesValue(i).has_value());
           EXPECT_TRUE(withdrawPuzzleMovesPrice(i).charged);
         }
       }},
      {"quests",
       [](FeaturesShippedTest& t) {
         for (const std::string& id : t.Quests()) {
           SCOPED_TRACE(id);
           getQuestData(id);
           GetQuestSettings(id);
           getQuestExpAward(id);
           getQuestEnergyAward(id);
           getQuestMoneyAward(id);
           getQuestPremiumAward(id);
           GetQuestRewardItemId(id);
           GetQuestRewardItemQuantity(id);
           GetQuestReward(id);
           GetQuestInstantCompleteValue(id);
           // An action time is demanded only from quests with a time limit; the others may leave
           // it out.
           if (IsQuestHasTimeLimit(id)) {
             EXPECT_TRUE(GetQuestActionTime(id).has_value());
           }
           getQuestStartingLevel(id);
           GetQuestStartLevel(id);
           GetQuestStartingEnergy(id);
           // getQuestData gives nil for an unknown id, so a follow-up that names no existing quest
           // is caught here, not when a player completes the quest before it.
           for (const std::string& next : GetNextAvailableQuests(id))
             EXPECT_TRUE(getQuestData(next).IsTable()) << "follow-up " << next;
           getQuestStoreId(id);
           DoShowQuestTutorial(id);
         }
         const LevelRange range = getQuestMinMaxLevels();
         // Some quest must open at level 1, or a new player would have none that starts by level.
         EXPECT_EQ(range.lowest, 1);
         EXPECT_GT(range.highest, range.lowest);
         for (const auto& [quest, task] : t.Tasks()) {
           SCOPED_TRACE(quest + "." + task);
           GetQuestTaskBalanceSettings(quest, task);
           GetQuestTaskSettings(quest, task);
           // The getter allows an absent type, but in the shipped data each task must have one.
           EXPECT_TRUE(GetQuestTaskType(quest, task).has_value());
           GetQuestTaskBalanceLocations(quest, task);
           GetQuestSearchType(quest, task);
           isTaskAutocompleteAllowed(quest, task);
           EXPECT_TRUE(GetQuestTaskAmount(quest, task).has_value());
           GetQuestTaskBalanceObjectId(quest, task);
           GetQuestTaskConditionItemId(quest, task);
           GetQuestTaskConditionCollectionId(quest, task);
           GetQuestTaskConditionLocationId(quest, task);
           GetQuestTaskConditionHORegime(quest, task);
           GetQuestTaskConditionHOMode(quest, task);
           GetQuestTaskMaxAttemptCount(quest, task);
           ShouldSearchQuestTaskItem(quest, task);
           ShouldAddQuestTaskItemToHouse(quest, task);
           IsShowQuestTaskAdviser(quest, task);
           // A price of its own is required only of tasks that can be bought and are not of the
           // item-finding type; the latter may go without one.
           if (IsBuyQuestTaskEnabled(quest, task) &&
               GetQuestTaskType(quest, task) != QuestType::FIND_ITEM) {
             EXPECT_TRUE(GetQuestTaskPrice(quest, task).IsTable()) << "a bought task has a price";
           }
           IsQuestTaskWithdrawItem(quest, task);
         }
       }},
      {"tutorial",
       [](FeaturesShippedTest&) {
         EXPECT_TRUE(GetTutorialFirstHoAward().IsTable());
         EXPECT_TRUE(GetGameVersionWhenQuestTutorialStart().has_value());
         EXPECT_TRUE(GetChangeNameTutorialLevel().has_value());
         EXPECT_TRUE(GetWheelOfFortuneTutorialLevel().has_value());
         for (const std::string& item : Keys(Balance::Key("tutorial_items"))) {
           SCOPED_TRACE(item);
           EXPECT_TRUE(IsTutorialItem(item));
           const Ref info = GetTutorialItemInfo(item);
           const std::string quest = info.Get(Value("quest_id")).AsString();
           const std::string task = info.Get(Value("quest_task_id")).AsString();
           // Follows the item to the quest and task it points at. The getter reads the balance
           // alone, so a saved task cannot hide a broken link.
           EXPECT_TRUE(GetQuestTaskBalanceSettings(quest, task).IsTable());
         }
         const auto first = GetFirstQuestId();
         // Stops before the dereference when no first quest is named; the id found must also have
         // a record.
         ASSERT_TRUE(first.has_value());
         EXPECT_TRUE(getQuestData(*first).IsTable());
       }},
      {"totems",
       [](FeaturesShippedTest& t) {
         for (const std::string& id : t.Totems()) {
           SCOPED_TRACE(id);
           // Level 0 is a valid input for the house and boost getters, and a boost award must
           // exist even there. The award, drop group and charge time getters are asked from level
           // 1 up.
           for (int64_t m = 0; m <= 3; ++m) {
             if (m >= 1) {
               GetTotemAward(id, m);
               EXPECT_TRUE(GetTotemAwardType(id, m).has_value());
               GetTotemAwardId(id, m);
               EXPECT_TRUE(GetTotemAwardQuantity(id, m).has_value());
               GetTotemDropGroups(id, m);
               EXPECT_GT(GetChargeTime(id, m), 0);
             }
             GetTotemHouseMastering(id, m);
             EXPECT_TRUE(GetTotemBoostAwardType(id, m).has_value());
             GetTotemBoostAwardId(id, m);
             EXPECT_TRUE(GetTotemBoostAwardQuantity(id, m).has_value());
             GetTotemBoostDropGroup(id, m);
           }
           GetTotemHouseMasteringLevels(id);
         }
       }},
      {"wheel of fortune",
       [](FeaturesShippedTest&) {
         IsEnabledWheelOfFortune();
         EXPECT_TRUE(GetUnlockLevelWheelOfFortune().has_value());
         EXPECT_TRUE(GetTokenId().has_value());
         EXPECT_TRUE(GetCostSpinTokens().has_value());
         EXPECT_TRUE(GetCostTokenByStamps().has_value());
         // An absent time becomes 0 and fails the same check as a stored 0, so the wheel must have
         // a real interval between tokens.
         EXPECT_GT(GetTimeGenerateTokens().value_or(0), 0);
         EXPECT_TRUE(GetAmountGenerateTokens().has_value());
         EXPECT_GT(GetListRewardsForWheelOfFortune().Length(), 0u);
       }},
      {"friend visits",
       [](FeaturesShippedTest&) {
         EXPECT_EQ(GetStartingStrength(), 50) << "the default save's starting strength";
         GetLevelUpStrengthGained();
         EXPECT_GT(GetStrengthRecoverTime(), 0);
         GetStrengthActionCost();
         for (int64_t level = 1; level <= 40; ++level) {
           GetLevelUpNecessaryReputation(level);
           EXPECT_GT(GetActionPoints(level), 0);
           GetVisitFriendUserReward(level);
           GetVisitFriendFriendReward(level);
         }
         // With no location given, the answer comes from the Default row of the action kind.
         for (std::string_view kind : {FriendActionType::Totem, FriendActionType::Location}) {
           EXPECT_EQ(GetVisitFriendActionCost(kind, std::nullopt), 10);
           EXPECT_EQ(GetVisitFriendActionReputation(kind, std::nullopt), 10);
         }
         EXPECT_TRUE(GetFriendReputationReward().has_value());
         EXPECT_TRUE(GetFriendCoinsReward().has_value());
         EXPECT_TRUE(GetFriendExperienceReward().has_value());
         EXPECT_TRUE(GetFriendItemRewardDropChance().has_value());
         EXPECT_TRUE(GetFriendItemRewardDropLevelLimit().has_value());
         EXPECT_TRUE(GetFriendExperienceRewardLevelLimit().has_value());
         // Each offer in the small shop must restore some strength. The loop after it asks the
         // same of the ids in the constants, whether the shop offers them or not.
         for (const Ref& offer : GetStrengthSmallShopItems().List())
           EXPECT_GT(GetItemStrength(offer.Get(Value("id")).AsString()), 0);
         for (const std::string& id : IdValues("StrengthItemId")) EXPECT_GT(GetItemStrength(id), 0);
       }},
  };
  return cases;
}

TEST_F(FeaturesShippedTest, EveryGetterAnswersOverTheShippedData) {
  for (const GetterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Catches per group, so one throwing getter ends its own group and the rest still run. The
    // inner traces are gone once the exception arrives here, so the report names the group and the
    // message but not the id in hand.
    try {
      c.call(*this);
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

TEST_F(FeaturesShippedTest, TheChecksOfADownloadedCopyPassTheShippedData) {
  Balance::RegisterFeatureValidators();
  // No value means no objection. Another test that breaks an entry would get a text here instead.
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
}

TEST_F(FeaturesShippedTest, EveryAmuletOfTheCatalogueHasItsValues) {
  // Walks the ids the constants name, while the getter test walks those the data has; an amulet
  // with a constant but no record is found only this way.
  for (const std::string& id : IdValues("AmuletItemId")) {
    SCOPED_TRACE(id);
    EXPECT_NO_THROW(Balance::GetAmuletData(id));
  }
}

TEST_F(FeaturesShippedTest, EveryEventQuestHasItsSettings) {
  for (const auto& [skin, entry] : Balance::Key("event_settings").Entries())
    for (const Ref& quest : entry.Get(Value("start_quests_id")).List()) {
      SCOPED_TRACE(quest.AsString());
      // GetQuestSettings throws for an unknown quest, so an event that starts a quest without
      // settings fails here, with the quest id in the trace.
      EXPECT_NO_THROW(Balance::GetQuestSettings(quest.AsString()));
    }
}

TEST_F(FeaturesShippedTest, TheGivenValuesAreKept) {
  using namespace Balance;
  // Both kinds of visit action cost 10 strength and earn 10 reputation, from their Default row.
  for (std::string_view kind : {FriendActionType::Totem, FriendActionType::Location}) {
    // Default must be the sole row of each kind, which means no location has a value of its own.
    EXPECT_EQ(Keys(At({"visit_friend_actions", Value(kind)})), std::vector<std::string>{"Default"});
    // A made-up location has no row and so falls back to Default, giving the same 10 as a call
    // without a location.
    EXPECT_EQ(GetVisitFriendActionCost(kind, "SomeLocation"), 10);
  }
  // A mini-game's lock tool leads back to that mini-game, never to the Default row.
  EXPECT_EQ(GetPuzzleIdByLockedItem("tool_item_rope"), "JigsawMirrorPuzzle");
  EXPECT_EQ(GetPuzzleIdByLockedItem(HintItemId::Hint), std::nullopt);
}

}  // namespace
}  // namespace qm::testing
