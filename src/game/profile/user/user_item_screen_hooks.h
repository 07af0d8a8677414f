// What the player profile's item records ask of the town map: its award layer shows rewards as
// drops (adding the items, not the resources), and its screen opens the contents of unpacked chest
// offers. The award layer is handed in while the map stands (`ShowDrops`, `ShownDrops`); the chest
// offers are found on the current screen with dynamic_cast. Without them those rewards wait.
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

// The map hands its award layer in while it stands (`ShowDrops` once the layer is built,
// `DropDrops` when the map goes); a later one takes the place of an earlier one, and dropping one
// that no longer stands does nothing. While none stands (a scene, a friend's town, a screen still
// loading) there are no drops: the rewards go into the save alone or wait.
void ShowDrops(CertainObjectsScreen& drops);
void DropDrops(const CertainObjectsScreen& drops);
// The award layer that shows drops now, or none.
CertainObjectsScreen* ShownDrops();

class UnpackedChestOffersScreen {
 public:
  virtual ~UnpackedChestOffersScreen() = default;
  // Opens the contents dialog for every unpacked chest offer waiting in the save.
  virtual void ManageUnpackedChestOffers() = 0;
};

}  // namespace qm::User
