// The runner's controls of the local store, the local offers service, the local social
// networks, the local notifications, the local game service and the local download manager: the
// answer the store gives the next purchase, whether it can be reached, the player's answer to a
// shown offer, the posts a network was asked for and the outcome of its next login or post, the
// reminders scheduled, the achievement submissions received with the answer to the next one, and
// the network holding a running download and letting it go on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm::app {

inline constexpr const char* kStoreCommandHelp =
    "  store next ANSWER  the store's answer to the next purchase: bought, cancelled, failed,\n"
    "                   late (charged; the answer comes at the next start) or restored\n"
    "                   (charged; the answer is lost, the store lists the purchase)\n"
    "  store reachable on|off  whether the store can be reached\n"
    "  store checksums on|off  whether the store gives a checksum with each purchase it\n"
    "                   delivers (on at first; off, the game tells its purchases apart by\n"
    "                   the store's records)\n"
    "  offer touch|close|timeout PLACEMENT  the player's answer to the offer the offers\n"
    "                   service shows for a placement\n"
    "  social facebook|twitter show  the posts the network was asked for, with their text,\n"
    "                   link, picture file and outcome\n"
    "  social facebook|twitter fail|cancel  the network's next login or post fails, or the\n"
    "                   player cancels it\n"
    "  notifications    the reminders the notification service holds, soonest first: local\n"
    "                   date and time, and text\n"
    "  gameservice      each achievement submission the game service received: its id,\n"
    "                   percent and answer (ok, failed, waiting, never answered)\n"
    "  gameservice fail [MS], gameservice never, gameservice late MS  the game service's\n"
    "                   answer to the next submission fails (after MS milliseconds), never\n"
    "                   comes, or comes after MS milliseconds\n"
    "  download pause ID, download resume ID  the network holds a running content download\n"
    "                   where it is (its status message: the connection was lost), or lets\n"
    "                   it go on\n";

// Runs one `store ...`, `offer ...`, `social ...`, `notifications`, `gameservice ...` or
// `download ...` command (its words, the command's name first); an error
// text, or empty with what it did in `out`.
std::string RunStoreCommand(const std::vector<std::string>& words, std::string& out);

// Tells `line` of each purchase that ends with nothing bought, as the local store answers it:
// "purchase money_purchase_02 cancelled (no change)", "... failed (no change)", and each charge
// whose answer this session never gets: "purchase money_purchase_02 charged, its answer late
// (credited at the next start)". A purchase that goes through is told by the change lines of
// what it credits.
void HearFruitlessPurchases(std::function<void(const std::string& line)> line);

}  // namespace qm::app
