// The store variants: the six shipped records against the rules of their ids, the choice by the
// platform's store id, the look-ups by key and the refusal of unsound records.
#include "game/common/constants/store_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/error.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "support/test_run.h"

namespace qm {
namespace {

// The order matters: ProductIdsArePrefixPlusSuffix expects a store with n purchases to have
// exactly the first n keys. For nook n is 17, so its record ends with special_deal and lacks the
// last four: wonderful_deal, incredible_deal, superior_deal and promo_code_001.
const std::vector<std::string> kPurchaseKeys = {
    "starterpack",   "goldpack_1",   "goldpack_2",     "goldpack_3",      "goldpack_4",
    "goldpack_5",    "goldpack_6",   "stampspack_1",   "stampspack_2",    "stampspack_3",
    "stampspack_4",  "stampspack_5", "stampspack_6",   "mega_deal",       "super_deal",
    "hyper_deal",    "special_deal", "wonderful_deal", "incredible_deal", "superior_deal",
    "promo_code_001"};

// The order carries no meaning here, but the list must be complete: its size is compared with the
// Apple record's, so an achievement added to the records needs its key here too.
const std::vector<std::string> kAchievementKeys = {"achievement_black_cats_01",
                                                   "achievement_level_up_02",
                                                   "achievement_hint_item_hint_03",
                                                   "achievement_hint_item_photo_01",
                                                   "achievement_hint_item_palette_01",
                                                   "achievement_hint_item_lamp_01",
                                                   "achievement_hint_item_day_01",
                                                   "achievement_gold_locations_01",
                                                   "achievement_energy_spent_02",
                                                   "achievement_amulets_used_02",
                                                   "achievement_fastrun_02",
                                                   "achievement_fastrun_04",
                                                   "achievement_collection_compile_01",
                                                   "achievement_artifacts_compile_02",
                                                   "achievement_buy_time_02",
                                                   "achievement_quest_completed_01",
                                                   "achievement_gold_houses_02",
                                                   "achievement_find_stamps_02",
                                                   "achievement_ho_mode_text_02",
                                                   "achievement_ho_mode_silhouette_02",
                                                   "achievement_ho_mode_night_02",
                                                   "achievement_puzzle_complete_02",
                                                   "achievement_complects_used_01",
                                                   "achievement_social_web_post_02",
                                                   "achievement_social_web_post_04",
                                                   "achievement_gold_collected_03",
                                                   "achievement_misclicks_done_02",
                                                   "achievement_locations_failed_01",
                                                   "achievement_locations_unlocked_01",
                                                   "achievement_puzzles_completed_02",
                                                   "achievement_number_of_nights_played_03",
                                                   "achievement_number_of_mornings_played_04",
                                                   "achievement_maximum_combo_value_03",
                                                   "achievement_maximum_combo_value_05",
                                                   "achievement_totall_combo_value_03",
                                                   "achievement_black_cats_04",
                                                   "achievement_level_up_05",
                                                   "achievement_hint_item_hint_05",
                                                   "achievement_hint_item_photo_03",
                                                   "achievement_hint_item_day_04",
                                                   "achievement_gold_locations_03",
                                                   "achievement_energy_spent_04",
                                                   "achievement_collection_compile_04",
                                                   "achievement_complects_used_02",
                                                   "achievement_gold_collected_05",
                                                   "achievement_totall_combo_value_05",
                                                   "achievement_stamps_spent_02",
                                                   "achievement_stamps_spent_04",
                                                   "achievement_quest_completed_04",
                                                   "achievement_gold_houses_04",
                                                   "achievement_visited_new_friend_01",
                                                   "achievement_visited_new_friend_04",
                                                   "achievement_actions_on_friend_02",
                                                   "achievement_actions_on_friend_05",
                                                   "achievement_reputation_level_up_02",
                                                   "achievement_reputation_level_up_05",
                                                   "achievement_strength_spent_02",
                                                   "achievement_strength_spent_04"};

// The store's suffix of a purchase key.
std::string Suffix(const std::string& key, bool mac) {
  // The starter pack is the one key that serves as its own suffix.
  if (key == "starterpack") return key;
  // "goldpack_" has 9 characters, so goldpack_1 becomes goldpack1; "stampspack_" below has 11, so
  // stampspack_6 becomes stampspack6.
  if (key.rfind("goldpack_", 0) == 0) return "goldpack" + key.substr(9);
  if (key.rfind("stampspack_", 0) == 0) return "stampspack" + key.substr(11);
  // The number in this suffix does not come from the key, so it is written out whole.
  if (key == "promo_code_001") return "promocode.stampspack2";
  // What remains are the deals. mega_deal gives onetimeoffer.mega_deal, and on the Mac
  // onetimeoffer.real_mega_deal.
  return (mac ? "onetimeoffer.real_" : "onetimeoffer.") + key;
}

// Runs the look-ups against the records in the source tree. SetUp() only sets the folder and
// selects no store, which AppleRecordIsInstalledWhenNoneIsYet relies on.
class StoreInfoTest : public testing::RunTest {
 protected:
  void SetUp() override { engine::SetGameFolder(QM_SOURCE_DIR); }

  // The selected store stays current after the call, so each check must follow the Select() it
  // belongs to.
  void Select(std::optional<std::string_view> store_id) { StoreInfo::UpdateStoreInfo(store_id); }

  // The achievement ids of a store's record, by key.
  std::map<std::string, std::string> Achievements(std::string_view store_id) {
    // Leaves this store selected when it returns; callers that need another one must select it
    // again.
    Select(store_id);
    std::map<std::string, std::string> ids;
    // A key without an id is kept with an empty text, so the maps of all stores have the same keys
    // and a gap shows up in the comparisons.
    for (const std::string& key : kAchievementKeys)
      ids[key] = StoreInfo::AchievementId(key).value_or("");
    return ids;
  }
};

TEST_F(StoreInfoTest, ChoiceByThePlatformsStoreId) {
  // Ids are matched exactly, including case: "GOOGLE" does not select google. The Windows record
  // answers to "winrt" only; "windows" and "win" fall back to apple, as do an empty id and no id
  // at all.
  const std::pair<std::optional<std::string_view>, std::string_view> cases[] = {
      {std::nullopt, "apple"}, {"apple", "apple"},  {"google", "google"}, {"nook", "nook"},
      {"amazon", "amazon"},    {"mac", "mac"},      {"winrt", "winrt"},   {"windows", "apple"},
      {"win", "apple"},        {"GOOGLE", "apple"}, {"", "apple"},        {"ios", "apple"},
  };
  for (const auto& [platform_id, expected] : cases) {
    // A run of its own for each platform id keeps the store chosen in one case from deciding the
    // next. The game folder is set again for the new run, before the default record is loaded from
    // it.
    qm::testing::TestRun run;
    engine::SetGameFolder(QM_SOURCE_DIR);
    // The default goes in first and the platform's id is applied over it, so the fallback cases
    // start and end with apple.
    StoreInfo::InstallDefault();
    StoreInfo::UpdateStoreInfo(platform_id);
    EXPECT_EQ(StoreInfo::Id(), expected) << platform_id.value_or("(none)");
    // The id is also read from the record's table, so the typed value and the raw one cannot drift
    // apart.
    EXPECT_EQ(StoreInfo::Get()->RawGet("id"), Value(expected));
  }
}

TEST_F(StoreInfoTest, AppleRecordIsInstalledWhenNoneIsYet) {
  EXPECT_FALSE(StoreInfo::IsInstalled());
  // Asking for the id before a record is installed raises; it does not quietly answer apple.
  EXPECT_THROW(StoreInfo::Id(), GameAssertion);
  Select(std::nullopt);
  EXPECT_TRUE(StoreInfo::IsInstalled());
  EXPECT_EQ(StoreInfo::Id(), Store::APPLE);
}

TEST_F(StoreInfoTest, ProductIdsArePrefixPlusSuffix) {
  // `purchases` is both the size expected of the record and the number of leading entries of
  // kPurchaseKeys it must contain.
  struct Variant {
    std::string_view store;
    std::string prefix;
    std::size_t purchases;
  };
  const Variant variants[] = {
      {"apple", "com.zqe.quillmarshkv.", 21},
      {"google", "com.zqe.quillmarshkv.android.", 21},
      {"amazon", "com.zqe.quillmarshkv.android.amzn.", 21},
      {"mac", "com.zqe.quillmarshkv.mac.", 21},
      {"nook", "com.zqe.quillmarshkv.", 17},
      {"winrt", "com.zqe.quillmarshkv.winrt.", 21},
  };
  for (const Variant& v : variants) {
    Select(v.store);
    // Stops the test if the store was not switched, since the checks below would then compare
    // another store's record.
    ASSERT_EQ(StoreInfo::Id(), v.store);
    // The loop below looks up known keys only; the size check is what catches a purchase that
    // kPurchaseKeys does not list.
    EXPECT_EQ(StoreInfo::Current().purchases.size(), v.purchases) << v.store;
    for (std::size_t i = 0; i < kPurchaseKeys.size(); ++i) {
      const std::string& key = kPurchaseKeys[i];
      auto product = StoreInfo::ProductId(key);
      // Keys past the store's count must have no product. For nook this starts at index 17, and
      // the `continue` keeps the empty result from being dereferenced below.
      if (i >= v.purchases) {
        EXPECT_FALSE(product.has_value()) << v.store << " " << key;
        continue;
      }
      // For goldpack_2 the expected id is the store's prefix followed by goldpack2.
      EXPECT_EQ(product, v.prefix + Suffix(key, v.store == "mac")) << v.store << " " << key;
      // The way back must give the same key, which works only while no two keys of a store share a
      // product id.
      EXPECT_EQ(StoreInfo::PurchaseKey(*product), key);
    }
  }
}

TEST_F(StoreInfoTest, SampledProductsAndTheMacOffersKey) {
  // These ids are written out in full, so they also check Suffix(), which the test above takes for
  // granted.
  const std::tuple<std::string_view, std::string, std::string> cases[] = {
      {"apple", "goldpack_1", "com.zqe.quillmarshkv.goldpack1"},
      {"amazon", "mega_deal", "com.zqe.quillmarshkv.android.amzn.onetimeoffer.mega_deal"},
      {"mac", "mega_deal", "com.zqe.quillmarshkv.mac.onetimeoffer.real_mega_deal"},
      {"google", "stampspack_6", "com.zqe.quillmarshkv.android.stampspack6"},
      {"nook", "special_deal", "com.zqe.quillmarshkv.onetimeoffer.special_deal"},
      {"winrt", "promo_code_001", "com.zqe.quillmarshkv.winrt.promocode.stampspack2"},
  };
  for (const auto& [store, key, product] : cases) {
    Select(store);
    EXPECT_EQ(StoreInfo::ProductId(key), product) << store;
    // The same product has to be found in the raw table under purchases, for readers that do not
    // go through ProductId().
    EXPECT_EQ(GetPath(Value(StoreInfo::Get()), {"purchases", key}), Value(product));
  }
  Select("mac");
  // The Mac's "real_" belongs to the product id only; the key that comes back is the plain
  // super_deal.
  EXPECT_EQ(StoreInfo::PurchaseKey("com.zqe.quillmarshkv.mac.onetimeoffer.real_super_deal"),
            "super_deal");
  // With the Mac record selected, an offer id that has neither the "mac." part nor "real_" is
  // unknown: look-ups search the current store only.
  EXPECT_FALSE(StoreInfo::PurchaseKey("com.zqe.quillmarshkv.onetimeoffer.super_deal"));
  EXPECT_FALSE(StoreInfo::ProductId("goldpack_7"));
}

TEST_F(StoreInfoTest, AchievementIdsByStore) {
  // Each call switches the store and copies its ids out, so the five maps can be compared
  // afterwards whichever record is current.
  auto apple = Achievements("apple");
  auto amazon = Achievements("amazon");
  auto mac = Achievements("mac");
  auto win = Achievements("winrt");
  auto google = Achievements("google");
  EXPECT_EQ(win, apple);  // the Windows record uses the Apple ids
  // The Google ids are not derived from the Apple names, so they are only required to be present
  // and different from one another.
  std::set<std::string> google_ids;
  for (const std::string& key : kAchievementKeys) {
    const std::string apple_prefix = "com.zqe.quillmarshkv.";
    // Stops before substr() when the prefix is missing: an empty id, which stands for a missing
    // one, is shorter than the prefix and would make substr() throw.
    ASSERT_EQ(apple[key].rfind(apple_prefix, 0), 0u) << key;
    std::string name = apple[key].substr(apple_prefix.size());
    // The rest of an Apple id is a single name without dots; the Mac and Amazon ids are built from
    // that name.
    EXPECT_EQ(name.find('.'), std::string::npos) << key;
    EXPECT_EQ(mac[key], "com.zqe.quillmarshkv.mac." + name) << key;
    // The first gold achievement is the exception to the rule: its name is moneybag1 for Apple and
    // moneybags1 for Amazon. Both spellings are pinned in the table below.
    if (key != "achievement_gold_collected_03") {
      EXPECT_EQ(amazon[key], "quillmarshkv_" + name);
    }
    EXPECT_FALSE(google[key].empty()) << key;
    // insert() reports false for an id already in the set, so two keys that share a Google id fail
    // here.
    EXPECT_TRUE(google_ids.insert(google[key]).second) << key;
  }
  // Literal samples beside the rule above. They fix which number goes with which key:
  // black_cats_01 is catlover1 and black_cats_04 is catlover2, so the digits of the key are not
  // those of the id.
  const std::tuple<std::string, std::string, std::string> named[] = {
      {"achievement_black_cats_01", "com.zqe.quillmarshkv.catlover1", "quillmarshkv_catlover1"},
      {"achievement_black_cats_04", "com.zqe.quillmarshkv.catlover2", "quillmarshkv_catlover2"},
      {"achievement_fastrun_02", "com.zqe.quillmarshkv.thirstforspeed1",
       "quillmarshkv_thirstforspeed1"},
      {"achievement_fastrun_04", "com.zqe.quillmarshkv.thirstforspeed2",
       "quillmarshkv_thirstforspeed2"},
      {"achievement_gold_collected_03", "com.zqe.quillmarshkv.moneybag1",
       "quillmarshkv_moneybags1"},
      {"achievement_gold_collected_05", "com.zqe.quillmarshkv.moneybags2",
       "quillmarshkv_moneybags2"},
  };
  for (const auto& [key, apple_id, amazon_id] : named) {
    EXPECT_EQ(apple[key], apple_id);
    EXPECT_EQ(amazon[key], amazon_id);
  }
  // The Mac id follows the Apple spelling, without the "s".
  EXPECT_EQ(mac["achievement_gold_collected_03"], "com.zqe.quillmarshkv.mac.moneybag1");

  // The nook record has no achievements at all, so a key that is valid elsewhere gives no id, not
  // an empty one.
  Select("nook");
  EXPECT_FALSE(StoreInfo::HasAchievements());
  EXPECT_FALSE(StoreInfo::AchievementId("achievement_black_cats_01"));
  Select("apple");
  EXPECT_TRUE(StoreInfo::HasAchievements());
  // Together with the loop above, which finds an Apple id for every listed key, equal sizes mean
  // that the record has no achievement missing from kAchievementKeys.
  EXPECT_EQ(StoreInfo::Current().achievements->size(), kAchievementKeys.size());
}

TEST_F(StoreInfoTest, BundleIdsLinksAndPriceRetrieval) {
  // An empty `interval` means that the record sets none, which differs from an interval of 0; only
  // google and amazon set one.
  struct Case {
    std::string_view store;
    std::string tablet;
    std::string phone;
    std::optional<int64_t> interval;
    bool has_store_url;
  };
  const Case cases[] = {
      {"apple", "com.zqe.quillmarshkv.hd", "com.zqe.quillmarshkv", std::nullopt, true},
      {"google", "com.zqe.quillmarshkv.android", "com.zqe.quillmarshkv.android", 1000, true},
      {"amazon", "com.zqe.quillmarshkv.android.amzn", "com.zqe.quillmarshkv.android.amzn", 1000,
       true},
      {"mac", "com.zqe.quillmarshkv.mac", "com.zqe.quillmarshkv.mac", std::nullopt, true},
      {"nook", "com.zqe.quillmarshkv", "com.zqe.quillmarshkv", std::nullopt, false},
      {"winrt", "com.zqe.quillmarshkv.winrt", "com.zqe.quillmarshkv.winrt", std::nullopt, true},
  };
  std::string url;
  for (const Case& c : cases) {
    Select(c.store);
    // The argument chooses the phone's id when true and the tablet's when false. Only the Apple
    // record has two different ids, so it is the case that would reveal a mix-up.
    EXPECT_EQ(StoreInfo::BundleId(false), c.tablet) << c.store;
    EXPECT_EQ(StoreInfo::BundleId(true), c.phone) << c.store;
    EXPECT_EQ(StoreInfo::PriceRetrieveInterval(), c.interval) << c.store;
    EXPECT_EQ(StoreInfo::StoreUrl().has_value(), c.has_store_url) << c.store;
    // Nook has no store link, so the content is checked only where there is one.
    if (auto store_url = StoreInfo::StoreUrl()) {
      EXPECT_NE(store_url->find("zqstorecode="), std::string::npos) << c.store;
    }
    EXPECT_NE(StoreInfo::Url().find("/fb_detect/96/"), std::string::npos);
    // The first store's link becomes the reference. For that store the comparison below is
    // trivially true; it tells something from the second one on.
    if (url.empty()) url = StoreInfo::Url();
    EXPECT_EQ(StoreInfo::Url(), url) << c.store;  // the same link in all six
  }
  // The loop ended on winrt, so google is selected again before its link is compared in full.
  Select("google");
  EXPECT_EQ(
      *StoreInfo::StoreUrl(),
      "market://details?id=com.zqe.quillmarshkv.android&zqstorecode=com.zqe.quillmarshkv.android");
}

// Works on records written by the tests into the temporary folder, so malformed ones can be tried
// without touching the shipped files.
class StoreRecordErrorsTest : public testing::RunTest {
 protected:
  // A resolver that finds units in the temporary folder.
  StoreInfo::UnitResolver InTemp() {
    // The lambda reads home_ through `this`, so the resolver must not be used after the fixture is
    // gone. A unit name is turned into a path below home_ with ".tbl" added.
    return [this](const std::string& unit) { return home_.File(unit + ".tbl"); };
  }
  // Through the file layer, as a downloaded variant comes: the game reads the new text.
  void Write(std::string_view unit, const std::string& text) {
    // A failed ASSERT in a helper leaves the helper only; the calling test records the failure and
    // runs on.
    ASSERT_TRUE(engine::WriteFile(home_.File(std::string(unit) + ".tbl"), text));
  }
};

TEST_F(StoreRecordErrorsTest, UnsoundRecordsAreRefusedAndTheCurrentOneStays) {
  // A small record that is accepted: it has no achievements, no price interval and no phone id, so
  // none of these is required.
  const std::string good_apple =
      "StoreInfo = { id = Store.APPLE, url = 'u', bundle_id = { tablet = 't' },"
      " purchases = { starterpack = 'p' } }";
  Write(StoreInfo::kAppleUnit, good_apple);
  // A sound record must be current first; otherwise there would be nothing to show that a refusal
  // leaves the choice alone.
  StoreInfo::InstallDefault(InTemp());
  ASSERT_EQ(StoreInfo::Id(), "apple");

  // Each pair is a record and a piece of the message that must refuse it. Apart from the
  // unfinished table and the one that never sets StoreInfo, the records are well-formed and break
  // a single rule. Store.APPLE is a known id but the wrong one for Google's unit, while 'play' is
  // no store id at all. Two purchases with the product 'x' are refused because the look-up from
  // product to key would have two answers.
  const std::pair<std::string, std::string> cases[] = {
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' }, purchases = {},"
       " price_retrieve_interval = 'soon' }",
       "price_retrieve_interval"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' }, purchases = {},"
       " price_retrieve_interval = -5 }",
       "price_retrieve_interval"},
      {"StoreInfo = { id = Store.APPLE, url = 'u', bundle_id = { tablet = 't' }, purchases = {} }",
       "not the id of this store"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = 't', purchases = {} }", "bundle_id"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' } }", "purchases"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' },"
       " purchases = { a = 'x', b = 'x' } }",
       "two purchases"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' },"
       " purchases = { 'x' } }",
       "purchases"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' }, purchases = {},"
       " achievements = { a = 1 } }",
       "achievements"},
      {"StoreInfo = { id = 'play', url = 'u', bundle_id = { tablet = 't' }, purchases = {} }",
       "not a store id"},
      {"StoreInfo = { id = 'google', bundle_id = { tablet = 't' }, purchases = {} }", "'url'"},
      {"StoreInfo = { id = 'google', url = 'u', bundle_id = { tablet = 't' }, purchases = {",
       "store_google.tbl:1"},
      {"Other = { id = 'google' }", "store_google.tbl"},
  };
  for (const auto& [text, expected] : cases) {
    // Every round overwrites the same unit, so each update has to read the new text and not one
    // kept from the round before.
    Write(StoreInfo::kGoogleUnit, text);
    try {
      StoreInfo::UpdateStoreInfo("google", InTemp());
      ADD_FAILURE() << "accepted: " << text;
    } catch (const GameError& e) {
      // The message must name the cause as well as the file, so that a bad record can be found
      // from the log alone.
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("store_google.tbl"), std::string::npos) << e.what();
    }
    // Checked after each refusal: a record replaces the current one only once it has passed every
    // check, so nothing of the refused one may remain.
    EXPECT_EQ(StoreInfo::Id(), "apple");
  }

  // A unit that cannot be found is refused like an unsound one, and the current store stays here
  // too.
  ASSERT_TRUE(engine::RemoveFile(home_.File(std::string(StoreInfo::kGoogleUnit) + ".tbl")));
  EXPECT_THROW(StoreInfo::UpdateStoreInfo("google", InTemp()), GameError);
  EXPECT_EQ(StoreInfo::Id(), "apple");
}

// Needs no run and no files, as the mapping works on names alone. An unknown store id gets the
// default unit, but an unknown unit gets no store id: the fallback works in one direction only.
// The Windows unit ends in "win" while its store id is "winrt", so neither can be derived from the
// other.
TEST(StoreVariantUnitTest, UnitsAndTheirStoreIds) {
  EXPECT_EQ(StoreInfo::VariantUnit("winrt"), "assets/data/scripts/store_win");
  EXPECT_EQ(StoreInfo::VariantUnit("windows"), "assets/data/scripts/store");
  EXPECT_EQ(StoreInfo::VariantStoreId("assets/data/scripts/store_win"), "winrt");
  EXPECT_EQ(StoreInfo::VariantStoreId("assets/data/scripts/store"), "apple");
  EXPECT_FALSE(StoreInfo::VariantStoreId("assets/data/scripts/other"));
}

}  // namespace
}  // namespace qm
