// The player's social-network records in the save: the Facebook and Twitter login flags and
// "post" checkboxes (`login_data`), the day of the last post to each network, which decides
// whether a post earns a reward today, whether each network's login reward was paid, whether
// social features are unlocked (`login_data.is_social_web`), whether the friends service is usable
// and whether the first Facebook login happened.
#pragma once

#include "core/value.h"

namespace qm::User {

// `login_data.login_on_facebook` / `login_on_twitter`: true only when exactly true. Setting the
// Twitter status to true while it is not reports the login to analytics first.
bool getFacebookStatus();
void setFacebookStatus(bool logged_in);
bool getTwitterStatus();
void setTwitterStatus(bool logged_in);

// `login_data.facebook_post` / `twitter_post`: true only when exactly true.
bool getFacebookCheckboxStatus();
void setFacebookCheckboxStatus(bool ticked);
bool getTwitterCheckboxStatus();
void setTwitterCheckboxStatus(bool ticked);

// `twitter_login_status` / `facebook_login_status` of the save: the login award was paid.
bool getTwitterLoginRewardStatus();
void setTwitterLoginRewardStatus(bool paid);
bool getFacebookLoginRewardStatus();
void setFacebookLoginRewardStatus(bool paid);

// True when no post date is stored or today (local device time) is a later calendar day than the
// stored `twitter_post_date` / `facebook_post_date`; hours are not compared.
bool getTwitterPostStatus();
bool getFacebookPostStatus();
// Records today (year, month, day, hour) as the day of the last post when no date is stored or
// the post status is true, and logs "twitter posted" / "facebook posted"; otherwise keeps the date.
void setTwitterPostDate();
void setFacebookPostDate();
// The stored date records (nil when none).
Value getTwitterPostDate();
Value getFacebookPostDate();

// `login_data.is_social_web` (Truthy).
bool isSocialWebEnabled();
void setSocialWeb(bool enabled);
// Unlocks social features once the completed quests reach the balance's
// `social_web_unlock_value`; never locks them again.
void SocialWebStatusManagement();

// `is_friends_available` (Truthy).
bool isFriendsAvailable();
void setFriendsAvailable(bool available);

// `is_facebook_first_login_done` (Truthy); the setter only sets true.
void SetFirstFacebookLoginDone();
bool IsFirstFacebookLoginDone();

}  // namespace qm::User
