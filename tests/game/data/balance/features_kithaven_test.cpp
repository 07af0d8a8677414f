// Friends-service values: the cloud-save stages with their switches, differences and points, the
// threshold, and the wishlist switches with the post limit's fallback.
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// Publishes one small balance text before each test and reads it back through the Balance getters.
// Tests change the loaded data in place with StoreInLoadedData, where an empty Value takes an
// entry away, and the next SetUp publishes the text anew. Points repeats the scoring rule on top
// of the getters, so its sums can be compared with the stored threshold.
const char* const kKithaven = R"(
  revision = 1,
  kithaven = {
    cloud_save_check = {
      experience = { enabled = true, diff = 500, cost = 2 },
      quests_completed = { enabled = true, diff = 3, cost = 2 },
      locations_completed = { enabled = true, diff = 300, cost = 1 },
      time_spent = { enabled = true, diff = 60, cost = 1 },
      collection_completed = { enabled = true, diff = 1, cost = 1 },
      energy_spent = { enabled = false, diff = 300, cost = 5 },
    },
    minimum_totall_cost = 3,
    wishlist_enable = true,
  },
)";

class KithavenTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    Publish(kKithaven);
  }
};

// The points a cloud copy scores by the stages, as the cloud-save rule adds them.
double Points(const std::map<std::string, double>& ahead_by) {
  double points = 0;
  for (const char* stage : Balance::kCloudSaveStages) {
    if (!Balance::CloudSaveCheckEnabled(stage)) continue;
    auto it = ahead_by.find(stage);
    // Reaching the difference exactly is enough: experience ahead by 500 against a diff of 500
    // scores its cost of 2, while time_spent ahead by 59 against 60 scores nothing.
    if (it != ahead_by.end() && it->second >= Balance::GetCloudSaveDiffValue(stage).value())
      points += Balance::GetClousSaveCheckCost(stage).value();
  }
  return points;
}

TEST_F(KithavenTest, StagesAddTheirPointsOnlyWhenEnabled) {
  EXPECT_EQ(Balance::GetCloudSaveDiffValue("experience"), 500);
  EXPECT_EQ(Balance::GetClousSaveCheckCost("quests_completed"), 2);
  EXPECT_EQ(Balance::GetCloudSaveMinimumTotallCost(), 3);
  // A disabled stage adds nothing however far ahead the copy is.
  EXPECT_FALSE(Balance::CloudSaveCheckEnabled("energy_spent"));
  EXPECT_EQ(Points({{"energy_spent", 10000}}), 0);
  EXPECT_EQ(Points({{"experience", 500}, {"time_spent", 59}}), 2);
  // 600 passes 500 for 2 points and 1 meets 1 for 1 point, so the sum of 3 just reaches the
  // threshold of 3.
  EXPECT_GE(Points({{"experience", 600}, {"collection_completed", 1}}),
            *Balance::GetCloudSaveMinimumTotallCost());
}

TEST_F(KithavenTest, AStageWithoutRecordIsADataError) {
  Balance::StoreInLoadedData({"kithaven", "cloud_save_check", "time_spent"}, Value());
  EXPECT_THROW(Balance::CloudSaveCheckEnabled("time_spent"), GameError);
  EXPECT_THROW(Balance::GetCloudSaveDiffValue("unknown_stage"), GameError);
  // An empty stage id is an assertion, a different error from the GameError of a stage the data
  // lacks.
  EXPECT_THROW(Balance::GetClousSaveCheckCost(""), GameAssertion);
}

TEST_F(KithavenTest, TheWishlistPostNamesOneItemWithoutALimit) {
  EXPECT_TRUE(Balance::IsWishlistEnable());
  EXPECT_EQ(Balance::GetWishlistFacebookPostLimit(), 1);
  Balance::StoreInLoadedData({"kithaven", "wishlist_facebook_post_limit"}, 4);
  EXPECT_EQ(Balance::GetWishlistFacebookPostLimit(), 4);
  Balance::StoreInLoadedData({"kithaven", "wishlist_enable"}, false);
  EXPECT_FALSE(Balance::IsWishlistEnable());
}

TEST_F(KithavenTest, ADownloadedCopyNeedsEveryStage) {
  Balance::RegisterKithavenValidators();
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
  Balance::StoreInLoadedData({"kithaven", "cloud_save_check", "energy_spent", "cost"}, Value());
  EXPECT_TRUE(Balance::Validate(Balance::Data()).has_value());
  // The cost taken away above would keep the validators refusing, so a whole text is published
  // again to test the absent experience record by itself.
  Publish(kKithaven);
  Balance::StoreInLoadedData({"kithaven", "cloud_save_check", "experience"}, Value());
  EXPECT_TRUE(Balance::Validate(Balance::Data()).has_value());
}

}  // namespace
}  // namespace qm::testing
