// The stamps paid for social actions: once for the first successful post or login to a network
// (the balance's `on_facebook_login` / `on_twitter_login`), then at most once per calendar day for
// a post (`on_facebook_post_reward` / `on_twitter_post_reward`).
#pragma once

namespace qm::Utils {

// Pays the award due now, if any: books it as gifted stamps, reports it to analytics, adds it to
// the received-stamps statistics, drops it on the current screen when the screen can show drops,
// and adds the stamps.
void addFacebookAward();
void addTwitterAward();

}  // namespace qm::Utils
