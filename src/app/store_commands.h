// The runner's controls of the local store and the local offers service: the answer the store
// gives the next purchase, whether it can be reached, and the player's answer to a shown offer.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

inline constexpr const char* kStoreCommandHelp =
    "  store next ANSWER  the store's answer to the next purchase: bought, cancelled, failed,\n"
    "                   late (charged; the answer comes at the next start) or restored\n"
    "                   (charged; the answer is lost, the store lists the purchase)\n"
    "  store reachable on|off  whether the store can be reached\n"
    "  offer touch|close|timeout PLACEMENT  the player's answer to the offer the offers\n"
    "                   service shows for a placement\n";

// Runs one `store ...` or `offer ...` command (its words, the command's name first); an error
// text, or empty with what it did in `out`.
std::string RunStoreCommand(const std::vector<std::string>& words, std::string& out);

}  // namespace qm::app
