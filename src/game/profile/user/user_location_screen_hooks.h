// What the location records ask of the town map when a location opens: the house dialog of the
// location's house refreshes its strip of items to find. The map screen offers it; the profile
// finds it on the current screen with dynamic_cast and skips the refresh on any other screen.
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

// A screen with house dialogs (`GetHouseDlg` of the town map).
class HouseDialogScreen {
 public:
  virtual ~HouseDialogScreen() = default;
  // The house's dialog, created and attached on first request.
  virtual HouseLocationsDialog* GetHouseDlg(std::string_view house_id) = 0;
};

}  // namespace qm
