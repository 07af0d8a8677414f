// What the player profile's item records ask of the current screen: the town map shows rewards as
// drops (adding the items, not the resources) and opens the contents of unpacked chest offers.
// Found on the current screen with dynamic_cast; a screen without them cannot take those rewards.
#pragma once

#include <string>
#include <vector>

namespace qm::User {

// One entry of a list of found items.
struct FoundItem {
  std::string item_id;
  double quantity = 0;
};

class CertainObjectsScreen {
 public:
  virtual ~CertainObjectsScreen() = default;
  // Adds each found item (AddItem), shows the resources and items as drops; the resources are
  // already credited.
  virtual void AddCertainObjects(double money, double premium_money, double experience,
                                 const std::vector<FoundItem>& found_items, double energy,
                                 const std::string& cause) = 0;
};

class UnpackedChestOffersScreen {
 public:
  virtual ~UnpackedChestOffersScreen() = default;
  // Opens the contents dialog for every unpacked chest offer waiting in the save.
  virtual void ManageUnpackedChestOffers() = 0;
};

}  // namespace qm::User
