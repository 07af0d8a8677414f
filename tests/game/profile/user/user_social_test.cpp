// The social layer's records: the wishlist rules and its mirror on the friends service, the
// network login flags and post days, the unlock of social features, the service's notice flags
// and the guest list.
#include "game/profile/user/user_social.h"

#include <gtest/gtest.h>

#include "services/local_friends.h"
#include "services/services.h"

#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/profile/user/records_fixture.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_wishlist.h"

namespace qm {
namespace {

// The send counter and the mirrored list are read from the local implementation, hence the
// downcast. A reference cast throws std::bad_cast when another implementation is installed, so a
// wrong setup fails the test at once.
const services::LocalFriends& ServiceFriends() {
  return dynamic_cast<const services::LocalFriends&>(services::Friends());
}

using testing::records::RecordsTest;
using Ids = std::vector<std::string>;

class UserSocialTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    User::InitWishlist();
  }
  // Writes the list straight into the save and so goes round AddItemInWishlist, its limit and its
  // sending. A case can then start from any list, a full one included.
  void Fill(const Ids& ids) {
    TableRef list = Table::New();
    for (const std::string& id : ids) list->Append(Value(id));
    User::GetKithavenSection()->Set("wishlist", list);
  }
  void At(engine::CalendarTime local) { engine::SetDeviceTime(engine::FromUtcCalendar(local)); }
};

// One wishlist operation: the list before, the call, its result, the list after, and whether the
// friends service was sent the new list.
struct WishCase {
  const char* name;
  Ids before;
  enum { Add, Remove, Pop } op;
  // For Add and Remove this is the argument; for Pop it is the id expected back, left empty when
  // nothing can be popped.
  const char* item;
  bool result;
  Ids after;
  bool sent;
};

TEST_F(UserSocialTest, WishlistRules) {
  // The list holds five ids at most: the fifth is taken, the sixth is refused and nothing is sent.
  // Duplicates are allowed, and removing takes the first match only, so a, b, a without a becomes
  // b, a. Pop takes from the end and sends nothing, even when it succeeds.
  const WishCase cases[] = {
      {"add to an empty list", {}, WishCase::Add, "a", true, {"a"}, true},
      {"the fifth wish",
       {"a", "b", "c", "d"},
       WishCase::Add,
       "e",
       true,
       {"a", "b", "c", "d", "e"},
       true},
      {"a sixth wish",
       {"a", "b", "c", "d", "e"},
       WishCase::Add,
       "f",
       false,
       {"a", "b", "c", "d", "e"},
       false},
      {"the same id twice", {"a"}, WishCase::Add, "a", true, {"a", "a"}, true},
      {"remove the first of two", {"a", "b", "a"}, WishCase::Remove, "a", true, {"b", "a"}, true},
      {"remove an id not held", {"a"}, WishCase::Remove, "z", false, {"a"}, false},
      {"pop the last", {"a", "b"}, WishCase::Pop, "b", true, {"a"}, false},
      {"pop an empty list", {}, WishCase::Pop, "", false, {}, false},
  };
  for (const WishCase& c : cases) {
    Fill(c.before);
    // The service counts sends over all cases, so only the difference from this point on belongs
    // to the case.
    const int sends = ServiceFriends().wishlist_sends();
    bool result = false;
    switch (c.op) {
      case WishCase::Add:
        result = User::AddItemInWishlist(c.item);
        break;
      case WishCase::Remove:
        result = User::RemoveItemFromWishlist(c.item);
        break;
      case WishCase::Pop: {
        std::optional<std::string> popped = User::WishlistPopItem();
        result = popped.has_value();
        // An empty list pops as an empty optional, which must not be dereferenced.
        if (popped) {
          EXPECT_EQ(*popped, c.item) << c.name;
        }
        break;
      }
    }
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(User::GetWishlist(), c.after) << c.name;
    EXPECT_EQ(User::GetWishlistSize(), static_cast<int>(c.after.size())) << c.name;
    EXPECT_EQ(ServiceFriends().wishlist_sends(), sends + (c.sent ? 1 : 0)) << c.name;
    // After an operation that sends nothing, the service may still hold an older list, so the
    // mirror is compared only after a send.
    if (c.sent) {
      EXPECT_EQ(ServiceFriends().wishlist(), c.after) << c.name;
    }
  }
}

TEST_F(UserSocialTest, WishlistReadsGiveCopies) {
  Fill({"a"});
  Ids copy = User::GetWishlist();
  // Changes the returned vector only; the size read next still comes from the save and stays 1.
  copy.push_back("b");
  EXPECT_EQ(User::GetWishlistSize(), 1);
  EXPECT_TRUE(User::IsInWishlist("a"));
  EXPECT_FALSE(User::IsInWishlist("b"));
  // An empty id is a caller's mistake and raises an assertion instead of answering false.
  EXPECT_THROW(User::IsInWishlist(""), GameAssertion);
  // InitWishlist keeps what is there.
  User::InitWishlist();
  EXPECT_EQ(User::GetWishlist(), Ids{"a"});
}

TEST_F(UserSocialTest, LoginFlagsAreTrueOnlyWhenExactlyTrue) {
  TableRef login = Save()->Get("login_data").AsTable();
  // A number, a string, a table, false and nil must all read as not logged in; a value that merely
  // looks true is not enough.
  for (Value v : {Value(1), Value("yes"), Value(Table::New()), Value(false), Value()}) {
    login->Set("login_on_facebook", v);
    EXPECT_FALSE(User::getFacebookStatus()) << v.TypeName();
  }
  User::setFacebookStatus(true);
  EXPECT_TRUE(User::getFacebookStatus());
  EXPECT_FALSE(User::getTwitterCheckboxStatus());
  User::setTwitterCheckboxStatus(true);
  EXPECT_TRUE(User::getTwitterCheckboxStatus());
}

TEST_F(UserSocialTest, TheTwitterLoginIsReportedOnce) {
  User::setTwitterStatus(true);
  User::setTwitterStatus(true);
  // Two calls with true leave one report, because the second changes nothing.
  EXPECT_EQ(Lines("analytics report").size(), 1u);
  User::setTwitterStatus(false);
  EXPECT_FALSE(User::getTwitterStatus());
}

// A post at one time and a check at another; status tells whether a new post would be rewarded at
// the check.
struct PostCase {
  const char* name;
  engine::CalendarTime post;
  engine::CalendarTime check;
  bool status;
};

TEST_F(UserSocialTest, APostIsRewardedAgainOnALaterCalendarDay) {
  // Calendar days are compared, not elapsed hours. From 22:00 on 31 December to 01:00 on 1 January
  // is three hours and gives true, while 10:00 to 23:00 on one day is thirteen hours and gives
  // false. From 30 March to 2 April the day number falls but the date is later. A clock set back a
  // day gives false.
  const PostCase cases[] = {
      {"31 December, then 1 January", {2025, 12, 31, 22}, {2026, 1, 1, 1}, true},
      {"10:00, then 23:00 the same day", {2026, 3, 10, 10}, {2026, 3, 10, 23}, false},
      {"end of February, then March", {2024, 2, 29, 23}, {2024, 3, 1, 0}, true},
      {"a later month, an earlier day", {2026, 3, 30, 12}, {2026, 4, 2, 12}, true},
      {"the clock went back", {2026, 3, 10, 12}, {2026, 3, 9, 12}, false},
  };
  for (const PostCase& c : cases) {
    // Setting nil removes the date of the previous case; with no date a post is rewarded.
    Save()->Set("facebook_post_date", Value());
    EXPECT_TRUE(User::getFacebookPostStatus()) << c.name;
    At(c.post);
    User::setFacebookPostDate();
    At(c.check);
    EXPECT_EQ(User::getFacebookPostStatus(), c.status) << c.name;
  }
  // The stored record holds the day and hour only.
  Save()->Set("twitter_post_date", Value());
  At({2026, 3, 10, 10, 45, 12});
  User::setTwitterPostDate();
  Table* date = User::getTwitterPostDate().TablePtr();
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->Get("hour"), Value(10));
  EXPECT_TRUE(date->Get("min").IsNil());
  // A second post the same day keeps the first date.
  At({2026, 3, 10, 20});
  User::setTwitterPostDate();
  EXPECT_EQ(User::getTwitterPostDate().TablePtr()->Get("hour"), Value(10));
}

TEST_F(UserSocialTest, SocialFeaturesUnlockAtTheBalancesQuestCountAndStayUnlocked) {
  Balance::Publish(Balance::Ref(Value(Table::Map({{"social_web_unlock_value", 3}}))));
  auto completed = [](double quests) {
    UserRecords::Ensure(UserSaves::Data(), "statistics", "")->Set("quest_completed", quests);
  };
  // With an unlock value of 3, completed counts 1 and 2 keep the features locked, 3 unlocks them
  // and 4 leaves them so.
  const bool expected[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    completed(i + 1);
    User::SocialWebStatusManagement();
    EXPECT_EQ(User::isSocialWebEnabled(), expected[i]) << i + 1;
  }
  // The count drops back to 0, yet the features stay on: the unlock is remembered and not worked
  // out anew from the count.
  completed(0);
  User::SocialWebStatusManagement();
  EXPECT_TRUE(User::isSocialWebEnabled());
}

TEST_F(UserSocialTest, NoticeFlagsGuestsAndMessages) {
  EXPECT_FALSE(User::IsRegisteredNotificationShown());
  User::SetRegisteredNotificationShown();
  EXPECT_TRUE(User::IsRegisteredNotificationShown());
  EXPECT_FALSE(User::IsRegisteredNoResemble());
  EXPECT_EQ(User::GetKithavenMessageCount(), 0);
  User::SetKithavenMessageCount(4);
  EXPECT_EQ(User::GetKithavenMessageCount(), 4);
  User::AddToGuestList("ann");
  User::AddToGuestList("bob");
  // A guest already listed is not added again, and the list keeps the order of first arrival.
  User::AddToGuestList("ann");
  EXPECT_EQ(User::AllGuestList(), (Ids{"ann", "bob"}));
  User::ClearGuestList();
  EXPECT_TRUE(User::AllGuestList().empty());
}

}  // namespace
}  // namespace qm
