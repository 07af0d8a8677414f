// Amulets: the 102 records of the catalogue in their order, the descriptions their builders make
// from the balance, the common use (onto the panel only when the panel takes it), the taps of the
// amulets that open their own dialog, the bank amulet's start, and its mark in a new save.
#include "game/data/items_data/amulet_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/id_tables.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/store/user_saves.h"
#include "game/ui/amulet/bank_action_dialog.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// ---- the catalogue, record by record

struct AmuletCase {
  // Counts from 1, like the index that CommonItems reports; the vector position is one less.
  int position;
  // The member's name as text, which the test resolves to the item id through IdTables.
  const char* member;  // of AmuletItemId
  // Order counts: the test compares the lists element by element. The views do not own their text,
  // so they must point at constants that outlive the cases.
  std::vector<std::string_view> kinds;
  // A null pointer means that the record must have no such field at all; the same goes for
  // version.
  const char* quality;
  // Kept as text, because as a number 1.10 would be equal to 1.1.
  const char* version;
};
// Gives names such as 2_BankBoost. The position makes them unique, and digits, letters and
// underscores are the characters GoogleTest accepts in a parameter name.
std::string CaseName(const AmuletCase& c) {
  return std::to_string(c.position) + "_" + c.member;
}
// GoogleTest finds this through the namespace of AmuletCase, so it must stay beside the type.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const AmuletCase& c, std::ostream* os) {
  *os << CaseName(c);
}

// A class of its own, because GoogleTest does not let TEST_F and TEST_P share one suite, and
// ShippedCatalogueTest is used with TEST_F below.
class AmuletCatalogueTest : public ShippedCatalogueTest,
                            public ::testing::WithParamInterface<AmuletCase> {};

TEST_P(AmuletCatalogueTest, TheRecordAtItsPlaceHasItsKindsQualityAndVersion) {
  const AmuletCase& c = GetParam();
  const CommonItemsData::RecordList& list = CommonItemsData::Get("amulets");
  // Must stop the test on failure: the next line indexes the list by position, and a shorter list
  // would be read past its end.
  ASSERT_EQ(list.size(), 102u);
  const TableRef record = list[static_cast<std::size_t>(c.position - 1)].data;
  const Value id = IdTables::FindIdMember("AmuletItemId", c.member);
  // Also fatal, since the id is used as a string from here on. An unknown member name ends here
  // with the name in the message.
  ASSERT_TRUE(id.IsString()) << c.member;
  EXPECT_EQ(record->RawGet("id"), id);
  // The index kept with the item must agree with the place in the list. Position 26, for example,
  // is element 25 of the list and has index 26.
  EXPECT_EQ(CommonItems::Find(id.AsString())->index, c.position);
  const Strings kinds = CommonItems::GetAmuletTypeTable(id.AsString());
  EXPECT_EQ(kinds, Strings(c.kinds.begin(), c.kinds.end()));
  // A null pointer turns into a nil Value, so a case without a quality fails when the record does
  // have one.
  EXPECT_EQ(record->RawGet("quality"), c.quality ? Value(c.quality) : Value());
  EXPECT_EQ(record->RawGet("update_ver"), c.version ? Value(c.version) : Value());
  // The small icon has no column in the table, because it must equal the sprite in every record.
  EXPECT_EQ(record->RawGet("small_icon_spr"), record->RawGet("sprite"));
  // Holds for every amulet here, even for those whose use changes nothing.
  EXPECT_TRUE(CommonItems::IsUsable(id.AsString()));
}

// The rows follow the catalogue without gaps. A record inserted in the middle shifts every later
// position, so the rows after it need new numbers, and the expected size of 102 in the test
// changes with it.
INSTANTIATE_TEST_SUITE_P(
    InOrder, AmuletCatalogueTest,
    ::testing::Values(
        AmuletCase{1, "WinterEvent2013", {AmuletType::MARKETING}, nullptr, nullptr},
        AmuletCase{2, "BankBoost", {AmuletType::BANK}, nullptr, nullptr},
        AmuletCase{3, "ChestOffer", {AmuletType::CHEST_OFFER}, nullptr, nullptr},
        AmuletCase{4, "CoinsBoostSmall", {AmuletType::MONEY}, nullptr, nullptr},
        AmuletCase{5, "CoinsBoostBig", {AmuletType::MONEY}, nullptr, nullptr},
        AmuletCase{6, "ExpBoostSmall", {AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{7, "ExpBoostBig", {AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{8, "EnergySaveSmall", {AmuletType::ENERGY}, nullptr, nullptr},
        AmuletCase{9, "EnergySaveBig", {AmuletType::ENERGY}, nullptr, nullptr},
        AmuletCase{10, "DropBoostSmall", {AmuletType::PROBABILITY}, "silver", nullptr},
        AmuletCase{11, "DropBoostBig", {AmuletType::PROBABILITY}, "gold", nullptr},
        AmuletCase{12, "DailyAward", {AmuletType::MONEY, AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{13, "ComboExtendSmall", {AmuletType::COMBO}, nullptr, nullptr},
        AmuletCase{14, "DropChanceBoostSmall", {AmuletType::QUALITY}, nullptr, nullptr},
        AmuletCase{15, "DropChanceBoostBig", {AmuletType::QUALITY}, nullptr, nullptr},
        AmuletCase{16, "Amulet01", {AmuletType::PROBABILITY}, "silver", nullptr},
        AmuletCase{17, "Amulet02", {AmuletType::ENERGY}, nullptr, nullptr},
        AmuletCase{18, "Amulet03", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{19, "Amulet04", {AmuletType::MONEY}, nullptr, nullptr},
        AmuletCase{20, "Amulet05", {AmuletType::PROBABILITY}, "gold", nullptr},
        AmuletCase{21, "Amulet06", {AmuletType::ENERGY}, nullptr, nullptr},
        AmuletCase{22, "Amulet07", {AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{23, "Amulet08", {AmuletType::QUALITY}, nullptr, nullptr},
        AmuletCase{24, "Amulet09", {AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{25, "Amulet10", {AmuletType::PROBABILITY, AmuletType::ENERGY}, "gold", nullptr},
        AmuletCase{26, "Amulet11", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, nullptr},
        AmuletCase{27, "Amulet12", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, nullptr},
        AmuletCase{28, "Amulet13", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, nullptr},
        AmuletCase{29, "Amulet14", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.3"},
        AmuletCase{30, "Amulet15", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.3"},
        AmuletCase{31, "Amulet16", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.4"},
        AmuletCase{32, "Amulet17", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.5"},
        AmuletCase{33, "Amulet18", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.5"},
        AmuletCase{34, "Amulet19", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.6"},
        AmuletCase{35, "Amulet20", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.6"},
        AmuletCase{36, "Amulet21", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.6"},
        AmuletCase{37, "Amulet22", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, "1.7"},
        AmuletCase{38, "Amulet23", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.7"},
        AmuletCase{39, "Amulet24", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.7"},
        AmuletCase{40, "Amulet25", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.7"},
        AmuletCase{41, "Amulet26", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.7"},
        AmuletCase{42, "Amulet27", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.8"},
        AmuletCase{43, "Amulet28", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.8"},
        AmuletCase{44, "Amulet29", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.8"},
        AmuletCase{45, "Amulet30", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.8"},
        AmuletCase{46, "Amulet31", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, "1.8"},
        AmuletCase{47, "Amulet32", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.8"},
        AmuletCase{48, "Amulet33", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.8"},
        AmuletCase{49, "Amulet34", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, "1.8"},
        AmuletCase{50, "Amulet35", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.8"},
        AmuletCase{51, "Amulet36", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.8"},
        AmuletCase{52, "Amulet37", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, "1.9"},
        AmuletCase{53, "Amulet38", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.9"},
        AmuletCase{54, "Amulet39", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.9"},
        AmuletCase{55, "Amulet40", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.9"},
        AmuletCase{56, "Amulet41", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.9"},
        AmuletCase{57, "Amulet42", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.9"},
        AmuletCase{58, "Amulet43", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.9"},
        AmuletCase{59, "Amulet44", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.9"},
        AmuletCase{60, "Amulet45", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.9"},
        AmuletCase{61, "Amulet46", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.9"},
        AmuletCase{62, "Amulet47", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.9"},
        AmuletCase{63, "Amulet48", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.9"},
        AmuletCase{64, "Amulet49", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.9"},
        AmuletCase{65, "Amulet50", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, "1.9"},
        AmuletCase{66, "Amulet51", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.10"},
        AmuletCase{67, "Amulet52", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.10"},
        AmuletCase{68, "Amulet53", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.10"},
        AmuletCase{69, "Amulet54", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.10"},
        AmuletCase{70, "Amulet55", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.10"},
        AmuletCase{71, "Amulet56", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.10"},
        AmuletCase{72, "Amulet57", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.10"},
        AmuletCase{73, "Amulet58", {AmuletType::EXPERIENCE, AmuletType::COMBO}, nullptr, "1.10"},
        AmuletCase{74, "Amulet59", {AmuletType::EXPERIENCE, AmuletType::MONEY}, nullptr, "1.10"},
        AmuletCase{75, "Amulet60", {AmuletType::COMBO, AmuletType::MONEY}, nullptr, "1.10"},
        AmuletCase{76, "Amulet61", {AmuletType::ENERGY, AmuletType::EXPERIENCE}, nullptr, "1.10"},
        AmuletCase{77, "Amulet62", {AmuletType::COMBO, AmuletType::ENERGY}, nullptr, "1.10"},
        AmuletCase{78, "HalloweenEvent2014", {AmuletType::HALLOWEEN_EVENT}, nullptr, "1.5"},
        AmuletCase{79, "HalloweenReward2014", {AmuletType::HALLOWEEN_AWARD}, nullptr, "1.5"},
        AmuletCase{80, "WinterEvent2014", {AmuletType::WINTER_EVENT}, nullptr, "1.6"},
        AmuletCase{81, "SpringEvent2015", {AmuletType::SPRING_EVENT}, nullptr, "1.7"},
        AmuletCase{82, "CircusEvent2015", {AmuletType::CIRCUS_EVENT}, nullptr, "1.8"},
        AmuletCase{83, "CircusReward2015", {AmuletType::ENERGY_RESTORE}, nullptr, nullptr},
        AmuletCase{84, "SummerEvent2015", {AmuletType::SUMMER_EVENT}, nullptr, "1.8"},
        AmuletCase{85, "SummerReward2015", {AmuletType::ENERGY_RESTORE}, nullptr, nullptr},
        AmuletCase{86, "HarvestEvent2015", {AmuletType::HARVEST_EVENT}, nullptr, "1.9"},
        AmuletCase{87, "HarvestReward2015", {AmuletType::ENERGY_RESTORE}, nullptr, nullptr},
        AmuletCase{88, "HalloweenEvent2015", {AmuletType::HALLOWEEN_EVENT_2015}, nullptr, "1.9"},
        AmuletCase{89, "HalloweenReward2015", {AmuletType::ENERGY_RESTORE}, nullptr, nullptr},
        AmuletCase{90, "HarvestDownload", {AmuletType::HARVEST_DOWNLOAD}, nullptr, "1.9"},
        AmuletCase{91, "HalloweenDownload", {AmuletType::HALLOWEEN_DOWNLOAD}, nullptr, "1.9"},
        AmuletCase{92, "WinterEvent2015", {AmuletType::WINTER_EVENT_2015}, nullptr, "1.10"},
        AmuletCase{93, "WinterReward2015", {AmuletType::ENERGY_RESTORE}, nullptr, nullptr},
        AmuletCase{94, "WinterDownload2015", {AmuletType::WINTER_DOWNLOAD}, nullptr, "1.10"},
        AmuletCase{95, "FestivalEvent", {AmuletType::FESTIVAL_EVENT}, nullptr, "1.10"},
        AmuletCase{96, "FestivalReward", {AmuletType::ENERGY_RESTORE}, nullptr, nullptr},
        AmuletCase{97, "FestivalDownload", {AmuletType::FESTIVAL_DOWNLOAD}, nullptr, "1.10"},
        AmuletCase{98, "ZqOverlay_0", {AmuletType::Zq_OVERLAY_0}, nullptr, "1.10"},
        AmuletCase{99, "ZqOverlay_1", {AmuletType::Zq_OVERLAY_1}, nullptr, "1.10"},
        AmuletCase{100, "ZqOverlay_2", {AmuletType::Zq_OVERLAY_2}, nullptr, "1.10"},
        AmuletCase{101, "ZqOverlay_3", {AmuletType::Zq_OVERLAY_3}, nullptr, "1.10"},
        AmuletCase{102, "ZqOverlay_4", {AmuletType::Zq_OVERLAY_4}, nullptr, "1.10"}),
    ByCaseName());

// The other test finds ids through their member names, so it would not notice a changed id text.
// Here three ids are compared with literal strings, and each must also be a valid item of the
// shipped catalogue.
TEST_F(ShippedCatalogueTest, TheThreeFixedAmuletIdsAreTheOnesTheGameNames) {
  EXPECT_EQ(AmuletItemId::BankBoost, "amulet_bank");
  EXPECT_EQ(AmuletItemId::DailyAward, "amulet_item_dove");
  EXPECT_EQ(AmuletItemId::HalloweenReward2014, "amulet_sweet_basket");
  for (const char* id : {"amulet_bank", "amulet_item_dove", "amulet_sweet_basket"})
    EXPECT_TRUE(CommonItems::CheckItemValid(id)) << id;
}

// ---- descriptions

class AmuletItemsTest : public CatalogueScreenTest {
 protected:
  void SetUp() override {
    CatalogueScreenTest::SetUp();
    // Stands in for the amulet panel. The flag is read at the moment of the call, so a test can
    // change the answer after SetUp has run.
    screen_->assign = [this](const std::string&) { return panel_takes_; };
    // The event dialogs are the map's: here the notices that ask for them are recorded.
    User::Delegates& notices = User::GetDelegates();
    // Listeners already attached would run together with the recorder, so each notice is emptied
    // before the recorder is added.
    notices.onEventAmuletTapped.RemoveAll();
    notices.onEventAmuletTapped.Add(this, [this](SelectorSkins e) { event_dialogs_.push_back(e); });
    notices.onEventComingAmuletTapped.RemoveAll();
    notices.onEventComingAmuletTapped.Add(
        this, [this](SelectorSkins e) { coming_dialogs_.push_back(e); });
    notices.onChestOfferAmuletTapped.RemoveAll();
    // The notice carries no value, so the stored false has no meaning of its own; the number of
    // entries tells how many taps arrived.
    notices.onChestOfferAmuletTapped.Add(this, [this] { chest_checks_.push_back(false); });
  }
  // Sets the duration, in seconds, that the builder reads from the balance. It has to be called
  // before the description is requested.
  static void ActionTime(const std::string& id, double seconds) {
    SetBalance({"amulets", id, "action_time"}, seconds);
  }
  // Replaces an absent description with a visible marker, so a test that expects an empty text can
  // tell the two apart.
  static std::string Info(const std::string& id) {
    return CommonItems::GetItemDescription(id).value_or("<none>");
  }
  Strings Events() const { return analytics_->EventTexts(); }
  // Looks for a part of the text, so a caller may give just the event name or the event with its
  // arguments.
  bool Reported(const std::string& text) const {
    // Kept in a local on purpose: Events returns a new vector on each call, and begin and end must
    // come from the same one.
    const Strings events = Events();
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
  }

  // Holds the ids offered to the panel, including those it refused, so an entry here does not mean
  // that the amulet was placed.
  const Strings& assigned() const { return screen_->assigned; }

  // True by default, so in tests that leave it alone an amulet that stays with the player was held
  // back by the game's own rules and not by the panel.
  bool panel_takes_ = true;
  std::vector<bool> chest_checks_;
  std::vector<SelectorSkins> event_dialogs_;
  std::vector<SelectorSkins> coming_dialogs_;
};

// One balance duration and the full text expected from it.
struct DescriptionCase {
  const char* name;
  const char* amulet;
  double action_time;
  const char* text;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds parameters to the screen fixture in a separate class, as AmuletItemsTest itself is used
// with TEST_F.
class AmuletDescriptionTest : public AmuletItemsTest,
                              public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(AmuletDescriptionTest, TheBuilderFillsItsTextWithTheBalanceValues) {
  const DescriptionCase& c = GetParam();
  // The duration is written first, so the text must show this value and not the one the balance
  // came with.
  ActionTime(c.amulet, c.action_time);
  EXPECT_EQ(Info(c.amulet), c.text);
}

// Durations are cut down to whole units, not rounded. 59 seconds give 0 minutes and 90 give 1; 36
// hours are 1.5 days and give 1. The texts with two units split the time: 5400 seconds are 1h 30m,
// and 14400 are 4h 0m. The two numbered amulets also show that the effects are listed in the order
// of their kinds, so amulet_10 names found items before energy.
INSTANTIATE_TEST_SUITE_P(
    Builders, AmuletDescriptionTest,
    ::testing::Values(DescriptionCase{"BoosterUnderAMinute", "amulet_item_monetary_anuran_small",
                                      59, "+10% coins after every scene for 0 minutes."},
                      DescriptionCase{"BoosterOfNinetySeconds", "amulet_item_monetary_anuran_small",
                                      90, "+10% coins after every scene for 1 minutes."},
                      DescriptionCase{"DailyAwardInWholeDays", "amulet_item_dove", 36 * 3600,
                                      "+20% coins and experience after every scene for 1 days."},
                      DescriptionCase{
                          "ArtifactKindsInTheirOrder", "amulet_10", 14400,
                          "50% more found items and 20% less energy to enter for 4h 0m."},
                      DescriptionCase{"EnergySavingBeforeExperience", "amulet_12", 5400,
                                      "20% less energy to enter and +15% experience for 1h 30m."},
                      DescriptionCase{"HalloweenRewardInTwoUnits", "amulet_sweet_basket", 3600,
                                      "A basket of sweets: more coins and experience for 1h 0m."}),
    ByName());

TEST_F(AmuletItemsTest, AnEventEnergyRewardDescribesWholeHoursInBothTexts) {
  // One second short of two hours, so 7199 / 3600 is cut down to 1 in both texts; rounding would
  // give 2.
  ActionTime("amulet_circus_reward_2015", 7199);
  EXPECT_EQ(Info("amulet_circus_reward_2015"), "Energy comes back 2 times as fast for 1 hours.");
  EXPECT_EQ(CommonItems::GetSpecialItemDescription("amulet_circus_reward_2015"),
            "An event reward: energy comes back 2 times as fast for 1 hours.");
}

TEST_F(AmuletItemsTest, AmuletsThePlayerNeverOwnsHaveNoTextAndTheirUseChangesNothing) {
  for (const char* id :
       {"amulet_winter_event_2013", "amulet_bank", "amulet_chest_offer", "amulet_halloween",
        "amulet_spring_event_2015", "amulet_harvest_download", "amulet_zq_overlay_3"}) {
    // The marker from Info would show up here if the description were absent, so this asks for a
    // text that exists and is empty.
    EXPECT_EQ(Info(id), "") << id;
    EXPECT_EQ(CommonItems::GetItemName(id), "") << id;
    // The item is handed over first, so that an unchanged count of 1 proves that the use consumed
    // nothing.
    Give(id, 1);
    CommonItems::UseItem(id);
    EXPECT_EQ(Held(id), 1) << id;
  }
  // The panel would have accepted any of them, so an empty list means that it was not even asked.
  EXPECT_TRUE(assigned().empty());
}

TEST_F(AmuletItemsTest, ADescriptionWithoutTheAmuletsBalanceRecordStopsAtTheBalance) {
  // An empty Value removes the whole record, not just its duration. The builder then fails with an
  // assertion and does not fall back to some default text.
  SetBalance({"amulets", "amulet_item_dove"}, Value());
  EXPECT_THROW(Info("amulet_item_dove"), GameAssertion);
}

// ---- the common use

TEST_F(AmuletItemsTest, AnAmuletOfAKindThatRunsStaysAndTheRunningOneIsShown) {
  User::AmuletInitialize("amulet_item_monetary_anuran_small");  // a coin booster runs
  // One shared kind is enough for a conflict: the combo half of this amulet is free, but its coin
  // half meets the running booster.
  Give("amulet_11", 1);                                         // combo and coins
  CommonItems::UseItem("amulet_11");
  EXPECT_EQ(Held("amulet_11"), 1);
  EXPECT_TRUE(assigned().empty());
  MessageDialog* box = MessageDialog::GetInstance(screen_);
  ASSERT_NE(box, nullptr);
  // The box shows the amulet that is already running, not the one the player tried to use.
  EXPECT_EQ(box->amulet_id(), "amulet_item_monetary_anuran_small");
}

TEST_F(AmuletItemsTest, AnAmuletThePanelDoesNotTakeStaysWithThePlayer) {
  // Set before the use, because the panel's answer decides whether the item is taken.
  panel_takes_ = false;
  Give("amulet_item_oil_lamp_small", 1);
  CommonItems::UseItem("amulet_item_oil_lamp_small");
  // The panel was asked once, and its refusal alone keeps the item; the two checks below depend on
  // this.
  EXPECT_EQ(assigned(), Strings{"amulet_item_oil_lamp_small"});
  EXPECT_EQ(Held("amulet_item_oil_lamp_small"), 1);
  // A use is reported after the panel accepts, so a refusal must leave no such event.
  EXPECT_FALSE(Reported("ce_use_amulet"));
}

TEST_F(AmuletItemsTest, WithoutAnAmuletPanelNothingIsLost) {
  // A screen without an amulet panel places nothing.
  screen_->assign = nullptr;
  // The callback is now empty and calling it would throw, so the use has to test it first and
  // treat its absence like a refusal.
  Give("amulet_item_oil_lamp_small", 1);
  CommonItems::UseItem("amulet_item_oil_lamp_small");
  EXPECT_EQ(Held("amulet_item_oil_lamp_small"), 1);
}

// A placed amulet costs one amulet and one matching artifact item: 2 amulets become 1, and 1
// artifact becomes 0.
TEST_F(AmuletItemsTest, APlacedArtifactAmuletTakesItsArtifactItemAndClosesTheInventory) {
  Give("amulet_07", 2);
  Give("artifact_07_final", 1);
  InventoryDialog::OpenInstance(screen_);
  // Lets the opening finish. Without an open inventory at this point, the closing check at the end
  // would pass without proving anything.
  Settle();
  ASSERT_TRUE(InventoryDialog::IsInstanceOpen(screen_));
  CommonItems::UseItem("amulet_07");
  EXPECT_EQ(assigned(), Strings{"amulet_07"});
  EXPECT_EQ(Held("amulet_07"), 1);
  EXPECT_EQ(Held("artifact_07_final"), 0);
  EXPECT_TRUE(Reported("ce_use_amulet"));
  // The closing also needs time to finish, so the inventory is looked at after this.
  Settle();
  EXPECT_FALSE(InventoryDialog::IsInstanceOpen(screen_));
}

// The artifact item is optional. The amulet is still spent, and the artifact count stays at 0
// instead of dropping below it or blocking the use.
TEST_F(AmuletItemsTest, AnArtifactAmuletWithoutItsArtifactItemIsPlacedAlone) {
  Give("amulet_37", 1);
  CommonItems::UseItem("amulet_37");
  EXPECT_EQ(Held("amulet_37"), 0);
  EXPECT_EQ(Held("artifact_37_final"), 0);
}

// ---- taps and the bank start

TEST_F(AmuletItemsTest, TheTapsOfTheAmuletsWithTheirOwnDialog) {
  // The result tells whether the amulet has a tap function of its own. An ordinary booster has
  // none and gives false, while the overlay amulet below gives true although its function has no
  // effect.
  EXPECT_FALSE(CommonItems::StartAmuletCustomFunction("amulet_item_eye_wisdom_big"));
  EXPECT_TRUE(CommonItems::StartAmuletCustomFunction("amulet_zq_overlay_0"));  // does nothing
  CommonItems::StartAmuletCustomFunction("amulet_chest_offer");
  // Tapped twice on purpose: each tap must send its own notice, so two entries are expected.
  CommonItems::StartAmuletCustomFunction("amulet_chest_offer");
  EXPECT_EQ(chest_checks_, (std::vector<bool>{false, false}));

  CommonItems::StartAmuletCustomFunction("amulet_spring_event_2015");
  CommonItems::StartAmuletCustomFunction("amulet_winter_event_2013");
  // The skins must arrive in the order of the taps, spring before winter.
  EXPECT_EQ(event_dialogs_,
            (std::vector<SelectorSkins>{SelectorSkins::SPRING, SelectorSkins::WINTER}));
  // The second argument marks the dialog as opened by hand. The first names the event in its own
  // wording, which need not match the amulet id: the 2013 winter amulet reports as christmas.
  EXPECT_TRUE(Reported("ce_action_dialog('spring_event', 'manual')"));
  EXPECT_TRUE(Reported("ce_action_dialog('christmas', 'manual')"));

  CommonItems::StartAmuletCustomFunction("amulet_harvest_download");
  // Download amulets use the notice for coming events, which has its own list here, so this entry
  // does not mix with the two event dialogs above.
  EXPECT_EQ(coming_dialogs_, std::vector<SelectorSkins>{SelectorSkins::HARVEST});

  CommonItems::StartAmuletCustomFunction("amulet_halloween");
  EXPECT_TRUE(Reported("ce_action_dialog('halloween', 'manual')"));
  // None of the taps so far may open the bank notice, which belongs to the bank amulet's start.
  EXPECT_EQ(BankActionDialog::GetInstance(engine::CurrentScreen()), nullptr);
}

TEST_F(AmuletItemsTest, TheWinter2014EventAmuletReportsUnderAName) {
  CommonItems::StartAmuletCustomFunction("amulet_winter_event_2014");
  // This winter event has a skin of its own, apart from the WINTER that the 2013 amulet sends, and
  // the report likewise carries the year.
  EXPECT_EQ(event_dialogs_, std::vector<SelectorSkins>{SelectorSkins::WINTER_2014});
  EXPECT_TRUE(Reported("ce_action_dialog('christmas_2014', 'manual')"));
}

TEST_F(AmuletItemsTest, TheBankStartKeepsTheLevelTakesTheCrystalAndShowsTheNotice) {
  // Given beforehand, so that the start has a crystal to take; the count below goes from 1 to 0.
  Give("other_items_philosophical_crystal", 1);
  EXPECT_TRUE(CommonItems::StartAmuletOnStart("amulet_bank"));
  // The start stores the player's current level as the level of last use. The level is optional,
  // so the expected value falls back to 1, and the cast matches the number type of the stored one.
  EXPECT_EQ(User::GetActionLastUseLevel("amulet_bank"),
            static_cast<double>(User::GetUserLevel().value_or(1)));
  EXPECT_EQ(Held("other_items_philosophical_crystal"), 0);
  const BankActionDialog* notice = BankActionDialog::GetInstance(engine::CurrentScreen());
  // Fatal, because the checks below read through this pointer.
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->amulet_id(), std::optional<std::string>("amulet_bank"));
  EXPECT_EQ(notice->title_lbl()->text(), "Bank Bonus");
  // Compared with the string table and not with a literal, so a reworded text does not break the
  // test, while a wrong key does.
  EXPECT_EQ(notice->info_lbl()->text(), GetString("items", "bank_amulet_dlg_info_lbl"));
  // Only the bank amulet has a start.
  EXPECT_FALSE(CommonItems::StartAmuletOnStart("amulet_item_dove"));
}

TEST_F(AmuletItemsTest, TheBankMarkBelongsToANewSaveNotToEveryLoadOfTheCatalogue) {
  // The save that the fixture starts from already carries the mark.
  EXPECT_TRUE(User::GetMarketingAmuletComplete("amulet_bank"));
  // Cleared first, as otherwise a mark set again by the reload could not be told from the one that
  // was there before.
  User::ClearMarketingAmuletComplete("amulet_bank");
  // Rebuilding the catalogue must leave the user's data alone; if the mark were set while records
  // are built, each balance change would bring it back.
  CommonItems::Reaload();  // a balance change rebuilds the catalogue
  EXPECT_FALSE(User::GetMarketingAmuletComplete("amulet_bank"));
  // Creating user data is the step that sets the mark, so it returns here.
  UserSaves::CreateNewUserData();
  EXPECT_TRUE(User::GetMarketingAmuletComplete("amulet_bank"));
}

}  // namespace
}  // namespace qm::testing
