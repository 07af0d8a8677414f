// What the shop asks, through links, of the modules around it: the adviser's way to a mini-game,
// the collections dialog's refresh of its tools and the friend's town's strength panel. An empty
// link answers with its stand-in: no guidance, no refresh, no panel.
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
  // CollectionsDialog::UpdateInstace: refreshes the screen's collections dialog (with
  // `tools_only`, only its tools) when the screen has one.
  Link<void(engine::Screen* screen, bool tools_only)> UpdateInstace{
      "CollectionsDialog::UpdateInstace"};
  // StrengthPanel::Make, then its refresh: the strength bar that follows the player's strength by
  // itself.
  Link<std::shared_ptr<engine::Widget>()> MakeStrengthPanel{"StrengthPanel::Make"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ShopLinks
