// What the shop asks, through links, of the modules around it: the adviser's way to a mini-game.
// An empty link answers with its stand-in: no guidance.
#pragma once

#include <memory>
#include <string>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
class Widget;
}  // namespace qm::engine

namespace qm::ShopLinks {

struct Links {
  // Adviser::activateAdviceForPuzzle: guides the player to the mini-game's card in its house.
  Link<void(const std::string& puzzle_id)> activateAdviceForPuzzle{
      "Adviser::activateAdviceForPuzzle"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ShopLinks
