// What the shop asks, through links, of the modules around it: the tutorial's free grant of an
// item its quest needs and the adviser's way to a mini-game. An empty link answers with its
// stand-in: no free grant, no guidance.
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
  // Tutorial::IsNeedToAddItemForTutorial: true while a tutorial item's quest is assigned and its
  // task is not done, so that buying the shop record grants it free.
  Link<bool(const std::string& shop_id)> IsNeedToAddItemForTutorial{
      "Tutorial::IsNeedToAddItemForTutorial"};
  // Adviser::activateAdviceForPuzzle: guides the player to the mini-game's card in its house.
  Link<void(const std::string& puzzle_id)> activateAdviceForPuzzle{
      "Adviser::activateAdviceForPuzzle"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ShopLinks
