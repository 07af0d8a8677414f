// The wishlist strip's answers to add and remove requests: a full list gives up its newest item
// for the new one, an item stands in the list once, the balance switch refuses adding but never
// removing; and which items may carry a toggle.
#include "game/rules/collections/wishlist_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/balance/balance_access.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/records_fixture.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_wishlist.h"

namespace qm::testing {
namespace {

using Ids = std::vector<std::string>;
using WishlistRequests::AddResult;

// Checks how the saved wishlist changes under add and remove requests, and which item records pass
// the eligibility check. Every test starts from the state SetUp leaves: the base fixture first,
// then an initialised wishlist, then a published balance with the switch on. Fill and Switch put
// the save and the balance into the wanted state directly, the request under test runs next, and
// User::GetWishlist reads back what was stored.
class WishlistRequestsTest : public records::RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    User::InitWishlist();
    Switch(true);
  }
  static void Switch(bool on) {
    // The published table holds this one key and nothing else, so a test that needs another
    // balance value has to add it here.
    Balance::Publish(
        Balance::Ref(Value(Table::Map({{"kithaven", Table::Map({{"wishlist_enable", on}})}}))));
  }
  static void Fill(const Ids& ids) {
    TableRef list = Table::New();
    for (const std::string& id : ids) list->Append(Value(id));
    User::GetKithavenSection()->Set("wishlist", list);
  }
};

TEST_F(WishlistRequestsTest, AddingAppendsOrReplacesTheNewest) {
  struct Case {
    const char* name;
    Ids before;
    bool switch_on;
    AddResult result;
    // The ids the answer reports, the displaced one first: adding to a full a to e gives e, then
    // toy_car, and a refusal gives none.
    Ids changed;
    Ids after;
  };
  const Case cases[] = {
      {"an empty list", {}, true, AddResult::Added, {"toy_car"}, {"toy_car"}},
      {"the fifth place",
       {"a", "b", "c", "d"},
       true,
       AddResult::Added,
       {"toy_car"},
       {"a", "b", "c", "d", "toy_car"}},
      {"a sixth replaces the newest",
       {"a", "b", "c", "d", "e"},
       true,
       AddResult::Replaced,
       {"e", "toy_car"},
       {"a", "b", "c", "d", "toy_car"}},
      {"an item already listed", {"toy_car"}, true, AddResult::Refused, {}, {"toy_car"}},
      {"the switch off", {"a"}, false, AddResult::Refused, {}, {"a"}},
  };
  for (const Case& c : cases) {
    // List and switch are both set anew for each row, so no row depends on the one before it.
    Fill(c.before);
    Switch(c.switch_on);
    const WishlistRequests::Added added = WishlistRequests::Add("toy_car");
    EXPECT_EQ(added.result, c.result) << c.name;
    EXPECT_EQ(added.changed, c.changed) << c.name;
    EXPECT_EQ(User::GetWishlist(), c.after) << c.name;
  }
}

TEST_F(WishlistRequestsTest, RemovingWorksWhereverTheItemStandsAndWithTheSwitchOff) {
  Fill({"a", "toy_car", "b"});
  Switch(false);
  EXPECT_EQ(WishlistRequests::Remove("toy_car"), "toy_car");
  EXPECT_EQ(User::GetWishlist(), (Ids{"a", "b"}));
  // A second removal finds nothing, answers with no value and leaves the other items as they
  // stand.
  EXPECT_FALSE(WishlistRequests::Remove("toy_car").has_value());
  EXPECT_EQ(User::GetWishlist(), (Ids{"a", "b"}));
  EXPECT_THROW(WishlistRequests::Remove(""), GameAssertion);
  // The switch is still off here, so Add must check the id before the switch: an empty id is an
  // assertion, not a Refused answer.
  EXPECT_THROW(WishlistRequests::Add(""), GameAssertion);
}

TEST_F(WishlistRequestsTest, OnlyPlainCollectionPartsMayBeWished) {
  EXPECT_TRUE(WishlistRequests::IsEligible("toy_car"));
  EXPECT_FALSE(WishlistRequests::IsEligible("toy_box")) << "a final item";
  EXPECT_FALSE(WishlistRequests::IsEligible("hint_item_hint")) << "not a collection part";
  // The record is changed in place, so eligibility has to be read from the item data at the time
  // of the call.
  CommonItems::GetItemData("toy_doll")->RawSet(Value("exclude_from_wishlist"), Value(true));
  EXPECT_FALSE(WishlistRequests::IsEligible("toy_doll"));
  CommonItems::GetItemData("toy_car")->RawSet(Value("support_type"), Value(10));
  EXPECT_FALSE(WishlistRequests::IsEligible("toy_car")) << "an event's collection";
}

}  // namespace
}  // namespace qm::testing
