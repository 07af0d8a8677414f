// The location cards of a house: what a house dialog refreshes of its strip of items to find when
// one of its locations opens (the profile tells it through `onLocationOpened`).
#pragma once

#include <string_view>

namespace qm {

// The location cards of a house (`LocationDialog`).
class HouseLocationsDialog {
 public:
  virtual ~HouseLocationsDialog() = default;
  // Creates the strip of items to find on first use and updates it for the location.
  virtual void UpdateScrollingItemPanel(std::string_view location_id) = 0;
  // Reloads the house's items to find and their count.
  virtual void updateNumberOfItemsInPanel() = 0;
  // Enables the strip's scroll buttons from its page and item count.
  virtual void UpdateItemsScrollButtons() = 0;
};

}  // namespace qm
