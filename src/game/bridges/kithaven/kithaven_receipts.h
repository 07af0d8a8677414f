// What the friends service hands over with a receipt (an accepted gift, a friend's help, a
// friend's visit action) is credited once. The save lists the receipts it holds (`khvl_receipts`);
// once a save that holds one is on disk the receipt is confirmed to the service, which stops
// handing it over, and what the service confirmed leaves the list. A program stopped at any
// moment leaves each item credited and listed (the next start confirms it without crediting it
// again) or not credited and still waiting in the service.
#pragma once

#include <string>
#include <vector>

namespace qm::Kithaven {

struct ReceiptsState {
  std::vector<std::string> ready;  // receipts whose save is on disk, to confirm on the next frame
  bool confirm_posted = false;
  bool save_posted = false;
};

// True when the save lists the receipt: what it stands for was credited before.
bool HoldsReceipt(const std::string& receipt);
// Lists the receipt in the save, asks for a save on the next frame and confirms the receipt to
// the service once a save that holds it is on disk. An empty receipt is nothing to keep.
void KeepReceipt(const std::string& receipt);
// Asks for one save on the next frame for everything the service handed over in this one.
void SaveOnNextFrame();
// Confirms every receipt the save lists, once a save that holds them is on disk (at a start of
// the service: what a stopped session credited and never confirmed).
void ConfirmListedReceipts();

}  // namespace qm::Kithaven
