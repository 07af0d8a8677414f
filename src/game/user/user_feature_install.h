// Hands the answers of the mini-game, achievement, collection, notebook, totem, statistics, event,
// amulet and chest-offer records to the modules that ask for them through their links: the
// profile's start-up steps, statistics counters and amulet and chest-offer questions of the
// balance's player state (GameValueLinks: members already filled stay), and the running event,
// completed quests, mini-game unlock, bonus use and screen particle answers (ProfileLinks,
// RecordLinks, the analytics facade), which these records now give in place of the stand-ins.
#pragma once

namespace qm::User {

void InstallFeatureLinks();

}  // namespace qm::User
