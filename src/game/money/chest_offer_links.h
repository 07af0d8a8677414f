// What the game asks of the chest offer's dialogs of the bank module: opening the chest offer
// dialog on a screen. The link stands until the bank module is built; its stand-in opens nothing.
#pragma once

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::ChestOfferLinks {

struct Links {
  // ChestOfferDialog::OpenInstance: with `check` false it opens on every call; with true only
  // when it was not shown before in this run.
  Link<void(engine::Screen* screen, bool check)> OpenChestOfferDialog{
      "ChestOfferDialog::OpenInstance"};
};

// The links of the current run.
Links& Get();

// Opens the chest offer dialog through the link; nothing for no screen.
void OpenChestOfferDialog(engine::Screen* screen, bool check);

}  // namespace qm::ChestOfferLinks
