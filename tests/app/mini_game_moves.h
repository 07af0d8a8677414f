// The moves the mini-games' program tests play, one table of script directives for each family
// of games, each defined beside the tests of its games.
#pragma once

#include "game_play.h"

namespace qm::app::testing {

// The packing, differences and colour differences games ("@first piece", "@find differences", ...).
const Directives& KindMoves();
// The medallion, jigsaws, shelf, seasons and zodiac ("@one turn", "@assemble", ...).
const Directives& BoardMoves();
// The card and rune pairs ("@one pair", "@pair cards", "@spend moves").
const Directives& CardMoves();

}  // namespace qm::app::testing
