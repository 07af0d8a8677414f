// Purchase payloads the friends service keeps: how they are written, split and restored once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/kit/base/device_cases.h"
#include "game/store/user_saves.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

struct SplitCase {
  const char* name;
  const char* payload;
  std::optional<Kithaven::SplitPayload> expected;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class PayloadSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PayloadSplitTest, TheChecksumIsTheLastDigitFieldWithTextAfterIt) {
  const SplitCase& c = GetParam();
  std::optional<Kithaven::SplitPayload> split = Kithaven::SplitPurchasePayload(c.payload);
  ASSERT_EQ(split.has_value(), c.expected.has_value());
  if (!split) return;
  EXPECT_EQ(split->product_id, c.expected->product_id);
  EXPECT_EQ(split->checksum, c.expected->checksum);
  EXPECT_EQ(split->info, c.expected->info);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PayloadSplitTest,
    ::testing::Values(
        SplitCase{"product checksum and info", "goldpack_1|77|return { money = 500 }",
                  Kithaven::SplitPayload{"goldpack_1", 77, "return { money = 500 }"}},
        SplitCase{"no info after the checksum", "goldpack_1|77|", std::nullopt},
        SplitCase{"no checksum field", "goldpack_1|return { money = 500 }", std::nullopt},
        SplitCase{"a checksum in exponent form is no checksum", "goldpack_1|1e3|return {}",
                  std::nullopt},
        SplitCase{"a signed checksum is no checksum", "goldpack_1|-5|return {}", std::nullopt},
        SplitCase{"a product id with a digit field", "com.pack|2|gold|88|return {}",
                  Kithaven::SplitPayload{"com.pack|2|gold", 88, "return {}"}},
        SplitCase{"info holding bars", "goldpack_1|77|a|b",
                  Kithaven::SplitPayload{"goldpack_1", 77, "a|b"}},
        SplitCase{"an empty product", "|77|info", std::nullopt},
        SplitCase{"nothing at all", "", std::nullopt}),
    ByName());

class PayloadRestoreTest : public RunTest {
 protected:
  void SetUp() override {
    UserSaves::SetData(Table::Map({{"purchases_crc", Table::List({Value(5.0)})}}));
  }
  static std::size_t Checksums() {
    Value list = UserSaves::Data()->Get("purchases_crc");
    return list.IsTable() ? list.AsTable()->Length() : 0;
  }
};

TEST_F(PayloadRestoreTest, NothingIsCreditedWithoutAListOrForAKnownOrMissingChecksum) {
  // Held by the list already, with a checksum of 0 (nothing to tell it by), or not split: none is
  // credited or recorded.
  for (const char* payload :
       {"goldpack_1|5|return {}", "goldpack_1|0|return {}", "goldpack_1|return {}"}) {
    Kithaven::OnRestorePurchaseCallback(payload);
    EXPECT_EQ(Checksums(), 1u) << payload;
  }
  UserSaves::SetData(Table::New());
  Kithaven::OnRestorePurchaseCallback("goldpack_1|9|return {}");
  EXPECT_TRUE(UserSaves::Data()->Get("purchases_crc").IsNil());
}

// A payload handed over twice in one start (the service kept it twice) while the loading checks
// against the save as it was loaded: the second finds the checksum the first put into the live
// save and credits nothing.
TEST_F(PayloadRestoreTest, APayloadHandedOverTwiceIsCreditedOnce) {
  double coins = 0;
  PurchaseRestore::Credit& credit = PurchaseRestore::Environment();
  credit.purchase_info = [](const std::string&) {
    return PurchaseRestore::ProductInfo{"money", Table::Map({{"money", 2000.0}}), 2200, 0};
  };
  credit.add_money = [&](double n) { coins += n; };
  credit.add_received_coins = [](const TableRef&) {};
  Kithaven::GetState().local_save = DeepCopy(UserSaves::Data());
  for (int i = 0; i < 2; ++i) Kithaven::OnLoadingRestorePurchaseCallback("goldpack_1|77|return {}");
  EXPECT_EQ(coins, 2000);
  EXPECT_EQ(Checksums(), 2u);
}

TEST_F(PayloadRestoreTest, KeptPayloadsThatDoNotSplitStayKept) {
  UserSaves::Data()->Set("purchase_payload",
                         Table::List({Value("goldpack_1|5|return {}"), Value("goldpack_1|")}));
  Kithaven::RestorePayloadPurchases();
  Value kept = UserSaves::Data()->Get("purchase_payload");
  ASSERT_TRUE(kept.IsTable());
  ASSERT_EQ(kept.AsTable()->Length(), 1u);
  EXPECT_EQ(kept.AsTable()->Get(1.0), Value("goldpack_1|"));
}

}  // namespace
}  // namespace qm::testing
